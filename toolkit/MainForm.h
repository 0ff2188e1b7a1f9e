#pragma once
// The main window: a fixed frame and caption bar of our own drawing, a menu bar, and a client
// area holding a retained drawing surface over a background picture. Sizes and positions are
// in twips.
#include "toolkit/CaptionPainter.h"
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
    MainForm();
    virtual ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Events.
    virtual void Form_Load() {}
    virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }
    virtual void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    virtual void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    virtual void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    // A board key went down (again, when held: `repeated`) or up; keys with Ctrl or Alt, and
    // keys while the menu has the keyboard, never come here.
    virtual void Form_KeyDown(Key key, int16_t Shift, bool repeated) { (void)key, (void)Shift, (void)repeated; }
    virtual void Form_KeyUp(Key key, int16_t Shift) { (void)key, (void)Shift; }
    // The window lost the keyboard: keys held now will not be heard going up.
    virtual void Form_KeysLost() {}

    // Life: Load runs Form_Load; Show puts the window on the screen; Unload runs Form_Unload
    // once and, unless cancelled, closes the window and ends the program.
    void Load();
    void Show();
    void Unload();
    bool Loaded() const;

    // Appearance.
    void SetCaption(const std::string& caption);
    const std::string& Caption() const;
    void SetIcon(const Picture& icon);
    const Picture& Icon() const;
    void SetPicture(const Picture& background);   // what Cls restores
    Menu& AddMenu(const std::string& caption);
    // Paints the caption bar over the platform's own wherever the platform paints it.
    void SetCaptionPainter(CaptionPainter painter);

    // Outer size and place, in twips; what the window reports may differ from what was asked.
    void SetWidth(double twips);
    void SetHeight(double twips);
    int32_t Width() const;
    int32_t Height() const;
    void Move(double left, double top);
    int32_t Left() const;
    int32_t Top() const;
    int32_t ScaleWidth() const;    // client area, twips
    int32_t ScaleHeight() const;

    // The retained surface: coordinates in twips, client origin.
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour);      // end point left out
    void LineBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour);   // outline, both corners in
    void PaintPicture(const Picture& picture, int32_t x, int32_t y, int32_t sourceY, int32_t sourceHeight);
    void Cls();
    Colour Point(int32_t x, int32_t y) const;   // colour of the surface at a point
    // A dotted frame shown over the surface, not drawn into it: when it moves or hides, what
    // lies beneath shows as it was drawn. One at a time; twips, client origin.
    void ShowFocusFrame(int32_t left, int32_t top, int32_t width, int32_t height);
    void HideFocusFrame();

    struct Impl;
private:
    // The backend's own classes reach the window behind the form; tests through QtTesting.h.
    friend class DialogForm;
    friend class PictureBox;
    friend struct TestAccess;
    Impl* impl() const { return impl_.get(); }
    std::unique_ptr<Impl> impl_;
};

// The screen the main window lives on, in twips.
int32_t ScreenWidth();
int32_t ScreenHeight();

}
