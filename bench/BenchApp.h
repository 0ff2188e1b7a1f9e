#pragma once
// What every in-process benchmark starts with: Qt's offscreen platform and a settings store of
// its own, never the user's.
#include <cstdlib>
#include <string>

inline bool UsePrivateOffscreenStore()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string config = "/tmp/zoldan-bench-XXXXXX";
    if (!mkdtemp(config.data())) return false;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    return true;
}
