/*
 * Stores pictures as rows of RGB pixels and encodes them, along with sound samples, as BMP, ICO,
 * PNG and WAV files. Drawing goes through Set, which clips, so shapes may hang over an edge. Each
 * writer builds its whole file in memory and passes it to WriteFile, whose success or failure it
 * returns. The ICO and PNG writers walk the colour picture and look up the same position in the
 * mask, so the two should have equal sizes.
 */
#include "Image.h"

#include "Deflate.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

// Width is widened before the multiplication, so the product is not computed in int. Neither
// dimension may be negative, as it would turn into a huge count.
Image::Image(int width, int height, Rgb fill) : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

void Image::Set(int x, int y, Rgb c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
}

// Points outside read as black. For a mask that means opaque, so a mask smaller than its picture
// leaves the excess visible.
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

// Rows may differ in length. A character the palette lacks leaves its pixel alone, and if a key
// occurs twice the later colour wins.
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

// Offsets may be negative, which cuts a piece out of a larger picture: at x = -160, source column
// 160 lands in column 0.
void Image::Paste(int x, int y, const Image& other)
{
    for (int yy = 0; yy < other.Height(); ++yy)
        for (int xx = 0; xx < other.Width(); ++xx) Set(x + xx, y + yy, other.Get(xx, yy));
}

namespace {
// Low byte first, as BMP, ICO and WAV need; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); }
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v & 0xFFFF); Put16(out, v >> 16); }

// A mask's shade is how transparent its pixel is: white wholly, black not at all.
uint8_t AlphaOf(Rgb mask) { return uint8_t(255 - mask.r); }

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write. Its
    // result counts too, because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}
}

bool WriteBmp(const std::string& path, const Image& image)
{
    // BMP rows are padded to a multiple of 4 bytes: 75 pixels take 225 bytes and give a stride of
    // 228.
    const uint32_t stride = (uint32_t(image.Width()) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(image.Height());
    std::vector<uint8_t> out;
    out.push_back('B'); out.push_back('M');
    // The pixels follow 14 bytes of file header and 40 of bitmap header, hence 54.
    Put32(out, 54 + dataSize); Put32(out, 0); Put32(out, 54);
    Put32(out, 40); Put32(out, uint32_t(image.Width())); Put32(out, uint32_t(image.Height()));
    Put16(out, 1); Put16(out, 24); Put32(out, 0); Put32(out, dataSize);
    Put32(out, 2835); Put32(out, 2835); Put32(out, 0); Put32(out, 0);
    for (int y = image.Height() - 1; y >= 0; --y) {   // bottom-up rows
        // Padding is measured from the row's start, since the 54 bytes before the pixels are not a
        // multiple of 4 themselves.
        size_t start = out.size();
        for (int x = 0; x < image.Width(); ++x) {
            Rgb c = image.Get(x, y);
            out.push_back(c.b); out.push_back(c.g); out.push_back(c.r);
        }
        while (out.size() - start < stride) out.push_back(0);
    }
    return WriteFile(path, out);
}

bool WriteIco(const std::string& path, const std::vector<std::pair<Image, Image>>& colourAndMask)
{
    // Each entry: a bitmap header of twice the height (colour rows, then the mask's), bottom-up
    // BGRA rows, then the 1-bit mask with rows padded to 32 bits, set where transparent.
    std::vector<std::vector<uint8_t>> entries;
    for (const auto& [colour, mask] : colourAndMask) {
        const int w = colour.Width(), h = colour.Height();
        // One bit per pixel in whole 32-bit words: a width of 48 needs two words, so 8 bytes.
        const uint32_t maskStride = ((uint32_t(w) + 31) / 32) * 4;
        std::vector<uint8_t> e;
        Put32(e, 40); Put32(e, uint32_t(w)); Put32(e, uint32_t(h) * 2);
        Put16(e, 1); Put16(e, 32); Put32(e, 0); Put32(e, uint32_t(w * h * 4) + maskStride * uint32_t(h));
        Put32(e, 0); Put32(e, 0); Put32(e, 0); Put32(e, 0);
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = colour.Get(x, y);
                const uint8_t alpha = AlphaOf(mask.Get(x, y));
                // Wholly transparent pixels are written as black, because drawing by the 1-bit
                // mask combines their colour with the background.
                e.insert(e.end(), {alpha ? c.b : uint8_t(0), alpha ? c.g : uint8_t(0), alpha ? c.r : uint8_t(0), alpha});
            }
        for (int y = h - 1; y >= 0; --y) {
            std::vector<uint8_t> row(maskStride, 0);
            for (int x = 0; x < w; ++x)
                if (mask.Get(x, y).r > 127) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            e.insert(e.end(), row.begin(), row.end());
        }
        entries.push_back(std::move(e));
    }
    std::vector<uint8_t> out;
    Put16(out, 0); Put16(out, 1); Put16(out, uint16_t(entries.size()));
    // The images start after a 6-byte header and 16 bytes per directory entry, so at 70 for four
    // of them. The entries are encoded beforehand because the directory needs their sizes.
    uint32_t offset = 6 + 16 * uint32_t(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Image& colour = colourAndMask[i].first;
        // The size fields are single bytes; 256 becomes 0, which the format reads as 256.
        out.push_back(uint8_t(colour.Width() & 0xFF)); out.push_back(uint8_t(colour.Height() & 0xFF));
        out.push_back(0); out.push_back(0);
        Put16(out, 1); Put16(out, 32); Put32(out, uint32_t(entries[i].size())); Put32(out, offset);
        offset += uint32_t(entries[i].size());
    }
    for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
    return WriteFile(path, out);
}

namespace {
// Passing an earlier result as crc continues it over further data, as the first inversion undoes
// the last one.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers high byte first, unlike the formats that use Put32.
void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The type must have at least four characters. The length counts the data alone, while the
// checksum covers type and data.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBe32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, Crc32(body.data(), body.size()));
}
}

bool WritePngWithMask(const std::string& path, const Image& colour, const Image& mask)
{
    // Each row is a filter byte and 4 bytes per pixel, so a 16 x 16 picture gives 16 * 65 = 1040
    // bytes before compression.
    std::vector<uint8_t> raw;
    for (int y = 0; y < colour.Height(); ++y) {
        raw.push_back(0);   // no filter
        for (int x = 0; x < colour.Width(); ++x) {
            const Rgb c = colour.Get(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, AlphaOf(mask.Get(x, y))});
        }
    }
    const std::vector<uint8_t> z = ZlibCompress(raw);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, uint32_t(colour.Width()));
    PutBe32(header, uint32_t(colour.Height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});   // 8-bit RGBA
    // The order is fixed: IHDR comes first and IEND, with no data, ends the file.
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return WriteFile(path, out);
}

bool WriteWav16(const std::string& path, int sampleRate, const std::vector<int16_t>& samples)
{
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    for (char c : std::string("RIFF")) out.push_back(uint8_t(c));
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(out, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
    Put32(out, 16); Put16(out, 1); Put16(out, 1);                    // PCM, mono
    Put32(out, uint32_t(sampleRate)); Put32(out, uint32_t(sampleRate) * 2);
    Put16(out, 2); Put16(out, 16);
    for (char c : std::string("data")) out.push_back(uint8_t(c));
    Put32(out, dataSize);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, written as FE FF.
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return WriteFile(path, out);
}
