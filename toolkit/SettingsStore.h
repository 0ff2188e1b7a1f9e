#pragma once
// The per-user settings store: text values addressed by application name, section and key.
// Each application name is one INI file, $XDG_CONFIG_HOME/<name>.ini (~/.config when unset),
// with the sections as its groups.
#include <string>

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue);
void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value);

namespace tk {
// Writes what SaveSetting gathered to the files, each whole or not at all. The toolkit calls it
// after the main window has unloaded; tests call it to look at the file.
void FlushSettings();
}
