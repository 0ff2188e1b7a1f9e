// Dialogs in the page: elements over the window, made and driven by the page's script; the
// window takes no input while one is up.
#include "toolkit/NativeDialog.h"

#include "toolkit/web/MainFormImpl.h"
#include "toolkit/web/PageCalls.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace tk {
namespace {

// The border on each side and the caption's height, which Outer adds to the client size: 200 x 100
// inside makes 206 x 125 outside.
constexpr int kDialogFrame = 3, kDialogCaption = 19;

// Takes over a text the page's script allocated: it is copied and then freed here, so the pointer
// must not be used again. Null gives an empty string.
std::string Taken(char* text)
{
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

class PageDialog final : public NativeDialog {
public:
    // The page keeps this address and hands it back with each event, so the object must not move.
    // The handlers are declared before the id and so are in place before the page learns of the
    // dialog.
    explicit PageDialog(DialogEvents events) : events_(std::move(events)), id_(zk_dialog_make(this)) {}
    ~PageDialog() override
    {
        // A dialog destroyed while it is still up must give its owner the count back, or the
        // window would go on refusing input.
        EndModal();
        zk_dialog_destroy(id_);
    }

    // Kind 0 is a click and the only one that uses the control's number; 1 is Enter, 2 Escape and
    // any other a close. A handler that was not set is passed over.
    void Event(int kind, int control)
    {
        switch (kind) {
        case 0: if (events_.clicked) events_.clicked(control); break;
        case 1: if (events_.enter) events_.enter(); break;
        case 2: if (events_.escape) events_.escape(); break;
        default: if (events_.close) events_.close(); break;
        }
    }

    void SetCaption(const std::string& caption) override { zk_dialog_caption(id_, caption.c_str()); }
    void SetClientSize(int width, int height) override
    {
        width_ = width;
        height_ = height;
        zk_dialog_client_size(id_, width, height);
    }
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    ScreenRect Outer() const override
    {
        const int w = width_ + 2 * kDialogFrame, h = height_ + 2 * kDialogFrame + kDialogCaption;
        if (!owner_) return {0, 0, w, h};
        return CentredOver({owner_->left, owner_->top, owner_->width, owner_->height}, w, h);
    }

    void Add(const ControlSpec& c) override
    {
        zk_dialog_add(id_, int(c.kind), c.caption.c_str(), c.left, c.top, c.width, c.height, c.parent);
    }
    void SetText(int control, const std::string& text) override { zk_dialog_set_text(id_, control, text.c_str()); }
    std::string Text(int control) const override { return Taken(zk_dialog_text(id_, control)); }
    int TextLength(int control) const override { return zk_dialog_text_length(id_, control); }
    void Select(int control, int start, int end) override { zk_dialog_select(id_, control, start, end); }
    void Selection(int control, int& start, int& end) const override
    {
        // The page answers one number per call: the last argument 0 asks for the start, 1 for the
        // end.
        start = zk_dialog_selection(id_, control, 0);
        end = zk_dialog_selection(id_, control, 1);
    }
    std::string SelectedText(int control) const override { return Taken(zk_dialog_selected_text(id_, control)); }
    void SetAccessKeyTarget(int label, int target) override { zk_dialog_access_key(id_, label, target); }
    void SetDefaultLook(int button, bool isDefault) override { zk_dialog_default_look(id_, button, isDefault ? 1 : 0); }
    void SetFocusOrder(const std::vector<int>& controls) override
    {
        zk_dialog_focus_order(id_, controls.data(), int(controls.size()));
    }
    void Focus(int control) override { zk_dialog_focus(id_, control); }
    bool HasFocus(int control) const override { return zk_dialog_has_focus(id_, control) != 0; }

    void SetOwner(MainForm::Impl& owner) override { owner_ = &owner; }

    bool RunModal(int first, const std::function<void()>& running) override
    {
        const ScreenRect outer = Outer();
        // Placed within the window's own elements, so over it whatever the page's scale.
        const int left = owner_ ? outer.left - owner_->left : 0, top = owner_ ? outer.top - owner_->top : 0;
        // While this count is not zero the window's Pointer and Key turn input away; EndModal
        // takes it down again.
        if (owner_) ++owner_->dialogs;
        modal_ = true;
        zk_dialog_show(id_, left, top, first);
        if (running) running();
        // The callback above may already have ended the dialog. There is nothing left to wait for
        // then, and the result is true.
        const bool stayed = modal_ ? page::WaitForDialogEnd(id_) != 0 : true;
        return stayed;
    }

    void EndModal() override
    {
        // Only the first call after a RunModal counts, so a handler and the destructor may both
        // end the dialog and the owner's count still falls once.
        if (!modal_) return;
        modal_ = false;
        if (owner_) --owner_->dialogs;
        zk_dialog_end(id_);
    }

private:
    DialogEvents events_;
    int id_;
    int width_ = 0, height_ = 0;
    MainForm::Impl* owner_ = nullptr;
    bool modal_ = false;
};

}

std::unique_ptr<NativeDialog> MakeNativeDialog(DialogEvents events)
{
    return std::make_unique<PageDialog>(std::move(events));
}

}

// The page's events for the dialog it was given by zk_dialog_make.
extern "C" EMSCRIPTEN_KEEPALIVE void web_dialog_event(void* dialog, int kind, int control)
{
    static_cast<tk::PageDialog*>(dialog)->Event(kind, control);
}
