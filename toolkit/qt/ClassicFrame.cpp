// The toolkit's own look of a window's non-client area: the classic three-ring fixed frame,
// a flat caption bar with icon and text, and the three caption buttons.
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/win32/SystemMetrics.h"

#include <QPainter>

namespace tk {

FrameLayout FrameLayout::For(int menuHeight)
{
    FrameLayout l;
    l.frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    l.captionTop = l.frame;
    l.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    l.menuTop = l.captionTop + l.captionHeight;
    l.menuHeight = menuHeight;
    l.clientTop = l.menuTop + menuHeight + 1;
    return l;
}

namespace {
QColor Sys(int index)
{
    COLORREF c = GetSysColor(index);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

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
        for (int i = 0; i < 7; ++i) {
            p.fillRect(x + 4 + i, y + 3 + i, 2, 1, colour);
            p.fillRect(x + 10 - i, y + 3 + i, 2, 1, colour);
        }
        break;
    case CaptionButton::Minimise:
        p.fillRect(x + 4, y + 9, 6, 2, colour);
        break;
    case CaptionButton::Maximise:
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
    p.fillRect(r, Sys(COLOR_BTNFACE));
    if (pressed) {
        Ring(p, r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT));
        Ring(p, r.adjusted(1, 1, -1, -1), Sys(COLOR_BTNSHADOW), Sys(COLOR_3DLIGHT));
    } else {
        Ring(p, r, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW));
        Ring(p, r.adjusted(1, 1, -1, -1), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
    }
    if (enabled) {
        Glyph(p, button, r, Sys(COLOR_BTNTEXT), pressed ? 1 : 0);
    } else {
        Glyph(p, button, r, Sys(COLOR_BTNHIGHLIGHT), 1);
        Glyph(p, button, r, Sys(COLOR_GRAYTEXT), 0);
    }
}
}

QRect CaptionButtonRect(const QSize& window, CaptionButton button)
{
    const int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    const int w = GetSystemMetrics(SM_CXSIZE) - 2, h = GetSystemMetrics(SM_CYSIZE) - 4;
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

void PaintClassicFrame(QImage& image, const QRegion& clip, const FrameLayout& l, bool active,
                       const QString& caption, const QImage& icon, CaptionButton pressed)
{
    if (image.isNull()) return;
    QPainter p(&image);
    p.setClipRegion(clip);
    const QRect all = image.rect();
    const QColor face = Sys(COLOR_BTNFACE);

    // Everything outside the client area starts as button face; then frame, caption, buttons.
    QRegion nonClient(all);
    nonClient -= QRegion(l.frame, l.clientTop, all.width() - 2 * l.frame, all.height() - l.clientTop - l.frame);
    for (const QRect& r : nonClient) p.fillRect(r, face);
    Ring(p, all, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW));
    Ring(p, all.adjusted(1, 1, -1, -1), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));

    const QRect bar(l.frame, l.captionTop, all.width() - 2 * l.frame, l.captionHeight - 1);
    p.fillRect(bar, Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));

    int textLeft = bar.left() + 2;
    if (!icon.isNull()) {
        const int size = qMin(16, bar.height());
        p.drawImage(QRect(bar.left() + 2, bar.top() + (bar.height() - size) / 2, size, size), icon);
        textLeft += size + 3;
    }
    const QRect minimise = CaptionButtonRect(all.size(), CaptionButton::Minimise);
    const QRect textBox(textLeft, bar.top(), minimise.left() - 2 - textLeft, bar.height());
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    // Laying out text is the dearest part of a frame: skip it where none of its line would show,
    // as when a caption hook has painted the caption itself.
    const int lineHeight = p.fontMetrics().height();
    const QRect line(textBox.left(), textBox.top() + (textBox.height() - lineHeight) / 2, textBox.width(), lineHeight);
    if (textBox.width() > 0 && clip.intersects(line)) {
        p.setPen(Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        const QString shown = p.fontMetrics().elidedText(caption, Qt::ElideRight, textBox.width());
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    Button(p, CaptionButton::Minimise, minimise, pressed == CaptionButton::Minimise, true);
    Button(p, CaptionButton::Maximise, CaptionButtonRect(all.size(), CaptionButton::Maximise), false, false);
    Button(p, CaptionButton::Close, CaptionButtonRect(all.size(), CaptionButton::Close),
           pressed == CaptionButton::Close, true);
}

}
