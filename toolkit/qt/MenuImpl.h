#pragma once
// Inside the toolkit: the Qt objects behind a menu and its items.
#include "toolkit/Menu.h"

#include <QAction>
#include <QMenu>

namespace tk {
struct Menu::Impl {
    QMenu* menu = nullptr;   // owned by the menu bar
};
struct MenuItem::Impl {
    QAction* action = nullptr;   // owned by its menu
    bool checked = false;
};
}
