#include "toolkit/shared/AccessKeys.h"

namespace tk {

namespace {
// The three letter rows and the key left of 1, by their scan codes.
constexpr struct {
    int code;
    char32_t letter;
} kRussianKeys[] = {
    {0x10, U'й'}, {0x11, U'ц'}, {0x12, U'у'}, {0x13, U'к'}, {0x14, U'е'}, {0x15, U'н'}, {0x16, U'г'},
    {0x17, U'ш'}, {0x18, U'щ'}, {0x19, U'з'}, {0x1A, U'х'}, {0x1B, U'ъ'}, {0x1E, U'ф'}, {0x1F, U'ы'},
    {0x20, U'в'}, {0x21, U'а'}, {0x22, U'п'}, {0x23, U'р'}, {0x24, U'о'}, {0x25, U'л'}, {0x26, U'д'},
    {0x27, U'ж'}, {0x28, U'э'}, {0x2C, U'я'}, {0x2D, U'ч'}, {0x2E, U'с'}, {0x2F, U'м'}, {0x30, U'и'},
    {0x31, U'т'}, {0x32, U'ь'}, {0x33, U'б'}, {0x34, U'ю'}, {0x29, U'ё'},
};

// The code point that starts at text[i] (UTF-8), or 0 where none does.
char32_t CodePointAt(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned b0 = byte(i);
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0 && (byte(i + 1) & 0xC0) == 0x80) return char32_t(((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F));
    return 0;   // no access letter of ours needs more than two bytes
}

char32_t Lower(char32_t c)
{
    if (c >= U'А' && c <= U'Я') return c + (U'а' - U'А');
    if (c == U'Ё') return U'ё';
    if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
    return c;
}

// The letter after the first single "&"; "&&" is a plain ampersand.
char32_t AccessLetter(const std::string& caption)
{
    for (size_t i = caption.find('&'); i != std::string::npos && i + 1 < caption.size(); i = caption.find('&', i + 2))
        if (caption[i + 1] != '&') return Lower(CodePointAt(caption, i + 1));
    return 0;
}
}

char32_t RussianLetterOfScanCode(int code)
{
    for (const auto& key : kRussianKeys)
        if (key.code == code) return key.letter;
    return 0;
}

int CaptionAtKey(int scanCode, const std::vector<std::string>& captions)
{
    const char32_t letter = RussianLetterOfScanCode(scanCode);
    if (!letter) return -1;
    for (size_t i = 0; i < captions.size(); ++i)
        if (AccessLetter(captions[i]) == letter) return int(i);
    return -1;
}

}
