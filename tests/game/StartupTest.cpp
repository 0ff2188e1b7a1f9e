// Start-up, level selection and the start of a game, on a store the test writes itself.
#include "TestServices.h"
#include "game/frmGame.h"
#include "settings/NumberTexts.h"
#include "settings/dlgRazmer.h"
#include "settings/dlgWinners.h"
#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/Dialog.h"
#include "toolkit/qt/QtTesting.h"

#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <tuple>

using namespace modSettings;

namespace {

using test_services::Services;

// The game's store with these settings, and with these records when any are given.
void WriteStore(const std::vector<std::pair<std::string, std::string>>& settings,
                const std::vector<std::pair<std::string, std::string>>& records = {})
{
    tk::SettingsStore store(test_services::GameStorePath());
    // Overwrites the four level entries first, so that none left by an earlier test survives when
    // the caller gives just some of them. Records get no such treatment: those not passed in stay
    // as they were.
    for (const char* key : {"SizeX", "SizeY", "KolMines", "Rang"}) store.Save("Settings", key, "");
    for (const auto& [key, value] : settings) store.Save("Settings", key, value);
    for (const auto& [key, value] : records) store.Save("Records", key, value);
    ASSERT_TRUE(store.Flush());
}

// A store where nothing of ours exists: every entry missing.
void EmptyStore()
{
    // The result is ignored: remove fails when the file is already absent, which is the state
    // wanted here.
    std::remove(test_services::GameStorePath().c_str());
}

// What the game's store file holds now.
std::string StoredValue(const char* section, const char* key, const char* missing)
{
    // Opens the file through a new store object, so the answer comes from what was written out and
    // not from values held by a running game.
    return tk::SettingsStore(test_services::GameStorePath()).Get(section, key, missing);
}

// The height of the window's real menu bar.
int MenuPixels(frmGame& f)
{
    // The height depends on the font and style of the machine, so the tests measure it instead of
    // fixing a number.
    return tk::ImplOf(f)->frame->menuBar->sizeHint().height();
}

// One mark for each level item, in menu order: positions 0 to 2 are the presets and 3 is the
// custom board.
std::vector<bool> Checks(frmGame& f)
{
    std::vector<bool> marks;
    for (auto* item : f.mnuGameRang) marks.push_back(item->Checked());
    return marks;
}

TEST(StartupTest, EmptyStoreStartsTheSmallestBoard)
{
    EmptyStore();
    Services services;
    // Services is declared before the form because the form is built on its env; destruction runs
    // in reverse, so env outlives the form.
    frmGame f(services.env);
    f.Load();
    EXPECT_EQ(f.CurrentSettings().SizeX, 8);
    EXPECT_EQ(f.CurrentSettings().SizeY, 8);
    EXPECT_EQ(f.CurrentSettings().KolMines, 10);
    EXPECT_EQ(f.CurrentSettings().Rang, 0);
    EXPECT_EQ(Checks(f), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(f.Picture1.Visible());
    EXPECT_FALSE(f.Picture2.Visible());
    EXPECT_EQ(f.ClientWidth(), 152);
    EXPECT_EQ(f.ClientHeight(), 195);
    // 158 is 8 columns of 16 pixels plus 30, the sum the other width checks use. In the height,
    // 128 is 8 rows of 16 and the menu bar is added as measured.
    EXPECT_EQ(f.Width(), 158);
    EXPECT_EQ(f.Height(), 93 + MenuPixels(f) + 128);
}

TEST(StartupTest, StoredPresetLevelOverridesStoredSizes)
{
    // The sizes differ from those of level 2 in all three values, so the expected 30, 16 and 99
    // can come just from the preset. The leading blank is the form in which the game itself stores
    // numbers, as the test of closing shows.
    WriteStore({{"SizeX", " 20"}, {"SizeY", " 12"}, {"KolMines", " 50"}, {"Rang", " 2"}});
    Services services;
    frmGame f(services.env);
    f.Load();
    EXPECT_EQ(f.CurrentSettings().SizeX, 30);
    EXPECT_EQ(f.CurrentSettings().SizeY, 16);
    EXPECT_EQ(f.CurrentSettings().KolMines, 99);
    EXPECT_EQ(Checks(f), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_TRUE(f.Picture2.Visible());
}

TEST(StartupTest, StoredCustomLevelKeepsItsSizesAndTheLogos)
{
    WriteStore({{"SizeX", " 9"}, {"SizeY", " 11"}, {"KolMines", " 12"}, {"Rang", " 3"}});
    Services services;
    frmGame f(services.env);
    f.Load();
    EXPECT_EQ(f.CurrentSettings().SizeX, 9);
    EXPECT_EQ(f.CurrentSettings().SizeY, 11);
    EXPECT_EQ(f.CurrentSettings().KolMines, 12);
    EXPECT_EQ(Checks(f), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(f.Picture1.Visible()) << "the window is created with both logos shown";
    // 9 * 16 + 30 = 174: the width follows the stored columns, while the board height below
    // follows the 11 stored rows.
    EXPECT_EQ(f.Width(), 9 * 16 + 30);
    EXPECT_EQ(f.Layout().Board.Height, 11 * 16);
}

TEST(StartupTest, LevelItemsSwitchBoardsAndMoveTheCheckMark)
{
    EmptyStore();
    Services services;
    frmGame f(services.env);
    f.Load();
    struct Case { int16_t index; int16_t x, y, mines; bool logos; };
    // The order matters: level 2 brings the logos up, so the step to level 0 proves that they are
    // hidden again. The repeated 0 checks that choosing the level already marked keeps its mark.
    for (Case c : {Case{1, 16, 16, 40, false}, Case{2, 30, 16, 99, true}, Case{0, 8, 8, 10, false}, Case{0, 8, 8, 10, false}}) {
        f.mnuGameRang[size_t(c.index)]->Click();
        EXPECT_EQ(f.CurrentSettings().Rang, c.index);
        EXPECT_EQ(f.CurrentSettings().SizeX, c.x);
        EXPECT_EQ(f.CurrentSettings().SizeY, c.y);
        EXPECT_EQ(f.CurrentSettings().KolMines, c.mines);
        EXPECT_EQ(f.Picture1.Visible(), c.logos);
        EXPECT_EQ(f.Width(), c.x * 16 + 30);
        std::vector<bool> expected(4, false);
        expected[size_t(c.index)] = true;
        EXPECT_EQ(Checks(f), expected);
    }
}

TEST(StartupTest, CustomLevelAfterTheWidestLeavesTheLogosShown)
{
    EmptyStore();
    Services services;
    frmGame f(services.env);
    f.Load();
    f.mnuGameRang_Click(2);
    int shown = 0;
    // The hook runs inside mnuGameRang_Click(3), so the count can be checked as soon as that call
    // returns.
    services.env.dialogShown = [&](tk::DialogForm& d) {   // closed at once, like its close button
        ++shown;
        d.Unload();
    };
    f.mnuGameRang_Click(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.CurrentSettings().Rang, 3);
    // The 30 columns come from level 2, chosen just before; the level itself has already moved to
    // 3 although nothing was confirmed.
    EXPECT_EQ(f.CurrentSettings().SizeX, 30) << "closing the dialog keeps the board";
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_EQ(Checks(f), (std::vector<bool>{false, false, false, true}));
}

TEST(StartupTest, CustomLevelPlaysTheBoardTheDialogHandsBack)
{
    EmptyStore();
    Services services;
    frmGame f(services.env);
    f.Load();
    services.env.dialogShown = [](tk::DialogForm& d) {
        // A cast to a reference throws if some other dialog opens, so a wrong dialog cannot pass
        // unnoticed.
        auto& razmer = dynamic_cast<dlgRazmer&>(d);
        // Text1 takes the rows and Text2 the columns: 12 must arrive in SizeY and 15 in SizeX.
        // Different numbers expose a swap that a square board would hide.
        razmer.Text1.SetText("12");
        razmer.Text2.SetText("15");
        razmer.Text3.SetText("40");
        razmer.cmdOk.Press();
    };
    f.mnuGameRang[3]->Click();
    EXPECT_EQ(f.CurrentSettings().Rang, 3);
    EXPECT_EQ(std::tuple(f.CurrentSettings().SizeY, f.CurrentSettings().SizeX, f.CurrentSettings().KolMines),
              std::tuple(int16_t(12), int16_t(15), int16_t(40)));
    // The settings and the model are checked separately: the new sizes must also have reached the
    // board being played.
    EXPECT_EQ(std::tuple(f.Model().Rows(), f.Model().Cols(), f.Model().Mines()),
              std::tuple(int16_t(12), int16_t(15), int16_t(40)));
    EXPECT_EQ(f.Width(), 15 * 16 + 30);
}

// The reset of the best times lives in the game from the moment the dialog hands it back: the
// next opening shows it, and the store has it at once, not only when the game closes (its X
// server may go away first).
TEST(StartupTest, ResetBestTimesAreKeptByTheGameAndStoredAtOnce)
{
    WriteStore({}, {{"Name0", "Аня"}, {"Time0", " 11"}});
    std::vector<std::string> shownTimes;
    {
        // The inner block destroys the form and its services before the last reads of the store;
        // shownTimes stands outside it to outlive them.
        Services services;
    frmGame f(services.env);
        f.Load();
        ASSERT_EQ(f.CurrentSettings().Records[0], (RecordEntry{11, "Аня"}));
        services.env.dialogShown = [](tk::DialogForm& d) {
            auto& winners = dynamic_cast<dlgWinners&>(d);
            winners.cmdReset.Press();
            winners.cmdOk.Press();
        };
        f.mnuGameWinners->Click();
        // Replaces the first hook. This opening presses no reset, so the caption it reads shows
        // what the game kept from the previous one.
        services.env.dialogShown = [&](tk::DialogForm& d) {
            shownTimes.push_back(dynamic_cast<dlgWinners&>(d).Label2[0]->Caption());
            d.Unload();
        };
        f.mnuGameWinners->Click();
        EXPECT_EQ(f.CurrentSettings().Records[0], (RecordEntry{999, "Неизвестен"}));

        // Read while the game is still running and before mnuGameExit_Click, so saving on exit
        // cannot be what put the name there.
        EXPECT_EQ(StoredValue("Records", "Name0", ""), "Неизвестен") << "stored before the exit";
        f.mnuGameExit_Click();
    }
    EXPECT_EQ(shownTimes, std::vector<std::string>{"999 сек."});
    EXPECT_EQ(StoredValue("Records", "Name0", ""), "Неизвестен");
    EXPECT_EQ(StoredValue("Records", "Time0", ""), " 999");
}

TEST(StartupTest, EveryNewGameCentresTheWindowAndResetsTheGame)
{
    EmptyStore();
    Services services;
    frmGame f(services.env);
    f.Load();
    // Puts the window in the corner, so that a later match with the centre means it was really
    // moved.
    f.Move(0, 0);
    // A game lost on its first click, its clock run on to 42; the explosion is only recorded.
    f.NewGame({"*.......", "........", "........", "........", "........", "........", "........", "........"});
    // Half of a 16-pixel cell in from the board's corner is the middle of cell (1, 1), where the
    // mine lies.
    const int x = f.Layout().Board.Left + 8, y = f.Layout().Board.Top + 8;
    f.Form_MouseDown(tk::vbLeftButton, 0, x, y);
    f.Form_MouseUp(tk::vbLeftButton, 0, x, y);
    ASSERT_EQ(services.sound.requests.size(), 1u);
    ASSERT_TRUE(f.Model().GameOver());
    ASSERT_EQ(f.Model().Face(), FaceFrame::Lost);
    // The loss has stopped the clock; it is switched on again so that NewGame has a running clock
    // to stop and a count of 42 to clear.
    f.Timer1.SetEnabled(true);
    while (f.Model().Seconds() < 42) f.Timer1_Timer();
    f.NewGame();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Model().MinesLeft(), f.CurrentSettings().KolMines);
    EXPECT_EQ(f.Model().Seconds(), 0);
    EXPECT_EQ(f.Model().Face(), FaceFrame::Normal);
    EXPECT_FALSE(f.Model().GameOver());
    EXPECT_EQ(f.Model().CellsLeft(), 64);
    // The 26-pixel face is centred in the 152-pixel client area: (152 - 26) / 2 = 63.
    EXPECT_EQ(f.Layout().Face.Left, 63);
    const int W = f.Width(), H = f.Height();
    // Screen and window are halved separately, each rounding down, which can differ by a pixel
    // from halving the difference: 1000 and 159 give 500 - 79 = 421, not 420.
    EXPECT_EQ(f.Left(), tk::ScreenWidth() / 2 - W / 2);
    EXPECT_EQ(f.Top(), tk::ScreenHeight() / 2 - H / 2);
}

TEST(StartupTest, CentringAgreesWithTheTwipsReckoningForEverySize)
{
    // Sizes read back in twips, each halved, the difference moved to as pixels to the nearest.
    auto old = [](int screen, int window) {
        // 15 twips to the pixel. Screen 1001 and window 158 give 7507 - 1185 = 6322 twips, or
        // 421.47 pixels, rounded to 421. An odd size shifts the result by at most 7/15 of a pixel,
        // so rounding never meets a tie.
        const int32_t SW = screen * 15, W = window * 15;
        return int(std::nearbyint(double(SW / 2 - W / 2) / 15));
    };
    // Windows larger than the screen are included; there the start is negative, such as -500 for
    // screen 0 and window 1000.
    for (int screen = 0; screen <= 4000; ++screen)
        for (int window = 0; window <= 1000; ++window)
            ASSERT_EQ(CentredStart(screen, window), old(screen, window)) << screen << " and " << window;
}

TEST(StartupTest, ClosingWritesTheLevelToTheStore)
{
    EmptyStore();
    {
        Services services;
    frmGame f(services.env);
        f.Load();
        f.mnuGameRang_Click(1);
        f.mnuGameExit_Click();
    }
    EXPECT_EQ(StoredValue("Settings", "Rang", "missing"), " 1");
    EXPECT_EQ(StoredValue("Settings", "SizeX", "missing"), " 16");
    // A second game on the same file completes the round trip: the text checked above must also
    // load back as level 1.
    Services next;
    frmGame again(next.env);
    again.Load();
    EXPECT_EQ(again.CurrentSettings().Rang, 1);
    EXPECT_EQ(Checks(again), (std::vector<bool>{false, true, false, false}));
}

// A generator that always answers the same: placement then takes candidate 1 every time.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double r) : r_(r) {}
    // Ignores the seed and just counts the calls, so a test can tell how often a new game reseeds.
    void Reseed(double) override { ++reseeds; }
    double Next() override { return r_; }
    int reseeds = 0;
private:
    double r_;
};

TEST(PlaceMinesTest, SwapRemoveTakesCandidatesInItsOrder)
{
    EmptyStore();
    Services services;
    frmGame f(services.env);
    f.Load();
    auto random = std::make_unique<FixedRandom>(0.0);
    // A plain pointer kept for reading reseeds, since ownership passes to the form on the next
    // line. It is valid until Random is replaced further down.
    FixedRandom* seen = random.get();
    f.Random = std::move(random);
    f.NewGame();
    EXPECT_EQ(seen->reseeds, 1);
    // Candidate 1 is (1,1); each removal moves the last candidate into its place: (8,8), (8,7) ...
    std::set<std::pair<int, int>> expected{{1, 1}, {8, 8}, {8, 7}, {8, 6}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {7, 8}};
    std::set<std::pair<int, int>> mines;
    // The scan takes in the border rows and columns 0 and 9, so a mine placed outside the 8 by 8
    // board would break the comparison too.
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c)
            if (f.Model().Value(r, c) == -1) mines.insert({r, c});
    EXPECT_EQ(mines, expected);

    // The largest r below 1 picks the last candidate and never runs past it.
    f.Random = std::make_unique<FixedRandom>(0.9999999999999999);
    f.NewGame();
    // Taking the last candidate leaves the others in place, so the picks walk backwards: (8,8) to
    // (8,1), then (7,8), and (7,7) as the tenth.
    EXPECT_EQ(f.Model().Value(8, 8), -1);
    EXPECT_EQ(f.Model().Value(7, 7), -1);   // the tenth from the end
}

// x counts columns and y rows, so Board{30, 16, 99} is wider than it is high.
struct Board { int16_t x, y, mines; };

class PlacementTest : public ::testing::TestWithParam<Board> {};

TEST_P(PlacementTest, ExactMineCountAndCorrectNeighbourCounts)
{
    EmptyStore();
    Services services;
    frmGame f(services.env);
    f.Load();
    const Board b = GetParam();
    Settings custom = f.CurrentSettings();
    custom.Rang = 3;   // custom: the sizes below are used as they are
    custom.SizeX = b.x;
    custom.SizeY = b.y;
    custom.KolMines = b.mines;
    f.UseSettings(custom);
    // Several deals on one form: mines or counts left over from the previous round would upset the
    // totals below.
    for (int round = 0; round < 5; ++round) {
        f.NewGame();
        int mines = 0;
        // The model answers for a frame one cell wide around the board. The loops visit it to
        // prove it holds no mine, which lets the neighbour count below read past the edge without
        // special cases.
        for (int r = 0; r <= b.y + 1; ++r)
            for (int c = 0; c <= b.x + 1; ++c) {
                const bool border = r == 0 || c == 0 || r == b.y + 1 || c == b.x + 1;
                if (border) {
                    ASSERT_NE(f.Model().Value(r, c), -1) << "mine on the border at " << r << "," << c;
                    continue;
                }
                EXPECT_EQ(int16_t(f.Model().State(r, c)), 0);
                if (f.Model().Value(r, c) == -1) {
                    ++mines;
                    continue;
                }
                int around = 0;
                // The block of nine includes the cell itself, which adds nothing because mines
                // were skipped above.
                for (int rr = r - 1; rr <= r + 1; ++rr)
                    for (int cc = c - 1; cc <= c + 1; ++cc) around += f.Model().Value(rr, cc) == -1;
                ASSERT_EQ(f.Model().Value(r, c), around) << r << "," << c;
            }
        EXPECT_EQ(mines, b.mines);
    }
}

// Besides two presets, the list has crowded boards, where 49 is 7 * 7 on 8 by 8 and 551 is 29 * 19
// on 30 by 20, and a board with odd, unequal sides that would show rows and columns mixed up.
INSTANTIATE_TEST_SUITE_P(Boards, PlacementTest,
                         ::testing::Values(Board{8, 8, 10}, Board{30, 16, 99}, Board{8, 8, 49}, Board{30, 20, 551},
                                           Board{13, 9, 40}));

}
