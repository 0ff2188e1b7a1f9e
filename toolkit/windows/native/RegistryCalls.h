#pragma once
// The registry calls the game's one read needs, in plain types: keys are opaque pointers,
// names UTF-8, and string data comes back as UTF-8 bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace native::registry {

// root: one of the predefined root numbers (0x80000001 for the current user).
int32_t Open(uint32_t root, const std::string& subKey, void** key);
// The whole value; string types converted from the stored UTF-16 to UTF-8.
int32_t Query(void* key, const std::string& name, uint32_t& type, std::vector<uint8_t>& data);
int32_t Close(void* key);

// For tests: creates the key and sets a value (string types given in UTF-8), or removes a key
// with everything below it.
int32_t SetValue(uint32_t root, const std::string& subKey, const std::string& name, uint32_t type,
                 const std::vector<uint8_t>& data);
int32_t DeleteTree(uint32_t root, const std::string& subKey);

}
