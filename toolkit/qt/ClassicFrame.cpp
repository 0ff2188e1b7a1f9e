// The toolkit's own look of a window's non-client area: the classic three-ring fixed frame,
// a flat caption bar with icon and text, and the three caption buttons.
#include "toolkit/qt/Colours.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/ClassicLook.h"

#include <QPainter>

namespace tk {

using namespace classic;

// Stacks caption, menu and client area downwards, each top built on the one before, so the order
// of these lines matters. The extra 1 leaves a row between menu and client area, even when
// menuHeight is 0.
FrameLayout FrameLayout::For(int menuHeight)
{
    FrameLayout l;
    l.frame = kFixedFrame;
    l.captionTop = l.frame;
    l.captionHeight = kCaptionHeight;
    l.menuTop = l.captionTop + l.captionHeight;
    l.menuHeight = menuHeight;
    l.clientTop = l.menuTop + menuHeight + 1;
    return l;
}

namespace {
QColor Sys(Colour colour)
{
    return ToQColor(colour);
}

// The bottom and right strips run full length, so bottomRight owns the top-right and bottom-left
// corners. In a 10 by 10 rectangle the top strip covers columns 0 to 8 and the right strip all ten
// rows of column 9.
void Ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

void Glyph(QPainter& p, CaptionButton button, const QRect& r, const QColor& colour, int shift)
{
    const int x = r.left() + shift, y = r.top() + shift;
    switch (button) {
    case CaptionButton::Close:
        // Two diagonals, each two pixels wide, run towards each other over seven rows and meet at
        // i = 3, where both start at x + 7.
        for (int i = 0; i < 7; ++i) {
            p.fillRect(x + 4 + i, y + 3 + i, 2, 1, colour);
            p.fillRect(x + 10 - i, y + 3 + i, 2, 1, colour);
        }
        break;
    case CaptionButton::Minimise:
        p.fillRect(x + 4, y + 9, 6, 2, colour);
        break;
    case CaptionButton::Maximise:
        // A 9 by 9 outline whose top edge is two pixels thick.
        p.fillRect(x + 3, y + 2, 9, 2, colour);
        p.fillRect(x + 3, y + 2, 1, 9, colour);
        p.fillRect(x + 11, y + 2, 1, 9, colour);
        p.fillRect(x + 3, y + 10, 9, 1, colour);
        break;
    case CaptionButton::None: break;
    }
}

void Button(QPainter& p, CaptionButton button, const QRect& r, bool pressed, bool enabled)
{
    p.fillRect(r, Sys(kButtonFace));
    // Pressed puts the dark colours at the top left and moves the glyph one pixel down and right,
    // so the button looks sunk.
    if (pressed) {
        Ring(p, r, Sys(kDarkShadow), Sys(kButtonHighlight));
        Ring(p, r.adjusted(1, 1, -1, -1), Sys(kButtonShadow), Sys(kLight));
    } else {
        Ring(p, r, Sys(kLight), Sys(kDarkShadow));
        Ring(p, r.adjusted(1, 1, -1, -1), Sys(kButtonHighlight), Sys(kButtonShadow));
    }
    if (enabled) {
        Glyph(p, button, r, Sys(kButtonText), pressed ? 1 : 0);
    } else {
        // The highlight copy, one pixel off, must come first: the grey glyph then covers all but
        // its edge, which gives the engraved look of a disabled button.
        Glyph(p, button, r, Sys(kButtonHighlight), 1);
        Glyph(p, button, r, Sys(kGrayText), 0);
    }
}
}

// Places the buttons from the window's right edge inwards: a gap of 2 pixels parts Close from
// Maximise, while Minimise touches Maximise. Painting and the caption text's limit both use these
// rectangles, so a change here moves them together. None gives an empty rectangle.
QRect CaptionButtonRect(const QSize& window, CaptionButton button)
{
    const int frame = kFixedFrame;
    const int w = kButtonWidth - 2, h = kButtonHeight - 4;
    const int y = frame + 2;
    const int closeX = window.width() - frame - 2 - w;
    switch (button) {
    case CaptionButton::Close: return QRect(closeX, y, w, h);
    case CaptionButton::Maximise: return QRect(closeX - 2 - w, y, w, h);
    case CaptionButton::Minimise: return QRect(closeX - 2 - 2 * w, y, w, h);
    case CaptionButton::None: break;
    }
    return {};
}

namespace {
// One row shorter than the caption: the last row keeps the button face as a line under the bar.
QRect CaptionBar(const QSize& window, const FrameLayout& l)
{
    return QRect(l.frame, l.captionTop, window.width() - 2 * l.frame, l.captionHeight - 1);
}
}

// With a bar at least 16 pixels high, the text starts 21 pixels into it beside an icon (2 + 16 +
// 3), otherwise 2. In a very narrow window the width can fall to zero or below, so callers test
// isEmpty.
QRect CaptionTextBox(const QSize& window, const FrameLayout& l, bool withIcon)
{
    const QRect bar = CaptionBar(window, l);
    const int left = bar.left() + 2 + (withIcon ? qMin(16, bar.height()) + 3 : 0);
    // The text ends where a caption hook's own painting ends, so that it never shows beside it.
    const int right = CaptionButtonRect(window, CaptionButton::Minimise).left() - 3;
    return QRect(left, bar.top(), right - left, bar.height());
}

QRegion CaptionTextReach(const QSize& window, const FrameLayout& l, bool withIcon)
{
    // An 11-pixel line centred in the bar never reaches its top row.
    const QRect box = CaptionTextBox(window, l, withIcon);
    return box.isEmpty() ? QRegion() : QRegion(box.adjusted(0, 1, 0, 0));
}

// Draws only the letters, not the bar behind them, so PaintClassicFrame has to fill the bar first;
// painting over older text would leave both showing.
void PaintCaptionText(QImage& image, const QRegion& clip, const FrameLayout& l, bool active, const QString& caption,
                      bool withIcon)
{
    const QRect box = CaptionTextBox(image.size(), l, withIcon);
    if (image.isNull() || clip.isEmpty() || box.isEmpty()) return;
    QPainter p(&image);
    p.setClipRegion(clip);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Sys(active ? kCaptionText : kInactiveCaptionText));
    // A caption too long for the box ends in an ellipsis instead of running on towards the
    // buttons.
    const QString shown = p.fontMetrics().elidedText(caption, Qt::ElideRight, box.width());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void PaintClassicFrame(QImage& image, const QRegion& clip, const FrameLayout& l, bool active, const QImage& icon,
                       CaptionButton pressed)
{
    if (image.isNull()) return;
    QPainter p(&image);
    p.setClipRegion(clip);
    const QRect all = image.rect();
    const QColor face = Sys(kButtonFace);

    // Everything outside the client area starts as button face; then frame, caption, buttons.
    QRegion nonClient(all);
    // The hole is the client area, which this fill leaves alone. For example, a 200 by 150 window
    // with frame 3 and clientTop 41 keeps out 194 by 106 pixels at (3, 41).
    nonClient -= QRegion(l.frame, l.clientTop, all.width() - 2 * l.frame, all.height() - l.clientTop - l.frame);
    for (const QRect& r : nonClient) p.fillRect(r, face);
    Ring(p, all, Sys(kLight), Sys(kDarkShadow));
    Ring(p, all.adjusted(1, 1, -1, -1), Sys(kButtonHighlight), Sys(kButtonShadow));

    const QRect bar = CaptionBar(all.size(), l);
    p.fillRect(bar, Sys(active ? kActiveCaption : kInactiveCaption));
    if (!icon.isNull()) {
        // The icon is scaled to at most 16 pixels and centred: a bar 18 high leaves one row above
        // and below.
        const int size = qMin(16, bar.height());
        p.drawImage(QRect(bar.left() + 2, bar.top() + (bar.height() - size) / 2, size, size), icon);
    }

    const QRect minimise = CaptionButtonRect(all.size(), CaptionButton::Minimise);
    Button(p, CaptionButton::Minimise, minimise, pressed == CaptionButton::Minimise, true);
    // Maximise is drawn disabled whatever pressed says.
    Button(p, CaptionButton::Maximise, CaptionButtonRect(all.size(), CaptionButton::Maximise), false, false);
    Button(p, CaptionButton::Close, CaptionButtonRect(all.size(), CaptionButton::Close),
           pressed == CaptionButton::Close, true);
}

}
