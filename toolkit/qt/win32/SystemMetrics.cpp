/*
 * Answers metric and colour queries from tables held in memory, which the testing hooks can change
 * entry by entry or restore to the classic values.
 */
#include "toolkit/win32/SystemMetrics.h"

#include "toolkit/TestingHooks.h"

#include <map>

namespace {
const std::map<int, int> kClassicMetrics = {
    {SM_CYCAPTION, 19}, {SM_CXFIXEDFRAME, 3}, {SM_CXSIZE, 18}, {SM_CYSIZE, 18}, {SM_CXFRAME, 4},
};
// A COLORREF keeps red in its lowest byte, so 0x00800000 is dark blue.
const std::map<int, COLORREF> kClassicColours = {
    {COLOR_ACTIVECAPTION, 0x00800000},   {COLOR_INACTIVECAPTION, 0x00808080},
    {COLOR_CAPTIONTEXT, 0x00FFFFFF},     {COLOR_INACTIVECAPTIONTEXT, 0x00C0C0C0},
    {COLOR_BTNFACE, 0x00C0C0C0},         {COLOR_BTNSHADOW, 0x00808080},
    {COLOR_GRAYTEXT, 0x00808080},        {COLOR_BTNTEXT, 0x00000000},
    {COLOR_BTNHIGHLIGHT, 0x00FFFFFF},    {COLOR_3DDKSHADOW, 0x00000000},
    {COLOR_3DLIGHT, 0x00C0C0C0},
};
// Working copies: the constant tables must stay above them, because globals in one source file are
// initialised in order.
std::map<int, int> metrics = kClassicMetrics;
std::map<int, COLORREF> colours = kClassicColours;
}

int GetSystemMetrics(int index)
{
    auto it = metrics.find(index);
    return it == metrics.end() ? 0 : it->second;
}

COLORREF GetSysColor(int index)
{
    // An unlisted index gives 0, which as a colour is black.
    auto it = colours.find(index);
    return it == colours.end() ? 0 : it->second;
}

namespace tk::hooks {
void SetSystemMetric(int index, int value) { metrics[index] = value; }
void SetSysColor(int index, COLORREF colour) { colours[index] = colour; }
void ResetSystemMetricsAndColours()
{
    metrics = kClassicMetrics;
    colours = kClassicColours;
}
}
