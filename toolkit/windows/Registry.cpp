// The registry calls of the game over the real registry. Handles are numbers from a table, so a
// closed or made-up handle fails instead of reaching the system; text is UTF-8, the game's
// "ANSI".
#include "toolkit/Registry.h"

#include "toolkit/windows/native/RegistryCalls.h"

#include <cstring>
#include <map>
#include <set>

namespace {
constexpr int32_t ERROR_INVALID_PARAMETER = 87;

struct RegistryState {
    std::map<HKEY, void*> open;
    HKEY nextHandle = 1;
    std::set<std::pair<HKEY, std::string>> laidOut;   // keys tests created
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}
}

int32_t RegOpenKeyA(HKEY root, const char* subKey, HKEY* result)
{
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    void* key = nullptr;
    const int32_t status = native::registry::Open(root, subKey ? subKey : "", &key);
    if (status != ERROR_SUCCESS) return status;
    RegistryState& state = State();
    const HKEY handle = state.nextHandle++;
    state.open[handle] = key;
    *result = handle;
    return ERROR_SUCCESS;
}

int32_t RegQueryValueExA(HKEY key, const char* valueName, uint32_t* /*reserved*/, uint32_t* type, uint8_t* data,
                         uint32_t* dataSize)
{
    const auto& open = State().open;
    const auto handle = open.find(key);
    if (handle == open.end()) return ERROR_INVALID_HANDLE;
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    uint32_t kind = REG_NONE;
    std::vector<uint8_t> value;
    const int32_t status = native::registry::Query(handle->second, valueName ? valueName : "", kind, value);
    if (status != ERROR_SUCCESS) return status;
    if (type) *type = kind;
    const uint32_t size = uint32_t(value.size());
    if (!data) {
        if (dataSize) *dataSize = size;
        return ERROR_SUCCESS;
    }
    const uint32_t room = *dataSize;
    *dataSize = size;
    if (room < size) return ERROR_MORE_DATA;
    if (size) std::memcpy(data, value.data(), size);
    return ERROR_SUCCESS;
}

int32_t RegCloseKey(HKEY key)
{
    RegistryState& state = State();
    const auto handle = state.open.find(key);
    if (handle == state.open.end()) return ERROR_INVALID_HANDLE;
    native::registry::Close(handle->second);
    state.open.erase(handle);
    return ERROR_SUCCESS;
}

namespace tk {

// The system keeps the menu bar height itself.
void SetMenuHeightProvider(std::function<int32_t()>) {}

void RegistrySetValue(HKEY root, const std::string& subKey, const std::string& name, uint32_t type,
                      const std::vector<uint8_t>& data)
{
    if (native::registry::SetValue(root, subKey, name, type, data) == ERROR_SUCCESS)
        State().laidOut.insert({root, subKey});
}

void RegistryClear()
{
    for (const auto& [root, subKey] : State().laidOut) native::registry::DeleteTree(root, subKey);
    State().laidOut.clear();
}

}
