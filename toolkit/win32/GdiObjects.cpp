/*
 * Keeps regions by value in one table, under the numbers callers hold as handles. Creating adds an
 * entry, deleting erases it, and RegionOf lends a pointer into the table that is good only until
 * that entry is deleted.
 */
#include "toolkit/win32/GdiObjects.h"

#include <map>
#include <variant>

namespace {
using Object = std::variant<QRegion>;
std::map<HGDIOBJ, Object> objects;
HGDIOBJ nextHandle = 0x1000;

HGDIOBJ Add(Object object)
{
    // Numbers count upwards instead of being taken from deleted objects, so a stale handle does
    // not find a newer region.
    HGDIOBJ h = nextHandle++;
    objects.emplace(h, std::move(object));
    return h;
}
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    QRegion region;
    if (right > left && bottom > top) region = QRegion(left, top, right - left, bottom - top);
    return Add(region);
}

BOOL DeleteObject(HGDIOBJ object)
{
    return objects.erase(object) ? 1 : 0;
}

namespace tk {
int LiveGdiObjects()
{
    return int(objects.size());
}
}

namespace tk::win32 {
const QRegion* RegionOf(HRGN region)
{
    auto it = objects.find(region);
    if (it == objects.end()) return nullptr;
    return std::get_if<QRegion>(&it->second);
}
}
