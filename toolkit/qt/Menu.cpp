#include "toolkit/qt/MenuImpl.h"

namespace tk {

MenuItem::MenuItem(std::string caption, std::function<void()> onClick)
    : caption_(std::move(caption)), onClick_(std::move(onClick)), impl_(std::make_unique<Impl>())
{
}

MenuItem::~MenuItem() = default;

void MenuItem::SetChecked(bool checked)
{
    impl_->checked = checked;
    // Only a checked item is checkable, so unchecked ones show no empty box.
    if (!impl_->action) return;
    impl_->action->setCheckable(checked);
    impl_->action->setChecked(checked);
}

bool MenuItem::Checked() const { return impl_->checked; }

void MenuItem::Click()
{
    if (onClick_) onClick_();
}

Menu::Menu(std::string caption) : caption_(std::move(caption)), impl_(std::make_unique<Impl>())
{
    impl_->menu = new QMenu(QString::fromStdString(caption_));
}

Menu::~Menu() = default;

MenuItem& Menu::AddItem(const std::string& caption, std::function<void()> onClick, const std::string& shortcut)
{
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(caption, std::move(onClick))));
    MenuItem* item = items_.back().get();
    QAction* action = impl_->menu->addAction(QString::fromStdString(caption));
    if (!shortcut.empty()) {
        action->setShortcut(QKeySequence(QString::fromStdString(shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    item->impl()->action = action;
    QObject::connect(action, &QAction::triggered, action, [item] {
        // A checkable action flips itself when chosen; the check marks are the game's to set.
        item->SetChecked(item->Checked());
        item->Click();
    });
    return *item;
}

MenuItem& Menu::AddSeparator()
{
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem({}, {})));
    items_.back()->impl()->action = impl_->menu->addSeparator();
    return *items_.back();
}

}
