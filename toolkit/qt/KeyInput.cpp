// Board keys for the form: each key event named by the physical key (the X server's key code,
// which is the same whatever layout is on), with Qt's key name where no such code comes.
// Keys the menu has, and keys with Ctrl or Alt, stay Qt's.
#include "toolkit/qt/MainFormImpl.h"

#include "toolkit/shared/KeyScanCodes.h"

#include <QApplication>
#include <QTimer>
#include <utility>

namespace tk {

namespace {
// Key codes of X servers and of Wayland compositors: the kernel's input codes plus 8. Those are
// the PC scan codes up to 88; the extended keys the board has sit further on.
Key FromScanCode(quint32 code)
{
    const int input = int(code) - 8;
    switch (input) {
    case 96: return KeyOfScanCode(0x1C, true);    // the number pad's Enter
    case 102: return KeyOfScanCode(0x47, true);   // Home
    case 103: return KeyOfScanCode(0x48, true);   // Up
    case 104: return KeyOfScanCode(0x49, true);   // Page Up
    case 105: return KeyOfScanCode(0x4B, true);   // Left
    case 106: return KeyOfScanCode(0x4D, true);   // Right
    case 107: return KeyOfScanCode(0x4F, true);   // End
    case 108: return KeyOfScanCode(0x50, true);   // Down
    case 109: return KeyOfScanCode(0x51, true);   // Page Down
    default: return input > 0 && input <= 88 ? KeyOfScanCode(input, false) : Key::None;
    }
}

Key FromQtKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Return: case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_M: case 0x042C: return Key::M;   // with a Cyrillic layout the key types a soft sign
    default: return Key::None;
    }
}

bool HasScanCodes()
{
    static const bool has = QGuiApplication::platformName() == "xcb" || QGuiApplication::platformName() == "wayland";
    return has;
}

Key PhysicalKey(const QKeyEvent& e)
{
    if (HasScanCodes() && e.nativeScanCode() != 0) return FromScanCode(e.nativeScanCode());
    return FromQtKey(e.key());
}

// A board key this window should hand to the form, or None. A release comes whatever is held
// with it, so that a press does not stay down for a Ctrl pressed meanwhile.
Key BoardKey(const QKeyEvent& e, const QMenuBar* menuBar)
{
    if (e.type() == QEvent::KeyPress && (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return Key::None;
    // The bar keeps the focus after the keyboard has left it; a title still lit means it has not.
    if (QApplication::activePopupWidget() || (menuBar && menuBar->activeAction())) return Key::None;
    return PhysicalKey(e);
}

int16_t KeyShift(const QKeyEvent& e)
{
    return e.modifiers() & Qt::ShiftModifier ? vbShiftMask : 0;
}
}

// An X server repeats a held key as a release and a press with one time stamp, and Qt does
// not always see the pair: a release waits a moment for such a press before it counts.
class KeyRepeats : public QObject {
public:
    KeyRepeats(QObject* parent, MainForm& form) : QObject(parent), form_(form)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
    }
    void Press(Key key, int16_t shift, bool repeated, quint64 time)
    {
        if (timer_.isActive() && key == pending_ && time == pendingTime_) {
            timer_.stop();
            pending_ = Key::None;
            repeated = true;
        } else {
            Flush();
        }
        form_.Form_KeyDown(key, shift, repeated);
    }
    // A release already heard still counts; what is held now is lost.
    void Lost()
    {
        Flush();
        form_.Form_KeysLost();
    }
    void Release(Key key, int16_t shift, quint64 time)
    {
        Flush();
        pending_ = key;
        pendingShift_ = shift;
        pendingTime_ = time;
        timer_.start();
    }
private:
    void Flush()
    {
        timer_.stop();
        const Key key = std::exchange(pending_, Key::None);
        if (key != Key::None) form_.Form_KeyUp(key, pendingShift_);
    }
    MainForm& form_;
    QTimer timer_;
    Key pending_ = Key::None;
    int16_t pendingShift_ = 0;
    quint64 pendingTime_ = 0;
};

void FrameWidget::keyPressEvent(QKeyEvent* e)
{
    const Key key = BoardKey(*e, menuBar);
    if (key == Key::None) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (!keyRepeats_) keyRepeats_ = new KeyRepeats(this, form_);
    keyRepeats_->Press(key, KeyShift(*e), e->isAutoRepeat(), e->timestamp());
}

void FrameWidget::keyReleaseEvent(QKeyEvent* e)
{
    const Key key = BoardKey(*e, menuBar);
    if (key == Key::None) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    // A held key repeats as presses; its one release is the real one.
    if (e->isAutoRepeat()) return;
    if (!keyRepeats_) keyRepeats_ = new KeyRepeats(this, form_);
    keyRepeats_->Release(key, KeyShift(*e), e->timestamp());
}

void FrameWidget::KeyboardLost()
{
    if (keyRepeats_) keyRepeats_->Lost();
}

}
