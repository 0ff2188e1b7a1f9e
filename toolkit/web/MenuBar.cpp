/*
 * Paints a row of menu titles and the popup of one of them into a window's pixels, and turns mouse
 * and key events into opening, moving, choosing and closing. Places are not stored: painting and
 * hit testing work out the same rectangles afresh from the captions' widths, so what is drawn and
 * what is hit agree. The state they share is a mode (closed, a title lit by the keyboard, a popup
 * out), the current menu and the highlighted row. A chosen item is handed to the caller through
 * `chosen` and not clicked here.
 */
#include "toolkit/web/MenuBar.h"

#include "toolkit/web/FramePainting.h"
#include "toolkit/web/MenuImpl.h"
#include "toolkit/web/PageKeys.h"
#include "toolkit/web/WindowLayout.h"

#include <algorithm>

namespace tk::web {
namespace {

constexpr int kItemHeight = 20, kSeparatorHeight = 8, kPopupEdge = 3, kCheckColumn = 22, kShortcutGap = 20;
constexpr int kTitlePad = 10;

// The row under the letters of a 12-pixel line centred in a box.
int UnderlineRow(const Rect& box) { return box.top + (box.bottom - box.top - 15) / 2 + 13; }

// A caption with its access letter underlined.
void Caption(PixelView to, TextRasteriser& text, const Rect& box, Colour colour, const std::string& caption)
{
    int start = 0, end = 0;
    const std::string shown = WithoutAccessMark(caption, start, end);
    text.DrawText(to, box, MenuFont(), colour, shown);
    // Without an access letter both ends are -1, and the plain text is all there is to draw.
    if (start < 0) return;
    // The letter's bounds are byte offsets into the shown text, so the text before it gives its x
    // and the letter alone gives its width.
    const int x = box.left + text.TextWidth(MenuFont(), shown.substr(0, size_t(start)));
    const int w = text.TextWidth(MenuFont(), shown.substr(size_t(start), size_t(end - start)));
    // In a row 20 pixels high this is 15 below the top: (20 - 15) / 2 = 2, then 13 more.
    const int y = UnderlineRow(box);
    FillBox(to, {x, y, x + w, y + 1}, colour);
}

void CheckMark(PixelView to, int left, int top, Colour colour)
{
    static const char* const rows[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == '#') FillBox(to, {left + x, top + y, left + x + 1, top + y + 1}, colour);
}

std::string Shown(const std::string& caption)
{
    int start = 0, end = 0;
    return WithoutAccessMark(caption, start, end);
}

}

Rect MenuBar::TitleRect(size_t menu, TextRasteriser& text) const
{
    int left = kFrame + 1;
    // A title's left edge is the sum of the widths of those before it. An index past the last menu
    // falls out of the loop and gives an empty rectangle.
    for (size_t i = 0; i <= menu && i < menus_.size(); ++i) {
        const int width = text.TextWidth(MenuFont(), Shown(menus_[i]->Caption())) + 2 * kTitlePad;
        if (i == menu) return {left, kMenuTop + 1, left + width, kMenuTop + kMenuHeight - 2};
        left += width;
    }
    return {};
}

// Tops are counted from the popup's own top. There is one row for each entry, in the same order,
// so a row's index is also its entry's index; painting and Choose depend on that. Item, separator,
// item gives tops of 3, 23 and 31.
std::vector<MenuBar::Row> MenuBar::Rows() const
{
    std::vector<Row> rows;
    if (menu_ >= menus_.size()) return rows;
    int top = kPopupEdge;
    for (const auto& entry : menus_[menu_]->impl()->entries) {
        const bool separator = entry.item == nullptr;
        const int height = separator ? kSeparatorHeight : kItemHeight;
        rows.push_back({top, height, separator});
        top += height;
    }
    return rows;
}

Rect MenuBar::PopupRect(TextRasteriser& text) const
{
    if (menu_ >= menus_.size()) return {};
    int captions = 0, shortcuts = 0;
    for (const auto& entry : menus_[menu_]->impl()->entries) {
        if (!entry.item) continue;
        captions = std::max(captions, text.TextWidth(MenuFont(), Shown(entry.caption)));
        if (!entry.shortcut.empty()) shortcuts = std::max(shortcuts, text.TextWidth(MenuFont(), entry.shortcut));
    }
    const std::vector<Row> rows = Rows();
    // With those three rows the last one ends at 31 + 20 = 51, and the lower edge makes the height
    // 54.
    const int height = (rows.empty() ? kPopupEdge : rows.back().top + rows.back().height) + kPopupEdge;
    // Captions 100 wide and shortcuts 20 wide give 6 + 22 + 100 + 40 + 14 = 182. When no item has
    // a shortcut the gap goes too, which leaves 142.
    const int width = 2 * kPopupEdge + kCheckColumn + captions + (shortcuts ? kShortcutGap + shortcuts : 0) + 14;
    const Rect title = TitleRect(menu_, text);
    return {title.left, kMenuTop + kMenuHeight, title.left + width, kMenuTop + kMenuHeight + height};
}

// Gives -1 wherever nothing can be chosen: outside the popup, on its edge or on a separator.
int MenuBar::RowAt(int x, int y, TextRasteriser& text) const
{
    const Rect popup = PopupRect(text);
    if (x < popup.left || x >= popup.right || y < popup.top || y >= popup.bottom) return -1;
    const std::vector<Row> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (y >= popup.top + rows[i].top && y < popup.top + rows[i].top + rows[i].height)
            return rows[i].separator ? -1 : int(i);
    return -1;
}

void MenuBar::PaintBar(PixelView window, TextRasteriser& text) const
{
    for (size_t i = 0; i < menus_.size(); ++i) {
        const Rect title = TitleRect(i, text);
        const bool lit = mode_ != Mode::Closed && menu_ == i;
        FillBox(window, title, kButtonFace);
        if (lit) Ring(window, title, kButtonShadow, kButtonHighlight);
        // While its popup is out, the caption moves one pixel right and down, so that the title
        // looks pressed.
        const int shift = lit && mode_ == Mode::Popup ? 1 : 0;
        const Rect box{title.left + kTitlePad + shift, title.top + shift, title.right, title.bottom + shift};
        Caption(window, text, box, kButtonText, menus_[i]->Caption());
    }
}

void MenuBar::PaintPopup(PixelView window, TextRasteriser& text) const
{
    if (mode_ != Mode::Popup) return;
    const Rect popup = PopupRect(text);
    FillBox(window, popup, kButtonFace);
    Ring(window, popup, kLight, kDarkShadow);
    Ring(window, {popup.left + 1, popup.top + 1, popup.right - 1, popup.bottom - 1}, kButtonHighlight, kButtonShadow);
    const auto& entries = menus_[menu_]->impl()->entries;
    const std::vector<Row> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int top = popup.top + rows[i].top;
        if (rows[i].separator) {
            const int mid = top + rows[i].height / 2 - 1;
            FillBox(window, {popup.left + 4, mid, popup.right - 4, mid + 1}, kButtonShadow);
            FillBox(window, {popup.left + 4, mid + 1, popup.right - 4, mid + 2}, kButtonHighlight);
            continue;
        }
        // With nothing highlighted the value is -1, which equals no row's index.
        const bool lit = int(i) == highlighted_;
        const Colour ink = lit ? kCaptionText : kButtonText;
        const Rect row{popup.left + kPopupEdge, top, popup.right - kPopupEdge, top + rows[i].height};
        if (lit) FillBox(window, row, kHighlight);
        if (entries[i].item->Checked()) CheckMark(window, row.left + 8, top + 7, ink);
        Caption(window, text, {row.left + kCheckColumn, top, row.right, row.bottom}, ink, entries[i].caption);
        if (entries[i].shortcut.empty()) continue;
        // Each shortcut is measured by itself, so they all end 14 pixels short of the row's right
        // side.
        const int x = row.right - 14 - text.TextWidth(MenuFont(), entries[i].shortcut);
        text.DrawText(window, {x, top, row.right, row.bottom}, MenuFont(), ink, entries[i].shortcut);
    }
}

