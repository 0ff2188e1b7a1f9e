#pragma once
// Inside the toolkit: the Qt widgets behind a MainForm.
#include "toolkit/MainForm.h"
#include "toolkit/CaptionPainter.h"
#include "toolkit/qt/ImagePixels.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

namespace tk {

// Where the parts of the non-client area lie for a window of a given outer size.
struct FrameLayout {
    int frame = 3;          // the fixed frame
    int captionTop = 3;
    int captionHeight = 19; // caption bar including its bottom line
    int menuTop = 22;
    int menuHeight = 19;
    int clientTop = 42;     // below the menu bar and its bottom line
    static FrameLayout For(int menuHeight);
};

// The classic grey of menus and frames.
QPalette ClassicPalette();

enum class CaptionButton { None, Minimise, Maximise, Close };

// Paints the classic frame, caption bar and caption buttons into the window's image, within a
// clip region given in window coordinates; the caption text is painted on its own, last.
void PaintClassicFrame(QImage& image, const QRegion& clip, const FrameLayout& layout, bool active,
                       const QImage& icon, CaptionButton pressed);
// Where the caption text may put pixels, and the text itself.
QRegion CaptionTextReach(const QSize& window, const FrameLayout& layout, bool withIcon);
void PaintCaptionText(QImage& image, const QRegion& clip, const FrameLayout& layout, bool active,
                      const QString& caption, bool withIcon);
QRect CaptionButtonRect(const QSize& window, CaptionButton button);

class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(MainForm& form, QWidget* parent);
    QImage surface;            // the retained drawing surface: the client area of the window's pixels
    Picture background;
    void PaintBackground(QImage& image) const;   // what Cls brings back
    void Dirty(const QRect& pixels);
    void SetFocusFrame(const QRect& pixels);   // empty: none
protected:
    void paintEvent(QPaintEvent*) override;
    void FlushDirty();
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
private:
    void PaintFocusFrame(QPainter& painter, const QRect& exposed) const;
    MainForm& form_;
    QRect focusFrame_;
    std::vector<QRect> dirty_;   // what changed since the last flush, in few rectangles
};

class KeyRepeats;

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(MainForm& form);
    ~FrameWidget() override;
    QString caption;
    QImage icon16;
    QImage captionIcon;   // the icon's colour image, for a caption painter (RGB32)
    CaptionPainter captionPainter = nullptr;   // none: the frame's own caption bar shows
    int framePaints = 0;  // whole frames painted so far, not counting changes of activation
    QImage nonClient;   // the window's pixels: the frame around the client surface
    QMenuBar* menuBar = nullptr;
    SurfaceWidget* client = nullptr;
    bool active = false;
    FrameLayout Layout() const;
    // The menu bar and the client area follow the window's size when first needed (to draw, to
    // measure, to show), so that sizes set one after the other are laid out once.
    void EnsureLayout();
    void MenusChanged();
    // The window's size for this client area below the menu bar as it is now.
    void SetClientSize(const QSize& client);
    void SizeChanged();
    void PaintWholeFrame();
    void Place(const QPoint& topLeft);   // where the game puts the window
protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void KeyboardLost();
private:
    MainForm& form_;
    CaptionButton pressed_ = CaptionButton::None;
    CaptionButton held_ = CaptionButton::None;
    // A press on the caption bar becomes a move only once the pointer has gone far enough
    // with the button held; the window manager moves the window, or we do without one.
    enum class Drag { None, Pressed, System, Own };
    Drag drag_ = Drag::None;
    QPoint pressedAt_;       // screen position of the press
    QPoint dragOffset_;      // of the pointer from the window's corner
    bool shownOnce_ = false;
    bool firstFrameDue_ = false;   // shown, and the frame not yet painted
    bool painting_ = false;        // within a paint of the window
    static constexpr int kActivationWait = 17;   // ms, a frame at 60 Hz
    bool awaitingActivation_ = false;
    bool exposeHeld_ = false;      // the window came on the screen while the activation was awaited
    KeyRepeats* keyRepeats_ = nullptr;   // a child, made at the first board key
    bool layoutStale_ = true;
    QSize laidOut_;
    QSize askedClient_;   // invalid until the game asks for one
    std::unique_ptr<QRgb[]> pixels_;   // behind nonClient and the client's surface
    QSize told_;                       // the size the frame was last painted at
    bool frameStale_ = true;      // the frame image lags the window's size
    bool frameSyncQueued_ = false;
    // The caption text is drawn when the frame goes to the screen, and only where nothing has
    // painted over it since the frame was painted (a caption painter paints its own).
    QRegion captionTextDue_;
    bool captionTextActive_ = false;
    // The whole frame: a painted caption first and the frame around it, or on a change of
    // activation the frame first and the caption over it.
    void PaintNonClient(bool activeLook, bool captionOnTop);
    CaptionPainted PaintCaptionBar(bool activeLook);
    void PaintFrame(const QRegion& clip, bool activeLook);
    void PaintDueCaptionText();
    void PaintFirstFrame(const QRegion& painting);
    void AwaitActivation();
    void EndActivationWait();
    void ShowChanges();
    CaptionButton ButtonAt(const QPoint& p) const;
    void EndDrag();
    bool StartSystemMove();
    void SyncFrame();
    void HoldPixels(const QRect& clientRect);
};

// Lets the start-up benchmark see the first frame of the window, when it asks for that.
void WatchFirstFrame(QWidget& window);

struct MainForm::Impl {
    FrameWidget* frame = nullptr;   // owned; deleted with the form
    std::string caption;
    Picture icon;
    Picture background;
    std::deque<std::unique_ptr<Menu>> menus;
    // The client area, laid out at the window's current size.
    SurfaceWidget& Surface() const
    {
        frame->EnsureLayout();
        return *frame->client;
    }
};

}

namespace tk {
// How the testing library reaches the window behind a form.
struct TestAccess {
    static MainForm::Impl* Impl(const MainForm& form) { return form.impl(); }
};
}
