// The page's events for the window it was given by zk_window_attach.
#include "toolkit/web/MainFormImpl.h"

#include <emscripten/emscripten.h>

using Window = tk::MainForm::Impl;

extern "C" {

// EMSCRIPTEN_KEEPALIVE keeps these functions exported although no C++ code here calls them. Each
// uses the pointer as it comes, so the window must still exist whenever the script calls.
EMSCRIPTEN_KEEPALIVE void web_pointer(Window* window, int kind, int button, int buttons, int shift, int x, int y)
{
    window->Pointer(kind, button, buttons, shift, x, y);
}

EMSCRIPTEN_KEEPALIVE int web_key(Window* window, int down, const char* code, const char* typed, int shift, int ctrl,
                                 int alt, int repeated)
{
    // Both texts become std::string here, so they must be zero-terminated and not null.
    return window->Key(down != 0, code, typed, shift, ctrl != 0, alt != 0, repeated != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_focus(Window* window, int active) { window->Focus(active != 0); }

EMSCRIPTEN_KEEPALIVE void web_present(Window* window) { window->Present(); }

EMSCRIPTEN_KEEPALIVE void web_page_hidden(Window* window) { window->PageHidden(); }
}
