// Any text as the store file, in memory: what the writer makes of what the reader took reads back
// the same, entry for entry, with the game's own entries saved over it coming back as saved, and
// a second close writes the same text as the first.
#include "toolkit/shared/IniText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

// Whether the bytes are UTF-8 throughout: the game saves only texts of its own, which are.
bool IsUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = uint8_t(s[i]);
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            if ((uint8_t(s[i + k]) >> 6) != 2) return false;
            cp = cp << 6 | (uint8_t(s[i + k]) & 0x3F);
        }
        static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tk::ini::Document read = tk::ini::Parse(text);

    // A name typed by the winner: the input's last bytes, when they are a text the game could hold.
    std::map<std::string, std::string> saved = {{"Settings/Rang", " 1"}, {"Records/Time0", " 999"}};
    const std::string name = text.substr(size > 24 ? size - 24 : 0);
    saved["Records/Name0"] = IsUtf8(name) ? name : "Неизвестен";

    const std::string first = tk::ini::Render(read, saved);
    const tk::ini::Document again = tk::ini::Parse(first);
    Check(again.wellFormed);
    for (const auto& [path, value] : saved) Check(tk::ini::Value(again, path) == value);
    // A well-formed file keeps every other entry as it was; a damaged one is not carried over.
    size_t kept = saved.size();
    for (const tk::ini::Entry& entry : read.entries) {
        if (saved.count(entry.path)) continue;
        const tk::ini::Entry* back = again.Find(entry.path);
        Check(!read.wellFormed || (back && back->list == entry.list && back->raw == entry.raw));
        kept += read.wellFormed;
    }
    Check(again.entries.size() == kept);
    Check(tk::ini::Render(again, saved) == first);
    return 0;
}
