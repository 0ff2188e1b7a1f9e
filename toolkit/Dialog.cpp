/*
 * Runs modal dialogs over a native window. Controls are held in creation order, and a control's
 * index in controls_ is both its tab index and the number the native window knows it by. Calls on
 * a control go down with that number; clicks, Enter, Esc and close requests come back through the
 * callbacks set in the constructor and end in a button's Press or in Unload. Show runs Form_Load,
 * hands over access keys and focus order, then blocks in RunModal until EndModal is called. A text
 * box's text and selection live in the native window, while captions and button roles are kept
 * here.
 */
#include "toolkit/Dialog.h"

#include "toolkit/MainForm.h"
#include "toolkit/NativeDialog.h"
#include "toolkit/shared/Unloading.h"

#include <algorithm>
#include <utility>

namespace tk {

// Control

Control::Control(DialogForm& dialog, int16_t tabIndex, int left, int top, int width, int height)
    : dialog_(dialog), tabIndex_(tabIndex), left_(left), top_(top), width_(width), height_(height)
{
}

Control::~Control() = default;

NativeDialog* Control::Native() const { return dialog_.Native(); }

void Control::SetFocus()
{
    // Labels and frames answer false to CanTakeFocus, so for them the call does nothing.
    if (CanTakeFocus()) Native()->Focus(tabIndex_);
}

bool Control::HasFocus() const { return CanTakeFocus() && Native()->HasFocus(tabIndex_); }

// Label

void Label::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Native()->SetText(TabIndex(), caption);
    // The new caption may have gained or lost its "&", which decides whether the label has an
    // access key target.
    dialog_.UpdateAccessKeys();
}

void Label::SetUseMnemonic(bool use)
{
    useMnemonic_ = use;
    dialog_.UpdateAccessKeys();
}

// TextBox

std::string TextBox::Text() const { return Native()->Text(TabIndex()); }
void TextBox::SetText(const std::string& text) { Native()->SetText(TabIndex(), text); }

// With nothing selected both ends are the caret, so this gives the caret's position and SelLength
// gives 0.
int32_t TextBox::SelStart() const
{
    int start = 0, end = 0;
    Native()->Selection(TabIndex(), start, end);
    return start;
}

void TextBox::SetSelStart(int32_t start)
{
    // Out-of-range positions move to the nearest end: in a text of 5 characters, -3 becomes 0 and
    // 9 becomes 5.
    const int at = std::clamp<int32_t>(start, 0, Native()->TextLength(TabIndex()));
    Native()->Select(TabIndex(), at, at);
}

int32_t TextBox::SelLength() const
{
    int start = 0, end = 0;
    Native()->Selection(TabIndex(), start, end);
    return end - start;
}

// Extends from the present start, so SetSelStart, which drops the selection, has to be called
// first. With 8 characters and a start of 3 there is room for 5: a length of 10 selects 3 to 8,
// and a negative one selects nothing.
void TextBox::SetSelLength(int32_t length)
{
    const int32_t start = SelStart();
    const int32_t room = Native()->TextLength(TabIndex()) - start;
    Native()->Select(TabIndex(), start, start + std::clamp<int32_t>(length, 0, room));
}

std::string TextBox::SelText() const { return Native()->SelectedText(TabIndex()); }

// CommandButton

CommandButton::CommandButton(DialogForm& dialog, int16_t tabIndex, int left, int top, int width, int height,
                             std::string caption)
    : Control(dialog, tabIndex, left, top, width, height), caption_(std::move(caption))
{
}

void CommandButton::SetDefault(bool isDefault)
{
    if (isDefault) {
        // The old default button is reset through SetDefault so that its native look goes too;
        // that call passes false and so searches no further. Leaving out this button keeps a
        // repeated call from resetting it first.
        if (CommandButton* other = dialog_.ButtonWhere([this](const CommandButton& b) { return b.Default() && &b != this; }))
            other->SetDefault(false);
    }
    default_ = isDefault;
    Native()->SetDefaultLook(TabIndex(), isDefault);
}

