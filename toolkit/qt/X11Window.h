#pragma once
// Inside the toolkit: what only the X window system can tell or do for a top-level window of ours,
// asked of the X server itself rather than of Qt's idea of it. Every call is a no-op elsewhere.
#include <QPoint>
#include <optional>

class QWidget;

namespace tk::x11 {

bool Active();   // the program runs on X

// Where the window's own top-left corner really is on the screen.
std::optional<QPoint> RealPosition(const QWidget& window);

// Whether the left button is down now, as the X server has it (events we hold may be older).
bool ButtonHeld(const QWidget& window);

// Asks the window manager to move the window with the pointer, from where the left button went
// down (screen position); false when there is none that can.
bool StartSystemMove(const QWidget& window, const QPoint& pressedAt);

// Tells the window manager to drop a move it was asked to start: the button came up before it
// took the pointer, and it would otherwise wait for a release that has been and gone.
void CancelSystemMove(const QWidget& window);

// Keeps Qt's idea of where the window is in step with the X server: some window managers move
// their frame around a window without the configure event that would tell it.
void FollowRealPosition(QWidget& window);

}
