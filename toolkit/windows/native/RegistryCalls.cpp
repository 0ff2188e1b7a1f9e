/*
 * Passes reads, writes and deletions through to the Win32 registry calls, turning UTF-8 into
 * UTF-16 on the way in and text back into UTF-8 on the way out. A read runs Open, Query, Close,
 * and the key from Open stays open until the caller closes it. SetValue opens and closes its own
 * key. Results are Win32 error codes, 0 for success.
 */
#include "toolkit/windows/native/RegistryCalls.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>

using native::ui::Narrow;
using native::ui::Widen;

namespace native::registry {
namespace {

// The predefined roots are small negative numbers widened to pointers.
HKEY Root(uint32_t root) { return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(root))); }

// The types whose data is UTF-16 text and gets converted; data of other types passes through byte
// for byte.
bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}

int32_t Open(uint32_t root, const std::string& subKey, void** key)
{
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExW(Root(root), Widen(subKey).c_str(), 0, KEY_READ, &opened);
    *key = status == ERROR_SUCCESS ? opened : nullptr;
    return status;
}

int32_t Query(void* key, const std::string& name, uint32_t& type, std::vector<uint8_t>& data)
{
    const std::wstring wide = Widen(name);
    std::vector<uint8_t> raw;
    DWORD kind = REG_NONE, size = 0;
    LONG status = ERROR_MORE_DATA;
    // The value may grow between asking its size and reading it.
    for (int tries = 0; tries < 8 && status == ERROR_MORE_DATA; ++tries) {
        // Without a buffer this call only reports the size in bytes. If the value outgrows it
        // before the second call, that one gives ERROR_MORE_DATA and the size is asked again.
        status = RegQueryValueExW(static_cast<HKEY>(key), wide.c_str(), nullptr, &kind, nullptr, &size);
        if (status != ERROR_SUCCESS) return status;
        raw.resize(size);
        status = RegQueryValueExW(static_cast<HKEY>(key), wide.c_str(), nullptr, &kind, raw.data(), &size);
    }
    if (status != ERROR_SUCCESS) return status;
    // The value may also have shrunk in between, so only the bytes really read are kept.
    raw.resize(size);
    type = kind;
    if (IsText(kind)) {
        // The size counts bytes and a UTF-16 unit takes two: 10 bytes are 5 units. Zeros stored at
        // the end are converted like other characters and stay in data.
        const std::string text = Narrow(reinterpret_cast<const wchar_t*>(raw.data()), int(raw.size() / 2));
        data.assign(text.begin(), text.end());
    } else {
        data = std::move(raw);
    }
    return ERROR_SUCCESS;
}

int32_t Close(void* key) { return RegCloseKey(static_cast<HKEY>(key)); }

int32_t SetValue(uint32_t root, const std::string& subKey, const std::string& name, uint32_t type,
                 const std::vector<uint8_t>& data)
{
    HKEY key = nullptr;
    // Opens the key if it exists, otherwise creates it.
    LONG status = RegCreateKeyExW(Root(root), Widen(subKey).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr);
    if (status != ERROR_SUCCESS) return status;
    if (IsText(type)) {
        const std::wstring text = Widen(reinterpret_cast<const char*>(data.data()), int(data.size()));
        status = RegSetValueExW(key, Widen(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(text.data()),
                                DWORD(text.size() * sizeof(wchar_t)));
    } else {
        status = RegSetValueExW(key, Widen(name).c_str(), 0, type, data.data(), DWORD(data.size()));
    }
    RegCloseKey(key);
    return status;
}

int32_t DeleteTree(uint32_t root, const std::string& subKey)
{
    return RegDeleteTreeW(Root(root), Widen(subKey).c_str()) == ERROR_SUCCESS
               ? RegDeleteKeyW(Root(root), Widen(subKey).c_str())
               : ERROR_FILE_NOT_FOUND;
}

}
