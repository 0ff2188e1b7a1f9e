#pragma once
// The points inside the toolkit that the testing library (toolkit/Testing.h) steers; nothing
// else touches them. Code both backends share defines them.

#include <functional>
#include <string>
#include <vector>

namespace tk {
class DialogForm;
}

namespace tk::hooks {
extern std::vector<std::string>* SoundRequests;   // Sound.cpp: recorded, not played
void ResetSettingsCache();                        // SettingsStore.cpp
std::function<void(DialogForm&)>& DialogShown();  // Dialog.cpp
}
