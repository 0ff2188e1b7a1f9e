#pragma once
// A menu of the main window's menu bar: items in a fixed order, separators, check marks and
// shortcuts. Items stay where they are for the life of the menu.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class MenuItem {
public:
    ~MenuItem();
    void SetChecked(bool checked);
    bool Checked() const;
    const std::string& Caption() const { return caption_; }
    void Click();   // as if the player chose it
    struct Impl;
    Impl* impl() const { return impl_.get(); }
private:
    friend class Menu;
    MenuItem(std::string caption, std::function<void()> onClick);
    std::string caption_;
    std::function<void()> onClick_;
    std::unique_ptr<Impl> impl_;
};

class Menu {
public:
    ~Menu();
    // Caption with "&" before its access key; shortcut as a key name such as "F2".
    MenuItem& AddItem(const std::string& caption, std::function<void()> onClick, const std::string& shortcut = {});
    MenuItem& AddSeparator();
    const std::string& Caption() const { return caption_; }
    struct Impl;
    Impl* impl() const { return impl_.get(); }
private:
    friend class MainForm;
    explicit Menu(std::string caption);
    std::string caption_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    std::unique_ptr<Impl> impl_;
};

}
