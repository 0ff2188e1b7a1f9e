#pragma once
// The board settings and the best times, kept in the per-user store between runs.
#include <array>
#include <cstdint>
#include <string>

namespace modSettings {
struct RecordEntry {
    int16_t Time = 0;   // seconds; 999 while nobody holds the level
    std::string Name;   // NoName while nobody holds the level
};

inline constexpr const char* NoName = "Неизвестен";

extern int16_t SizeX, SizeY, KolMines, Rang;
extern std::array<RecordEntry, 3> Records;   // indexed by the preset level 0..2

// Reads the store of this executable's name and resets whatever is missing or out of range.
void LoadSettings();
// Writes everything back as it is in memory.
void SaveSettings();
}
