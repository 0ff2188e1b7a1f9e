#include "toolkit/Utf8Cut.h"

#include <cstdint>

namespace tk {

int WholeUtf8Sequences(const char* text, int n)
{
    int start = n;
    while (start > 0 && (uint8_t(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return n;   // no lead byte at all: not ours to mend
    const int lead = start - 1;
    const uint8_t b = uint8_t(text[lead]);
    const int length = b < 0xC0 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    return lead + length <= n ? n : lead;
}

}
