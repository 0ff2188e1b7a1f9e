#pragma once
// The settings store's file: INI text as the Linux build has always written it (the format of
// Qt's settings files), read and written by both backends. Entries are named by their path,
// "Section/Key"; keys outside any section have no slash.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::ini {

struct Entry {
    std::string path;
    std::vector<std::string> raw;   // the unescaped text, or the items of a list
    bool list = false;
};

struct Document {
    bool wellFormed = true;         // false: a line the format does not allow (it is still read)
    std::vector<Entry> entries;     // one per path, the last value of a repeated key
    std::map<std::string, size_t> index;   // path -> place in entries
    const Entry* Find(const std::string& path) const;
};

Document Parse(std::string_view text);

// The text an entry gives the game; nothing for a missing or explicitly invalid one.
std::optional<std::string> Value(const Document& document, const std::string& path);

// The file's new text: the entries of a well-formed current file with the saved ones set over
// them. A damaged file is not carried over, since it would be written back damaged again.
std::string Render(const Document& current, const std::map<std::string, std::string>& saved);

}
