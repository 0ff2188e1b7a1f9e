// The registry calls of the game over the real registry. Handles are numbers from a table, so a
// closed or made-up handle fails instead of reaching the system; text is UTF-8, the game's
// "ANSI".
#include "toolkit/Registry.h"

#include "toolkit/TestingHooks.h"

#include "toolkit/HandleTable.h"
#include "toolkit/RegistryAnswer.h"
#include "toolkit/windows/native/RegistryCalls.h"

#include <set>

namespace {
constexpr int32_t ERROR_INVALID_PARAMETER = 87;

struct RegistryState {
    tk::HandleTable<void*> open;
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
    *result = State().open.Add(key);
    return ERROR_SUCCESS;
}

int32_t RegQueryValueExA(HKEY key, const char* valueName, uint32_t* /*reserved*/, uint32_t* type, uint8_t* data,
                         uint32_t* dataSize)
{
    void* const* opened = State().open.Find(key);
    if (!opened) return ERROR_INVALID_HANDLE;
    uint32_t kind = REG_NONE;
    std::vector<uint8_t> value;
    const int32_t status = native::registry::Query(*opened, valueName ? valueName : "", kind, value);
    if (status != ERROR_SUCCESS) return status;
    return tk::AnswerValueQuery(kind, value, type, data, dataSize);
}

int32_t RegCloseKey(HKEY key)
{
    void* const* opened = State().open.Find(key);
    if (!opened) return ERROR_INVALID_HANDLE;
    native::registry::Close(*opened);
    State().open.Remove(key);
    return ERROR_SUCCESS;
}

namespace tk {

// The system keeps the menu bar height itself.
void SetMenuHeightProvider(std::function<int32_t()>) {}

namespace hooks {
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

}
