// INI text in the format of the files the Linux build has always written (Qt's settings
// format): values escaped and quoted the same way, sections and keys in the same order, so a
// store moves between the two builds and reads back the same.
#include "toolkit/shared/IniText.h"

#include <algorithm>
#include <cstdint>

namespace tk::ini {
namespace {

// ---- UTF-8 and UTF-16: the format escapes UTF-16 units, and undecodable bytes become U+FFFD.

int SequenceLength(uint8_t b) { return b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0; }
bool IsContinuation(char c) { return (uint8_t(c) >> 6) == 2; }

// One whole sequence, or U+FFFD when it is not a character's shortest form.
void AppendSequence(std::u16string& out, std::string_view seq)
{
    const int length = int(seq.size());
    const uint8_t b = uint8_t(seq[0]);
    uint32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (uint8_t(seq[size_t(k)]) & 0x3F);
    static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += char16_t(0xFFFD);
    } else if (cp >= 0x10000) {
        out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        out += char16_t(cp);
    }
}

// With "pending", a sequence cut off at the end is kept for the next piece (a value is decoded
// piece by piece, around its escapes) and dropped if none comes. A kept sequence that the next
// piece does not continue becomes U+FFFD and takes that piece's first byte with it, as the
// Linux build's reader always did.
void AppendUtf16(std::u16string& out, std::string_view bytes, std::string* pending = nullptr)
{
    if (pending && !pending->empty()) {
        const size_t length = size_t(SequenceLength(uint8_t((*pending)[0])));
        size_t k = 0;
        while (pending->size() < length && k < bytes.size() && IsContinuation(bytes[k])) *pending += bytes[k++];
        if (pending->size() < length && k == bytes.size()) return;
        if (pending->size() < length) {
            out += char16_t(0xFFFD);
            if (k == 0) ++k;
        } else {
            AppendSequence(out, *pending);
        }
        pending->clear();
        bytes.remove_prefix(k);
    }
    for (size_t i = 0; i < bytes.size();) {
        // A run of ASCII, most of any store, in one step.
        size_t ascii = i;
        while (ascii < bytes.size() && uint8_t(bytes[ascii]) < 0x80) ++ascii;
        if (ascii > i) {
            out.append(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(ascii));
            i = ascii;
            continue;
        }
        const int length = SequenceLength(uint8_t(bytes[i]));
        size_t whole = 1;
        while (length > 1 && whole < size_t(length) && i + whole < bytes.size() && IsContinuation(bytes[i + whole]))
            ++whole;
        if (length > 1 && whole < size_t(length) && i + whole == bytes.size() && pending) {
            *pending = std::string(bytes.substr(i));
            return;
        }
        if (length == 0 || whole < size_t(length)) {
            out += char16_t(0xFFFD);
            ++i;
            continue;
        }
        AppendSequence(out, bytes.substr(i, whole));
        i += whole;
    }
}

std::u16string Utf16(std::string_view bytes)
{
    std::u16string out;
    AppendUtf16(out, bytes);
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Utf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        // A run of ASCII in one step.
        size_t ascii = i;
        while (ascii < units.size() && units[ascii] < 0x80) ++ascii;
        if (ascii > i) {
            const size_t at = out.size();
            out.resize(at + ascii - i);
            for (size_t k = i; k < ascii; ++k) out[at + k - i] = char(units[k]);
            i = ascii - 1;
            continue;
        }
        uint32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = '?';   // a lone half of a pair has no UTF-8 form
        AppendUtf8(out, cp);
    }
    return out;
}

bool StartsWith(std::u16string_view s, std::string_view ascii)
{
    return s.size() >= ascii.size() && std::equal(ascii.begin(), ascii.end(), s.begin());
}

