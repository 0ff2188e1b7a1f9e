// Any text read as a number: never undefined behaviour, and always the value an independent
// reading of the same number gives, saturated the same way into a 16-bit setting; and the
// number's text as the store writes it reads back as the same setting.
#include "settings/NumberTexts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of the text with the blanks taken out, read by the C library: sign,
// digits with at most one point, and an exponent only when digits follow its letter and sign.
double Reference(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += s[i];
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        if (j < s.size() && IsDigit(s[j])) {
            for (; j < s.size() && IsDigit(s[j]); ++j) exponent += s[j];
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

int16_t Saturated(double value)
{
    const double floored = std::floor(value);
    if (floored >= 32767) return 32767;
    if (floored <= -32768) return -32768;
    return int16_t(floored);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = TextValue(text);
    Check(!std::isnan(value));
    Check(value == Reference(text));
    Check(std::signbit(value) == std::signbit(Reference(text)));
    Check(TextToSetting(text) == Saturated(value));

    // Blanks count nowhere, and what follows the number does not change it.
    if (size > 0) {
        std::string spaced = text;
        spaced.insert(data[0] % (size + 1), data[0] & 1 ? " \t" : "\n\r ");
        Check(TextValue(spaced) == value);
    }
    Check(TextValue(text + ";") == value);

    // What the store writes for a setting reads back as that setting.
    const int16_t setting = TextToSetting(text);
    Check(TextToSetting(NumberText(setting)) == setting);
    Check(TextToSetting(NumberDigits(setting)) == setting);
    return 0;
}
