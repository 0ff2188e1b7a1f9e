/*
 * Moves the settings and records to and from a store of text values, and decides whether a win
 * sets a new best time. Loading and saving must use the same sections and keys, or a saved value
 * is not found again. Loading repairs bad values, while saving writes them unchecked.
 */
#include "settings/modSettings.h"

#include "settings/NumberTexts.h"
#include "toolkit/SettingsStore.h"

namespace modSettings {

namespace {
const char* const kSettings = "Settings";
const char* const kRecords = "Records";

// The fallback is text because it takes the same conversion as a stored value.
int16_t ReadNumber(const tk::SettingsStore& store, const char* section, const std::string& key,
                   const std::string& fallback)
{
    return TextToSetting(store.Get(section, key, fallback));
}

// The record keys carry the entry's index as a bare digit: "Name0", "Time2".
std::string RecordKey(const char* word, int16_t index)
{
    return word + NumberDigits(index);
}

bool Outside(int16_t value, int low, int high) { return value < low || value > high; }
}

Settings LoadSettings(const tk::SettingsStore& store)
{
    Settings s;
    s.SizeX = ReadNumber(store, kSettings, "SizeX", "8");
    s.SizeY = ReadNumber(store, kSettings, "SizeY", "8");
    s.KolMines = ReadNumber(store, kSettings, "KolMines", "10");
    s.Rang = ReadNumber(store, kSettings, "Rang", "0");

    // Out-of-range values go back to the default rather than to the nearest bound.
    if (Outside(s.SizeX, 8, 30)) s.SizeX = 8;
    if (Outside(s.SizeY, 8, 20)) s.SizeY = 8;
    // Checked after both sizes, whose repaired values set the limit: on 8 by 8 it is 49, so a
    // stored 60 becomes 10.
    if (Outside(s.KolMines, 10, (s.SizeY - 1) * (s.SizeX - 1))) s.KolMines = 10;
    if (Outside(s.Rang, 0, 3)) s.Rang = 0;

    for (int16_t i = 0; i < int16_t(s.Records.size()); ++i) {
        RecordEntry& entry = s.Records[size_t(i)];
        entry.Name = store.Get(kRecords, RecordKey("Name", i), NoName);
        entry.Time = ReadNumber(store, kRecords, RecordKey("Time", i), NumberText(NoTime));
        // NoTime is 999 and so passes as in range.
        if (Outside(entry.Time, 0, 999)) entry.Time = NoTime;
    }
    return s;
}

void SaveSettings(tk::SettingsStore& store, const Settings& s)
{
    store.Save(kSettings, "SizeX", NumberText(s.SizeX));
    store.Save(kSettings, "SizeY", NumberText(s.SizeY));
    store.Save(kSettings, "KolMines", NumberText(s.KolMines));
    store.Save(kSettings, "Rang", NumberText(s.Rang));
    for (int16_t i = 0; i < int16_t(s.Records.size()); ++i) {
        const RecordEntry& entry = s.Records[size_t(i)];
        store.Save(kRecords, RecordKey("Name", i), entry.Name);
        store.Save(kRecords, RecordKey("Time", i), NumberText(entry.Time));
    }
}

std::optional<Settings> WithBestTime(const Settings& settings, int16_t seconds)
{
    // Level 3, the player's own board, has no entry in the three records and stops here, before
    // the value is used as an index.
    if (settings.Rang < 0 || settings.Rang >= int16_t(settings.Records.size())) return std::nullopt;
    const size_t level = size_t(settings.Rang);
    // An equal time keeps the old record. On an unheld level 998 seconds counts and 999 does not.
    if (seconds >= settings.Records[level].Time) return std::nullopt;
    Settings recorded = settings;
    // Only the time changes; the entry still carries the previous holder's name.
    recorded.Records[level].Time = seconds;
    return recorded;
}

}
