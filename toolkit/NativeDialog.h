#pragma once
// What a backend gives a dialog: its native window and controls, drawn the platform's way, the
// player's keys and clicks reported back, and a modal loop that can be ended. Every decision
// about them is the shared dialog code's (Dialog.cpp); nothing here knows a button's role.
// Controls are known by their number, the order they were added in. Places are pixels.
#include "toolkit/MainForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

struct DialogEvents {
    std::function<void(int control)> clicked;   // a button, by mouse, Space, or Enter while it has the focus
    std::function<void()> enter;                // Enter that no focused button took
    std::function<void()> escape;
    std::function<void()> close;                // the close button of the caption bar, Alt+F4
};

enum class ControlKind { Label, TextBox, Button, Frame };

struct ControlSpec {
    ControlKind kind;
    std::string caption;
    int left, top, width, height;   // within the parent
    int parent = -1;                // a frame's number, or -1 for the client area
};

struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where a window of the given outer size goes to lie centred over another.
inline ScreenRect CentredOver(const ScreenRect& over, int width, int height)
{
    return {over.left + (over.width - width) / 2, over.top + (over.height - height) / 2, width, height};
}

class NativeDialog {
public:
    virtual ~NativeDialog() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual ScreenRect Outer() const = 0;   // the whole window, its frame included

    virtual void Add(const ControlSpec& control) = 0;
    virtual void SetText(int control, const std::string& text) = 0;
    virtual std::string Text(int control) const = 0;
    virtual int TextLength(int control) const = 0;   // as selections count
    virtual void Select(int control, int start, int end) = 0;
    virtual void Selection(int control, int& start, int& end) const = 0;   // the caret twice when nothing is selected
    virtual std::string SelectedText(int control) const = 0;
    virtual void SetAccessKeyTarget(int label, int target) = 0;   // -1: "&" shows as it stands
    virtual void SetDefaultLook(int button, bool isDefault) = 0;
    virtual void SetFocusOrder(const std::vector<int>& controls) = 0;
    virtual void Focus(int control) = 0;
    virtual bool HasFocus(int control) const = 0;

    // The window it belongs to: above it, with no taskbar entry of its own.
    virtual void SetOwner(MainForm::Impl& owner) = 0;
    // Shows the window centred over its owner and runs its events until EndModal, focusing
    // `first` (if not -1) once it is up and calling `running` (if set) once the loop runs.
    // False when the program was asked to quit meanwhile.
    virtual bool RunModal(int first, const std::function<void()>& running) = 0;
    virtual void EndModal() = 0;   // hides the window; RunModal returns, the owner active again
};

// The backend's own kind of window.
std::unique_ptr<NativeDialog> MakeNativeDialog(DialogEvents events);

}
