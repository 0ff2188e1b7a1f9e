/*
 * Repacks colours by swapping their red and blue bytes.
 */
#pragma once
// Our 0x00BBGGRR colours to Qt's and back.
#include <QColor>
#include <cstdint>

namespace tk {
inline QRgb ToQRgb(uint32_t c)
{
    // qRgb makes it opaque: 0x00800000 becomes 0xFF000080.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline QColor ToQColor(uint32_t c)
{
    return QColor(ToQRgb(c));
}
inline uint32_t FromQRgb(QRgb c)
{
    // Alpha is dropped, leaving the top byte zero.
    return uint32_t(qRed(c)) | (uint32_t(qGreen(c)) << 8) | (uint32_t(qBlue(c)) << 16);
}
}
