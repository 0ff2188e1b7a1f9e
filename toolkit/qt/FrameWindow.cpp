// The main window's top-level widget: it holds the window's pixels with the frame and caption
// bar painted around the client area, the menu bar and the client area, and turns Qt's events
// into the form's.
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/ClassicLook.h"
#include "toolkit/qt/MenuImpl.h"
#include "toolkit/qt/QtText.h"
#include "toolkit/qt/X11Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace tk {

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
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);   // the bar belongs inside our own frame
    menuBar->setPalette(ClassicPalette());
    GiveDesktopMenuKeys(menuBar);
    client = new SurfaceWidget(form, this);
}

FrameWidget::~FrameWidget() = default;

FrameLayout FrameWidget::Layout() const
{
    return FrameLayout::For(menuBar->sizeHint().height());
}

void FrameWidget::SetClientSize(const QSize& asked)
{
    askedClient_ = asked;
    const FrameLayout l = Layout();
    setFixedSize(std::max(1, asked.width() + 2 * l.frame), std::max(1, asked.height() + l.clientTop + l.frame));
    SizeChanged();
}

// A menu added later may make the bar taller; the client area keeps its size.
void FrameWidget::MenusChanged()
{
    layoutStale_ = true;
    if (askedClient_.isValid()) SetClientSize(askedClient_);
}

void FrameWidget::EnsureLayout()
{
    if (!layoutStale_ && laidOut_ == size()) return;
    layoutStale_ = false;
    laidOut_ = size();
    const FrameLayout l = Layout();
    menuBar->setGeometry(l.frame, l.menuTop, width() - 2 * l.frame, l.menuHeight);
    const QSize clientSize(qMax(0, width() - 2 * l.frame), qMax(0, height() - l.clientTop - l.frame));
    const QRect clientRect(QPoint(l.frame, l.clientTop), clientSize);
    client->setGeometry(clientRect);
    if (nonClient.size() != size() || client->surface.size() != clientSize) HoldPixels(clientRect);
}

// The window's pixels are held once: the frame is painted around the client area, and the
// drawing surface is that client area. What was drawn survives a change of size.
void FrameWidget::HoldPixels(const QRect& clientRect)
{
    const int w = width(), h = height();
    auto pixels = std::make_unique<QRgb[]>(size_t(w) * size_t(h));
    std::fill_n(pixels.get(), size_t(w) * size_t(h), qRgb(0, 0, 0));
    QImage window(reinterpret_cast<uchar*>(pixels.get()), w, h, w * 4, QImage::Format_RGB32);
    QImage surface;
    if (!clientRect.isEmpty()) {
        QRgb* origin = pixels.get() + size_t(clientRect.y()) * size_t(w) + size_t(clientRect.x());
        surface = QImage(reinterpret_cast<uchar*>(origin), clientRect.width(), clientRect.height(), w * 4,
                         QImage::Format_RGB32);
        client->PaintBackground(surface);
        QPainter p(&surface);
        p.drawImage(0, 0, client->surface);
    }
    client->surface = surface;
    nonClient = window;
    pixels_ = std::move(pixels);   // the old pixels go only now: they were drawn from above
    captionTextDue_ = QRegion();
    client->update();
}

void FrameWidget::PaintWholeFrame()
{
    // A hidden window is painted when shown; a new size is painted once it has been told.
    if (!isVisible() || frameStale_ || firstFrameDue_) return;
    ++framePaints;
    PaintNonClient(active, false);
}

// A new window is activated as it comes up, mostly before its first paint: the frame waits for
// that paint, and an activation that came first is painted once, as an activation paints it.
void FrameWidget::PaintFirstFrame(const QRegion& painting)
{
    firstFrameDue_ = false;
    ++framePaints;
    painting_ = true;
    PaintNonClient(active, active);
    painting_ = false;
    const QRegion rest = QRegion(rect()) - painting;
    if (!rest.isEmpty()) update(rest);
}

// Inside a paint the changed pixels go to the screen with it.
void FrameWidget::ShowChanges()
{
    if (!painting_) update();
}

void FrameWidget::PaintNonClient(bool activeLook, bool captionOnTop)
{
    const QRegion whole(nonClient.rect());
    if (!captionPainter) {
        PaintFrame(whole, activeLook);
        return;
    }
    if (captionOnTop) {
        PaintFrame(whole, activeLook);
        PaintCaptionBar(activeLook);
        return;
    }
    const Rect kept = PaintCaptionBar(activeLook).excluded;
    PaintFrame(whole - QRegion(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top), activeLook);
}

