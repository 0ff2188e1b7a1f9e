#pragma once
// Controls for tests and benchmarks, built into them alone (library zoldan_toolkit_testing):
// the game never includes this header, and no header outside toolkit/ does.
#include "toolkit/Picture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk {

class DialogForm;

// While this points at a list, every sound asked for is appended to it and nothing is played,
// so that suites run quietly and can see which sounds a click asked for.
void RecordSounds(std::vector<std::string>* requests);

// Called with every dialog once it is on the screen and its own events run.
void SetDialogShownHook(std::function<void(DialogForm&)> hook);

// Forgets every cached store, so the next GetSetting reads the file again.
void ResetSettingsCache();

// The colour of one pixel of a picture, 0x00BBGGRR, to compare drawings with.
uint32_t PixelOf(const Picture& picture, int x, int y);

}