bool IsHexDigit(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// ---- Reading.

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsSpecial(char c) { return c == '\n' || c == '\r' || c == '\\' || c == '"' || c == ';' || c == '='; }

// One logical line: comment lines are skipped, quotes and backslashes may carry it over breaks.
bool ReadLine(std::string_view data, size_t& pos, size_t& start, size_t& length, std::ptrdiff_t& equals)
{
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < data.size() && IsSpace(data[start])) ++start;
    size_t i = start;
    while (i < data.size()) {
        char ch = data[i];
        while (!IsSpecial(ch)) {
            if (++i == data.size()) goto done;
            ch = data[i];
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && equals == -1) equals = std::ptrdiff_t(i - 1);
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size()) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {   // ';'
            if (i == start + 1) {
                while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < data.size() && IsSpace(data[i])) ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    length = i - start;
    return length > 0;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Keys and sections: "\" separates groups, %XX and %UXXXX stand for other characters.
std::u16string UnescapedKey(std::string_view key)
{
    const std::u16string decoded = Utf16(key);
    std::u16string result;
    for (size_t i = 0; i < decoded.size();) {
        const char16_t ch = decoded[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == decoded.size() - 1) {
            result += ch;
            ++i;
            continue;
        }
        size_t first = i + 1, digits = 2;
        if (decoded[i + 1] == u'U') {
            ++first;
            digits = 4;
        }
        uint32_t value = 0;
        bool ok = first + digits <= decoded.size();
        for (size_t k = 0; ok && k < digits; ++k) {
            const char16_t d = decoded[first + k];
            ok = IsHexDigit(d);
            value = value * 16 + uint32_t(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
        }
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += char16_t(value);
        i = first + digits;
    }
    return result;
}

void ChopTrailingSpaces(std::u16string& s, size_t limit)
{
    while (s.size() > limit && (s.back() == u' ' || s.back() == u'\t')) s.pop_back();
}

// A value: quoted parts, backslash escapes, and unquoted commas that make it a list.
bool UnescapedValue(std::string_view str, std::u16string& text, std::vector<std::u16string>& items)
{
    static constexpr std::pair<char, char16_t> codes[] = {{'a', u'\a'}, {'b', u'\b'}, {'f', u'\f'}, {'n', u'\n'},
                                                          {'r', u'\r'}, {'t', u'\t'}, {'v', u'\v'}, {'"', u'"'},
                                                          {'?', u'?'}, {'\'', u'\''}, {'\\', u'\\'}};
    bool isList = false, inQuotes = false, quoted = false;
    bool cutShort = false;   // a backslash or "\x" at the very end: no trailing blanks are cut
    std::string pending;
    size_t i = 0;
    size_t chopLimit = 0;
    auto skipSpaces = [&] {
        while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) ++i;
    };
    skipSpaces();
    chopLimit = text.size();
    while (i < str.size()) {
        const char c = str[i];
        if (c == '\\') {
            ++i;
            if (i >= str.size()) {
                cutShort = true;
                break;
            }
            const char ch = str[i++];
            const auto code = std::find_if(std::begin(codes), std::end(codes), [ch](auto p) { return p.first == ch; });
            if (code != std::end(codes)) {
                text += code->second;
                chopLimit = text.size();
                continue;
            }
            if (ch == 'x' || (ch >= '0' && ch <= '7')) {
                const bool hex = ch == 'x';
                char16_t value = hex ? 0 : char16_t(ch - '0');
                if (hex && (i >= str.size() || !IsHexDigit(uint8_t(str[i])))) {
                    if (i >= str.size()) {
                        cutShort = true;
                        break;
                    }
                    chopLimit = text.size();
                    continue;   // "\x" without digits stands for nothing
                }
                while (i < str.size()) {
                    const char d = str[i];
                    if (hex && IsHexDigit(uint8_t(d))) {
                        value = char16_t((value << 4) + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10));
                    } else if (!hex && d >= '0' && d <= '7') {
                        value = char16_t((value << 3) + (d - '0'));
                    } else {
                        break;
                    }
                    ++i;
                }
                text += value;
                chopLimit = text.size();
                continue;
            }
            if ((ch == '\n' || ch == '\r') && i < str.size()) {
                const char next = str[i];
                if ((next == '\n' || next == '\r') && next != ch) ++i;
            }
            // any other escaped character is dropped
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted) ChopTrailingSpaces(text, chopLimit);
            if (!isList) {
                isList = true;
                items.clear();
            }
            items.push_back(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = text.size();
        } else {
            size_t j = i + 1;
            while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
            AppendUtf16(text, str.substr(i, j - i), &pending);
            i = j;
        }
    }
    if (!quoted && !cutShort) ChopTrailingSpaces(text, chopLimit);
    if (isList) items.push_back(text);
    return isList;
}

struct RawSection {
    std::u16string name;
    std::string lines;   // the section's text, every occurrence of it one after the other
};

// ---- What a stored text stands for.

uint32_t Be32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

// The latin-1 bytes of a value's text; characters outside latin-1 become '?'.
std::string Latin1(std::u16string_view s)
{
    std::string out;
    for (const char16_t c : s) out += c > 0xFF ? '?' : char(c);
    return out;
}

// A value serialised by the settings format's "@Variant(...)": strings, whole numbers and
// truth values give their text; other kinds give an empty text; an unknown kind gives nothing.
std::optional<std::string> VariantText(const std::string& b)
{
    if (b.size() < 4) return std::string();
    const uint32_t type = Be32(b, 0);
    const size_t at = 4;
    switch (type) {
    case 1: return b.size() > at ? std::string(b[at] ? "true" : "false") : std::string();
    case 2: case 3: {
        if (b.size() < at + 4) return std::string();
        const uint32_t v = Be32(b, at);
        return type == 2 ? std::to_string(int32_t(v)) : std::to_string(v);
    }
    case 4: case 5: {
        if (b.size() < at + 8) return std::string();
        const uint64_t v = uint64_t(Be32(b, at)) << 32 | Be32(b, at + 4);
        return type == 4 ? std::to_string(int64_t(v)) : std::to_string(v);
    }
    case 10: {
        if (b.size() < at + 4) return std::string();
        const uint32_t length = Be32(b, at);
        if (length == 0xFFFFFFFFu || b.size() < at + 4 + length) return std::string();
        std::u16string s;
        for (size_t k = at + 4; k + 1 < at + 4 + length; k += 2) s += char16_t(uint8_t(b[k]) << 8 | uint8_t(b[k + 1]));
        return Utf8(s);
    }
    case 127: return std::nullopt;   // a type of another program
    default: return std::string();
    }
}

size_t CountArgs(std::u16string_view s)
{
    size_t n = 0;
    bool inArg = false;
    for (const char16_t c : s) {
        const bool space = c == u' ';
        if (!space && !inArg) ++n;
        inArg = !space;
    }
    return n;
}

std::optional<std::string> Meaning(const std::u16string& s)
{
    if (!s.empty() && s[0] == u'@') {
        if (s.back() == u')') {
            const std::u16string_view v(s);
            if (StartsWith(v, "@ByteArray(")) {
                std::u16string bytes;
                AppendUtf16(bytes, Latin1(v.substr(11, v.size() - 12)));
                return Utf8(bytes);
            }
            if (StartsWith(v, "@String(")) return Utf8(v.substr(8, v.size() - 9));
            if (StartsWith(v, "@Variant(") || StartsWith(v, "@DateTime(")) {
                const size_t open = v.find(u'(');
                return VariantText(Latin1(v.substr(open + 1, v.size() - open - 2)));
            }
            if (StartsWith(v, "@Rect(") && CountArgs(v.substr(6, v.size() - 7)) == 4) return std::string();
            if ((StartsWith(v, "@Size(") || StartsWith(v, "@Point(")) &&
                CountArgs(v.substr(v.find(u'(') + 1, v.size() - v.find(u'(') - 2)) == 2)
                return std::string();
            if (v == u"@Invalid()") return std::nullopt;
        }
        if (s.size() >= 2 && s[1] == u'@') return Utf8(std::u16string_view(s).substr(1));
    }
    return Utf8(s);
}

// ---- Writing.

constexpr char kHex[] = "0123456789ABCDEF";

void EscapedKey(std::u16string_view key, std::string& out)
{
    for (size_t i = 0; i < key.size(); ++i) {
        const char16_t ch = key[i];
        // A group separator last in the key would be a backslash before the '=' and take it
        // away; as a character code it reads back as the same '/'.
        if (ch == u'/' && i + 1 == key.size()) {
            out += "%2F";
        } else if (ch == u'/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHex[ch / 16];
            out += kHex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(ch >> shift) & 15];
        }
    }
}

