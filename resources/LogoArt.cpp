// The maker's logo: an emblem with a stylised Ф beside the maker's name, on the light panel it sits on.
#include "Art.h"
#include "Colours.h"

#include <cmath>

namespace {
constexpr int Width = 75, Height = 26;
using Map = std::vector<std::string>;

constexpr Rgb Gold{255, 204, 0};

// Rounded navy tile with a thin light inner frame; the letter is a ring crossed by a stem.
void Emblem(Image& img, int left, int top, int size)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = std::min(x, size - 1 - x), cy = std::min(y, size - 1 - y);
            if (cx + cy < 2) continue;   // cut corners
            bool edge = cx == 0 || cy == 0 || cx + cy == 2;
            img.Set(left + x, top + y, edge ? colour::Black : colour::Navy);
            bool frame = (cx == 2 || cy == 2) && cx >= 2 && cy >= 2 && cx + cy >= 5;
            if (frame) img.Set(left + x, top + y, colour::Silver);
        }
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = (x - c) / 5.2, dy = (y - c) / 3.9;
            double r = std::sqrt(dx * dx + dy * dy);
            bool ring = r <= 1.0 && r >= 0.62;
            bool stem = std::abs(x - c) < 1.0 && std::abs(y - c) <= c - 4;
            if (ring || stem) img.Set(left + x, top + y, Gold);
        }
}

const Map Letters[] = {
    {"..#..", ".###.", "#.#.#", "#.#.#", ".###.", "..#..", "..#.."},   // Ф
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},   // О
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},   // Р
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},   // Т
    {"#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#"},   // И
    {"..###", ".#..#", ".#..#", ".#..#", ".#..#", ".#..#", "#...#"},   // Л
    {"#....", "#....", "#....", "####.", "#...#", "#...#", "####."},   // Ь
};
}

Image DrawLogo()
{
    Image img(Width, Height, colour::Silver);
    Emblem(img, 4, 3, 20);
    constexpr int Left = 29, Top = 7;
    int x = Left;
    for (const Map& letter : Letters) {
        // A white shadow below and to the right embosses the name into the panel.
        img.Blit(x + 1, Top + 1, letter, {{'#', colour::White}});
        img.Blit(x, Top, letter, {{'#', colour::Navy}});
        x += 6;
    }
    img.Fill(Left, Top + 10, x - 1 - Left, 1, colour::Red);
    img.Fill(Left + 1, Top + 11, x - 1 - Left, 1, colour::White);
    return img;
}
