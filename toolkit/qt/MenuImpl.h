#pragma once
// Inside the toolkit: the Qt objects behind a menu and its items.
#include "toolkit/Menu.h"

#include <QAction>
#include <QMenu>

class QMenuBar;

namespace tk {
struct Menu::Impl {
    QMenu* menu = nullptr;   // owned by the menu bar
};
// F10, a lone Alt, and the menus' Cyrillic access keys also with a Latin layout on; the bar
// must already sit in its window.
void GiveDesktopMenuKeys(QMenuBar* bar);

struct MenuItem::Impl {
    QAction* action = nullptr;   // owned by its menu
    bool checked = false;
};
}