std::string LowerHex(uint32_t v)
{
    std::string s;
    do {
        s.insert(s.begin(), "0123456789abcdef"[v % 16]);
        v /= 16;
    } while (v);
    return s;
}

void EscapedString(const std::u16string& s, std::string& out)
{
    const bool asText = !(StartsWith(s, "@ByteArray(") || StartsWith(s, "@Variant("));
    const size_t start = out.size();
    bool quote = false, escapeNextIfDigit = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t ch = s[i];
        if (ch == u';' || ch == u',' || ch == u'=') quote = true;
        if (escapeNextIfDigit && IsHexDigit(ch)) {
            out += "\\x" + LowerHex(ch);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case u'\0': out += "\\0"; escapeNextIfDigit = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"': case u'\\': out += '\\'; out += char(ch); break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !asText)) {
                out += "\\x" + LowerHex(ch);
                escapeNextIfDigit = true;
            } else if (asText && ch >= 0x80) {
                size_t n = 1;
                if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) n = 2;
                out += Utf8(std::u16string_view(s).substr(i, n));
                i += n - 1;
            } else {
                out += char(ch);
            }
        }
    }
    if (quote || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(out.begin() + std::ptrdiff_t(start), '"');
        out += '"';
    }
}

// How a text the game saves is kept: the format's own markers are escaped by doubling.
std::u16string RawOf(const std::string& value)
{
    std::u16string s = Utf16(value);
    if (s.find(u'\0') != std::u16string::npos) return u"@String(" + s + u")";
    if (!s.empty() && s[0] == u'@') return u"@" + s;
    return s;
}

}

