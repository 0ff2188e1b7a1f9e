// Opening cells, the flood over empty areas, the win with its best time, the loss, the clock.
#include "GameFixture.h"
#include "settings/dlgCongrat.h"
#include "settings/dlgWinners.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

// The sounds by the names the game asks for them.
std::string Ding() { return "ding.wav"; }
std::string Explode() { return "explode.wav"; }

// Closes every modal window that opens while it lives and remembers its title, so that a win
// which opens the record dialogs cannot hang a test.
class ModalWatch {
public:
    ModalWatch()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                titles.push_back(w->windowTitle().toStdString());
                w->close();
            }
        });
        timer_.start();
    }
    std::vector<std::string> titles;
private:
    QTimer timer_;
};

// A wall of mines cuts the board in two: a small area top left and a large one around it.
const std::vector<std::string> kWalled = {
    "....*...",
    "....*...",
    "....*...",
    "*****...",
    "........",
    "........",
    "........",
    "........",
};

// One mine in the corner: any empty cell opens the whole board and wins.
const std::vector<std::string> kOneMine = {
    "*.......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};

class OpenCellsTest : public GameFixture {
protected:
    // Compares the board with a picture of it: 'o' opened, '.' covered, 'F' flag, '?' question
    // mark; opened cells must show their numbers.
    void ExpectBoard(const std::vector<std::string>& picture)
    {
        for (int r = 1; r <= Settings().SizeY; ++r)
            for (int c = 1; c <= Settings().SizeX; ++c) {
                const char want = picture[size_t(r - 1)][size_t(c - 1)];
                const int16_t state = want == 'o' ? 3 : want == 'F' ? 1 : want == '?' ? 2 : 0;
                EXPECT_EQ(int16_t(f.Model().State(r, c)), state) << "cell (" << r << ", " << c << ")";
                const int frame = state == 3 ? 15 - f.Model().Value(r, c) : state;
                EXPECT_TRUE(ShowsCell(r, c, frame));
            }
    }
    void ExpectWon()
    {
        EXPECT_TRUE(f.Model().GameOver());
        EXPECT_EQ(f.Model().CellsLeft(), Settings().KolMines);
        EXPECT_EQ(f.Model().MinesLeft(), 0);
        EXPECT_TRUE(ShowsFace(1));
        EXPECT_FALSE(f.Timer1.Enabled());
        for (int r = 1; r <= Settings().SizeY; ++r)
            for (int c = 1; c <= Settings().SizeX; ++c)
                if (f.Model().Value(r, c) == -1) {
                    EXPECT_EQ(int16_t(f.Model().State(r, c)), 1) << "mine (" << r << ", " << c << ")";
                    EXPECT_TRUE(ShowsCell(r, c, 1));
                }
    }
};

TEST_F(OpenCellsTest, MineAsFirstClickRevealsTheBoardAndStopsTheClockAtOne)
{
    Deal({
        "*.*.....",
        "........",
        "..*.....",
        "........",
        "........",
        "........",
        "........",
        "*.......",
    });
    RightClick(1, 3);                 // a right flag
    RightClick(5, 5);                 // a wrong flag
    RightClick(6, 6), RightClick(6, 6);   // a question mark on a safe cell
    RightClick(8, 1), RightClick(8, 1);   // a question mark on a mine
    LeftClick(1, 1);

    EXPECT_EQ(f.Model().Seconds(), 1);
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_TRUE(f.Model().GameOver());
    EXPECT_TRUE(ShowsFace(2));
    EXPECT_EQ(sounds, std::vector<std::string>{Explode()});
    struct Case { int r, c, frame; };
    for (Case k : {Case{1, 1, 3}, Case{3, 3, 5}, Case{8, 1, 5}, Case{1, 3, 1}, Case{5, 5, 4}, Case{6, 6, 2},
                   Case{1, 2, 0}, Case{4, 4, 0}})
        EXPECT_TRUE(ShowsCell(k.r, k.c, k.frame));
    EXPECT_EQ(int16_t(f.Model().State(1, 1)), 0) << "the reveal is drawing only";
    EXPECT_EQ(int16_t(f.Model().State(8, 1)), 2);
    EXPECT_EQ(f.Model().CellsLeft(), 64);

    // nothing on the board reacts any more
    LeftClick(4, 4);
    EXPECT_EQ(int16_t(f.Model().State(4, 4)), 0);
    EXPECT_TRUE(ShowsCell(4, 4, 0));
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(f.Model().Seconds(), 1);
}

TEST_F(OpenCellsTest, NumberedCellOpensAlone)
{
    Deal(kWalled);
    LeftClick(5, 2);
    EXPECT_EQ(f.Model().Value(5, 2), 3);
    EXPECT_TRUE(ShowsCell(5, 2, 12));
    EXPECT_EQ(f.Model().CellsLeft(), 63);
    EXPECT_EQ(int16_t(f.Model().State(5, 1)), 0);
    EXPECT_EQ(int16_t(f.Model().State(6, 2)), 0);
    EXPECT_EQ(sounds, std::vector<std::string>{Ding()});
}

TEST_F(OpenCellsTest, FloodOpensTheAreaAndItsRimButNoMarks)
{
    Deal(kWalled);
    RightClick(2, 2);                      // a flag inside the area
    RightClick(1, 3), RightClick(1, 3);    // a question mark inside it
    LeftClick(1, 1);
    ExpectBoard({
        "oo?o....",
        "oFoo....",
        "oooo....",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    EXPECT_EQ(f.Model().CellsLeft(), 64 - 10);
    EXPECT_FALSE(f.Model().GameOver());
    EXPECT_EQ(sounds, std::vector<std::string>{Ding()}) << "one ding, however much opened";

    // The flag taken off beside the opened area stays covered until the next flood, which
    // opens it although it starts on the other side of the wall.
    RightClick(2, 2), RightClick(2, 2);
    EXPECT_EQ(int16_t(f.Model().State(2, 2)), 0);
    EXPECT_TRUE(ShowsCell(2, 2, 0));
    LeftClick(8, 8);
    ExpectBoard({
        "oo?o.ooo",
        "oooo.ooo",
        "oooo.ooo",
        ".....ooo",
        "oooooooo",
        "oooooooo",
        "oooooooo",
        "oooooooo",
    });
    EXPECT_FALSE(f.Model().GameOver()) << "the question mark still hides a safe cell";
    EXPECT_EQ(sounds, (std::vector<std::string>{Ding(), Ding()}));

    LeftClick(1, 3);   // a question mark does not open: it becomes covered first
    EXPECT_EQ(int16_t(f.Model().State(1, 3)), 2);
    RightClick(1, 3);
    LeftClick(1, 3);
    ExpectWon();
}

TEST_F(OpenCellsTest, WinByTheLastNumberedCell)
{
    Deal(kOneMine);
    RightClick(2, 2);   // holds back one safe cell
    LeftClick(8, 8);
    ASSERT_FALSE(f.Model().GameOver());
    ASSERT_EQ(f.Model().CellsLeft(), 2);
    RightClick(2, 2), RightClick(2, 2);
    LeftClick(2, 2);
    EXPECT_TRUE(ShowsCell(2, 2, 14));
    ExpectWon();
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(OpenCellsTest, WinInTheMiddleOfAFloodFlagsEveryMine)
{
    Deal({
        "*......*",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "*.......",
    });
    RightClick(1, 1), RightClick(1, 1);   // a question mark on a mine
    RightClick(8, 1);                    // a flag on one
    LeftClick(5, 5);
    ExpectWon();
    EXPECT_EQ(int16_t(f.Model().State(1, 2)), 3);
    EXPECT_EQ(int16_t(f.Model().State(2, 8)), 3);
    EXPECT_EQ(sounds, std::vector<std::string>{Ding()});

    LeftClick(1, 1);   // a left click after the win opens nothing
    EXPECT_EQ(int16_t(f.Model().State(1, 1)), 1);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(OpenCellsTest, ClockStartsAtOneTicksEverySecondAndStopsAt999)
{
    Deal(kWalled);
    // A loaded machine may deliver the tick late, never early: wait for it, then check that it
    // came no sooner than a second after the click (the precise timer's millisecond aside) and
    // added exactly one.
    const auto clicked = std::chrono::steady_clock::now();
    LeftClick(5, 2);
    EXPECT_EQ(f.Model().Seconds(), 1);
    const auto deadline = clicked + std::chrono::seconds(30);
    while (f.Model().Seconds() == 1 && std::chrono::steady_clock::now() < deadline) QTest::qWait(5);
    const auto waited = std::chrono::steady_clock::now() - clicked;
    EXPECT_EQ(f.Model().Seconds(), 2) << "the next tick adds one second";
    EXPECT_GE(waited, std::chrono::milliseconds(999)) << "the next tick a second later, not sooner";

    while (f.Model().Seconds() < 998) f.Timer1_Timer();
    f.Timer1_Timer();
    EXPECT_EQ(f.Model().Seconds(), 999);
    f.Timer1_Timer();
    EXPECT_EQ(f.Model().Seconds(), 999);
    EXPECT_TRUE(f.Timer1.Enabled()) << "the clock keeps running at 999";
}

TEST_F(OpenCellsTest, OnlyAStrictlyBetterPresetTimeIsRecorded)
{
    struct Case { int16_t rang, stored, clock, recorded; bool dialogs; };
    const Case cases[] = {
        {0, 999, 999, 999, false},   // the clock's ceiling does not beat "no time yet"
        {1, 50, 50, 50, false},      // equal is not better
        {2, 50, 49, 49, true},
        {0, 120, 1, 1, true},
        {3, 50, 10, 50, false},      // a custom board keeps no times
    };
    for (const Case& c : cases) {
        Deal(kOneMine);
        modSettings::Settings level = Settings();
        level.Rang = c.rang;
        for (auto& record : level.Records) record.Time = c.stored;
        f.UseSettings(level);
        // The clock started by a release over the flagged mine, then run up to the time wanted.
        RightClick(1, 1);
        LeftClick(1, 1);
        ASSERT_TRUE(f.Timer1.Enabled());
        while (f.Model().Seconds() < c.clock) f.Timer1_Timer();
        ModalWatch watch;
        LeftClick(8, 8);
        ASSERT_TRUE(f.Model().GameOver());
        EXPECT_EQ(f.Model().Seconds(), c.clock);
        for (int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(Settings().Records[size_t(i)].Time, i == c.rang ? c.recorded : c.stored) << "level " << c.rang;
        const std::vector<std::string> shown = c.dialogs ? std::vector<std::string>{"Примите поздравления!", "Лучшее время"}
                                                         : std::vector<std::string>{};
        EXPECT_EQ(watch.titles, shown) << "level " << c.rang << ", " << c.clock << " s";
    }
}
// The record's two dialogs one after the other, over the won board: the name typed into the
// congratulations is in the best times shown next, and stays with the game.
TEST_F(OpenCellsTest, TheWinnersNameIsInTheBestTimesShownNext)
{
    Deal(kOneMine);
    modSettings::Settings level = Settings();
    level.Rang = 1;
    level.Records = {{{30, "Аня"}, {40, "Боря"}, {50, "Вера"}}};
    f.UseSettings(level);

    std::vector<std::string> titles;
    bool wonBoardBehind = false, clockStopped = false;
    std::vector<std::string> row1;
    services.env.dialogShown = [&](tk::DialogForm& d) {
        titles.push_back(d.Caption());
        if (auto* congrat = dynamic_cast<dlgCongrat*>(&d)) {
            wonBoardBehind = ShowsFace(1) && ShowsCell(1, 1, 1);
            clockStopped = !f.Timer1.Enabled();
            congrat->Text1.SetText("Гена");
            congrat->cmdOk.Press();
        } else if (auto* winners = dynamic_cast<dlgWinners*>(&d)) {
            row1 = {winners->Label2[1]->Caption(), winners->Label3[1]->Caption()};
            winners->cmdOk.Press();
        } else {
            d.Unload();
        }
    };
    LeftClick(8, 8);

    EXPECT_EQ(titles, (std::vector<std::string>{"Примите поздравления!", "Лучшее время"}));
    EXPECT_TRUE(wonBoardBehind) << "the win is drawn before the dialogs open";
    EXPECT_TRUE(clockStopped);
    EXPECT_EQ(row1, (std::vector<std::string>{"1 сек.", "Гена"}));
    modSettings::Settings expected = level;
    expected.Records[1] = {1, "Гена"};
    EXPECT_EQ(Settings(), expected);
}

}
