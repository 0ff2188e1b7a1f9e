#include "settings/modSettings.h"

#include "settings/NumberTexts.h"
#include "toolkit/App.h"
#include "toolkit/SettingsStore.h"

namespace modSettings {

int16_t SizeX = 0, SizeY = 0, KolMines = 0, Rang = 0;
std::array<RecordEntry, 3> Records{};

namespace {
const char* const kSettings = "Settings";
const char* const kRecords = "Records";

int16_t ReadNumber(const std::string& app, const char* section, const std::string& key, const std::string& fallback)
{
    return TextToSetting(GetSetting(app, section, key, fallback));
}

// The record keys carry the entry's index as a bare digit: "Name0", "Time2".
std::string RecordKey(const char* word, int16_t index)
{
    return word + NumberDigits(index);
}

bool Outside(int16_t value, int low, int high) { return value < low || value > high; }
}

void LoadSettings()
{
    const std::string app = tk::AppExeName();
    SizeX = ReadNumber(app, kSettings, "SizeX", "8");
    SizeY = ReadNumber(app, kSettings, "SizeY", "8");
    KolMines = ReadNumber(app, kSettings, "KolMines", "10");
    Rang = ReadNumber(app, kSettings, "Rang", "0");

    // Out-of-range values go back to the default rather than to the nearest bound.
    if (Outside(SizeX, 8, 30)) SizeX = 8;
    if (Outside(SizeY, 8, 20)) SizeY = 8;
    if (Outside(KolMines, 10, (SizeY - 1) * (SizeX - 1))) KolMines = 10;
    if (Outside(Rang, 0, 3)) Rang = 0;

    for (int16_t i = 0; i < int16_t(Records.size()); ++i) {
        RecordEntry& entry = Records[size_t(i)];
        entry.Name = GetSetting(app, kRecords, RecordKey("Name", i), NoName);
        entry.Time = ReadNumber(app, kRecords, RecordKey("Time", i), NumberText(999));
        if (Outside(entry.Time, 0, 999)) entry.Time = 999;
    }
}

void SaveSettings()
{
    const std::string app = tk::AppExeName();
    SaveSetting(app, kSettings, "SizeX", NumberText(SizeX));
    SaveSetting(app, kSettings, "SizeY", NumberText(SizeY));
    SaveSetting(app, kSettings, "KolMines", NumberText(KolMines));
    SaveSetting(app, kSettings, "Rang", NumberText(Rang));
    for (int16_t i = 0; i < int16_t(Records.size()); ++i) {
        const RecordEntry& entry = Records[size_t(i)];
        SaveSetting(app, kRecords, RecordKey("Name", i), entry.Name);
        SaveSetting(app, kRecords, RecordKey("Time", i), NumberText(entry.Time));
    }
}

}
