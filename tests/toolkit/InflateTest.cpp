// Unpacking zlib streams as a common compressor writes them: stored, fixed and dynamic blocks,
// matches that overlap what they copy, and damage caught rather than unpacked.
#include "toolkit/shared/Inflate.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
std::string Random(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(gen());
    return s;
}

// A smooth picture's rows: long runs and repeats, as the background has.
std::string Gradient(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(46 + (i / 3) % 700 / 9 + (i % 3 == 2 ? 100 : 0));
    return s;
}

// Qt's compressor puts the plain length in four bytes ahead of the zlib stream.
std::string Zlib(const std::string& plain, int level)
{
    const QByteArray packed = qCompress(QByteArray(plain.data(), qsizetype(plain.size())), level);
    return std::string(packed.constData() + 4, size_t(packed.size() - 4));
}

std::optional<std::string> Unpacked(const std::string& z)
{
    return tk::Inflate(reinterpret_cast<const uint8_t*>(z.data()), z.size());
}

TEST(InflateTest, UnpacksWhatTheCompressorPackedAtEveryLevel)
{
    const std::string inputs[] = {"a", "abcabcabcabcabcabcabc", std::string(70000, 'x'), Random(1000, 1),
                                  Random(200000, 2), Gradient(96000), Gradient(300000) + Random(5000, 3)};
    for (const std::string& plain : inputs)
        for (int level : {0, 1, 6, 9}) {
            const std::optional<std::string> out = Unpacked(Zlib(plain, level));
            ASSERT_TRUE(out) << plain.size() << " bytes at level " << level;
            ASSERT_TRUE(*out == plain) << plain.size() << " bytes at level " << level;
        }
    // Nothing at all, as zlib writes it (Qt's compressor writes no stream for it).
    EXPECT_EQ(Unpacked(std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)), std::string());
}

TEST(InflateTest, DamageIsCaught)
{
    const std::string plain = Gradient(5000) + Random(300, 4);
    const std::string z = Zlib(plain, 9);
    ASSERT_TRUE(Unpacked(z));
    for (size_t cut = 0; cut < z.size(); cut += 7) EXPECT_FALSE(Unpacked(z.substr(0, cut))) << "cut to " << cut;
    std::string badSum = z;
    badSum.back() = char(badSum.back() ^ 1);
    EXPECT_FALSE(Unpacked(badSum));
    std::string badHeader = z;
    badHeader[0] = char(0x79);   // not deflate
    EXPECT_FALSE(Unpacked(badHeader));
    std::string badBlock = z;
    badBlock[2] = char(badBlock[2] | 6);   // block type 3 does not exist
    EXPECT_FALSE(Unpacked(badBlock));
    EXPECT_FALSE(tk::Inflate(nullptr, 0));
}
}
