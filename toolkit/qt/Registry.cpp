// The registry stand-in: one built-in value, the menu bar height, plus whatever tests lay out.
#include "toolkit/Registry.h"

#include "toolkit/HandleTable.h"
#include "toolkit/RegistryAnswer.h"
#include "toolkit/TestingHooks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {
constexpr int32_t ERROR_INVALID_PARAMETER = 87;
constexpr const char* kMetricsKey = "control panel\\desktop\\windowmetrics";
constexpr const char* kMenuHeight = "menuheight";

struct Value {
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;
};

// Key paths and value names compare case-insensitively, so they are kept folded.
using KeyPath = std::pair<HKEY, std::string>;

// Open handles map to folded key paths rather than to values, so a value set or cleared after the
// open shows in the next query on that handle.
struct RegistryState {
    std::map<KeyPath, std::map<std::string, Value>> values;   // laid out by tests
    tk::HandleTable<KeyPath> open;
    std::function<int32_t()> menuHeight;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}

// A null text folds to the empty string. Only ASCII letters change, so other bytes stay as given
// whatever the locale.
std::string Fold(const char* text)
{
    std::string folded = text ? text : "";
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return folded;
}

// Both paths must be folded already. The separator check keeps matches to whole components:
// "control panel\desktop" contains the metrics key, while "control panel\desk" does not, because a
// 't' follows it there. An empty ancestor is the root itself.
bool IsWithin(const std::string& ancestor, const std::string& path)
{
    if (ancestor.empty() || ancestor == path) return true;
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '\\';
}

// A key exists when it holds values or lies on the way to one that does.
bool KeyExists(const KeyPath& key)
{
    if (key.first == HKEY_CURRENT_USER && IsWithin(key.second, kMetricsKey)) return true;
    for (const auto& [path, values] : State().values)
        if (path.first == key.first && IsWithin(key.second, path.second)) return true;
    return false;
}

// Without a provider the metrics key still exists and opens; only this value is missing.
std::optional<Value> BuiltInValue(const KeyPath& key, const std::string& name)
{
    RegistryState& state = State();
    if (key.first != HKEY_CURRENT_USER || key.second != kMetricsKey || name != kMenuHeight || !state.menuHeight)
        return std::nullopt;
    // Kept as the system keeps it: negative twips, as text with its terminating NUL.
    const std::string text = std::to_string(-int64_t(state.menuHeight()) * 15);
    // A height of 20 pixels gives -300, stored as the four characters "-300" and a NUL, five bytes
    // in all.
    Value value{REG_SZ, std::vector<uint8_t>(text.begin(), text.end())};
    value.data.push_back(0);
    return value;
}

// Values laid out by tests win over the built-in one, which still answers when the key holds only
// other names.
std::optional<Value> FindValue(const KeyPath& key, const std::string& name)
{
    const auto& values = State().values;
    if (const auto k = values.find(key); k != values.end())
        if (const auto v = k->second.find(name); v != k->second.end()) return v->second;
    return BuiltInValue(key, name);
}
}

int32_t RegOpenKeyA(HKEY root, const char* subKey, HKEY* result)
{
    RegistryState& state = State();
    const KeyPath key{root, Fold(subKey)};
    if (!KeyExists(key)) {
        if (result) *result = 0;
        return ERROR_FILE_NOT_FOUND;
    }
    // Checked after existence, so a missing key reports file not found even when the result
    // pointer is null.
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = state.open.Add(key);
    return ERROR_SUCCESS;
}

// A null value name is looked up as the empty name.
int32_t RegQueryValueExA(HKEY key, const char* valueName, uint32_t* /*reserved*/, uint32_t* type, uint8_t* data,
                         uint32_t* dataSize)
{
    const KeyPath* path = State().open.Find(key);
    if (!path) return ERROR_INVALID_HANDLE;
    const std::optional<Value> value = FindValue(*path, Fold(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return tk::AnswerValueQuery(value->type, value->data, type, data, dataSize);
}

int32_t RegCloseKey(HKEY key)
{
    // A failed open stores 0 in its result, so closing that result ends here.
    if (key == 0) return ERROR_INVALID_HANDLE;
    return State().open.Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace tk {

// The function is called at each query, so a changed height shows at once; an empty one withdraws
// the value.
void SetMenuHeightProvider(std::function<int32_t()> pixels)
{
    State().menuHeight = std::move(pixels);
}

namespace hooks {
void RegistrySetValue(HKEY root, const std::string& subKey, const std::string& name, uint32_t type,
                      const std::vector<uint8_t>& data)
{
    State().values[KeyPath{root, Fold(subKey.c_str())}][Fold(name.c_str())] = Value{type, data};
}

// Open handles and the menu height provider survive this.
void RegistryClear()
{
    State().values.clear();
}
}

}