void CommandButton::SetCancel(bool isCancel)
{
    if (isCancel) {
        // Only the flag needs clearing, as the cancel role has no native look.
        if (CommandButton* other = dialog_.ButtonWhere([this](const CommandButton& b) { return b.Cancel() && &b != this; }))
            other->cancel_ = false;
    }
    cancel_ = isCancel;
}

void CommandButton::Press()
{
    // Click is empty until the dialog sets it, and calling an empty std::function throws.
    if (Click) Click();
}

// Frame

Frame::Frame(DialogForm& dialog, int16_t tabIndex, int left, int top, int width, int height, std::string caption)
    : Control(dialog, tabIndex, left, top, width, height), caption_(std::move(caption))
{
}

Label& Frame::AddLabel(const std::string& caption, int left, int top, int width, int height)
{
    // The frame's number becomes the label's parent, but the label still joins the dialog's own
    // list and takes the next number there.
    return dialog_.AddLabelIn(TabIndex(), caption, left, top, width, height);
}

// DialogForm

DialogForm::DialogForm()
{
    DialogEvents events;
    events.clicked = [this](int control) { ButtonClicked(control); };
    events.enter = [this] { EnterPressed(); };
    events.escape = [this] { EscapePressed(); };
    events.close = [this] { CloseAsked(); };
    native_ = MakeNativeDialog(std::move(events));
}

DialogForm::~DialogForm()
{
    native_.reset();   // before the controls it reports about
    controls_.clear();
}

CommandButton* DialogForm::ButtonWhere(const std::function<bool(const CommandButton&)>& which) const
{
    // Searches in tab order and returns the first match, passing over controls that are not
    // buttons.
    for (const auto& c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && which(*b)) return b;
    return nullptr;
}

void DialogForm::ButtonClicked(int control)
{
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (control < 0 || size_t(control) >= controls_.size()) return;
    if (auto* b = dynamic_cast<CommandButton*>(controls_[size_t(control)].get())) b->Press();
}

// A focused button takes its own Enter; from anywhere else it goes to the default button.
void DialogForm::EnterPressed()
{
    if (CommandButton* b = ButtonWhere([](const CommandButton& b) { return b.HasFocus(); })) b->Press();
    else if (CommandButton* d = ButtonWhere([](const CommandButton& b) { return b.Default(); })) d->Press();
}

// Without a cancel button Esc does nothing.
void DialogForm::EscapePressed()
{
    if (CommandButton* b = ButtonWhere([](const CommandButton& b) { return b.Cancel(); })) b->Press();
}

void DialogForm::CloseAsked()
{
    if (loaded_) Unload();
}

void DialogForm::ShownNow(const Environment& env)
{
    const auto observer = env.dialogShown;   // a copy: it may let go of itself
    if (observer && loaded_) observer(*this);
}

void DialogForm::Show(MainForm& owner)
{
    if (loaded_) return;
    native_->SetOwner(*owner.impl());
    // Set before Form_Load so that an Unload called from inside it finds a loaded dialog.
    loaded_ = true;
    Form_Load();
    if (!loaded_) return;   // Form_Load unloaded it again

    // Adding a control does not update access keys, and a label's target is often created after
    // it, so this waits until Form_Load has added its controls.
    UpdateAccessKeys();
    std::vector<int> order;
    for (const auto& c : controls_)
        if (c->CanTakeFocus()) order.push_back(c->TabIndex());
    native_->SetFocusOrder(order);
    // -1 tells RunModal that there is no control to focus.
    const int first = order.empty() ? -1 : order.front();
    std::function<void()> shown;
    if (const Environment& env = owner.Env(); env.dialogShown) shown = [this, &env] { ShownNow(env); };
    // The previous dialog is remembered and put back afterwards, so dialogs can nest over one
    // owner; the owner's Unload looks here for the dialog to close first.
    DialogForm* const outer = std::exchange(owner.dialog_, this);
    const bool running = native_->RunModal(first, shown);
    owner.dialog_ = outer;
    if (!running && loaded_) {
        // The program is ending under the dialog: it still unloads, whatever it would say.
        Unload();
        // Form_Unload may have cancelled, and Unload then returns before EndModal; these two lines
        // end the showing regardless.
        loaded_ = false;
        native_->EndModal();
    }
}

