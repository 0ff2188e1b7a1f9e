// The counter digits: a red seven-segment display whose dark segments still show faintly.
#include "Art.h"
#include "Colours.h"

#include <array>

namespace {
constexpr int Width = 13, Height = 23;

// One segment as its three pixel runs, outermost first; mitred ends keep the segments apart.
struct Run { bool across; int fixed, from, to; };
using Segment = std::array<Run, 3>;

//  aaa
// f   b
//  ggg
// e   c
//  ddd
const Segment Segments[7] = {
    {{{true, 1, 2, 10}, {true, 2, 3, 9}, {true, 3, 4, 8}}},         // a
    {{{false, 11, 2, 10}, {false, 10, 3, 9}, {false, 9, 4, 8}}},    // b
    {{{false, 11, 12, 20}, {false, 10, 13, 19}, {false, 9, 14, 18}}}, // c
    {{{true, 21, 2, 10}, {true, 20, 3, 9}, {true, 19, 4, 8}}},      // d
    {{{false, 1, 12, 20}, {false, 2, 13, 19}, {false, 3, 14, 18}}},  // e
    {{{false, 1, 2, 10}, {false, 2, 3, 9}, {false, 3, 4, 8}}},      // f
    {{{true, 11, 2, 10}, {true, 10, 3, 9}, {true, 12, 3, 9}}},      // g
};

// Which of a..g are lit, one bit each from a.
constexpr unsigned Lit(const char* segments)
{
    unsigned bits = 0;
    for (const char* s = segments; *s; ++s) bits |= 1u << (*s - 'a');
    return bits;
}

constexpr unsigned DigitSegments[10] = {
    Lit("abcdef"), Lit("bc"), Lit("abdeg"), Lit("abcdg"), Lit("bcfg"),
    Lit("acdfg"), Lit("acdefg"), Lit("abc"), Lit("abcdefg"), Lit("abcdfg"),
};

void DrawFrame(Image& img, int top, unsigned lit)
{
    img.Fill(0, top, Width, Height, colour::Black);
    for (int s = 0; s < 7; ++s) {
        bool on = lit & (1u << s);
        for (const Run& run : Segments[s])
            for (int i = run.from; i <= run.to; ++i) {
                int x = run.across ? i : run.fixed;
                int y = run.across ? run.fixed : i;
                if (on) img.Set(x, top + y, colour::Red);
                else if ((x + y) % 2 == 0) img.Set(x, top + y, colour::Maroon);
            }
    }
}
}

Image DrawDigitStrip()
{
    Image img(Width, 12 * Height);
    DrawFrame(img, 0, Lit("g"));   // minus
    DrawFrame(img, Height, 0);     // blank
    for (int d = 0; d <= 9; ++d) DrawFrame(img, (11 - d) * Height, DigitSegments[d]);
    return img;
}
