#pragma once
// The game window over the real windowing system, in plain C++ types: its frame and menu bar,
// the retained surface shown at a whole scale factor, mouse events, picture boxes, timers, the
// message loop and the program's resources. Sizes and positions here are the game's pixels;
// the screen gets Scale() real pixels for each.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace native::ui {

using Handle = void*;

// The whole factor the game's pixels are shown at: the screen's DPI over 96, to the nearest.
int Scale();
int ScreenWidth();    // game pixels
int ScreenHeight();

enum class MouseKind { Down, Move, Up };

// The caption bar the game paints over the system's, in the window's real pixels: a surface as
// wide as the window (0xFFRRGGBB, top-down), the part of it to copy onto the window and the part
// of the window the system's own painting must leave alone; rectangles (left, top, right,
// bottom) from the window's outer top-left corner, empty when right <= left or bottom <= top.
struct CaptionBar {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    int32_t copied[4] = {0, 0, 0, 0};
    int32_t excluded[4] = {0, 0, 0, 0};
};

struct GameWindowEvents {
    // Button 1 left, 2 right, 4 middle (held buttons summed on a move); shift 1, ctrl 2, alt 4;
    // x and y in the game's pixels of the client area (negative or beyond it while captured).
    std::function<void(MouseKind, int button, int shift, int x, int y)> mouse;
    std::function<void(int command)> command;       // a menu item or its shortcut
    std::function<void()> close;                    // close button, Alt+F4, the window's menu
    std::function<void()> sessionEnd;               // the user's session is ending
    std::function<void(int width, int height)> resized;   // the client area, game pixels
    // A key pressed or released: its set-1 scan code and extended flag, whether it is the
    // keyboard's repeat of a held key, shift as for the mouse, and the character a press types
    // (0 for none, and for a release). Keys with Alt stay the menu's.
    std::function<void(bool down, int scanCode, bool extended, bool repeated, int shift, char32_t typed)> key;
    std::function<void()> keysLost;                 // the window lost the keyboard
    // A key in the menu bar (with Alt) or in an open menu that matched no access letter: which of
    // these captions it stands for, by the key's set-1 scan code, or -1.
    std::function<int(int scanCode, const std::vector<std::string>& captions)> menuKey;
    // Paints the caption bar for a window this wide, active or not; false: the system's alone.
    std::function<bool(int width, bool active, CaptionBar& bar)> caption;
};

class GameWindow {
public:
    explicit GameWindow(GameWindowEvents events);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    Handle Hwnd() const;
    void SetCaption(const std::string& utf8);
    std::string Caption() const;
    void SetIcons(Handle big, Handle small);
    void SetMenuBar(Handle bar);
    void RepaintFrame();   // the frame and caption, at once
    void Show();
    void Hide();
    void CloseLater();   // a close request queued behind the messages waiting now

    // The client area exactly this size, below the menu bar however tall the system makes it.
    void SetClientSize(int width, int height);
    // Outer size as the game reckons it: its client area plus the frame at scale 1.
    int OuterWidth() const;
    int OuterHeight() const;
    void Move(int left, int top);
    int Left() const;
    int Top() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // The pixels shown in the client area (0xFFRRGGBB, top-down); the caller keeps them alive.
    void SetSurface(const uint32_t* bits, int width, int height);
    void Invalidate(int left, int top, int width, int height);
    // A dotted frame painted over the surface, never into it: its box and its dots, each a game
    // pixel; width 0 hides it.
    struct FocusDot {
        int x, y;
        bool black;
    };
    void SetFocusFrame(int left, int top, int width, int height, std::vector<FocusDot> dots);

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

// A child window of the game window's client area showing a picture; presses stay with it.
Handle CreatePictureBox(Handle parent);
void DestroyPictureBox(Handle box);
void SetPictureBoxImage(Handle box, const uint32_t* bits, int width, int height);
void MovePictureBox(Handle box, int left, int top);
void ShowPictureBox(Handle box, bool visible);

// Menus: a bar of popups; items are known by their command numbers.
Handle CreateMenuBar();
Handle CreatePopupMenu();
void AppendPopup(Handle bar, Handle popup, const std::string& caption);
void AppendMenuItem(Handle popup, int command, const std::string& caption);
void AppendMenuSeparator(Handle popup);
void CheckMenuItem(Handle popup, int command, bool checked);
bool MenuItemChecked(Handle popup, int command);
// A function key (1..24) that chooses the command while the game window has the keyboard.
void AddShortcut(int functionKey, int command);

// Timers of the user-interface thread; they tick in every message loop, modal ones too.
uintptr_t StartTimer(int milliseconds, std::function<void()> tick);
void StopTimer(uintptr_t timer);

// Runs until Quit; 0 then, or what Quit was given.
int RunMessageLoop();
void Quit(int code);
// A console window closing, Ctrl+C or Ctrl+Break closes the game window like its close
// button, and waits for the game to say it has finished before the system ends the process.
void CatchConsoleClose();
void GameFinished();

// The program's resources, alive for the whole run.
bool BitmapResource(int id, const uint8_t** data, size_t* size);
Handle IconResource(int id, int size);   // shared, never destroyed
// An icon as the system draws its colour image at width x height, without the mask but with
// its own transparency: 0xFFRRGGBB where it covers, 0 where what lies beneath shows (top-down).
bool IconImageAt(Handle icon, int width, int height, std::vector<uint32_t>& pixels);

}
