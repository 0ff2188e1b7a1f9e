#pragma once
// The game window: board model, start-up, levels and new game, drawing, mouse and the rules
// of play. Its state is public so that tests can lay out boards and look at the model.
#include "game/CellGrid.h"
#include "game/RandomSource.h"
#include "toolkit/MainForm.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Timer.h"

#include <array>
#include <cstdint>
#include <memory>

struct LedCounter {
    int32_t Left = 0;
    int32_t Top = 0;
    int16_t Value = 0;
};

class frmGame : public tk::MainForm {
public:
    frmGame();
    ~frmGame() override;

    // Start-up, levels and new game.
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void mnuGameNew_Click();
    void mnuGameRang_Click(int16_t Index);
    void mnuGameWinners_Click();
    void mnuGameExit_Click();
    void NewGame();
    void PlaceMines();

    // Drawing.
    void LoadSprites();
    void DrawBevel(int32_t Left, int32_t Top, int32_t Width, int32_t Height, int16_t Rings, int16_t Style);
    void DrawCounter(int16_t Index, int16_t Value);
    void DrawFace(int16_t Frame);
    void DrawCell(int16_t Row, int16_t Col, int16_t Frame);

    // Mouse input and marking.
    bool PointInFace(float X, float Y) const;
    bool PointInBoard(float X, float Y) const;
    void PointToCell(float X, float Y, int16_t& Row, int16_t& Col) const;
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) override;
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;
    void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y) override;

    // Opening cells, win and loss.
    void OpenCell(int16_t Row, int16_t Col);
    void CountOpened();
    void WinGame();
    void LoseGame(int16_t row, int16_t col);
    void Timer1_Timer();

    // Board model.
    CellGrid CellValue;   // -1 a mine, else 0..8 neighbouring mines
    CellGrid CellState;   // 0 covered, 1 flagged, 2 question mark, 3 opened
    int16_t CellsLeft = 0;
    int16_t GameOver = 0;   // 0 or -1
    std::array<LedCounter, 2> Counters{};
    int32_t FaceLeft = 0, FaceTop = 0;
    int16_t FaceImage = 0;
    int32_t BoardLeft = 0, BoardTop = 0, BoardWidth = 0, BoardHeight = 0;
    int16_t PressedRow = 0, PressedCol = 0;
    float PressX = 0, PressY = 0;
    int16_t PressFace = 0;
    tk::Picture CellSprites, DigitSprites, FaceSprites;

    // Controls.
    tk::MenuItem* mnuGameNew = nullptr;
    std::array<tk::MenuItem*, 4> mnuGameRang{};
    tk::MenuItem* mnuGameWinners = nullptr;
    tk::MenuItem* mnuGameExit = nullptr;
    tk::PictureBox Picture1, Picture2;
    tk::Timer Timer1;

    std::unique_ptr<RandomSource> Random = MakeTimeOfDayRandom();

private:
    // The modal dialogs this window opens.
    void ShowFieldSizeDialog();
    void ShowWinnersDialog();
    void ShowCongratulations();
};
