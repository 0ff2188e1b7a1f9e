/*
 * Turns key codes into board keys and letters, and finds and matches the access letters marked
 * with "&" in captions. AccessLetter takes the letter out through WithoutAccessMark and lowers it;
 * KeyNamesLetter then compares a key event with that lowered letter. Nothing is kept between calls
 * but two constant tables.
 */
#include "toolkit/web/PageKeys.h"

#include <cstdint>
#include <map>

namespace tk::web {

Key BoardKeyOfCode(const std::string& code)
{
    static const std::map<std::string, Key> keys = {
        {"ArrowLeft", Key::Left},     {"Numpad4", Key::Left},      {"ArrowRight", Key::Right},
        {"Numpad6", Key::Right},      {"ArrowUp", Key::Up},        {"Numpad8", Key::Up},
        {"ArrowDown", Key::Down},     {"Numpad2", Key::Down},      {"Home", Key::Home},
        {"Numpad7", Key::Home},       {"End", Key::End},           {"Numpad1", Key::End},
        {"PageUp", Key::PageUp},      {"Numpad9", Key::PageUp},    {"PageDown", Key::PageDown},
        {"Numpad3", Key::PageDown},   {"Space", Key::Space},       {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},  {"KeyM", Key::M},
    };
    const auto it = keys.find(code);
    return it == keys.end() ? Key::None : it->second;
}

std::string CyrillicLetterOfCode(const std::string& code)
{
    static const std::map<std::string, std::string> letters = {
        {"KeyQ", "й"}, {"KeyW", "ц"}, {"KeyE", "у"}, {"KeyR", "к"}, {"KeyT", "е"}, {"KeyY", "н"},
        {"KeyU", "г"}, {"KeyI", "ш"}, {"KeyO", "щ"}, {"KeyP", "з"}, {"BracketLeft", "х"},
        {"BracketRight", "ъ"}, {"KeyA", "ф"}, {"KeyS", "ы"}, {"KeyD", "в"}, {"KeyF", "а"},
        {"KeyG", "п"}, {"KeyH", "р"}, {"KeyJ", "о"}, {"KeyK", "л"}, {"KeyL", "д"},
        {"Semicolon", "ж"}, {"Quote", "э"}, {"KeyZ", "я"}, {"KeyX", "ч"}, {"KeyC", "с"},
        {"KeyV", "м"}, {"KeyB", "и"}, {"KeyN", "т"}, {"KeyM", "ь"}, {"Comma", "б"},
        {"Period", "ю"}, {"Backquote", "ё"},
    };
    const auto it = letters.find(code);
    return it == letters.end() ? std::string() : it->second;
}

// Handles one letter of one byte (A to Z) or two bytes (Cyrillic); text of other lengths comes
// back as it was.
std::string LowerLetter(const std::string& letter)
{
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') return std::string(1, char(letter[0] - 'A' + 'a'));
    if (letter.size() != 2) return letter;
    const auto b0 = uint8_t(letter[0]), b1 = uint8_t(letter[1]);
    const int cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
    int lower = cp;
    // The main alphabet lies 0x20 below its small letters, the row before it 0x50: 0x410 becomes
    // 0x430, and 0x401 (Ё) becomes 0x451, written as the bytes D1 91.
    if (cp >= 0x410 && cp <= 0x42F) lower = cp + 0x20;
    else if (cp >= 0x400 && cp <= 0x40F) lower = cp + 0x50;
    if (lower == cp) return letter;
    return {char(0xC0 | (lower >> 6)), char(0x80 | (lower & 0x3F))};
}

namespace {
int SequenceLength(uint8_t first)
{
    // The first byte of a UTF-8 letter tells its length; a byte that cannot start one counts as 1.
    if (first < 0x80) return 1;
    if ((first >> 5) == 0x6) return 2;
    if ((first >> 4) == 0xE) return 3;
    if ((first >> 3) == 0x1E) return 4;
    return 1;
}
}

std::string WithoutAccessMark(const std::string& caption, int& letterStart, int& letterEnd)
{
    letterStart = letterEnd = -1;
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        // An "&" at the very end marks nothing and is shown as it stands.
        if (caption[i] != '&' || i + 1 >= caption.size()) {
            shown += caption[i];
            continue;
        }
        ++i;
        // Only the first mark counts. "Save && E&xit" shows as "Save & Exit" with the letter from
        // 8 to 9.
        if (caption[i] != '&' && letterStart < 0) {
            letterStart = int(shown.size());
            letterEnd = letterStart + SequenceLength(uint8_t(caption[i]));
        }
        shown += caption[i];
    }
    // A caption cut off inside a letter would put the end past the text.
    if (letterEnd > int(shown.size())) letterEnd = int(shown.size());
    return shown;
}

std::string AccessLetter(const std::string& caption)
{
    int start = 0, end = 0;
    const std::string shown = WithoutAccessMark(caption, start, end);
    if (start < 0) return {};
    return LowerLetter(shown.substr(size_t(start), size_t(end - start)));
}

bool KeyNamesLetter(const std::string& code, const std::string& typed, const std::string& letter)
{
    if (letter.empty()) return false;
    // A Latin letter matches by the key's place, so it works while another layout is on.
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z' && code == std::string("Key") + char(letter[0] - 'a' + 'A'))
        return true;
    // The Russian letter of the place matches too: with a Latin layout on, KeyA still names "ф".
    return LowerLetter(typed) == letter || CyrillicLetterOfCode(code) == letter;
}

}
