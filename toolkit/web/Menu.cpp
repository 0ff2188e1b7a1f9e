/*
 * Builds a menu's items and, beside them, the entries its popup is painted and searched from. The
 * menu owns the items; an entry only points at one, so the two lists are filled together and in
 * the same order.
 */
#include "toolkit/web/MenuImpl.h"

namespace tk {

MenuItem::MenuItem(std::string caption, std::function<void()> onClick)
    : caption_(std::move(caption)), onClick_(std::move(onClick)), impl_(std::make_unique<Impl>())
{
}

MenuItem::~MenuItem() = default;

// The popup reads the mark whenever it is painted.
void MenuItem::SetChecked(bool checked) { impl_->checked = checked; }

bool MenuItem::Checked() const { return impl_->checked; }

void MenuItem::Click()
{
    if (onClick_) onClick_();
}

Menu::Menu(std::string caption) : caption_(std::move(caption)), impl_(std::make_unique<Impl>()) {}

Menu::~Menu() = default;

MenuItem& Menu::AddItem(const std::string& caption, std::function<void()> onClick, const std::string& shortcut)
{
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(caption, std::move(onClick))));
    impl_->entries.push_back({items_.back().get(), caption, shortcut});
    return *items_.back();
}

MenuItem& Menu::AddSeparator()
{
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem({}, {})));
    // An entry with no item is what marks a separator, so nothing in the popup leads back to the
    // item returned here.
    impl_->entries.push_back({});
    return *items_.back();
}

}
