#pragma once
// The system's caption metrics, colours and font, read afresh at each call, in plain C++ types.
#include "toolkit/windows/native/TextCalls.h"

#include <cstdint>

namespace native::ui {

struct CaptionLook {
    int captionHeight = 0, frame = 0, buttonWidth = 0, buttonHeight = 0;
    uint32_t activeCaption = 0, inactiveCaption = 0;   // 0x00BBGGRR
};
CaptionLook SystemCaptionLook();
// The system's caption font; a height of 0 when it reports none.
TextFont SystemCaptionFont();

}
