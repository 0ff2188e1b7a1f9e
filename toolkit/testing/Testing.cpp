// The testing library's controls that are the same on every backend: forwarders to the hooks.
#include "toolkit/Testing.h"

#include "toolkit/TestingHooks.h"

namespace tk {

void RecordSounds(std::vector<std::string>* requests) { hooks::SoundRequests = requests; }
void SetDialogShownHook(std::function<void(DialogForm&)> hook) { hooks::DialogShown() = std::move(hook); }

void ResetSettingsCache() { hooks::ResetSettingsCache(); }

}
