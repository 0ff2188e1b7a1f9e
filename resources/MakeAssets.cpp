// Writes every picture and sound of the game into the folder given as the only argument.
#include "Art.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// The window's own sizes come from the 16-colour drawing, the larger ones from the smooth one.
IconPicture IconAt(int size)
{
    if (size <= 32) return {DrawIcon(size), DrawIconMask(size)};
    return DrawLargeIcon(size);
}

bool WriteThemeIcons(const std::string& dir)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const IconPicture icon = IconAt(size);
        if (!WritePngWithMask(dir + "/icon" + std::to_string(size) + ".png", icon.colour, icon.mask)) return false;
    }
    return true;
}

// The window asks for 16 and 32 by size; the desktop and the file manager take the larger ones.
bool WriteWindowsIcon(const std::string& path)
{
    std::vector<std::pair<Image, Image>> entries;
    for (int size : {32, 16, 48, 256}) {
        IconPicture icon = IconAt(size);
        entries.emplace_back(std::move(icon.colour), std::move(icon.mask));
    }
    return WriteIco(path, entries);
}

// The background once more in tiles of 160 x 200, for the program that maps its pictures and
// reads only the part a board shows: that part's rows then lie close together.
bool WriteBackgroundTiles(const std::string& dir, const Image& background)
{
    constexpr int tileWidth = 160, tileHeight = 200;
    for (int y = 0, row = 0; y < background.Height(); y += tileHeight, ++row)
        for (int x = 0, column = 0; x < background.Width(); x += tileWidth, ++column) {
            Image tile(std::min(tileWidth, background.Width() - x), std::min(tileHeight, background.Height() - y));
            tile.Paste(-x, -y, background);
            const std::string name = "/background-" + std::to_string(column) + "-" + std::to_string(row) + ".bmp";
            if (!WriteBmp(dir + name, tile)) return false;
        }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    constexpr int rate = 22050;
    const Image background = DrawBackground();
    bool ok = WriteBmp(dir + "/cells.bmp", DrawCellStrip())
           && WriteBmp(dir + "/digits.bmp", DrawDigitStrip())
           && WriteBmp(dir + "/faces.bmp", DrawFaceStrip())
           && WriteBmp(dir + "/background.bmp", background)
           && WriteBackgroundTiles(dir, background)
           && WriteBmp(dir + "/logo.bmp", DrawLogo())
           && WriteBmp(dir + "/icon16.bmp", DrawIcon(16))
           && WriteBmp(dir + "/icon16mask.bmp", DrawIconMask(16))
           && WriteBmp(dir + "/icon32.bmp", DrawIcon(32))
           && WriteBmp(dir + "/icon32mask.bmp", DrawIconMask(32))
           && WriteThemeIcons(dir)
           && WriteWindowsIcon(dir + "/zoldan.ico")
           && WriteWav16(dir + "/ding.wav", rate, SynthDing(rate))
           && WriteWav16(dir + "/explode.wav", rate, SynthExplosion(rate));
    if (!ok) std::fprintf(stderr, "make_assets: could not write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
