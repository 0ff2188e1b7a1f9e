#include "toolkit/windows/DialogImpl.h"

#include "toolkit/Unloading.h"
#include "toolkit/windows/MainFormImpl.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tk {

namespace {
constexpr int kFirstButton = 100;   // button numbers: this plus the tab index


std::unique_ptr<Control::Impl> ImplFor(void* handle, int32_t left, int32_t top, int32_t width, int32_t height, bool focusable)
{
    auto impl = std::make_unique<Control::Impl>();
    impl->handle = handle;
    impl->left = Pixels(left), impl->top = Pixels(top), impl->width = Pixels(width), impl->height = Pixels(height);
    impl->focusable = focusable;
    return impl;
}
}

// Control

Control::Control(std::unique_ptr<Impl> impl, int16_t tabIndex) : impl_(std::move(impl)), tabIndex_(tabIndex) {}
Control::~Control() = default;   // the windows belong to the dialog window

int32_t Control::Left() const { return impl_->left * TwipsPerPixel; }
int32_t Control::Top() const { return impl_->top * TwipsPerPixel; }
int32_t Control::Width() const { return impl_->width * TwipsPerPixel; }
int32_t Control::Height() const { return impl_->height * TwipsPerPixel; }
bool Control::CanTakeFocus() const { return impl_->handle && impl_->focusable; }

void Control::SetFocus()
{
    if (impl_->handle) native::ui::FocusControl(impl_->handle);
}

bool Control::HasFocus() const { return impl_->handle && native::ui::ControlHasFocus(impl_->handle); }

// Label

Label::Label(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption)
    : Control(std::move(impl), tabIndex), dialog_(dialog), caption_(std::move(caption))
{
}

void Label::SetCaption(const std::string& caption)
{
    caption_ = caption;
    native::ui::SetControlText(impl_->handle, caption);
    dialog_.UpdateAccessKeys();
}

void Label::SetUseMnemonic(bool use)
{
    useMnemonic_ = use;
    dialog_.UpdateAccessKeys();
}

// TextBox

std::string TextBox::Text() const { return native::ui::ControlText(impl_->handle); }
void TextBox::SetText(const std::string& text) { native::ui::SetControlText(impl_->handle, text); }

int32_t TextBox::SelStart() const
{
    int start = 0, end = 0;
    native::ui::EditSelection(impl_->handle, start, end);
    return start;
}

void TextBox::SetSelStart(int32_t start)
{
    const int at = std::clamp<int32_t>(start, 0, native::ui::ControlTextLength(impl_->handle));
    native::ui::SetEditSelection(impl_->handle, at, at);
}

int32_t TextBox::SelLength() const
{
    int start = 0, end = 0;
    native::ui::EditSelection(impl_->handle, start, end);
    return end - start;
}

void TextBox::SetSelLength(int32_t length)
{
    const int32_t start = SelStart();
    const int32_t room = native::ui::ControlTextLength(impl_->handle) - start;
    native::ui::SetEditSelection(impl_->handle, start, start + std::clamp<int32_t>(length, 0, room));
}

std::string TextBox::SelText() const
{
    int start = 0, end = 0;
    native::ui::EditSelection(impl_->handle, start, end);
    return native::ui::ControlTextPart(impl_->handle, start, end - start);
}

// CommandButton

CommandButton::CommandButton(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption)
    : Control(std::move(impl), tabIndex), dialog_(dialog), caption_(std::move(caption))
{
}

void CommandButton::SetDefault(bool isDefault)
{
    if (isDefault) {   // one default button per dialog
        for (auto& c : dialog_.impl()->controls)
            if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this) b->SetDefault(false);
    }
    default_ = isDefault;
    native::ui::SetButtonDefault(impl_->handle, isDefault);
}

void CommandButton::SetCancel(bool isCancel)
{
    if (isCancel) {
        for (auto& c : dialog_.impl()->controls)
            if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this) b->cancel_ = false;
    }
    cancel_ = isCancel;
}

void CommandButton::Press()
{
    if (Click) Click();
}

// Frame

Frame::Frame(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption)
    : Control(std::move(impl), tabIndex), dialog_(dialog), caption_(std::move(caption))
{
}

Label& Frame::AddLabel(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // The label lives in the dialog, over the frame: a group box is no parent for controls.
    auto impl = ImplFor(nullptr, left, top, width, height, false);
    impl->handle = dialog_.impl()->window->AddLabel(caption, impl_->left + impl->left, impl_->top + impl->top,
                                                    impl->width, impl->height);
    const auto tab = int16_t(dialog_.impl()->controls.size());
    return dialog_.AdoptLabel(std::unique_ptr<Label>(new Label(dialog_, std::move(impl), tab, caption)));
}

CommandButton* DialogForm::Impl::DefaultButton() const
{
    for (auto& c : controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Default()) return b;
    return nullptr;
}

CommandButton* DialogForm::Impl::CancelButton() const
{
    for (auto& c : controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Cancel()) return b;
    return nullptr;
}

CommandButton* DialogForm::Impl::FocusedButton() const
{
    for (auto& c : controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->HasFocus()) return b;
    return nullptr;
}

// DialogForm

