// The main window's top-level widget: it holds the non-client image that the window-procedure
// chain paints, the menu bar and the client area, and turns Qt's events into window messages.
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/Registry.h"
#include "toolkit/qt/MenuImpl.h"
#include "toolkit/qt/X11Window.h"
#include "toolkit/qt/win32/GdiObjects.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace tk {

namespace {
void ReportFirstFrame(int fd)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[48];
    const int n = std::snprintf(line, sizeof line, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    [[maybe_unused]] ssize_t written = write(fd, line, size_t(n));
    std::_Exit(0);
}
}

QPalette ClassicPalette()
{
    QPalette p;
    const QColor face(192, 192, 192), navy(0, 0, 128);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) p.setColor(role, face);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, Qt::black);
    p.setColor(QPalette::Highlight, navy);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return p;
}

FrameWidget::FrameWidget(MainForm& form) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    hwnd = win32::RegisterWindow(this);
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);   // the bar belongs inside our own frame
    menuBar->setPalette(ClassicPalette());
    GiveDesktopMenuKeys(menuBar);
    client = new SurfaceWidget(form, this);
    SetMenuHeightProvider([this] { return Layout().menuHeight; });
}

FrameWidget::~FrameWidget()
{
    SetMenuHeightProvider({});
    win32::UnregisterWindow(hwnd);
}

FrameLayout FrameWidget::Layout() const
{
    return FrameLayout::For(menuBar->sizeHint().height());
}

void FrameWidget::Relayout()
{
    const FrameLayout l = Layout();
    menuBar->setGeometry(l.frame, l.menuTop, width() - 2 * l.frame, l.menuHeight);
    const QSize clientSize(qMax(0, width() - 2 * l.frame), qMax(0, height() - l.clientTop - l.frame));
    client->setGeometry(QRect(QPoint(l.frame, l.clientTop), clientSize));
    client->ResizeSurface(clientSize);
}

void FrameWidget::PaintWholeFrame()
{
    SendMessageA(hwnd, WM_NCPAINT, 1, 0);
}

LRESULT FrameWidget::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCPAINT: {
        // 1 means the whole window; otherwise a region in screen coordinates.
        QRegion clip(nonClient.rect());
        if (wParam != 1) {
            if (const QRegion* r = win32::RegionOf(HRGN(wParam))) clip = r->translated(-pos()) & clip;
        }
        PaintClassicFrame(nonClient, clip, Layout(), active, caption, icon16, held_);
        update();
        return 0;
    }
    case WM_NCACTIVATE:
        PaintClassicFrame(nonClient, QRegion(nonClient.rect()), Layout(), wParam != 0, caption, icon16, held_);
        update();
        return 1;
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) return 0;
        const QByteArray text = caption.toUtf8();
        const size_t n = std::min(size_t(wParam) - 1, size_t(text.size()));
        char* out = reinterpret_cast<char*>(lParam);
        std::memcpy(out, text.constData(), n);
        out[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return caption.toUtf8().size();
    case WM_GETFONT: return LRESULT(win32::WindowFont());
    default: return 0;
    }
}

void FrameWidget::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect(), nonClient, e->rect());
    // For the start-up benchmark: once this first frame has gone to the display, tell the
    // clock time on the file descriptor it names and leave at once.
    static const int firstFrameFd = qEnvironmentVariableIsSet("ZOLDAN_FIRST_FRAME_FD") ? qEnvironmentVariableIntValue("ZOLDAN_FIRST_FRAME_FD") : -1;
    if (firstFrameFd >= 0) QTimer::singleShot(0, [] { ReportFirstFrame(firstFrameFd); });
}

void FrameWidget::resizeEvent(QResizeEvent*)
{
    SyncSize();
}

