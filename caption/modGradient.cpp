#include "caption/modGradient.h"

namespace modGradient {
// The caption keeps the toolkit's own look until the painted ramp lands.
void InstallCaptionHook(tk::MainForm&) {}
}
