#pragma once
// The game window: start-up, levels and new game, drawing and the mouse. The rules live in
// the model (game/model/Board.h); every handler asks it and applies the change it returns.
#include "game/Layout.h"
#include "game/model/Board.h"
#include "game/model/KeyCursor.h"
#include "game/model/RandomSource.h"
#include "settings/modSettings.h"
#include "toolkit/MainForm.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class frmGame : public tk::MainForm {
public:
    explicit frmGame(tk::Environment& env);
    ~frmGame() override;

    // Start-up, levels and new game.
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void mnuGameNew_Click();
    void mnuGameRang_Click(int16_t Index);
    void mnuGameWinners_Click();
    void mnuGameExit_Click();
    void NewGame();
    // A new game on a board given row by row ('*' a mine) instead of a dealt one; the settings
    // give the window its size as for any game.
    void NewGame(const std::vector<std::string>& laid);

    // Drawing.
    void LoadSprites();
    void DrawBevel(int Left, int Top, int Width, int Height, int16_t Rings, int16_t Style);
    void DrawBevel(const PixelRect& box, int16_t Rings, int16_t Style);
    void DrawCounter(int16_t Index, int16_t Value);
    void DrawFace(FaceFrame Frame);
    void DrawCell(int16_t Row, int16_t Col, CellFrame Frame);

    // Mouse input and marking.
    // Pixels of the client area.
    bool PointInFace(int X, int Y) const;
    bool PointInBoard(int X, int Y) const;
    void PointToCell(int X, int Y, int16_t& Row, int16_t& Col) const;
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y) override;
    void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y) override;
    void Form_MouseUp(int16_t Button, int16_t Shift, int X, int Y) override;

    // Keyboard play: the cursor moves over the board, Space or Enter stand in for the left
    // button and M or Shift+Space for the right one.
    void Form_KeyDown(tk::Key key, int16_t Shift, bool repeated) override;
    void Form_KeyUp(tk::Key key, int16_t Shift) override;
    void Form_KeysLost() override;
    const KeyCursor& Cursor() const { return cursor_; }

    // The clock.
    void Timer1_Timer();

    const modSettings::Settings& CurrentSettings() const { return settings_; }
    // Takes these settings as a dialog's would be taken; the next game plays them.
    void UseSettings(const modSettings::Settings& settings) { settings_ = settings; }

    const Board& Model() const { return board_; }
    const BoardLayout& Layout() const { return layout_; }
    const tk::Picture& CellSprites() const { return cellSprites_; }
    const tk::Picture& DigitSprites() const { return digitSprites_; }
    const tk::Picture& FaceSprites() const { return faceSprites_; }

    // Controls.
    tk::MenuItem* mnuGameNew = nullptr;
    std::array<tk::MenuItem*, 4> mnuGameRang{};
    tk::MenuItem* mnuGameWinners = nullptr;
    tk::MenuItem* mnuGameExit = nullptr;
    tk::PictureBox Picture1, Picture2;
    tk::Timer Timer1;

    // Where mine placement gets its numbers; tests put in their own.
    std::unique_ptr<RandomSource> Random = MakeTimeOfDayRandom();

private:
    void SetLevel(int16_t Index);
    void StartGame(const std::vector<std::string>* laid);
    void PlaceWindow();
    void DrawWindow();
    Spot SpotAt(int X, int Y) const;
    void CancelKeyPress();
    void DrawCursor();
    // Everything an operation of the model changed: drawn, the clock started or stopped, the
    // sound played and, after a win drawn, the best time with its dialogs.
    void ApplyChange(const BoardChange& change);
    void DrawChange(const BoardChange& change);
    void PlaySoundOf(Sound sound);
    void RecordBestTime();

    // The modal dialogs this window opens; each edits a copy of the settings.
    void ShowFieldSizeDialog();
    void ShowWinnersDialog();
    void ShowCongratulations();
    template <class Dialog> void EditSettings();
    // Hands the settings to the store after a change.
    void KeepSettings();

    modSettings::Settings settings_;
    // What the dialog open now would hand back, while one is open: the window may unload
    // before that dialog's Show returns.
    std::function<std::optional<modSettings::Settings>()> openDialog_;
    Board board_;
    BoardLayout layout_;
    KeyCursor cursor_;
    tk::Key keyPress_ = tk::Key::None;   // the key holding a press down, if any
    bool mouseLeftHeld_ = false;
    tk::Picture cellSprites_, digitSprites_, faceSprites_;
};
