#include "toolkit/qt/DialogImpl.h"

#include "toolkit/Unloading.h"
#include "toolkit/qt/MainFormImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <climits>
#include <cmath>

namespace tk {

namespace {
QRect PixelRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// One small font for every dialog: the semi-condensed face keeps the longest captions inside
// their controls at the classic dialog sizes.
QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// A forced break is CR LF in the game's texts; a label breaks at LF.
QString DisplayText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::unique_ptr<Control::Impl> ImplFor(QWidget* widget)
{
    auto impl = std::make_unique<Control::Impl>();
    impl->widget = widget;
    return impl;
}

QLabel* MakeLabel(QWidget* parent, const std::string& caption, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);   // names and stored texts are never markup
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(DisplayText(caption));
    label->setGeometry(place);
    return label;
}
}

// Control

Control::Control(std::unique_ptr<Impl> impl, int16_t tabIndex) : impl_(std::move(impl)), tabIndex_(tabIndex) {}
Control::~Control() = default;   // the widgets belong to the dialog window

int32_t Control::Left() const { return impl_->widget ? impl_->widget->x() * TwipsPerPixel : 0; }
int32_t Control::Top() const { return impl_->widget ? impl_->widget->y() * TwipsPerPixel : 0; }
int32_t Control::Width() const { return impl_->widget ? impl_->widget->width() * TwipsPerPixel : 0; }
int32_t Control::Height() const { return impl_->widget ? impl_->widget->height() * TwipsPerPixel : 0; }

bool Control::CanTakeFocus() const
{
    const QWidget* w = impl_->widget;
    const bool hiddenOnPurpose = w && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
    return w && w->focusPolicy() != Qt::NoFocus && w->isEnabled() && !hiddenOnPurpose;
}

void Control::SetFocus()
{
    if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const { return impl_->widget && impl_->widget->hasFocus(); }

// Label

Label::Label(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption)
    : Control(std::move(impl), tabIndex), dialog_(dialog), caption_(std::move(caption))
{
}

void Label::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (auto* label = qobject_cast<QLabel*>(impl_->widget)) label->setText(DisplayText(caption));
    dialog_.UpdateAccessKeys();
}

void Label::SetUseMnemonic(bool use)
{
    useMnemonic_ = use;
    dialog_.UpdateAccessKeys();
}

// TextBox

namespace {
QLineEdit* Edit(const Control::Impl* impl) { return qobject_cast<QLineEdit*>(impl->widget); }
}

std::string TextBox::Text() const
{
    QLineEdit* e = Edit(impl_.get());
    return e ? e->text().toStdString() : std::string();
}

void TextBox::SetText(const std::string& text)
{
    if (QLineEdit* e = Edit(impl_.get())) e->setText(QString::fromStdString(text));
}