const Entry* Document::Find(const std::string& path) const
{
    const auto it = index.find(path);
    return it == index.end() ? nullptr : &entries[it->second];
}

Document Parse(std::string_view text)
{
    Document document;
    // A byte-order mark is read past, but the file does not count as well-formed.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        document.wellFormed = false;
    }

    // First the sections, each gathered from every place it occurs, in the order they first occur.
    // Found by name in a map: a store of many sections is read in n log n, not n squared.
    std::vector<RawSection> sections;
    std::map<std::u16string, size_t> sectionAt;
    auto sectionNamed = [&](const std::u16string& name) -> RawSection& {
        const auto [at, added] = sectionAt.emplace(name, sections.size());
        if (added) sections.push_back({name, {}});
        return sections[at->second];
    };
    std::u16string current;
    size_t currentStart = 0, pos = 0, start = 0, length = 0;
    std::ptrdiff_t equals = -1;
    auto flush = [&](size_t end) {
        RawSection& section = sectionNamed(current);
        if (!section.lines.empty()) section.lines += '\n';
        section.lines += text.substr(currentStart, end - currentStart);
    };
    while (ReadLine(text, pos, start, length, equals)) {
        const std::string_view line = text.substr(start, length);
        if (line[0] == '[') {
            flush(start);
            const size_t close = line.find(']');
            std::string_view name;
            if (close == std::string_view::npos) {
                document.wellFormed = false;
                name = line.substr(1);
            } else {
                name = line.substr(1, close - 1);
            }
            name = Trimmed(name);
            std::string lower(name);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
            if (lower == "general") {
                current.clear();
            } else {
                current = lower == "%general" ? Utf16(name.substr(1)) : UnescapedKey(name);
                current += u'/';
            }
            currentStart = pos;
        }
    }
    flush(text.size());

    // Then the entries of each section; a repeated key keeps its last value.
    for (const RawSection& section : sections) {
        const std::string_view data = section.lines;
        size_t p = 0;
        while (ReadLine(data, p, start, length, equals)) {
            const std::string_view line = data.substr(start, length);
            if (equals == -1) {
                if (line[0] != ';') document.wellFormed = false;
                continue;
            }
            const size_t equalsAt = size_t(equals) - start;
            const std::string path = Utf8(section.name + UnescapedKey(Trimmed(line.substr(0, equalsAt))));
            Entry entry{path, {}, false};
            std::u16string value;
            std::vector<std::u16string> items;
            entry.list = UnescapedValue(line.substr(equalsAt + 1), value, items);
            if (entry.list)
                for (const auto& item : items) entry.raw.push_back(Utf8(item));
            else
                entry.raw.push_back(Utf8(value));
            const auto [at, added] = document.index.emplace(path, document.entries.size());
            if (added) {
                document.entries.push_back(std::move(entry));
            } else {
                document.entries[at->second].raw = std::move(entry.raw);
                document.entries[at->second].list = entry.list;
            }
        }
    }
    return document;
}

