#pragma once
// What the game reaches beyond its own windows: the sound output, the settings store, the look
// of caption bars and whoever watches the dialogs. The application owns the real ones; tests
// hand in their own.
#include "toolkit/SettingsStore.h"
#include "toolkit/Sound.h"
#include "toolkit/SystemLook.h"

#include <functional>

namespace tk {

class DialogForm;

struct Environment {
    Sound& sound;
    SettingsStore& store;
    // Called with every dialog once it is on the screen and its own events run.
    std::function<void(DialogForm&)> dialogShown;
    // The look caption bars are painted with, asked at every paint; the platform's own when empty.
    std::function<SystemLook()> captionLook;
};

}
