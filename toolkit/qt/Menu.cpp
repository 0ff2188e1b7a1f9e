#include "toolkit/qt/MenuImpl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace tk {

namespace {
// A lone Alt, pressed and let go, puts the keyboard into the menu bar, as on every desktop.
class AltKeyStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    // The title the keyboard is on is shown like an open one, or the player cannot see where
    // the keyboard went; under the pointer a title stays as the style draws it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && !widget->underMouse() &&
            (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown(*item);
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The letter keys of the Russian layout and the keys of the Latin one at the same places.
constexpr struct { char16_t cyrillic; Qt::Key latin; } SamePlace[] = {
    {u'й', Qt::Key_Q}, {u'ц', Qt::Key_W}, {u'у', Qt::Key_E}, {u'к', Qt::Key_R}, {u'е', Qt::Key_T},
    {u'н', Qt::Key_Y}, {u'г', Qt::Key_U}, {u'ш', Qt::Key_I}, {u'щ', Qt::Key_O}, {u'з', Qt::Key_P},
    {u'х', Qt::Key_BracketLeft}, {u'ъ', Qt::Key_BracketRight}, {u'ф', Qt::Key_A}, {u'ы', Qt::Key_S},
    {u'в', Qt::Key_D}, {u'а', Qt::Key_F}, {u'п', Qt::Key_G}, {u'р', Qt::Key_H}, {u'о', Qt::Key_J},
    {u'л', Qt::Key_K}, {u'д', Qt::Key_L}, {u'ж', Qt::Key_Semicolon}, {u'э', Qt::Key_Apostrophe},
    {u'я', Qt::Key_Z}, {u'ч', Qt::Key_X}, {u'с', Qt::Key_C}, {u'м', Qt::Key_V}, {u'и', Qt::Key_B},
    {u'т', Qt::Key_N}, {u'ь', Qt::Key_M}, {u'б', Qt::Key_Comma}, {u'ю', Qt::Key_Period}, {u'ё', Qt::Key_QuoteLeft},
};

// The letter after the "&" of a caption, in lower case; nothing when it has none.
QChar AccessLetter(const QString& caption)
{
    for (qsizetype i = caption.indexOf('&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf('&', i + 2))
        if (caption[i + 1] != '&') return caption[i + 1].toLower();
    return {};
}

// With a Latin layout on, Alt with the key that carries a menu's Cyrillic access letter opens
// that menu too. Only key presses no shortcut took come here, so with the Russian layout on
// Qt's own access key has already opened the menu.
class LatinAccessKeys : public QObject {
public:
    explicit LatinAccessKeys(QMenuBar* bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || QApplication::activePopupWidget()) return false;
        auto* w = qobject_cast<QWidget*>(target);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!w || w->window() != bar_->window() || k->modifiers() != Qt::AltModifier) return false;
        for (const auto& key : SamePlace) {
            if (key.latin != k->key()) continue;
            for (QAction* title : bar_->actions()) {
                if (title->menu() && title->isEnabled() && AccessLetter(title->text()) == QChar(key.cyrillic)) {
                    bar_->setActiveAction(title);
                    return true;
                }
            }
        }
        return false;
    }
private:
    QMenuBar* bar_;
};
}

void GiveDesktopMenuKeys(QMenuBar* bar)
{
    auto* style = new AltKeyStyle;
    style->setParent(bar);
    bar->setStyle(style);
    // F10 opens the first menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window(), nullptr, nullptr, Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        for (QAction* title : bar->actions())
            if (title->menu() && title->isEnabled()) {
                bar->setActiveAction(title);
                return;
            }
    });
    new LatinAccessKeys(bar);
}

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