CaptionPainted FrameWidget::PaintCaptionBar(bool activeLook)
{
    // A fresh caption surface holds black, as the platform's would.
    QImage bar(qMax(0, width()), kCaptionSurfaceHeight, QImage::Format_RGB32);
    bar.fill(Qt::black);
    QtText letters;
    Canvas canvas(PixelsOf(bar), letters);
    const ConstPixelView icon = captionIcon.isNull() ? ConstPixelView{} : PixelsOf(std::as_const(captionIcon));
    const Environment& env = form_.Env();
    const SystemLook look = env.captionLook ? env.captionLook() : classic::CaptionLook();
    const CaptionPainted painted = captionPainter(canvas, width(), activeLook, look, icon, caption.toStdString());
    const Rect& c = painted.copied;
    const QRect wanted = c.Empty() ? QRect() : QRect(c.left, c.top, c.right - c.left, c.bottom - c.top);
    const QRect copy = wanted & bar.rect() & nonClient.rect();
    if (copy.isEmpty()) return painted;
    QPainter p(&nonClient);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(copy.topLeft(), bar, copy);
    captionTextDue_ -= copy;
    ShowChanges();
    return painted;
}

void FrameWidget::PaintFrame(const QRegion& clip, bool activeLook)
{
    captionTextDue_ -= clip;   // painted afresh below
    PaintDueCaptionText();     // what an earlier paint still owes elsewhere keeps that paint's look
    const FrameLayout l = Layout();
    PaintClassicFrame(nonClient, clip, l, activeLook, icon16, held_);
    captionTextDue_ = clip & CaptionTextReach(nonClient.size(), l, !icon16.isNull());
    captionTextActive_ = activeLook;
    ShowChanges();
}

void FrameWidget::PaintDueCaptionText()
{
    if (captionTextDue_.isEmpty()) return;
    PaintCaptionText(nonClient, captionTextDue_, Layout(), captionTextActive_, caption, !icon16.isNull());
    captionTextDue_ = QRegion();
}

void FrameWidget::paintEvent(QPaintEvent* e)
{
    if (frameStale_) SyncFrame();   // a new size, whatever came first
    if (firstFrameDue_) PaintFirstFrame(e->region());
    PaintDueCaptionText();
    QPainter p(this);
    // Rectangle by rectangle: the frame around the children is a ragged region, and through a
    // ragged clip the pixels would go row by row, handed out to a pool of threads.
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.drawImage(r.topLeft(), nonClient, r);
    }
}

void FrameWidget::resizeEvent(QResizeEvent*)
{
    SizeChanged();
}

void FrameWidget::SizeChanged()
{
    if (told_ == size()) return;
    frameStale_ = true;
    // Width and height are set one after the other: the window hears of its new size once,
    // after the event that set them, and a hidden one when it is shown.
    if (!isVisible() || frameSyncQueued_) return;
    frameSyncQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { SyncFrame(); }, Qt::QueuedConnection);
}

void FrameWidget::SyncFrame()
{
    frameSyncQueued_ = false;
    if (!frameStale_ || !isVisible()) return;
    frameStale_ = false;
    EnsureLayout();
    told_ = size();
    PaintWholeFrame();
}

void FrameWidget::showEvent(QShowEvent*)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        firstFrameDue_ = true;
        // Without a window manager nothing activates a new window; a desktop would.
        activateWindow();
        raise();
        AwaitActivation();
        // Menus and dialogs open where Qt believes the window is; keep that belief true.
        x11::FollowRealPosition(*this);
    }
    EnsureLayout();
    if (frameStale_) SyncFrame();
    else PaintWholeFrame();
}

// The activation asked for comes a moment after the window is on the screen: the first frame
// waits for it, up to a frame's time, so that it is painted once and with the right caption.
void FrameWidget::AwaitActivation()
{
    QWindow* window = windowHandle();
    if (!window || isActiveWindow()) return;
    awaitingActivation_ = true;
    window->installEventFilter(this);
    QTimer::singleShot(kActivationWait, this, [this] { EndActivationWait(); });
}

void FrameWidget::EndActivationWait()
{
    if (!awaitingActivation_) return;
    awaitingActivation_ = false;
    QWindow* window = windowHandle();
    if (window) window->removeEventFilter(this);
    if (!exposeHeld_ || !window) return;
    exposeHeld_ = false;
    QExposeEvent expose{QRegion(rect())};   // the whole window: nothing of it was painted yet
    QCoreApplication::sendEvent(window, &expose);
}

bool FrameWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (awaitingActivation_ && watched == windowHandle() && e->type() == QEvent::Expose) {
        exposeHeld_ = true;
        return true;
    }
    return QWidget::eventFilter(watched, e);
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
        if (!firstFrameDue_) PaintNonClient(active, true);
        EndActivationWait();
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
