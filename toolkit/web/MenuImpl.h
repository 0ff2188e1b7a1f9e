#pragma once
// Inside the browser backend: a menu's entries as its popup shows them.
#include "toolkit/Menu.h"

#include <string>
#include <vector>

namespace tk {

struct MenuItem::Impl {
    bool checked = false;
};

struct Menu::Impl {
    struct Entry {
        MenuItem* item = nullptr;   // null: a separator
        std::string caption;        // with its "&"
        std::string shortcut;       // "F2", or empty
    };
    std::vector<Entry> entries;
};

}
