#pragma once
// A loaded game window on a board the test draws itself, plus the clicks and the pixel
// comparisons that game tests keep needing. Sounds are recorded, not played.
#include "TestServices.h"
#include "game/frmGame.h"
#include "settings/modSettings.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Load();
    }

    // Starts a custom game on a board given row by row, '*' for a mine and anything else for a
    // safe cell, e.g. {"*..", "..."}; the mine count and the neighbour counts follow from it.
    // The level is custom, so a win opens no record dialog unless the test sets Rang itself
    // (f.UseSettings).
    void Deal(const std::vector<std::string>& rows)
    {
        modSettings::Settings s = f.CurrentSettings();
        s.Rang = 3;
        s.SizeY = int16_t(rows.size());
        s.SizeX = int16_t(rows.at(0).size());
        int16_t mines = 0;
        for (const std::string& row : rows) {
            EXPECT_EQ(row.size(), rows[0].size()) << "every row of a board is as wide as the first";
            for (char c : row) mines += c == '*' ? 1 : 0;
        }
        s.KolMines = mines;
        f.UseSettings(s);
        f.NewGame(rows);
        sounds.clear();
    }
    const modSettings::Settings& Settings() const { return f.CurrentSettings(); }

    // The middle of a cell, in pixels of the client area.
    int CellX(int col) const { return f.Layout().CellAt(1, col).Left + 8; }
    int CellY(int row) const { return f.Layout().CellAt(row, 1).Top + 8; }
    int FaceX() const { return f.Layout().Face.Left + 12; }
    int FaceY() const { return f.Layout().Face.Top + 12; }

    void Press(int16_t button, int x, int y) { f.Form_MouseDown(button, 0, x, y); }
    void Move(int16_t buttons, int x, int y) { f.Form_MouseMove(buttons, 0, x, y); }
    void Release(int16_t button, int x, int y) { f.Form_MouseUp(button, 0, x, y); }
    void LeftClick(int row, int col)
    {
        Press(tk::vbLeftButton, CellX(col), CellY(row));
        Release(tk::vbLeftButton, CellX(col), CellY(row));
    }
    void RightClick(int row, int col, int16_t button = tk::vbRightButton)
    {
        Press(button, CellX(col), CellY(row));
        Release(button, CellX(col), CellY(row));
    }
    void ClickFace()
    {
        Press(tk::vbLeftButton, FaceX(), FaceY());
        Release(tk::vbLeftButton, FaceX(), FaceY());
    }

    // Whether the surface at (x, y) shows frame `frame` of a strip whose frames are `size`
    // pixels square.
    ::testing::AssertionResult ShowsFrame(const tk::Picture& strip, int size, int frame, int x, int y) const
    {
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px)
                if (f.Point(x + px, y + py) != tk::PixelOf(strip, px, frame * size + py))
                    return ::testing::AssertionFailure() << "frame " << frame << " differs at pixel " << px << "," << py;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult ShowsCell(int row, int col, int frame) const
    {
        return ShowsFrame(f.CellSprites(), 16, frame, f.Layout().CellAt(row, col).Left, f.Layout().CellAt(row, col).Top)
               << " at cell (" << row << ", " << col << ")";
    }
    ::testing::AssertionResult ShowsFace(int frame) const
    {
        return ShowsFrame(f.FaceSprites(), 24, frame, f.Layout().Face.Left + 1, f.Layout().Face.Top + 1) << " on the face";
    }

    // A store with nothing of ours in it: the smallest preset, no best times.
    static std::string EmptyStorePath()
    {
        const std::string path = test_services::GameStorePath();
        std::remove(path.c_str());
        return path;
    }

    test_services::Services services{EmptyStorePath()};
    std::vector<std::string>& sounds = services.sound.requests;   // every sound asked for since Deal
    frmGame f{services.env};
};
