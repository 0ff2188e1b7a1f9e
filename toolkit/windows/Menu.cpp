/*
 * Builds the native menus and routes their choices back to the items. Each item that can be chosen
 * gets a command number, entered in one map shared by all menus; the window's command event looks
 * the item up there and calls Click.
 */
#include "toolkit/windows/MenuImpl.h"

#include "toolkit/windows/native/GameWindow.h"

#include <map>

namespace tk {

namespace {
std::map<int, MenuItem*>& Commands()
{
    static std::map<int, MenuItem*> commands;
    return commands;
}
int nextCommand = 1000;

// "F2" and its like; other keys have no shortcut here.
int FunctionKey(const std::string& name)
{
    // "F12" gives 12. Anything else, such as "Ctrl+N" or an empty string, gives 0, which AddItem
    // takes as no shortcut key.
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return 0;
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}
}

MenuItem* MenuItemOfCommand(int command)
{
    auto it = Commands().find(command);
    return it == Commands().end() ? nullptr : it->second;
}

MenuItem::MenuItem(std::string caption, std::function<void()> onClick)
    : caption_(std::move(caption)), onClick_(std::move(onClick)), impl_(std::make_unique<Impl>())
{
}

MenuItem::~MenuItem()
{
    // Leaves no dangling pointer for a late command to find. Separators keep command 0 and were
    // not entered.
    if (impl_->command) Commands().erase(impl_->command);
}

void MenuItem::SetChecked(bool checked)
{
    impl_->checked = checked;
    if (impl_->command) native::ui::CheckMenuItem(impl_->popup, impl_->command, checked);
}

bool MenuItem::Checked() const { return impl_->checked; }

void MenuItem::Click()
{
    if (onClick_) onClick_();
}

Menu::Menu(std::string caption) : caption_(std::move(caption)), impl_(std::make_unique<Impl>())
{
    impl_->popup = native::ui::CreatePopupMenu();
}

Menu::~Menu() = default;

MenuItem& Menu::AddItem(const std::string& caption, std::function<void()> onClick, const std::string& shortcut)
{
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(caption, std::move(onClick))));
    MenuItem* item = items_.back().get();
    const int command = nextCommand++;
    item->impl()->popup = impl_->popup;
    item->impl()->command = command;
    Commands()[command] = item;
    // The tab puts the shortcut in the menu's right-hand column. This is only text; the key itself
    // works through AddShortcut below.
    native::ui::AppendMenuItem(impl_->popup, command, shortcut.empty() ? caption : caption + "\t" + shortcut);
    if (const int key = FunctionKey(shortcut)) native::ui::AddShortcut(key, command);
    return *item;
}

MenuItem& Menu::AddSeparator()
{
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem({}, {})));
    native::ui::AppendMenuSeparator(impl_->popup);
    return *items_.back();
}

}
