// A file a player's decoder cannot finish (cut short, odd-sized, not a WAV at all) can leave it
// loading for ever, so sounds are checked before they are played.
#include "toolkit/shared/WaveCheck.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace tk {
namespace {
uint16_t U16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
uint32_t U32(const char* p) { return uint32_t(U16(p)) | uint32_t(U16(p + 2)) << 16; }
}

bool IsWholePcmWave(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const int64_t size = int64_t(fileSize);
    char head[12];
    if (!file.read(head, 12) || std::string(head, 4) != "RIFF" || std::string(head + 8, 4) != "WAVE") return false;
    uint16_t align = 0;
    for (int64_t at = 12; at + 8 <= size;) {
        char chunk[8];
        file.clear();
        if (!file.seekg(at) || !file.read(chunk, 8)) return false;
        const int64_t length = U32(chunk + 4);
        const std::string id(chunk, 4);
        if (id == "fmt ") {
            char fmt[16];
            if (length < 16 || !file.read(fmt, 16)) return false;
            const uint16_t tag = U16(fmt), channels = U16(fmt + 2), bits = U16(fmt + 14);
            align = U16(fmt + 12);
            if (tag != 1 || channels < 1 || U32(fmt + 4) == 0 || (bits != 8 && bits != 16) ||
                align != channels * bits / 8)
                return false;
        } else if (id == "data") {
            return align > 0 && length > 0 && length % align == 0 && at + 8 + length <= size;
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

}
