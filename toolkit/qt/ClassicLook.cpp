/*
 * Fills a SystemLook from the classic constants and the application's font.
 */
#include "toolkit/qt/ClassicLook.h"

#include <QFont>
#include <QGuiApplication>

namespace tk::classic {

SystemLook CaptionLook()
{
    SystemLook look;
    look.captionHeight = kCaptionHeight;
    look.frame = kSizingFrame;
    look.buttonWidth = kButtonWidth;
    look.buttonHeight = kButtonHeight;
    look.activeCaption = kActiveCaption;
    look.inactiveCaption = kInactiveCaption;
    // The application's font is asked for only once an application object exists; before that,
    // Sans serves.
    const QString face = QGuiApplication::instance() ? QGuiApplication::font().family() : QStringLiteral("Sans");
    look.captionFont = Font{face.toStdString(), 11, 700};
    return look;
}

}
