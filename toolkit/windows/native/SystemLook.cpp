/*
 * Asks the system for its caption sizes, colours and font and copies them into plain structs.
 * Nothing is cached, so a changed theme shows at the next call.
 */
#include "toolkit/windows/native/SystemLook.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>

namespace native::ui {

CaptionLook SystemCaptionLook()
{
    CaptionLook l;
    l.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    l.frame = GetSystemMetrics(SM_CXFRAME);
    l.buttonWidth = GetSystemMetrics(SM_CXSIZE);
    l.buttonHeight = GetSystemMetrics(SM_CYSIZE);
    l.activeCaption = GetSysColor(COLOR_ACTIVECAPTION);
    l.inactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
    return l;
}

TextFont SystemCaptionFont()
{
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
        // Such systems reject a size they do not know, so the structure is offered again without
        // its last field.
        m.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);   // systems before the padded border
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0)) return {};
    }
    // No caption height reported: no caption font known either.
    if (m.iCaptionHeight == 0) return {};
    const LOGFONTW& f = m.lfCaptionFont;
    TextFont font;
    font.face = Narrow(f.lfFaceName, int(wcsnlen(f.lfFaceName, LF_FACESIZE)));
    // A negative height measures the characters, a positive one the whole cell; only the amount is
    // kept, so -12 becomes 12.
    font.pixelHeight = f.lfHeight < 0 ? -f.lfHeight : f.lfHeight;
    font.weight = f.lfWeight;
    return font;
}

}