int32_t TextBox::SelStart() const
{
    QLineEdit* e = Edit(impl_.get());
    if (!e) return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TextBox::SetSelStart(int32_t start)
{
    QLineEdit* e = Edit(impl_.get());
    if (!e) return;
    e->deselect();
    e->setCursorPosition(std::clamp<int32_t>(start, 0, int32_t(e->text().size())));
}

int32_t TextBox::SelLength() const
{
    QLineEdit* e = Edit(impl_.get());
    return e ? int32_t(e->selectedText().size()) : 0;
}

void TextBox::SetSelLength(int32_t length)
{
    QLineEdit* e = Edit(impl_.get());
    if (!e) return;
    const int32_t start = SelStart();
    const int32_t room = int32_t(e->text().size()) - start;
    e->setSelection(start, std::clamp<int32_t>(length, 0, room));
}

std::string TextBox::SelText() const
{
    QLineEdit* e = Edit(impl_.get());
    return e ? e->selectedText().toStdString() : std::string();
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
    if (auto* b = qobject_cast<QPushButton*>(impl_->widget)) b->setDefault(isDefault);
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
    if (auto* b = qobject_cast<QPushButton*>(impl_->widget)) b->click();
}

// Frame

Frame::Frame(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption)
    : Control(std::move(impl), tabIndex), dialog_(dialog), caption_(std::move(caption))
{
}

Label& Frame::AddLabel(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    QLabel* w = MakeLabel(impl_->widget, caption, PixelRect(left, top, width, height));
    const auto tab = int16_t(dialog_.impl()->controls.size());
    return dialog_.AdoptLabel(std::unique_ptr<Label>(new Label(dialog_, ImplFor(w), tab, caption)));
}

// DialogWindow

DialogWindow::DialogWindow(DialogForm& form) : QDialog(nullptr), form_(form)
{
    // A fixed dialog frame with a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setFont(DialogFont());
    QPalette palette = ClassicPalette();   // the grey of the game window, white text boxes
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
}

void DialogWindow::Centre()
{
    QWidget* owner = parentWidget();
    if (!owner) return;
    // The game window draws its own frame: its outer rectangle is its geometry, whatever a
    // window manager puts around it.
    const QRect over = owner->geometry();
    const QSize outer = frameGeometry().size();
    move(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
}

void DialogWindow::keyPressEvent(QKeyEvent* e)
{
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = e->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A focused button has taken its own Enter already; what arrives here is from a text box.
        if (CommandButton* b = form_.impl()->DefaultButton()) b->Press();
        e->accept();
        return;
    }
    if (plain && key == Qt::Key_Escape) {
        if (CommandButton* b = form_.impl()->CancelButton()) b->Press();
        e->accept();   // without a cancel button Esc does nothing
        return;
    }
    QDialog::keyPressEvent(e);
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    // The close button and the window system's close request unload the form, which may refuse.
    e->ignore();
    if (form_.Loaded()) form_.Unload();
}

void DialogWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Centre();   // the frame's size is known now
    // Without a window manager nothing activates a new window; a desktop would.
    activateWindow();
    raise();
    if (QWidget* first = form_.impl()->firstFocus) first->setFocus(Qt::OtherFocusReason);
}

void DialogWindow::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    // A window manager tells the size of its frame only after the window is up: centre the
    // whole window again once, now that the frame is known.
    if (!centredInFrame_ && isVisible() && frameGeometry().size() != size()) {
        centredInFrame_ = true;
        Centre();
    }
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

// DialogForm

DialogForm::DialogForm() : impl_(std::make_unique<Impl>())
{
    impl_->window = new DialogWindow(*this);
}

DialogForm::~DialogForm()
{
    impl_->controls.clear();
    delete impl_->window.data();   // gone already if its owner went first
}

void DialogForm::Show(MainForm& owner)
{
    DialogWindow* w = impl_->window;
    if (!w || impl_->loaded) return;
    QWidget* ownerWindow = owner.impl()->frame;
    w->setParent(ownerWindow, w->windowFlags());   // a transient of the main window: no taskbar entry
    impl_->loaded = true;
    Form_Load();
    if (!impl_->loaded) return;   // Form_Load unloaded it again

    UpdateAccessKeys();
    QWidget* previous = nullptr;
    impl_->firstFocus = nullptr;
    for (auto& c : impl_->controls) {
        if (!c->CanTakeFocus()) continue;
        if (previous) QWidget::setTabOrder(previous, c->impl()->widget);
        else impl_->firstFocus = c->impl()->widget;
        previous = c->impl()->widget;
    }
    w->Centre();
    if (Environment& env = owner.Env(); env.dialogShown) {
        QTimer::singleShot(0, w, [this, &env] {
            const auto observer = env.dialogShown;   // a copy: it may let go of itself
            if (observer && Loaded()) observer(*this);
        });
    }
    w->exec();
    if (ownerWindow->isVisible()) ownerWindow->activateWindow();
}

void DialogForm::Unload()
{
    if (!RunUnload(impl_->loaded, impl_->unloading, [this](int16_t& cancel) { Form_Unload(cancel); })) return;
    if (impl_->window) impl_->window->done(QDialog::Accepted);   // hides it and ends its modal loop
}

