#pragma once
// How every window unloads: its Form_Unload runs once per attempt, never inside another
// attempt, and may cancel; only a window that is loaded unloads.
#include <cstdint>

namespace tk {

// Returns true when the window is to close; it then counts as unloaded.
template <class FormUnload>
bool RunUnload(bool& loaded, bool& unloading, FormUnload&& formUnload)
{
    if (!loaded || unloading) return false;
    unloading = true;
    int16_t cancel = 0;
    formUnload(cancel);
    unloading = false;
    if (cancel) return false;
    loaded = false;
    return true;
}

}
