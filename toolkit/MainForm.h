#pragma once
// The main window: a fixed frame and caption bar, a menu bar, and a client area holding a
// retained drawing surface over a background picture. Everything is in whole pixels: the game
// sets the client size it needs and each backend adds its own frame and menu bar around it.
#include "toolkit/CaptionPainter.h"
#include "toolkit/Environment.h"
#include "toolkit/Keys.h"
#include "toolkit/Menu.h"
#include "toolkit/Picture.h"
#include "toolkit/Types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tk {

class MainForm {
public:
    // The window reaches sounds, the store and the dialog observer through `env`, which
    // outlives it.
    explicit MainForm(Environment& env);
    virtual ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Events; pointer positions are the pixel under the pointer, client origin (beyond the
    // client area while a button holds the pointer).
    virtual void Form_Load() {}
    virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }
    virtual void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    virtual void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    virtual void Form_MouseUp(int16_t Button, int16_t Shift, int X, int Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    // A board key went down (again, when held: `repeated`) or up; keys with Ctrl or Alt, and
    // keys while the menu has the keyboard, never come here.
    virtual void Form_KeyDown(Key key, int16_t Shift, bool repeated) { (void)key, (void)Shift, (void)repeated; }
    virtual void Form_KeyUp(Key key, int16_t Shift) { (void)key, (void)Shift; }
    // The window lost the keyboard: keys held now will not be heard going up.
    virtual void Form_KeysLost() {}

    // Life: Load runs Form_Load; Show puts the window on the screen; Unload runs Form_Unload
    // once and, unless cancelled, closes the window and ends the program. With a dialog open
    // over the window, Unload closes the dialog first and unloads the window once the dialog
    // has returned its result.
    void Load();
    void Show();
    void Unload();
    bool Loaded() const;

    Environment& Env() const { return env_; }

    // Appearance.
    void SetCaption(const std::string& caption);
    const std::string& Caption() const;
    void SetIcon(const Picture& icon);
    const Picture& Icon() const;
    void SetPicture(const Picture& background);   // what Cls restores
    Menu& AddMenu(const std::string& caption);
    // Paints the caption bar over the platform's own wherever the platform paints it.
    void SetCaptionPainter(CaptionPainter painter);

    // The client area, exactly this size whatever the height of the menu bar.
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // The outer size, frame and menu bar included, and the place of its top left corner.
    int Width() const;
    int Height() const;
    void Move(int left, int top);
    int Left() const;
    int Top() const;

    // The retained surface, client origin.
    void Line(int x1, int y1, int x2, int y2, Colour colour);      // end point left out
    void LineBox(int x1, int y1, int x2, int y2, Colour colour);   // outline, both corners in
    // The picture's rows sourceY to sourceY + rows - 1, unscaled, at (x, y).
    void PaintPicture(const Picture& picture, int x, int y, int sourceY, int rows);
    void Cls();
    Colour Point(int x, int y) const;   // colour of the surface at a pixel
    // A dotted frame shown over the surface, not drawn into it: when it moves or hides, what
    // lies beneath shows as it was drawn. One at a time.
    void ShowFocusFrame(int left, int top, int width, int height);
    void HideFocusFrame();

    struct Impl;
private:
    // The backend's own classes reach the window behind the form; tests through QtTesting.h.
    friend class DialogForm;
    friend class PictureBox;
    friend struct TestAccess;
    Impl* impl() const { return impl_.get(); }
    // What each backend does for Show and for a finished Unload.
    void PutOnScreen();
    void CloseAndQuit();
    void UnloadLater();   // from the outermost event loop, once the current event is done
    // Unloads at once, whatever dialog is open: for an end that will not wait for the dialog.
    void UnloadNow();
    // The same, but the open dialog unloads first, as its close button would: Form_Unload then
    // runs before the dialog's Show has returned, with what the dialog hands back already there.
    void UnloadNowAfterDialog();
    // Keeps the form on the list of those the program's end unloads, while it lives.
    struct Listing {
        explicit Listing(MainForm* form);
        ~Listing();
        MainForm* form;
    };
    Environment& env_;
    std::unique_ptr<Impl> impl_;
    DialogForm* dialog_ = nullptr;   // the modal dialog open over the window, set by its Show
    bool loaded_ = false;
    bool unloading_ = false;
    Listing listing_{this};
};

// The screen the main window lives on.
int ScreenWidth();
int ScreenHeight();

}
