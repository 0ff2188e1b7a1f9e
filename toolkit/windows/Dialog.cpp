// The dialog window over the real windowing system; what its controls mean is the shared code's.
#include "toolkit/NativeDialog.h"

#include "toolkit/windows/MainFormImpl.h"
#include "toolkit/windows/native/DialogWindow.h"
#include "toolkit/windows/native/GameWindow.h"

#include <utility>

namespace tk {

namespace {
// Control 3, if a button, is created as 103, and the clicked event takes the 100 off again.
constexpr int kFirstButton = 100;   // button numbers: this plus the control's number

// A control's number is its position in the order of Add calls, and handles_ and places_ are both
// indexed by it. Calls from the shared code turn that number into a native handle through Handle;
// events from the window come back through the closures made in NativeEvents.
class WinDialog : public NativeDialog {
public:
    // The closures given to window_ hold this, so the object must stay at one address for as long
    // as the window lives.
    explicit WinDialog(DialogEvents events) : events_(std::move(events)), window_(NativeEvents()) {}

    void SetCaption(const std::string& caption) override { window_.SetCaption(caption); }
    void SetClientSize(int width, int height) override { window_.SetClientSize(width, height); }
    int ClientWidth() const override { return window_.ClientWidth(); }
    int ClientHeight() const override { return window_.ClientHeight(); }
    ScreenRect Outer() const override { return {window_.Left(), window_.Top(), window_.Width(), window_.Height()}; }

    void Add(const ControlSpec& c) override
    {
        int left = c.left, top = c.top;
        // A group box is no parent for controls: a frame's labels live in the dialog, over it.
        if (c.parent >= 0 && size_t(c.parent) < places_.size()) {
            left += places_[size_t(c.parent)].left;
            top += places_[size_t(c.parent)].top;
        }
        const int number = int(handles_.size());
        native::ui::Handle h = nullptr;
        switch (c.kind) {
        case ControlKind::Label: h = window_.AddLabel(c.caption, left, top, c.width, c.height); break;
        case ControlKind::TextBox: h = window_.AddEdit(left, top, c.width, c.height); break;
        case ControlKind::Button: h = window_.AddButton(c.caption, kFirstButton + number, left, top, c.width, c.height); break;
        case ControlKind::Frame: h = window_.AddGroup(c.caption, left, top, c.width, c.height); break;
        }
        // Stored even when null, so that later controls keep their numbers.
        handles_.push_back(h);
        places_.push_back({left, top, c.width, c.height});
    }

    void SetText(int control, const std::string& text) override { native::ui::SetControlText(Handle(control), text); }
    std::string Text(int control) const override { return native::ui::ControlText(Handle(control)); }
    int TextLength(int control) const override { return native::ui::ControlTextLength(Handle(control)); }
    void Select(int control, int start, int end) override { native::ui::SetEditSelection(Handle(control), start, end); }
    void Selection(int control, int& start, int& end) const override { native::ui::EditSelection(Handle(control), start, end); }

    std::string SelectedText(int control) const override
    {
        int start = 0, end = 0;
        native::ui::EditSelection(Handle(control), start, end);
        return native::ui::ControlTextPart(Handle(control), start, end - start);
    }

    // The system's dialog keys give a label's access key to the next control that can take the
    // focus, in the order of creation: the target the shared code names.
    void SetAccessKeyTarget(int label, int target) override { native::ui::SetLabelMnemonic(Handle(label), target >= 0); }
    void SetDefaultLook(int button, bool isDefault) override { native::ui::SetButtonDefault(Handle(button), isDefault); }
    // The system tabs through the controls in the order of creation already.
    void SetFocusOrder(const std::vector<int>&) override {}
    void Focus(int control) override
    {
        if (native::ui::Handle h = Handle(control)) native::ui::FocusControl(h);
    }
    bool HasFocus(int control) const override
    {
        native::ui::Handle h = Handle(control);
        return h && native::ui::ControlHasFocus(h);
    }

    // Keeps only the native handle, which RunModal needs both for centring and as the owner; call
    // this before RunModal.
    void SetOwner(MainForm::Impl& owner) override { owner_ = owner.window->Hwnd(); }

    bool RunModal(int first, const std::function<void()>& running) override
    {
        // Centring uses the outer sizes, frames included, so the dialog must have its final size
        // by now.
        const native::ui::Box over = native::ui::OuterOf(owner_), me = native::ui::OuterOf(window_.Hwnd());
        const ScreenRect place = CentredOver({over.left, over.top, over.width, over.height}, me.width, me.height);
        window_.MoveTo(place.left, place.top);
        // Cleared before the loop starts, since the loop's condition reads it and an earlier run
        // leaves it true.
        ended_ = false;
        uintptr_t timer = 0;
        const auto shown = [&] {
            if (!running) return;
            // Once the dialog's own events run, like a player looking at it.
            timer = native::ui::StartTimer(1, [&] {
                native::ui::StopTimer(std::exchange(timer, 0));
                running();
            });
        };
        const bool ok = window_.RunModal(owner_, Handle(first), [this] { return !ended_; }, shown);
        // A dialog that ends before the timer fires still has it pending, and its closure refers
        // to locals of this call, so it must be stopped before returning.
        native::ui::StopTimer(timer);
        return ok;
    }

    // Destroys nothing: it turns the condition given to RunModal false and hides the window, whose
    // controls remain for the caller to read.
    void EndModal() override
    {
        ended_ = true;
        window_.Hide();
    }

private:
    // Runs while window_ is still being constructed, so it may only build closures and not touch
    // the window. Each closure looks in events_ when it is called and does nothing if that handler
    // is empty.
    native::ui::DialogEvents NativeEvents()
    {
        native::ui::DialogEvents e;
        e.clicked = [this](int button) {
            if (events_.clicked) events_.clicked(button - kFirstButton);
        };
        e.enter = [this] {
            if (events_.enter) events_.enter();
        };
        e.escape = [this] {
            if (events_.escape) events_.escape();
        };
        e.close = [this] {
            if (events_.close) events_.close();
        };
        return e;
    }
    native::ui::Handle Handle(int control) const
    {
        // A negative or unknown number gives null, which Focus and HasFocus check for themselves.
        return control >= 0 && size_t(control) < handles_.size() ? handles_[size_t(control)] : nullptr;
    }

    DialogEvents events_;
    // Declared after events_, so it is built later and destroyed earlier, and its closures find
    // events_ alive throughout.
    native::ui::DialogWindow window_;
    std::vector<native::ui::Handle> handles_;   // by control number; owned by the window
    std::vector<ScreenRect> places_;
    native::ui::Handle owner_ = nullptr;
    bool ended_ = true;
};
}

std::unique_ptr<NativeDialog> MakeNativeDialog(DialogEvents events) { return std::make_unique<WinDialog>(std::move(events)); }

}
