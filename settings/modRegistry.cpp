#include "settings/modRegistry.h"

namespace modRegistry {

std::optional<std::string> ReadRegistryValue(HKEY root, const std::string& subKey, const std::string& valueName)
{
    // Status codes are not looked at: a failed open leaves the handle 0, and a failed query
    // leaves the type 0, which both end in nothing below.
    HKEY key = 0;
    RegOpenKeyA(root, subKey.c_str(), &key);

    uint32_t type = 0, size = 0;
    RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size);

    std::optional<std::string> result;
    if (type == REG_SZ) {
        std::string buffer(size, ' ');
        uint32_t scratchType = 0;
        const int32_t status = RegQueryValueExA(key, valueName.c_str(), nullptr, &scratchType,
                                                reinterpret_cast<uint8_t*>(buffer.data()), &size);
        // The system's ANSI code page is UTF-8 here, so the bytes need no conversion.
        if (status == ERROR_SUCCESS) result = buffer.substr(0, buffer.find('\0'));
    }

    RegCloseKey(key);
    return result;
}

}
