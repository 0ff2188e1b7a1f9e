// A sound a player's decoder cannot finish (cut short, odd-sized, not a WAV at all) can leave it
// loading for ever, so sounds are checked before they are played.
#include "toolkit/shared/WaveCheck.h"

#include <cstdint>

namespace tk {
namespace {
uint16_t U16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
uint32_t U32(const char* p) { return uint32_t(U16(p)) | uint32_t(U16(p + 2)) << 16; }

bool IsPlayableFormat(const char* fmt)
{
    const uint16_t tag = U16(fmt), channels = U16(fmt + 2), bits = U16(fmt + 14), align = U16(fmt + 12);
    return tag == 1 && channels >= 1 && U32(fmt + 4) != 0 && (bits == 8 || bits == 16) && align == channels * bits / 8;
}
}

bool IsWholePcmWave(std::string_view bytes)
{
    const int64_t size = int64_t(bytes.size());
    if (size < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
    uint16_t align = 0;
    for (int64_t at = 12; at + 8 <= size;) {
        const char* chunk = bytes.data() + at;
        const int64_t length = U32(chunk + 4);
        const std::string_view id(chunk, 4);
        if (id == "fmt ") {
            if (length < 16 || at + 8 + 16 > size || !IsPlayableFormat(chunk + 8)) return false;
            align = U16(chunk + 8 + 12);
        } else if (id == "data") {
            return align > 0 && length > 0 && length % align == 0 && at + 8 + length <= size;
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

}