// Leaves byMouse_ alone: MouseDown sets it after this call, and a popup opened by key finds it
// false from the start or from the last Close.
void MenuBar::OpenPopup(size_t menu, int highlighted)
{
    mode_ = Mode::Popup;
    menu_ = menu;
    highlighted_ = highlighted;
}

void MenuBar::Close()
{
    mode_ = Mode::Closed;
    highlighted_ = -1;
    byMouse_ = false;
}

// The next item up or down, round past either end, over the separators.
void MenuBar::Step(int by)
{
    const std::vector<Row> rows = Rows();
    const int n = int(rows.size());
    if (n == 0) return;
    // With nothing highlighted the walk starts just outside the list, so a step down lands on row
    // 0 and a step up on row n - 1.
    int at = highlighted_ < 0 ? (by > 0 ? -1 : n) : highlighted_;
    // At most n tries, so the loop ends even in a menu of separators alone.
    for (int tries = 0; tries < n; ++tries) {
        // In C++ the remainder of a negative number is negative, hence the added n: up from row 0
        // of 5, -1 % 5 is -1, and (-1 + 5) % 5 is 4.
        at = ((at + by) % n + n) % n;
        if (!rows[size_t(at)].separator) break;
    }
    highlighted_ = at;
}

MenuItem* MenuBar::Choose(int row)
{
    if (row < 0 || menu_ >= menus_.size()) return nullptr;
    MenuItem* item = menus_[menu_]->impl()->entries[size_t(row)].item;
    // A separator has no item, so choosing one leaves the popup open.
    if (item) Close();
    return item;
}

