/*
 * Unpacks a zlib stream held in memory, or gives nothing when the stream is damaged or cut short.
 * Inflate checks the two-byte header, then reads blocks up to the one marked last and compares the
 * checksum. All blocks share one bit reader and one output, so the bit position carries over and a
 * copy may reach back into earlier blocks. Fixed and Dynamic only prepare the code tables; Codes
 * does the decoding for both. Reading past the end does not fail by itself, so the callers have to
 * ask Short.
 */
#include "toolkit/shared/Inflate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tk {

namespace {
// The stream's bits, least significant first. Past its end it reads zeros, and Short says so
// once any of them has been used.
class Bits {
public:
    Bits(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    // At least 32 bits in the buffer: enough for any one code and its extra bits.
    void Fill()
    {
        // A byte still fits above 56 bits; the loop leaves 57 to 64 in the buffer.
        while (count_ <= 56) {
            if (p_ < end_) buffer_ |= uint64_t(*p_++) << count_;
            else ++padded_;
            count_ += 8;
        }
    }
    uint32_t Look(int n) const { return uint32_t(buffer_ & ((uint64_t(1) << n) - 1)); }
    uint32_t Peek(int n)
    {
        if (count_ < n) Fill();
        return Look(n);
    }
    void Drop(int n)
    {
        buffer_ >>= n;
        count_ -= n;
    }
    uint32_t Take(int n)
    {
        const uint32_t v = Peek(n);
        Drop(n);
        return v;
    }
    // Bits are loaded by whole bytes, so the remainder is what is left of the current one: with 61
    // bits unread, 5 are dropped.
    void ToByte() { Drop(count_ % 8); }
    // The padding lies above the real bits, so some of it has been used once fewer bits remain
    // than were padded: after 2 padding bytes, 16 unread bits are fine and 15 are not. Later fills
    // add the same to both sides, so true stays true.
    bool Short() const { return padded_ * 8 > count_; }
private:
    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t buffer_ = 0;
    int count_ = 0;
    int padded_ = 0;   // zero bytes put in past the end
};

// The unpacked bytes, written through a pointer: growing a string a byte at a time costs the
// page's program more than the unpacking itself.
class Output {
public:
    void Reserve(size_t more)
    {
        // Doubling keeps the total copying in proportion to the output. A resize may move the
        // bytes, so At must be called again after each Reserve.
        if (size_ + more > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), size_ + more + 65536));
    }
    char* At() { return bytes_.data() + size_; }
    void Wrote(size_t n) { size_ += n; }
    size_t Size() const { return size_; }
    std::string Take()
    {
        bytes_.resize(size_);
        return std::move(bytes_);
    }
private:
    std::string bytes_;
    size_t size_ = 0;
};

// A canonical code looked up in one step: each entry is symbol << 4 | length, 0 for no code.
class Huffman {
public:
    // Lengths must be 0 to 15, 0 meaning an unused symbol. Unused room in the code is accepted,
    // and its table entries stay 0, which Decode reports as -1. With no symbols at all bits_ is 0,
    // and the failure comes only if a code is asked for.
    bool Build(const uint8_t* lengths, int n)
    {
        std::array<int, 16> count{};
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        count[0] = 0;
        bits_ = 0;
        int room = 1;
        for (int len = 1; len < 16; ++len) {
            room = room * 2 - count[len];
            if (room < 0) return false;   // more codes than lengths allow
            if (count[len]) bits_ = len;
        }
        std::array<int, 16> next{};
        // The first code of each length. Lengths 2, 1, 2 give next[1] = 0 and next[2] = 2, so the
        // three symbols get the codes 10, 0 and 11.
        for (int len = 1, code = 0; len < 16; ++len) next[len] = code = (code + count[len - 1]) << 1;
        table_.assign(size_t(1) << bits_, 0);
        for (int symbol = 0; symbol < n; ++symbol) {
            const int len = lengths[symbol];
            if (!len) continue;
            // Codes arrive highest bit first, but Look puts the first bit read lowest, so the
            // table is indexed by the reversed code: 10 is found at index 1.
            int code = next[len]++, reversed = 0;
            for (int i = 0; i < len; ++i, code >>= 1) reversed = reversed << 1 | (code & 1);
            // Whatever bits follow a short code must not matter, so it fills each index that ends
            // in it: with bits_ = 2, the code 0 takes entries 0 and 2.
            for (size_t i = size_t(reversed); i < table_.size(); i += size_t(1) << len)
                table_[i] = uint16_t(symbol << 4 | len);
        }
        return true;
    }
    // The next symbol of a filled buffer, or -1 for no code.
    int Decode(Bits& in) const
    {
        // Does not refill the buffer; the caller has to Fill first.
        if (!bits_) return -1;
        const uint16_t entry = table_[in.Look(bits_)];
        if (!(entry & 15)) return -1;
        in.Drop(entry & 15);
        return entry >> 4;
    }
private:
    std::vector<uint16_t> table_;
    int bits_ = 0;
};

constexpr uint16_t kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                    35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                                      257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool Stored(Bits& in, Output& out)
{
    in.ToByte();
    const uint32_t length = in.Take(16), check = in.Take(16);
    // The length is followed by its complement, which guards against a misplaced or damaged block.
    if ((length ^ 0xFFFF) != check) return false;
    out.Reserve(length);
    for (uint32_t i = 0; i < length; ++i) out.At()[0] = char(in.Take(8)), out.Wrote(1);
    return !in.Short();
}