void FrameWidget::SyncSize()
{
    // A hidden widget hears of its new size only when shown; the game draws before that.
    if (nonClient.size() == size()) return;
    nonClient = QImage(size(), QImage::Format_RGB32);
    nonClient.fill(Qt::black);
    Relayout();
    const LPARAM clientSize = LPARAM(client->width() & 0xFFFF) | (LPARAM(client->height() & 0xFFFF) << 16);
    SendMessageA(hwnd, WM_SIZE, 0, clientSize);
    PaintWholeFrame();
}

void FrameWidget::showEvent(QShowEvent*)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        // Without a window manager nothing activates a new window; a desktop would.
        activateWindow();
        raise();
        // Menus and dialogs open where Qt believes the window is; keep that belief true.
        x11::FollowRealPosition(*this);
    }
    PaintWholeFrame();
}

void FrameWidget::Place(const QPoint& topLeft)
{
    move(topLeft);
}

void FrameWidget::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow() != active) {
        active = isActiveWindow();
        if (!active) KeyboardLost();
        SendMessageA(hwnd, WM_NCACTIVATE, active ? 1 : 0, 0);
    }
    QWidget::changeEvent(e);
}

void FrameWidget::closeEvent(QCloseEvent* e)
{
    // Every close request goes through the form's own unload.
    e->ignore();
    form_.Unload();
}

CaptionButton FrameWidget::ButtonAt(const QPoint& p) const
{
    for (CaptionButton b : {CaptionButton::Minimise, CaptionButton::Maximise, CaptionButton::Close})
        if (CaptionButtonRect(size(), b).contains(p)) return b;
    return CaptionButton::None;
}

void FrameWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    EndDrag();   // whatever came before, a press starts afresh
    const FrameLayout l = Layout();
    const QPoint p = e->position().toPoint();
    if (p.y() < l.captionTop || p.y() >= l.menuTop) return;
    pressed_ = ButtonAt(p);
    if (pressed_ == CaptionButton::Maximise) pressed_ = CaptionButton::None;   // it is disabled
    if (pressed_ != CaptionButton::None) {
        held_ = pressed_;
        PaintWholeFrame();
        return;
    }
    // Nothing moves yet: a press that comes up again at once is a plain click.
    drag_ = Drag::Pressed;
    pressedAt_ = e->globalPosition().toPoint();
    dragOffset_ = pressedAt_ - pos();
}

void FrameWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton)) {
        EndDrag();   // the release went to someone else
        return;
    }
    const QPoint at = e->globalPosition().toPoint();
    if (drag_ == Drag::Pressed && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // The window manager moves the window when there is one, from the point where the button
        // went down, so the window keeps its place under the pointer; otherwise we move it.
        drag_ = StartSystemMove() ? Drag::System : Drag::Own;
    }
    if (drag_ == Drag::Own) {
        move(at - dragOffset_);
        return;
    }
    if (pressed_ == CaptionButton::None) return;
    const CaptionButton held = ButtonAt(e->position().toPoint()) == pressed_ ? pressed_ : CaptionButton::None;
    if (held != held_) {
        held_ = held;
        PaintWholeFrame();
    }
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const CaptionButton clicked = held_;
    // The release reached us, so the window manager never took the pointer for the move it
    // was asked for: it must not wait for a release of its own.
    if (drag_ == Drag::System) x11::CancelSystemMove(*this);
    EndDrag();
    if (clicked == CaptionButton::None) return;
    if (clicked == CaptionButton::Minimise) showMinimized();
    if (clicked == CaptionButton::Close) close();
}

bool FrameWidget::StartSystemMove()
{
    if (x11::Active()) {
        // A release already on its way means a click with a shake, not a move: a window
        // manager asked now would wait for a release that has come and gone.
        if (!x11::ButtonHeld(*this)) return false;
        return x11::StartSystemMove(*this, pressedAt_);
    }
    return windowHandle() && windowHandle()->startSystemMove();
}

void FrameWidget::EndDrag()
{
    drag_ = Drag::None;
    const bool repaint = held_ != CaptionButton::None;
    pressed_ = held_ = CaptionButton::None;
    if (repaint) PaintWholeFrame();
}

}