bool DialogForm::Loaded() const { return impl_->loaded; }

void DialogForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (impl_->window) impl_->window->setWindowTitle(QString::fromStdString(caption));
}

void DialogForm::SetClientSize(int32_t width, int32_t height)
{
    if (impl_->window) impl_->window->setFixedSize(Pixels(width), Pixels(height));
}

int32_t DialogForm::ScaleWidth() const { return impl_->window ? impl_->window->width() * TwipsPerPixel : 0; }
int32_t DialogForm::ScaleHeight() const { return impl_->window ? impl_->window->height() * TwipsPerPixel : 0; }
int32_t DialogForm::Left() const { return impl_->window ? impl_->window->frameGeometry().x() * TwipsPerPixel : 0; }
int32_t DialogForm::Top() const { return impl_->window ? impl_->window->frameGeometry().y() * TwipsPerPixel : 0; }
int32_t DialogForm::Width() const { return impl_->window ? impl_->window->frameGeometry().width() * TwipsPerPixel : 0; }
int32_t DialogForm::Height() const { return impl_->window ? impl_->window->frameGeometry().height() * TwipsPerPixel : 0; }

Label& DialogForm::AdoptLabel(std::unique_ptr<Label> label)
{
    Label& l = *label;
    impl_->controls.push_back(std::move(label));
    return l;
}

Label& DialogForm::AddLabel(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    QLabel* w = MakeLabel(impl_->window, caption, PixelRect(left, top, width, height));
    const auto tab = int16_t(impl_->controls.size());
    return AdoptLabel(std::unique_ptr<Label>(new Label(*this, ImplFor(w), tab, caption)));
}

TextBox& DialogForm::AddTextBox(int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto* w = new QLineEdit(impl_->window);
    w->setMaxLength(INT_MAX);   // no length limit
    w->setGeometry(PixelRect(left, top, width, height));
    const auto tab = int16_t(impl_->controls.size());
    auto* box = new TextBox(ImplFor(w), tab);
    impl_->controls.emplace_back(box);
    return *box;
}

CommandButton& DialogForm::AddCommandButton(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto* w = new QPushButton(QString::fromStdString(caption), impl_->window);
    w->setGeometry(PixelRect(left, top, width, height));
    w->setFocusPolicy(Qt::StrongFocus);
    const auto tab = int16_t(impl_->controls.size());
    auto* button = new CommandButton(*this, ImplFor(w), tab, caption);
    QObject::connect(w, &QPushButton::clicked, w, [button] {
        if (button->Click) button->Click();
    });
    impl_->controls.emplace_back(button);
    return *button;
}

Frame& DialogForm::AddFrame(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto* w = new QGroupBox(QString::fromStdString(caption), impl_->window);
    w->setGeometry(PixelRect(left, top, width, height));
    const auto tab = int16_t(impl_->controls.size());
    auto* frame = new Frame(*this, ImplFor(w), tab, caption);
    impl_->controls.emplace_back(frame);
    return *frame;
}

Control* DialogForm::ActiveControl() const
{
    for (auto& c : impl_->controls)
        if (c->HasFocus()) return c.get();
    return nullptr;
}

// An access key belongs to the next control in tab order that can take the focus.
void DialogForm::UpdateAccessKeys()
{
    auto& controls = impl_->controls;
    for (size_t i = 0; i < controls.size(); ++i) {
        auto* label = dynamic_cast<Label*>(controls[i].get());
        if (!label) continue;
        auto* w = qobject_cast<QLabel*>(label->impl()->widget);
        if (!w) continue;
        QWidget* buddy = nullptr;
        if (label->UseMnemonic() && label->Caption().find('&') != std::string::npos) {
            for (size_t k = 1; k < controls.size() && !buddy; ++k) {
                Control& next = *controls[(i + k) % controls.size()];
                if (next.CanTakeFocus()) buddy = next.impl()->widget;
            }
        }
        // Without a buddy a label shows its "&" as it stands.
        w->setBuddy(buddy);
    }
}

}
