#include "Image.h"

#include <cstdio>
#include <cstring>

Image::Image(int width, int height, Rgb fill) : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

void Image::Set(int x, int y, Rgb c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
}

Rgb Image::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[size_t(y) * width_ + x];
}

void Image::Fill(int x, int y, int w, int h, Rgb c)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
}

void Image::Blit(int x, int y, const std::vector<std::string>& rows, const std::vector<std::pair<char, Rgb>>& palette)
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch == ' ' || ch == '.') continue;
            for (const auto& [key, colour] : palette)
                if (key == ch) Set(x + int(c), y + int(r), colour);
        }
}

void Image::Paste(int x, int y, const Image& other)
{
    for (int yy = 0; yy < other.Height(); ++yy)
        for (int xx = 0; xx < other.Width(); ++xx) Set(x + xx, y + yy, other.Get(xx, yy));
}

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); }
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v & 0xFFFF); Put16(out, v >> 16); }

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
}

bool WriteBmp(const std::string& path, const Image& image)
{
    const uint32_t stride = (uint32_t(image.Width()) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(image.Height());
    std::vector<uint8_t> out;
    out.push_back('B'); out.push_back('M');
    Put32(out, 54 + dataSize); Put32(out, 0); Put32(out, 54);
    Put32(out, 40); Put32(out, uint32_t(image.Width())); Put32(out, uint32_t(image.Height()));
    Put16(out, 1); Put16(out, 24); Put32(out, 0); Put32(out, dataSize);
    Put32(out, 2835); Put32(out, 2835); Put32(out, 0); Put32(out, 0);
    for (int y = image.Height() - 1; y >= 0; --y) {   // bottom-up rows
        size_t start = out.size();
        for (int x = 0; x < image.Width(); ++x) {
            Rgb c = image.Get(x, y);
            out.push_back(c.b); out.push_back(c.g); out.push_back(c.r);
        }
        while (out.size() - start < stride) out.push_back(0);
    }
    return WriteFile(path, out);
}

bool WriteWav16(const std::string& path, int sampleRate, const std::vector<int16_t>& samples)
{
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    for (char c : std::string("RIFF")) out.push_back(uint8_t(c));
    Put32(out, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
    Put32(out, 16); Put16(out, 1); Put16(out, 1);                    // PCM, mono
    Put32(out, uint32_t(sampleRate)); Put32(out, uint32_t(sampleRate) * 2);
    Put16(out, 2); Put16(out, 16);
    for (char c : std::string("data")) out.push_back(uint8_t(c));
    Put32(out, dataSize);
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return WriteFile(path, out);
}
