#pragma once
// Inside the Win32 backend: the real windows behind a DialogForm and its controls.
#include "toolkit/Dialog.h"
#include "toolkit/windows/native/DialogWindow.h"

#include <vector>

namespace tk {

struct Control::Impl {
    void* handle = nullptr;   // owned by the dialog window
    int left = 0, top = 0, width = 0, height = 0;   // pixels, within the parent
    bool focusable = false;
};

struct DialogForm::Impl {
    std::unique_ptr<native::ui::DialogWindow> window;
    std::vector<std::unique_ptr<Control>> controls;   // in tab order
    bool loaded = false;
    bool unloading = false;
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;
    CommandButton* FocusedButton() const;
};

}
