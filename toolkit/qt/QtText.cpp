#include "toolkit/qt/QtText.h"

#include "toolkit/qt/Colours.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <vector>

namespace tk {
namespace {
QImage Wrap(PixelView to)
{
    return QImage(reinterpret_cast<uchar*>(to.bits), to.width, to.height, qsizetype(to.stride) * 4,
                  QImage::Format_RGB32);
}

// Far-out edges are pulled in so that no width overflows; inverted gives an empty rectangle.
QRect ToQRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    static constexpr int64_t far = int64_t(1) << 28;
    auto pull = [](int64_t v) { return std::clamp(v, -far, far); };
    left = pull(left), top = pull(top), right = pull(right), bottom = pull(bottom);
    if (right <= left || bottom <= top) return QRect();
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// The longest start of the text that fits with the dots after it, never half a surrogate pair,
// found by halving: a longer start is never narrower, and each measure shapes the text anew.
QString EndEllipsis(const QString& text, const QFontMetrics& fm, int width)
{
    const QString dots = QStringLiteral("...");
    std::vector<qsizetype> cuts;
    for (qsizetype n = 0; n <= text.size(); ++n)
        if (n == 0 || !text[n - 1].isHighSurrogate()) cuts.push_back(n);
    size_t lo = 0, hi = cuts.size() - 1;   // nothing above hi fits; lo fits, or is the empty start
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(cuts[mid]) + dots) <= width) lo = mid;
        else hi = mid - 1;
    }
    return text.left(cuts[lo]) + dots;
}

QString FromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
}

QFont QtFont(const Font& font)
{
    QFont f;
    // The classic look is crisp.
    f.setStyleStrategy(QFont::NoAntialias);
    if (font.pixelHeight <= 0) {
        f.setPixelSize(13);
        f.setBold(true);
        return f;
    }
    if (!font.face.empty()) f.setFamily(QString::fromStdString(font.face));
    f.setWeight(QFont::Weight(std::clamp(font.weight ? font.weight : 400, 1, 1000)));
    f.setPixelSize(std::min(font.pixelHeight, 2048));
    return f;
}

void QtText::DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8)
{
    QImage image = Wrap(to);
    const QString s = FromUtf8(utf8);
    const QFont f = QtFont(font);
    const QFontMetrics fm(f, &image);
    const int64_t width = int64_t(box.right) - box.left;
    const QString shown = fm.horizontalAdvance(s) > width ? EndEllipsis(s, fm, int(std::max<int64_t>(width, 0))) : s;
    const int textWidth = fm.horizontalAdvance(shown), height = fm.height();
    const int64_t x = box.left, y = box.top + (int64_t(box.bottom) - box.top - height) / 2;
    const QRegion area = QRegion(image.rect()) & ToQRect(box.left, box.top, box.right, box.bottom);
    const QRect extent = ToQRect(x, y, x + textWidth, y + height);
    if (area.isEmpty() || extent.isEmpty()) return;
    QPainter p(&image);
    p.setClipRegion(area);
    p.setFont(f);
    p.setPen(ToQColor(colour));
    p.drawText(QPoint(extent.left(), extent.top() + fm.ascent()), shown);
}

int QtText::TextWidth(const Font& font, std::string_view utf8)
{
    return QFontMetrics(QtFont(font)).horizontalAdvance(FromUtf8(utf8));
}

}
