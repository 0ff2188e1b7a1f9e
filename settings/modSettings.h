#pragma once
// The board settings and the best times, kept in the per-user store between runs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tk {
class SettingsStore;
}

namespace modSettings {
struct RecordEntry {
    int16_t Time = 0;   // seconds; 999 while nobody holds the level
    std::string Name;   // NoName while nobody holds the level
    bool operator==(const RecordEntry&) const = default;
};

inline constexpr const char* NoName = "Неизвестен";
inline constexpr int16_t NoTime = 999;

struct Settings {
    int16_t SizeX = 0, SizeY = 0, KolMines = 0;
    int16_t Rang = 0;                       // 0..2 the preset levels, 3 a board of one's own
    std::array<RecordEntry, 3> Records{};   // indexed by the preset level 0..2
    bool operator==(const Settings&) const = default;
};

// Reads the store and resets whatever is missing or out of range.
Settings LoadSettings(const tk::SettingsStore& store);
// Writes everything back as it is.
void SaveSettings(tk::SettingsStore& store, const Settings& settings);

// A win in `seconds` on the level being played: the settings with its new best time, or nothing
// when it beats none. Only a strictly faster time on a preset level counts.
std::optional<Settings> WithBestTime(const Settings& settings, int16_t seconds);
}
