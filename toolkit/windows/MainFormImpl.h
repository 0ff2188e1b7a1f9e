#pragma once
// Inside the Win32 backend: the real window behind a MainForm and its retained surface.
#include "toolkit/MainForm.h"
#include "toolkit/SurfacePixels.h"
#include "toolkit/windows/native/GameWindow.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tk {

struct MainForm::Impl {
    std::unique_ptr<native::ui::GameWindow> window;
    std::vector<uint32_t> pixels;    // the retained surface, client size
    int width = 0, height = 0;
    int askedWidth = -1, askedHeight = -1;   // the client size the game wants, once it has said
    std::string caption;
    Picture icon;
    Picture background;
    void* menuBar = nullptr;
    std::deque<std::unique_ptr<Menu>> menus;
    CaptionPainter captionPainter = nullptr;
    std::optional<Font> captionFont;   // the system's, read at the first caption painted
    struct IconImage {
        const void* source = nullptr;   // the picture it was drawn from
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    } iconImage;                        // the icon as the caption draws it, kept while it fits

    std::map<int, Key> keysByCharacter;   // keys known by their character, while held

    PixelView View() { return PixelView{pixels.data(), width, height, width}; }
    // The board key of a key event, by its place, or by its character where the place is unknown.
    Key KeyOf(bool down, int scanCode, bool extended, char32_t typed);
    void ResizeSurface(int w, int h);
    void Dirty(const DirtyPixels& r);
    // With no look handed in, the system's own.
    bool PaintCaption(int windowWidth, bool active, const std::function<SystemLook()>& lookGiven,
                      native::ui::CaptionBar& bar);
    ConstPixelView CaptionIcon(const SystemLook& look);
};

}
