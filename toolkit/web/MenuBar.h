#pragma once
// Inside the browser backend: the window's menu bar painted in its pixels, its popup over the
// window, and the mouse and keys that work them, as a desktop's do: a click on a title or F10,
// a lone Alt or Alt with a title's access key; arrows, Enter, Esc and item access keys inside.
#include "toolkit/Canvas.h"
#include "toolkit/Menu.h"

#include <string>
#include <vector>

namespace tk::web {

class MenuBar {
public:
    void Add(Menu& menu) { menus_.push_back(&menu); }

    // Titles into the window's bar; the open popup over everything, the window's pixels.
    void PaintBar(PixelView window, TextRasteriser& text) const;
    void PaintPopup(PixelView window, TextRasteriser& text) const;

    // Each true when the bar took the event; an item chosen comes back to be clicked once the
    // bar has closed.
    bool MouseDown(int x, int y, TextRasteriser& text);
    bool MouseMove(int x, int y, TextRasteriser& text);
    bool MouseUp(int x, int y, TextRasteriser& text, MenuItem*& chosen);
    bool KeyDown(const std::string& code, const std::string& typed, bool alt, bool ctrl, bool shift, MenuItem*& chosen);
    bool KeyUp(const std::string& code);
    // The item whose shortcut is this key name ("F2"), if any.
    MenuItem* Shortcut(const std::string& keyName) const;
    void Close();
    bool Engaged() const { return mode_ != Mode::Closed; }
    // Where the open popup is, in the window's pixels (it may reach past the window); empty when
    // none is open.
    Rect OpenPopup(TextRasteriser& text) const { return mode_ == Mode::Popup ? PopupRect(text) : Rect{}; }

private:
    enum class Mode { Closed, Title, Popup };
    struct Row {
        int top, height;
        bool separator;
    };
    Rect TitleRect(size_t menu, TextRasteriser& text) const;
    Rect PopupRect(TextRasteriser& text) const;
    std::vector<Row> Rows() const;
    int RowAt(int x, int y, TextRasteriser& text) const;
    void OpenPopup(size_t menu, int highlighted);
    void Step(int by);
    MenuItem* Choose(int row);

    std::vector<Menu*> menus_;
    Mode mode_ = Mode::Closed;
    size_t menu_ = 0;
    int highlighted_ = -1;
    bool altAlone_ = false;   // Alt went down with nothing else since
    bool byMouse_ = false;
};

}
