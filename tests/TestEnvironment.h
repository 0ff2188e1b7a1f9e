#pragma once
// Environment variables and scratch folders for tests that run on both platforms.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace test_env {

#ifdef _WIN32
// Values are UTF-8, as everywhere in the game; the system's own side of them is UTF-16.
inline std::wstring Wide(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}
#endif

inline void Set(const char* name, const std::string& value)
{
#ifdef _WIN32
    _wputenv_s(Wide(name).c_str(), Wide(value).c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

inline void Unset(const char* name)
{
#ifdef _WIN32
    _wputenv_s(Wide(name).c_str(), L"");   // an empty value removes the variable there
#else
    unsetenv(name);
#endif
}

inline std::string Get(const char* name)
{
#ifdef _WIN32
    const wchar_t* value = _wgetenv(Wide(name).c_str());
    if (!value) return "";
    const std::u8string utf8 = std::filesystem::path(value).u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    const char* value = std::getenv(name);
    return value ? value : "";
#endif
}

// A path from the game's UTF-8 text.
inline std::filesystem::path Path(const std::string& utf8) { return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())); }

// A path as the game's UTF-8 text.
inline std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// A new, empty folder of its own under the system's scratch folder.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int tries = 0; tries < 100; ++tries) {
        const auto folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(random() % 1000000000));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) return folder;
    }
    throw std::runtime_error("no scratch folder could be made");
}

}
