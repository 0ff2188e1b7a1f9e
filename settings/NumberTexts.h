#pragma once
// Numbers as the store and the dialogs write and read them.
#include <cstdint>
#include <string>

// Decimal digits led by a blank, or by "-" when negative: " 8", " 999", "-5".
std::string NumberText(int16_t value);
// The same without the leading blank: "8", "999", "-5".
std::string NumberDigits(int16_t value);
// The number at the start of a text, 0 when none starts it. Blanks, tabs and line breaks are
// ignored wherever they stand; the decimal point is "." whatever the locale.
double TextValue(const std::string& text);
// TextValue rounded down and saturated to the 16-bit range.
int16_t TextToSetting(const std::string& text);
