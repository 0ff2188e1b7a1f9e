#pragma once
// The game's one read of the system registry.
#include "toolkit/Registry.h"

#include <optional>
#include <string>

namespace modRegistry {
// A string value (REG_SZ) up to its first NUL; nothing when the key or value is missing, the
// value has another type, or it cannot be read.
std::optional<std::string> ReadRegistryValue(HKEY root, const std::string& subKey, const std::string& valueName);
}