void DialogForm::Unload()
{
    // On false the window stays up, since only EndModal lets RunModal, and with it Show, return.
    if (!RunUnload(loaded_, unloading_, [this](int16_t& cancel) { Form_Unload(cancel); })) return;
    native_->EndModal();
}

void DialogForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    native_->SetCaption(caption);
}

void DialogForm::SetClientSize(int width, int height) { native_->SetClientSize(width, height); }
int DialogForm::ScaleWidth() const { return native_->ClientWidth(); }
int DialogForm::ScaleHeight() const { return native_->ClientHeight(); }
int DialogForm::Left() const { return native_->Outer().left; }
int DialogForm::Top() const { return native_->Outer().top; }
int DialogForm::Width() const { return native_->Outer().width; }
int DialogForm::Height() const { return native_->Outer().height; }

// The reference stays good when controls_ grows, because the vector moves the pointers and not the
// controls themselves.
template <class C> C& DialogForm::Adopt(std::unique_ptr<C> control)
{
    C& c = *control;
    controls_.push_back(std::move(control));
    return c;
}

Label& DialogForm::AddLabelIn(int parent, const std::string& caption, int left, int top, int width, int height)
{
    // Taken before the control is added: with three controls present the new one is number 3, in
    // controls_ and in the native window alike. Each native Add therefore needs exactly one Adopt,
    // in the same order.
    const auto tab = int16_t(controls_.size());
    native_->Add({ControlKind::Label, caption, left, top, width, height, parent});
    auto& label = Adopt(std::unique_ptr<Label>(new Label(*this, tab, left, top, width, height)));
    // Set directly, as the native label already got its caption from Add.
    label.caption_ = caption;
    return label;
}

Label& DialogForm::AddLabel(const std::string& caption, int left, int top, int width, int height)
{
    return AddLabelIn(-1, caption, left, top, width, height);
}

TextBox& DialogForm::AddTextBox(int left, int top, int width, int height)
{
    const auto tab = int16_t(controls_.size());
    native_->Add({ControlKind::TextBox, {}, left, top, width, height});
    return Adopt(std::unique_ptr<TextBox>(new TextBox(*this, tab, left, top, width, height)));
}

CommandButton& DialogForm::AddCommandButton(const std::string& caption, int left, int top, int width, int height)
{
    const auto tab = int16_t(controls_.size());
    native_->Add({ControlKind::Button, caption, left, top, width, height});
    return Adopt(std::unique_ptr<CommandButton>(new CommandButton(*this, tab, left, top, width, height, caption)));
}

Frame& DialogForm::AddFrame(const std::string& caption, int left, int top, int width, int height)
{
    const auto tab = int16_t(controls_.size());
    native_->Add({ControlKind::Frame, caption, left, top, width, height});
    return Adopt(std::unique_ptr<Frame>(new Frame(*this, tab, left, top, width, height, caption)));
}

Control* DialogForm::ActiveControl() const
{
    for (const auto& c : controls_)
        if (c->HasFocus()) return c.get();
    return nullptr;
}

// An access key belongs to the next control in tab order that can take the focus, past the
// end round to the start; a label with none to give it to shows its "&" as it stands.
void DialogForm::UpdateAccessKeys()
{
    const size_t n = controls_.size();
    for (size_t i = 0; i < n; ++i) {
        auto* label = dynamic_cast<Label*>(controls_[i].get());
        if (!label) continue;
        int target = -1;
        if (label->UseMnemonic() && label->Caption().find('&') != std::string::npos) {
            // Starting at 1 and stopping before n leaves out the label itself: for label 2 of four
            // controls the order is 3, 0, 1.
            for (size_t k = 1; k < n && target < 0; ++k) {
                const Control& next = *controls_[(i + k) % n];
                if (next.CanTakeFocus()) target = next.TabIndex();
            }
        }
        // Sent for labels without a target too, so that -1 clears one set earlier.
        native_->SetAccessKeyTarget(int(i), target);
    }
}

}
