/*
 * Checks the compressor by feeding its zlib streams to Qt's decompressor and comparing the bytes
 * that come back. The inputs are seeded random data, doubled data and lengths around the limits of
 * the format, the same on each run. A compressor that found no repeats would pass that too, so a
 * last test bounds the size of the stream.
 */
#include "Deflate.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
std::vector<uint8_t> Random(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = uint8_t(gen());
    return v;
}

std::vector<uint8_t> Twice(std::vector<uint8_t> v)
{
    const size_t n = v.size();
    v.resize(2 * n);
    std::copy(v.begin(), v.begin() + long(n), v.begin() + long(n));
    return v;
}

// qUncompress wants the plain length in four bytes ahead of the zlib stream.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& z, size_t plainSize)
{
    QByteArray in;
    // High byte first: a length of 1000 goes in as 0, 0, 3, 232.
    for (int shift = 24; shift >= 0; shift -= 8) in.append(char(plainSize >> shift));
    in.append(reinterpret_cast<const char*>(z.data()), qsizetype(z.size()));
    const QByteArray out = qUncompress(in);
    return {out.begin(), out.end()};
}

struct Case {
    std::string name;
    std::vector<uint8_t> data;
};
// GoogleTest finds this overload and prints the name instead of the data, which can run to 70000
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}

class DeflateRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(DeflateRoundTrip, InflatesToTheSameBytes)
{
    const auto& data = GetParam().data;
    const auto z = ZlibCompress(data);
    if (data.empty()) {
        // qUncompress cannot tell an empty result from a failure; the stream is then fixed.
        EXPECT_EQ(z, (std::vector<uint8_t>{0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
        return;
    }
    EXPECT_EQ(Inflate(z, data.size()), data);
}

// Deflate reaches back 32768 bytes at most and copies 3 to 258 at a time, so the doubled inputs
// lie on the limit and one past it, and the run of 1000 needs several copies.
INSTANTIATE_TEST_SUITE_P(Inputs, DeflateRoundTrip,
    testing::Values(Case{"Empty", {}},
                    Case{"OneByte", {42}},
                    Case{"ShorterThanAnyRepeat", {1, 2, 1, 2}},
                    Case{"LongRunAcrossTheLongestMatch", std::vector<uint8_t>(1000, 7)},
                    Case{"NoRepeatsPastTheWindow", Random(70000, 1)},
                    Case{"RepeatAtTheFarthestDistance", Twice(Random(32768, 2))},
                    Case{"RepeatJustOutOfReach", Twice(Random(32769, 3))},
                    Case{"AllByteValues", [] { std::vector<uint8_t> v; for (int i = 0; i < 512; ++i) v.push_back(uint8_t(i)); return v; }()}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Deflate, RepeatsShrinkTheStream)
{
    EXPECT_LT(ZlibCompress(std::vector<uint8_t>(10000, 0)).size(), 150u);
    const auto twice = Twice(Random(20000, 4));
    // The random first half cannot be expected to shrink, but the second lies within reach of it,
    // 20000 bytes back: 40000 bytes must fit in less than 24000.
    EXPECT_LT(ZlibCompress(twice).size(), twice.size() * 6 / 10);
}
