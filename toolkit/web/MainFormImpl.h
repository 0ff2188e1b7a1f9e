#pragma once
// Inside the browser backend: the page's game window. Its frame, caption and menu bar are
// painted into the window's pixels here; the client area is the retained surface; what lies
// over them (picture boxes, the focus frame, an open menu) is laid on at each present.
#include "toolkit/MainForm.h"
#include "toolkit/SurfacePixels.h"
#include "toolkit/web/MenuBar.h"
#include "toolkit/web/PageText.h"
#include "toolkit/web/WindowLayout.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tk {

namespace web {
// A picture box on the client area, owned by its PictureBox.
struct BoxOnPage {
    Picture picture;
    int left = 0, top = 0;
    bool visible = true;
};
}

struct MainForm::Impl {
    explicit Impl(MainForm& form) : form(form) {}
    MainForm& form;

    std::vector<uint32_t> frame;     // the whole window; its client area is left to `surface`
    std::vector<uint32_t> surface;   // the client area
    int width = 0, height = 0;       // the whole window
    int clientWidth = 0, clientHeight = 0;
    int left = 0, top = 0;
    std::string caption;
    Picture icon, background;
    std::deque<std::unique_ptr<Menu>> menus;
    web::MenuBar menuBar;
    CaptionPainter captionPainter = nullptr;
    Rect focusFrame;
    std::vector<web::BoxOnPage*> boxes;
    // RGBA bytes as presented, a pixel a word: made without clearing, as every pixel is written.
    std::unique_ptr<uint32_t[]> shown;
    size_t shownSize = 0;
    bool popupOut = false;   // the open popup is on the page past the window's edge
    web::PageText crispText{true}, smoothText{false};

    bool onPage = false, active = false, ended = false;
    int dialogs = 0;   // modal dialogs up: the window takes no input
    web::CaptionButton pressedButton = web::CaptionButton::None, heldButton = web::CaptionButton::None;
    bool clientPress = false;   // a button went down on the client area and is still held

    PixelView Frame() { return {frame.data(), width, height, width}; }
    PixelView Surface() { return {surface.data(), clientWidth, clientHeight, clientWidth}; }
    void Resize(int clientW, int clientH);
    void PaintFrame();
    void Invalidate();
    void Present();
    void PresentPopupPast(const Rect& popup);

    // The page's events, window pixels.
    void Pointer(int kind, int button, int buttons, int shift, int x, int y);
    bool Key(bool down, const std::string& code, const std::string& typed, int shift, bool ctrl, bool alt, bool repeated);
    void Focus(bool nowActive);
    void PageHidden();

private:
    void ClientMouse(int kind, int16_t button, int16_t shift, int x, int y);
    bool InBox(int x, int y) const;
    void CaptionMouse(int kind, int x, int y);
    void Chosen(MenuItem* item);
};

}
