#pragma once
// The caption bar of the main window, painted by us over the toolkit's own.
#include "toolkit/MainForm.h"

namespace modGradient {
void InstallCaptionHook(tk::MainForm& form);
}
