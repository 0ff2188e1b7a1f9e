/*
 * Turns bytes into a zlib stream in one pass. At each position the matcher looks for an earlier
 * repeat, and the bit writer gets either the byte itself or a length and distance pair. The
 * matcher knows just the positions inserted so far, so a position is looked up first and inserted
 * afterwards. The checksum is taken over the input, not the packed bits, and closes the stream.
 */
#include "Deflate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr int window = 32768, minMatch = 3, maxMatch = 258, maxChain = 128;

// Entry l belongs to symbol 257 + l: the shortest length it covers, with the extra bits below
// telling how far above that the real length is.
constexpr std::array<int, 29> lengthBase{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                         35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                          3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase{1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                                           257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145,
                                           8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
                                            7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate packs bits from the lowest up; Huffman codes go in from their highest bit.
class BitWriter {
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    std::vector<uint8_t> Finish()
    {
        // A last byte that is only partly filled goes out with its high bits zero. The buffer is
        // moved away, so a writer can be finished just once.
        if (used_) bytes_.push_back(current_);
        return std::move(bytes_);
    }
private:
    void Bit(uint32_t b)
    {
        current_ |= uint8_t(b << used_);
        if (++used_ == 8) bytes_.push_back(current_), current_ = 0, used_ = 0;
    }
    std::vector<uint8_t> bytes_;
    uint8_t current_ = 0;
    int used_ = 0;
};

void Symbol(BitWriter& out, int symbol)
{
    // Deflate's fixed code lengths: literals take 8 or 9 bits, while the end mark 256 and the
    // shorter lengths take 7.
    if (symbol < 144) out.Code(0x30 + symbol, 8);
    else if (symbol < 256) out.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.Code(symbol - 256, 7);
    else out.Code(0xC0 + symbol - 280, 8);
}

void Match(BitWriter& out, int length, int distance)
{
    // Searching down from the top finds the largest base that fits. Length 20 gives l = 12, symbol
    // 269 and an extra 1 in 2 bits; distance 100 gives d = 13 and an extra 3 in 5 bits.
    int l = int(lengthBase.size()) - 1;
    while (lengthBase[size_t(l)] > length) --l;
    Symbol(out, 257 + l);
    out.Bits(uint32_t(length - lengthBase[size_t(l)]), lengthExtra[size_t(l)]);
    int d = int(distanceBase.size()) - 1;
    while (distanceBase[size_t(d)] > distance) --d;
    out.Code(uint32_t(d), 5);
    out.Bits(uint32_t(distance - distanceBase[size_t(d)]), distanceExtra[size_t(d)]);
}

uint32_t Adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Greedy matching through chains of earlier places that start with the same three bytes.
class Matcher {
public:
    // Keeps a reference, so the data must outlive the matcher. head_ holds the newest place for
    // each hash, prev_ the place before it, in a ring of one window.
    explicit Matcher(const std::vector<uint8_t>& data) : data_(data), head_(1 << 15, -1), prev_(window, -1) {}
    void Insert(int pos)
    {
        if (pos + minMatch > int(data_.size())) return;
        const uint32_t h = Hash(pos);
        // The old head has to be saved before the next line overwrites it, or the chain is lost.
        prev_[size_t(pos % window)] = head_[h];
        head_[h] = pos;
    }
    // The longest earlier repeat of the bytes at pos: its length (0 for none) and distance.
    std::pair<int, int> Longest(int pos) const
    {
        int bestLength = 0, bestDistance = 0;
        if (pos + minMatch > int(data_.size())) return {0, 0};
        // The match may run past pos into its own output: in a run of one byte, distance 1 can
        // cover the whole rest, up to 258.
        const int limit = std::min(maxMatch, int(data_.size()) - pos);
        int candidate = head_[Hash(pos)];
        for (int chain = 0; candidate >= 0 && pos - candidate <= window && chain < maxChain; ++chain) {
            int n = 0;
            while (n < limit && data_[size_t(candidate + n)] == data_[size_t(pos + n)]) ++n;
            // Candidates come newest first, so the strict comparison keeps the nearest of equally
            // long matches, which never needs more distance bits.
            if (n > bestLength) bestLength = n, bestDistance = pos - candidate;
            if (n == limit) break;
            const int older = prev_[size_t(candidate % window)];
            if (older >= candidate) break;   // the slot was taken by a later place
            candidate = older;
        }
        return {bestLength >= minMatch ? bestLength : 0, bestDistance};
    }
private:
    uint32_t Hash(int pos) const
    {
        const uint32_t v = uint32_t(data_[size_t(pos)]) << 16 | uint32_t(data_[size_t(pos + 1)]) << 8 | data_[size_t(pos + 2)];
        // The top 15 bits of the product, to fit the size of head_. Collisions do no harm, as
        // Longest compares the bytes themselves.
        return (v * 2654435761u) >> 17;
    }
    const std::vector<uint8_t>& data_;
    std::vector<int> head_, prev_;
};
}

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data)
{
    BitWriter out;
    out.Bits(1, 1);   // the only block, and the last
    out.Bits(1, 2);   // fixed codes
    Matcher matcher(data);
    for (int pos = 0; pos < int(data.size());) {
        const auto [length, distance] = matcher.Longest(pos);
        if (length == 0) {
            Symbol(out, data[size_t(pos)]);
            matcher.Insert(pos++);
            continue;
        }
        Match(out, length, distance);
        // Places inside the match are inserted too, so later repeats can start at them.
        for (int end = pos + length; pos < end; ++pos) matcher.Insert(pos);
    }
    // Needed even for empty input, whose block holds nothing else.
    Symbol(out, 256);   // end of block
    std::vector<uint8_t> z = {0x78, 0x01};
    const std::vector<uint8_t> body = out.Finish();
    z.insert(z.end(), body.begin(), body.end());
    const uint32_t check = Adler32(data);
    // The checksum goes highest byte first, unlike the bits of the block.
    for (int shift = 24; shift >= 0; shift -= 8) z.push_back(uint8_t(check >> shift));
    return z;
}
