#pragma once
// The points in code both backends share that the testing library (toolkit/Testing.h) steers;
// nothing else touches them.
#include <string>
#include <vector>

namespace tk::hooks {
extern std::vector<std::string>* SoundRequests;   // Sound.cpp: recorded, not played
void ResetSettingsCache();                        // SettingsStore.cpp
}
