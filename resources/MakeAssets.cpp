// Writes every picture and sound of the game into the folder given as the only argument.
#include "Art.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    constexpr int rate = 22050;
    bool ok = WriteBmp(dir + "/cells.bmp", DrawCellStrip())
           && WriteBmp(dir + "/digits.bmp", DrawDigitStrip())
           && WriteBmp(dir + "/faces.bmp", DrawFaceStrip())
           && WriteBmp(dir + "/background.bmp", DrawBackground())
           && WriteBmp(dir + "/logo.bmp", DrawLogo())
           && WriteBmp(dir + "/icon16.bmp", DrawIcon(16))
           && WriteBmp(dir + "/icon16mask.bmp", DrawIconMask(16))
           && WriteBmp(dir + "/icon32.bmp", DrawIcon(32))
           && WriteBmp(dir + "/icon32mask.bmp", DrawIconMask(32))
           && WritePngWithMask(dir + "/icon16.png", DrawIcon(16), DrawIconMask(16))
           && WritePngWithMask(dir + "/icon32.png", DrawIcon(32), DrawIconMask(32))
           && WriteIco(dir + "/zoldan.ico", {{DrawIcon(32), DrawIconMask(32)}, {DrawIcon(16), DrawIconMask(16)}})
           && WriteWav16(dir + "/ding.wav", rate, SynthDing(rate))
           && WriteWav16(dir + "/explode.wav", rate, SynthExplosion(rate));
    if (!ok) std::fprintf(stderr, "make_assets: could not write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