DialogForm::DialogForm() : impl_(std::make_unique<Impl>())
{
    native::ui::DialogEvents events;
    events.clicked = [this](int button) {
        const size_t index = size_t(button - kFirstButton);
        if (index >= impl_->controls.size()) return;
        if (auto* b = dynamic_cast<CommandButton*>(impl_->controls[index].get())) b->Press();
    };
    events.enter = [this] {
        // A focused button takes its own Enter; from a text box it goes to the default button.
        if (CommandButton* b = impl_->FocusedButton()) b->Press();
        else if (CommandButton* d = impl_->DefaultButton()) d->Press();
    };
    events.escape = [this] {
        if (CommandButton* b = impl_->CancelButton()) b->Press();   // without a cancel button Esc does nothing
    };
    events.close = [this] {
        if (Loaded()) Unload();
    };
    impl_->window = std::make_unique<native::ui::DialogWindow>(std::move(events));
}

DialogForm::~DialogForm()
{
    impl_->controls.clear();
    impl_->window.reset();
}

void DialogForm::Show(MainForm& owner)
{
    if (impl_->loaded) return;
    impl_->loaded = true;
    Form_Load();
    if (!impl_->loaded) return;   // Form_Load unloaded it again
    UpdateAccessKeys();
    uintptr_t hookTimer = 0;
    Environment& env = owner.Env();
    const auto shown = [this, &env, &hookTimer] {
        if (!env.dialogShown) return;
        // Once the dialog's own events run, like a player looking at it.
        hookTimer = native::ui::StartTimer(1, [this, &env, &hookTimer] {
            native::ui::StopTimer(std::exchange(hookTimer, 0));
            const auto observer = env.dialogShown;   // a copy: it may let go of itself
            if (observer && Loaded()) observer(*this);
        });
    };
    const bool running = impl_->window->RunModal(owner.impl()->window->Hwnd(), [this] { return impl_->loaded; }, shown);
    native::ui::StopTimer(hookTimer);
    if (!running && impl_->loaded) {
        // The program is ending under the dialog: it still unloads, whatever it would say.
        Unload();
        impl_->loaded = false;
        impl_->window->Hide();
    }
}

void DialogForm::Unload()
{
    if (!RunUnload(impl_->loaded, impl_->unloading, [this](int16_t& cancel) { Form_Unload(cancel); })) return;
    impl_->window->Hide();   // and its modal loop ends
}

bool DialogForm::Loaded() const { return impl_->loaded; }

void DialogForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    impl_->window->SetCaption(caption);
}

void DialogForm::SetClientSize(int32_t width, int32_t height) { impl_->window->SetClientSize(Pixels(width), Pixels(height)); }
int32_t DialogForm::ScaleWidth() const { return impl_->window->ClientWidth() * TwipsPerPixel; }
int32_t DialogForm::ScaleHeight() const { return impl_->window->ClientHeight() * TwipsPerPixel; }
int32_t DialogForm::Left() const { return impl_->window->Left() * TwipsPerPixel; }
int32_t DialogForm::Top() const { return impl_->window->Top() * TwipsPerPixel; }
int32_t DialogForm::Width() const { return impl_->window->Width() * TwipsPerPixel; }
int32_t DialogForm::Height() const { return impl_->window->Height() * TwipsPerPixel; }

Label& DialogForm::AdoptLabel(std::unique_ptr<Label> label)
{
    Label& l = *label;
    impl_->controls.push_back(std::move(label));
    return l;
}

Label& DialogForm::AddLabel(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto impl = ImplFor(nullptr, left, top, width, height, false);
    impl->handle = impl_->window->AddLabel(caption, impl->left, impl->top, impl->width, impl->height);
    const auto tab = int16_t(impl_->controls.size());
    return AdoptLabel(std::unique_ptr<Label>(new Label(*this, std::move(impl), tab, caption)));
}

TextBox& DialogForm::AddTextBox(int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto impl = ImplFor(nullptr, left, top, width, height, true);
    impl->handle = impl_->window->AddEdit(impl->left, impl->top, impl->width, impl->height);
    const auto tab = int16_t(impl_->controls.size());
    auto* box = new TextBox(std::move(impl), tab);
    impl_->controls.emplace_back(box);
    return *box;
}

CommandButton& DialogForm::AddCommandButton(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto impl = ImplFor(nullptr, left, top, width, height, true);
    const auto tab = int16_t(impl_->controls.size());
    impl->handle = impl_->window->AddButton(caption, kFirstButton + tab, impl->left, impl->top, impl->width, impl->height);
    auto* button = new CommandButton(*this, std::move(impl), tab, caption);
    impl_->controls.emplace_back(button);
    return *button;
}

Frame& DialogForm::AddFrame(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto impl = ImplFor(nullptr, left, top, width, height, false);
    impl->handle = impl_->window->AddGroup(caption, impl->left, impl->top, impl->width, impl->height);
    const auto tab = int16_t(impl_->controls.size());
    auto* frame = new Frame(*this, std::move(impl), tab, caption);
    impl_->controls.emplace_back(frame);
    return *frame;
}

Control* DialogForm::ActiveControl() const
{
    for (auto& c : impl_->controls)
        if (c->HasFocus()) return c.get();
    return nullptr;
}

// The system's dialog keys give a label's access key to the next control that can take the
// focus; a label with nothing after it to take it shows its "&" as it stands.
void DialogForm::UpdateAccessKeys()
{
    const auto& controls = impl_->controls;
    const bool anyFocusable = std::any_of(controls.begin(), controls.end(), [](const auto& c) { return c->CanTakeFocus(); });
    for (const auto& c : controls) {
        auto* label = dynamic_cast<Label*>(c.get());
        if (!label) continue;
        const bool mnemonic = label->UseMnemonic() && anyFocusable && label->Caption().find('&') != std::string::npos;
        native::ui::SetLabelMnemonic(label->impl()->handle, mnemonic);
    }
}

}
