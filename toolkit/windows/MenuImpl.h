#pragma once
// Inside the Win32 backend: the real menus behind a menu and its items.
#include "toolkit/Menu.h"

namespace tk {
struct Menu::Impl {
    void* popup = nullptr;   // owned by the menu bar it is put on
};
struct MenuItem::Impl {
    void* popup = nullptr;
    int command = 0;
    bool checked = false;
};
// The item a menu command or its shortcut chose, if any.
MenuItem* MenuItemOfCommand(int command);
}
