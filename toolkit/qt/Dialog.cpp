#include "toolkit/qt/DialogImpl.h"

#include "toolkit/qt/MainFormImpl.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <climits>

namespace tk {

namespace {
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

QLabel* MakeLabel(QWidget* parent, const std::string& caption)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);   // names and stored texts are never markup
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(DisplayText(caption));
    return label;
}
}

// DialogWindow

DialogWindow::DialogWindow(const DialogEvents& events) : QDialog(nullptr), events_(events)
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
    const ScreenRect place = CentredOver({over.x(), over.y(), over.width(), over.height()}, outer.width(), outer.height());
    move(place.left, place.top);
}

void DialogWindow::keyPressEvent(QKeyEvent* e)
{
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = e->key();
    // A focused button has taken its own Enter already; what arrives here is from elsewhere.
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (events_.enter) events_.enter();
        e->accept();
        return;
    }
    if (plain && key == Qt::Key_Escape) {
        if (events_.escape) events_.escape();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    // The close button and the window system's close request unload the form, which may refuse.
    e->ignore();
    if (events_.close) events_.close();
}

void DialogWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Centre();   // the frame's size is known now
    // Without a window manager nothing activates a new window; a desktop would.
    activateWindow();
    raise();
    if (firstFocus) firstFocus->setFocus(Qt::OtherFocusReason);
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

// QtDialog

std::unique_ptr<NativeDialog> MakeNativeDialog(DialogEvents events) { return std::make_unique<QtDialog>(std::move(events)); }

QtDialog::QtDialog(DialogEvents events) : events_(std::move(events)), window_(new DialogWindow(events_)) {}

QtDialog::~QtDialog()
{
    delete window_.data();   // gone already if its owner went first
}

QWidget* QtDialog::Widget(int control) const
{
    if (control < 0 || size_t(control) >= widgets_.size()) return nullptr;
    return widgets_[size_t(control)];
}

void QtDialog::SetCaption(const std::string& caption)
{
    if (window_) window_->setWindowTitle(QString::fromStdString(caption));
}

void QtDialog::SetClientSize(int width, int height)
{
    if (window_) window_->setFixedSize(width, height);
}

int QtDialog::ClientWidth() const { return window_ ? window_->width() : 0; }
int QtDialog::ClientHeight() const { return window_ ? window_->height() : 0; }

ScreenRect QtDialog::Outer() const
{
    if (!window_) return {};
    const QRect r = window_->frameGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void QtDialog::Add(const ControlSpec& control)
{
    QWidget* parent = control.parent >= 0 ? Widget(control.parent) : window_.data();
    QWidget* w = nullptr;
    switch (control.kind) {
    case ControlKind::Label: w = MakeLabel(parent, control.caption); break;
    case ControlKind::TextBox: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(INT_MAX);   // no length limit
        w = edit;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(QString::fromStdString(control.caption), parent);
        button->setFocusPolicy(Qt::StrongFocus);
        const int number = int(widgets_.size());
        QObject::connect(button, &QPushButton::clicked, button, [this, number] {
            if (events_.clicked) events_.clicked(number);
        });
        w = button;
        break;
    }
    case ControlKind::Frame: w = new QGroupBox(QString::fromStdString(control.caption), parent); break;
    }
    if (w) w->setGeometry(control.left, control.top, control.width, control.height);
    widgets_.emplace_back(w);
}

namespace {
QLineEdit* Edit(QWidget* w) { return qobject_cast<QLineEdit*>(w); }
}

void QtDialog::SetText(int control, const std::string& text)
{
    QWidget* w = Widget(control);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(DisplayText(text));
    else if (QLineEdit* e = Edit(w)) e->setText(QString::fromStdString(text));
}

std::string QtDialog::Text(int control) const
{
    QLineEdit* e = Edit(Widget(control));
    return e ? e->text().toStdString() : std::string();
}

int QtDialog::TextLength(int control) const
{
    QLineEdit* e = Edit(Widget(control));
    return e ? int(e->text().size()) : 0;
}

void QtDialog::Select(int control, int start, int end)
{
    QLineEdit* e = Edit(Widget(control));
    if (!e) return;
    e->deselect();
    if (end > start) e->setSelection(start, end - start);
    else e->setCursorPosition(start);
}

void QtDialog::Selection(int control, int& start, int& end) const
{
    start = end = 0;
    QLineEdit* e = Edit(Widget(control));
    if (!e) return;
    if (!e->hasSelectedText()) {
        start = end = e->cursorPosition();
        return;
    }
    start = e->selectionStart();
    end = start + int(e->selectedText().size());
}

std::string QtDialog::SelectedText(int control) const
{
    QLineEdit* e = Edit(Widget(control));
    return e ? e->selectedText().toStdString() : std::string();
}

void QtDialog::SetAccessKeyTarget(int label, int target)
{
    // Without a buddy a label shows its "&" as it stands.
    if (auto* w = qobject_cast<QLabel*>(Widget(label))) w->setBuddy(Widget(target));
}

void QtDialog::SetDefaultLook(int button, bool isDefault)
{
    if (auto* b = qobject_cast<QPushButton*>(Widget(button))) b->setDefault(isDefault);
}

void QtDialog::SetFocusOrder(const std::vector<int>& controls)
{
    QWidget* previous = nullptr;
    for (int c : controls) {
        QWidget* w = Widget(c);
        if (previous && w) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void QtDialog::Focus(int control)
{
    if (QWidget* w = Widget(control)) w->setFocus(Qt::OtherFocusReason);
}

bool QtDialog::HasFocus(int control) const
{
    QWidget* w = Widget(control);
    return w && w->hasFocus();
}

void QtDialog::SetOwner(MainForm::Impl& owner)
{
    owner_ = owner.frame;
    // A transient of the main window: no taskbar entry.
    if (window_) window_->setParent(owner_, window_->windowFlags());
}

bool QtDialog::RunModal(int first, const std::function<void()>& running)
{
    DialogWindow* w = window_;
    if (!w) return true;
    w->firstFocus = Widget(first);
    w->Centre();
    if (running) QTimer::singleShot(0, w, running);
    w->exec();
    // The owner takes the keyboard back, as the window manager may not give it.
    if (owner_ && owner_->isVisible()) owner_->activateWindow();
    return true;
}

void QtDialog::EndModal()
{
    if (window_) window_->done(QDialog::Accepted);   // hides it and ends its modal loop
}

QWidget* WidgetOf(const DialogForm& dialog, const Control& control)
{
    auto* native = static_cast<QtDialog*>(dialog.Native());
    return native ? native->Widget(control.TabIndex()) : nullptr;
}

}
