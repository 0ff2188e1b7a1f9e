#include "settings/NumberTexts.h"

#include <cmath>
#include <cstdlib>
#include <limits>

std::string NumberText(int16_t value)
{
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string NumberDigits(int16_t value)
{
    return std::to_string(value);
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDropped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parts of a number read from the start of a text, not yet converted.
struct NumberParts {
    bool negative = false;
    std::string digits;        // mantissa digits, decimal point left out
    long long pointShift = 0;  // digits after the decimal point
    long long exponent = 0;    // saturated, see ReadExponent
};

// Saturating: any exponent this large already puts every mantissa out of double's range,
// and it keeps the arithmetic below from overflowing.
constexpr long long kExponentLimit = 1'000'000'000;

void ReadExponent(const std::string& s, size_t i, NumberParts& parts)
{
    if (i >= s.size()) return;
    const char e = s[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return;
    size_t j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
    if (j >= s.size() || !IsDigit(s[j])) return;   // "1e" or "1e+": the mantissa alone stands
    long long value = 0;
    for (; j < s.size() && IsDigit(s[j]); ++j)
        value = std::min(kExponentLimit, value * 10 + (s[j] - '0'));
    parts.exponent = negative ? -value : value;
}

// Reads sign, mantissa and exponent; false when no digit starts the text.
bool ReadNumber(const std::string& s, NumberParts& parts)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) parts.negative = s[i++] == '-';
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            parts.digits += s[i];
            if (point) ++parts.pointShift;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (parts.digits.empty()) return false;
    ReadExponent(s, i, parts);
    return true;
}

double ToDouble(const NumberParts& parts)
{
    // Leading zeros carry no value and would only blur the magnitude test below.
    const size_t first = parts.digits.find_first_not_of('0');
    if (first == std::string::npos) return parts.negative ? -0.0 : 0.0;
    const std::string significant = parts.digits.substr(first);
    const long long exponent = parts.exponent - parts.pointShift;
    // Decimal magnitude: the value lies in [10^(magnitude-1), 10^magnitude).
    const long long magnitude = static_cast<long long>(significant.size()) + exponent;
    double value = 0;
    if (magnitude > 400) {
        value = std::numeric_limits<double>::infinity();
    } else if (magnitude < -400) {
        value = 0;
    } else {
        // Digits and an exponent only, so no locale's decimal point can reach strtod (every
        // standard library has it; some still lack from_chars for double). Out of range it
        // gives infinity, or the nearest denormal or zero.
        const std::string text = significant + "e" + std::to_string(exponent);
        value = std::strtod(text.c_str(), nullptr);
    }
    return parts.negative ? -value : value;
}
}

double TextValue(const std::string& text)
{
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!IsDropped(c)) packed += c;
    NumberParts parts;
    if (!ReadNumber(packed, parts)) return 0;
    return ToDouble(parts);
}

int16_t TextToSetting(const std::string& text)
{
    const double value = std::floor(TextValue(text));
    if (value >= 32767) return 32767;
    if (value <= -32768) return -32768;
    return static_cast<int16_t>(value);
}