bool MenuBar::MouseDown(int x, int y, TextRasteriser& text)
{
    for (size_t i = 0; i < menus_.size(); ++i) {
        const Rect title = TitleRect(i, text);
        if (x < title.left || x >= title.right || y < title.top || y >= title.bottom) continue;
        // A second press on the title of the open popup puts it away; a press on another title
        // moves straight to that menu.
        if (mode_ == Mode::Popup && menu_ == i) {
            Close();
        } else {
            OpenPopup(i, -1);
            byMouse_ = true;
        }
        return true;
    }
    if (mode_ != Mode::Popup) {
        Close();   // a press elsewhere leaves the keyboard's title, and goes on
        return false;
    }
    const Rect popup = PopupRect(text);
    if (x < popup.left || x >= popup.right || y < popup.top || y >= popup.bottom) Close();
    return true;   // a press that closes a popup does nothing else
}

bool MenuBar::MouseMove(int x, int y, TextRasteriser& text)
{
    if (mode_ != Mode::Popup) return false;
    // Off the items this is -1, so the highlight goes out when the mouse leaves them.
    highlighted_ = RowAt(x, y, text);
    return true;
}

bool MenuBar::MouseUp(int x, int y, TextRasteriser& text, MenuItem*& chosen)
{
    if (mode_ != Mode::Popup) return false;
    // Letting go on the title after the press that opened the popup gives row -1: nothing is
    // chosen and the popup stays out.
    chosen = Choose(RowAt(x, y, text));
    return true;
}

bool MenuBar::KeyDown(const std::string& code, const std::string& typed, bool alt, bool ctrl, bool shift, MenuItem*& chosen)
{
    if (code == "AltLeft" || code == "AltRight") {
        altAlone_ = true;
        return true;
    }
    // Another key pressed while Alt is down means Alt is no longer alone. Without this, letting go
    // of Alt after Alt and an access key would close the popup just opened.
    altAlone_ = false;
    const bool plain = !alt && !ctrl && !shift;
    if (mode_ == Mode::Closed) {
        if (code == "F10" && plain) {
            OpenPopup(0, -1);
            Step(1);
            return !menus_.empty();
        }
        if (!alt || ctrl) return false;
        for (size_t i = 0; i < menus_.size(); ++i)
            if (KeyNamesLetter(code, typed, AccessLetter(menus_[i]->Caption()))) {
                OpenPopup(i, -1);
                Step(1);
                return true;
            }
        return false;
    }
    if (code == "Escape" || code == "F10") {
        // Escape steps a popup opened by key back to its lit title, and a second Escape closes the
        // bar. A popup opened by mouse closes at once, as it does on F10.
        if (mode_ == Mode::Popup && !byMouse_ && code == "Escape") mode_ = Mode::Title;
        else Close();
        return true;
    }
    if (mode_ == Mode::Title) {
        const bool opens = code == "Enter" || code == "NumpadEnter" || code == "ArrowDown" || code == "ArrowUp" ||
                           code == "Space" || KeyNamesLetter(code, typed, AccessLetter(menus_[menu_]->Caption()));
        if (opens) {
            OpenPopup(menu_, -1);
            // ArrowUp opens the popup on its last item, the other keys on the first.
            Step(code == "ArrowUp" ? -1 : 1);
        }
        return true;
    }
    if (code == "ArrowDown" || code == "ArrowUp") {
        Step(code == "ArrowDown" ? 1 : -1);
        return true;
    }
    if (code == "Enter" || code == "NumpadEnter" || code == "Space") {
        // With nothing highlighted Choose gets -1 and returns null, and the popup stays open.
        chosen = Choose(highlighted_);
        return true;
    }
    const auto& entries = menus_[menu_]->impl()->entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].item && KeyNamesLetter(code, typed, AccessLetter(entries[i].caption))) {
            chosen = Choose(int(i));
            return true;
        }
    return true;   // the menu has the keyboard
}

bool MenuBar::KeyUp(const std::string& code)
{
    const bool alt = code == "AltLeft" || code == "AltRight";
    // Other releases change nothing, but count as taken while the bar is engaged.
    if (!alt || !altAlone_) return Engaged();
    altAlone_ = false;
    // A lone Alt works as a switch: it lights the first title when the bar is closed, and
    // otherwise closes the bar.
    if (mode_ == Mode::Closed && !menus_.empty()) {
        mode_ = Mode::Title;
        menu_ = 0;
    } else {
        Close();
    }
    return true;
}

// The first match in menu order wins. `keyName` must not be empty, since an item without a
// shortcut holds an empty string and would match it.
MenuItem* MenuBar::Shortcut(const std::string& keyName) const
{
    for (const Menu* menu : menus_)
        for (const auto& entry : menu->impl()->entries)
            if (entry.item && entry.shortcut == keyName) return entry.item;
    return nullptr;
}

}
