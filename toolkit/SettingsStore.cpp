// Placeholder until the store lands.
#include "toolkit/SettingsStore.h"
std::string GetSetting(const std::string&, const std::string&, const std::string&, const std::string& d) { return d; }
void SaveSetting(const std::string&, const std::string&, const std::string&, const std::string&) {}
namespace tk { void FlushSettings() {} void ResetSettingsCache() {} }
