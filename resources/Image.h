#pragma once
// A 24-bit picture being drawn by the asset generator, and the writers of the files it makes.
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Image {
public:
    Image(int width, int height, Rgb fill = {});
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Set(int x, int y, Rgb c);               // ignores points outside
    Rgb Get(int x, int y) const;
    void Fill(int x, int y, int w, int h, Rgb c);
    // Paints a text pixel map: each character is looked up in the palette; ' ' and '.' leave the pixel.
    void Blit(int x, int y, const std::vector<std::string>& rows, const std::vector<std::pair<char, Rgb>>& palette);
    void Paste(int x, int y, const Image& other);
private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

bool WriteBmp(const std::string& path, const Image& image);
// The masks below give each pixel's transparency: white wholly transparent, black opaque, and the
// greys between.
// A PNG with the mask as its transparency (for the desktop's icon theme).
bool WritePngWithMask(const std::string& path, const Image& colour, const Image& mask);
// An icon file holding the given sizes, each 32-bit with the mask as its transparency.
bool WriteIco(const std::string& path, const std::vector<std::pair<Image, Image>>& colourAndMask);
bool WriteWav16(const std::string& path, int sampleRate, const std::vector<int16_t>& samples);