std::optional<std::string> Value(const Document& document, const std::string& path)
{
    const Entry* entry = document.Find(path);
    // A name with an empty part ("a//b", "/a", "a/") can never be asked for.
    if (!entry || path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string::npos)
        return std::nullopt;
    if (!entry->list) return Meaning(Utf16(entry->raw.front()));
    // A list of texts reads as its items joined again; one holding other kinds reads as nothing
    // but an empty text.
    std::string joined;
    for (size_t i = 0; i < entry->raw.size(); ++i) {
        const std::string& item = entry->raw[i];
        if (!item.empty() && item[0] == '@' && (item.size() < 2 || item[1] != '@')) return std::string();
        if (i) joined += ", ";
        joined += item[0] == '@' ? item.substr(1) : item;
    }
    return joined;
}

std::string Render(const Document& current, const std::map<std::string, std::string>& saved)
{
    // Every section and every key in the order of their names (UTF-16 units); entries outside
    // any section come first, as "General".
    struct Line {
        const Entry* entry = nullptr;   // from the file, or
        std::u16string savedRaw;        // saved by the game
    };
    // No name is "General"; an empty one is a section of its own ("[]", paths "/key").
    std::map<std::optional<std::u16string>, std::map<std::u16string, Line>> sections;
    auto slot = [&](const std::string& path) -> Line& {
        const std::u16string full = Utf16(path);
        const size_t slash = full.find(u'/');
        if (slash == std::u16string::npos) return sections[std::nullopt][full];
        return sections[full.substr(0, slash)][full.substr(slash + 1)];
    };
    if (current.wellFormed)
        for (const Entry& e : current.entries) slot(e.path) = Line{&e, {}};
    for (const auto& [path, value] : saved) slot(path) = Line{nullptr, RawOf(value)};

    std::string out;
    for (const auto& [name, keys] : sections) {
        if (!out.empty()) out += '\n';
        std::string header;
        if (name) EscapedKey(*name, header);
        std::string lower = header;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        // A section named like the general one in any case is marked off, its case kept.
        if (!name) header = "General";
        else if (lower == "general") header = "%" + header;
        out += '[' + header + "]\n";
        for (const auto& [key, line] : keys) {
            EscapedKey(key, out);
            out += '=';
            if (!line.entry) {
                EscapedString(line.savedRaw, out);
            } else if (!line.entry->list) {
                EscapedString(Utf16(line.entry->raw.front()), out);
            } else {
                for (size_t k = 0; k < line.entry->raw.size(); ++k) {
                    if (k) out += ", ";
                    EscapedString(Utf16(line.entry->raw[k]), out);
                }
            }
            out += '\n';
        }
    }
    return out;
}

}