bool Codes(Bits& in, Output& out, const Huffman& literals, const Huffman& distances)
{
    for (;;) {
        in.Fill();   // enough for a length and its extra bits; the distance fills again
        const int symbol = literals.Decode(in);
        // The Short test also ends the loop on a cut stream, where the zeros read as padding could
        // go on decoding as a valid symbol.
        if (symbol < 0 || in.Short()) return false;
        // The longest copy is 258 bytes, so the pointers taken below stay valid until it is done.
        out.Reserve(258);
        if (symbol < 256) {
            *out.At() = char(symbol);
            out.Wrote(1);
            continue;
        }
        if (symbol == 256) return true;
        // The fixed code also has symbols 286 and 287, for which the length tables have no entry.
        if (symbol > 285) return false;
        // Symbol 266 has base 13 and one extra bit, so it means 13 or 14 bytes.
        const size_t length = kLengthBase[symbol - 257] + in.Take(kLengthExtra[symbol - 257]);
        in.Fill();
        const int d = distances.Decode(in);
        if (d < 0 || d > 29) return false;
        const size_t distance = kDistanceBase[d] + in.Take(kDistanceExtra[d]);
        // A copy may not start before the first unpacked byte.
        if (distance > out.Size()) return false;
        char* to = out.At();
        const char* from = to - distance;
        for (size_t i = 0; i < length; ++i) to[i] = from[i];   // overlapping on purpose: a short distance repeats
        out.Wrote(length);
    }
}

bool Fixed(Bits& in, Output& out)
{
    std::array<uint8_t, 288> literal{};
    for (int i = 0; i < 288; ++i) literal[size_t(i)] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    std::array<uint8_t, 30> distance;
    distance.fill(5);
    Huffman literals, distances;
    literals.Build(literal.data(), 288);
    // Only 30 of the 32 five-bit codes are given out; the other two decode to -1.
    distances.Build(distance.data(), 30);
    return Codes(in, out, literals, distances);
}

bool Dynamic(Bits& in, Output& out)
{
    // The counts reach at most 288 and 32, together the 320 places of the lengths array.
    const int literalCount = int(in.Take(5)) + 257, distanceCount = int(in.Take(5)) + 1, lengthCount = int(in.Take(4)) + 4;
    static constexpr uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<uint8_t, 19> lengthLengths{};
    // Lengths not sent stay 0, so those symbols are unused.
    for (int i = 0; i < lengthCount; ++i) lengthLengths[order[i]] = uint8_t(in.Take(3));
    Huffman lengthCode;
    if (!lengthCode.Build(lengthLengths.data(), 19)) return false;
    std::array<uint8_t, 320> lengths{};
    // Literal and distance lengths form one sequence, so a repeat may run from the first set into
    // the second.
    for (int i = 0; i < literalCount + distanceCount;) {
        in.Fill();
        const int symbol = lengthCode.Decode(in);
        if (symbol < 0 || in.Short()) return false;
        if (symbol < 16) {
            lengths[size_t(i++)] = uint8_t(symbol);
            continue;
        }
        if (symbol == 16 && i == 0) return false;   // nothing to repeat
        const uint8_t value = symbol == 16 ? lengths[size_t(i - 1)] : 0;
        // 16 repeats the previous length 3 to 6 times; 17 gives 3 to 10 zeros and 18 gives 11 to
        // 138.
        const int times = symbol == 16 ? 3 + int(in.Take(2)) : symbol == 17 ? 3 + int(in.Take(3)) : 11 + int(in.Take(7));
        if (i + times > literalCount + distanceCount) return false;
        for (int k = 0; k < times; ++k) lengths[size_t(i++)] = value;
    }
    Huffman literals, distances;
    if (!literals.Build(lengths.data(), literalCount)) return false;
    if (!distances.Build(lengths.data() + literalCount, distanceCount)) return false;
    return Codes(in, out, literals, distances);
}

uint32_t Adler32(const std::string& bytes)
{
    // The sums start at 1 and 0, so no bytes give 1, and the single byte 97 gives 98 in both
    // halves.
    uint32_t a = 1, b = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        // 5552 bytes at most before the sums could overflow.
        for (const size_t end = std::min(bytes.size(), i + 5552); i < end; ++i) {
            a += uint8_t(bytes[i]);
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}
}

std::optional<std::string> Inflate(const uint8_t* data, size_t size)
{
    if (!data || size < 6) return std::nullopt;
    const unsigned method = data[0], flags = data[1];
    // The two header bytes, read as one number, must divide by 31: 0x78 0x9C is 30876, or 31 *
    // 996.
    if ((method & 15) != 8 || (method * 256 + flags) % 31 != 0 || (flags & 0x20)) return std::nullopt;   // deflate, no dictionary
    Bits in(data + 2, size - 2);
    Output out;
    for (bool last = false; !last;) {
        last = in.Take(1) != 0;
        const uint32_t type = in.Take(2);
        const bool read = type == 0 ? Stored(in, out) : type == 1 ? Fixed(in, out) : type == 2 ? Dynamic(in, out) : false;
        if (!read || in.Short()) return std::nullopt;
    }
    in.ToByte();
    uint32_t check = 0;
    // The checksum starts on a whole byte and has its highest byte first, unlike the stored
    // block's lengths.
    for (int i = 0; i < 4; ++i) check = check << 8 | in.Take(8);
    std::string bytes = out.Take();
    if (in.Short() || check != Adler32(bytes)) return std::nullopt;
    return bytes;
}

}
