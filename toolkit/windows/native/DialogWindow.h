#pragma once
// A modal dialog window over the real windowing system, in plain C++ types: a fixed dialog
// frame holding labels, single-line edit boxes, push buttons and group frames, run in a modal
// loop of its own with its owner disabled. Places and sizes are the game's pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace native::ui {

using Handle = void*;

struct DialogEvents {
    std::function<void(int button)> clicked;   // a button, by the number it was made with
    std::function<void()> enter;               // Enter where no button has the focus
    std::function<void()> escape;
    std::function<void()> close;               // the close button of the caption bar, Alt+F4
};

class DialogWindow {
public:
    explicit DialogWindow(DialogEvents events);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    void SetCaption(const std::string& utf8);
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    int Left() const;   // outer rectangle on the screen
    int Top() const;
    int Width() const;
    int Height() const;

    Handle AddLabel(const std::string& caption, int left, int top, int width, int height);
    Handle AddEdit(int left, int top, int width, int height);
    Handle AddButton(const std::string& caption, int button, int left, int top, int width, int height);
    Handle AddGroup(const std::string& caption, int left, int top, int width, int height);

    Handle Hwnd() const;
    void MoveTo(int left, int top);   // real pixels, as OuterOf gives them

    // Runs the dialog's own events with its owner disabled, `first` focused, for as long as
    // running() holds; false when the program was asked to quit meanwhile. The owner is
    // active again when it returns.
    bool RunModal(Handle owner, Handle first, const std::function<bool()>& running, const std::function<void()>& shown);
    void Hide();

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

// A window's outer rectangle on the screen, in real pixels.
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};
Box OuterOf(Handle window);

// Controls.
void SetControlText(Handle control, const std::string& utf8);
std::string ControlText(Handle control);
int ControlTextLength(Handle control);   // UTF-16 units, as selections count
std::string ControlTextPart(Handle control, int start, int count);
void SetLabelMnemonic(Handle label, bool use);   // without it "&" shows as it stands
void SetButtonDefault(Handle button, bool isDefault);
void SetEditSelection(Handle edit, int start, int end);
void EditSelection(Handle edit, int& start, int& end);
void FocusControl(Handle control);
bool ControlHasFocus(Handle control);

}
