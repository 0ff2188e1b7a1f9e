// Thousands of games of random presses, moves and releases of every button, with the model's
// invariants checked after every event.
#include "GameFixture.h"

#include <cstdlib>
#include <random>

namespace {
class SoakTest : public GameFixture, public ::testing::WithParamInterface<int16_t> {
protected:
    struct Counts {
        int games = 0, wins = 0, losses = 0;
        long events = 0;
    };

    // Whether the model is sound after an event; `lost` says whether a mine was just opened.
    void Check(bool lost, const char* what)
    {
        int notOpened = 0, flags = 0;
        for (int r = 1; r <= Settings().SizeY; ++r)
            for (int c = 1; c <= Settings().SizeX; ++c) {
                notOpened += int16_t(f.Model().State(r, c)) != 3;
                flags += int16_t(f.Model().State(r, c)) == 1;
                ASSERT_FALSE(f.Model().Value(r, c) == -1 && int16_t(f.Model().State(r, c)) == 3) << "an opened mine after " << what;
            }
        ASSERT_EQ(f.Model().CellsLeft(), notOpened) << what;
        ASSERT_EQ(f.Model().MinesLeft(), Settings().KolMines - flags) << what;
        ASSERT_GE(f.Model().MinesLeft(), 0) << what;
        const bool won = f.Model().CellsLeft() == Settings().KolMines;
        ASSERT_EQ(f.Model().GameOver(), won || lost) << what;
        ASSERT_FALSE(f.Model().GameOver() && f.Timer1.Enabled()) << "the clock runs after the game ended, " << what;
    }

    // A point anywhere in the client area, mostly on the board, often on a safe covered cell
    // (a player who knows the board) so that games are won too.
    std::pair<int, int> Somewhere(std::mt19937& rng)
    {
        std::uniform_int_distribution<int> pick(0, 9);
        const int where = pick(rng);
        if (where >= (careful ? 1 : 5)) {
            std::vector<std::pair<int, int>> safe;
            for (int r = 1; r <= Settings().SizeY; ++r)
                for (int c = 1; c <= Settings().SizeX; ++c)
                    if (int16_t(f.Model().State(r, c)) == 0 && f.Model().Value(r, c) != -1) safe.push_back({r, c});
            if (!safe.empty()) {
                const auto [r, c] = safe[std::uniform_int_distribution<size_t>(0, safe.size() - 1)(rng)];
                return {CellX(c), CellY(r)};
            }
        }
        if (where == 0) return {FaceX(), FaceY()};
        if (where == 1) {
            std::uniform_int_distribution<int> x(0, f.ClientWidth() - 1), y(0, f.ClientHeight() - 1);
            return {x(rng), y(rng)};
        }
        std::uniform_int_distribution<int> row(1, Settings().SizeY), col(1, Settings().SizeX);
        std::uniform_int_distribution<int> inside(0, 15);
        return {f.Layout().Board.Left + (col(rng) - 1) * BoardLayout::Cell + inside(rng),
                f.Layout().Board.Top + (row(rng) - 1) * BoardLayout::Cell + inside(rng)};
    }

    bool careful = false;   // this game is played by someone who only ever clicks safe cells

    // Whether releasing the left button at (x, y) now would open a mine.
    bool OpensAMine(int x, int y) const
    {
        if (f.Model().GameOver() || !f.PointInBoard(x, y)) return false;
        int16_t row = 0, col = 0;
        f.PointToCell(x, y, row, col);
        return int16_t(f.Model().State(row, col)) == 0 && f.Model().Value(row, col) == -1;
    }
};

TEST_P(SoakTest, RandomPlayKeepsTheModelSound)
{
    f.mnuGameRang_Click(GetParam());
    modSettings::Settings s = f.CurrentSettings();
    for (auto& r : s.Records) r.Time = 0;   // no best time can be beaten: no dialogs
    f.UseSettings(s);
    std::mt19937 rng(20261218u + unsigned(GetParam()));
    std::uniform_int_distribution<int> kind(0, 9);
    const int16_t buttons[3] = {tk::vbLeftButton, tk::vbRightButton, tk::vbMiddleButton};
    Counts n;
    int16_t held = 0;
    bool lost = false;
    // The suite's own pass, or as many games as tools/soak asks for.
    const char* asked = std::getenv("ZOLDAN_SOAK_GAMES");
    const int targetGames = asked ? std::atoi(asked) : 2000;
    auto release = [&](int16_t button, int x, int y) {
        if (button == tk::vbLeftButton && OpensAMine(x, y)) lost = true;
        const bool onFace = f.Model().PressedOnFace() && f.PointInFace(x, y);
        Release(button, x, y);
        held &= int16_t(~button);
        if (button == tk::vbLeftButton && onFace) {   // a new game was dealt
            lost = false;
            careful = n.games % 2 == 1;
            ++n.games;
        }
    };
    while (n.games < targetGames) {
        const auto [x, y] = Somewhere(rng);
        const int k = kind(rng);
        const int16_t button = buttons[std::uniform_int_distribution<int>(0, k < 6 ? 0 : 2)(rng)];
        const bool wasOver = f.Model().GameOver();
        if (k < 4 && !(held & button)) {
            Press(button, x, y);
            held |= button;
        } else if (k < 7) {
            Move(held, x, y);
        } else if (held & button) {
            release(button, x, y);
        } else {
            continue;
        }
        ++n.events;
        if (!wasOver && f.Model().GameOver()) (lost ? n.losses : n.wins)++;
        Check(lost, "a random event");
        if (HasFatalFailure()) return;
        if (f.Model().GameOver() && kind(rng) < 3) {   // the player moves on to a new game
            for (int16_t b : buttons)
                if (held & b) release(b, x, y);
            Check(lost, "a release after the game");
            if (HasFatalFailure()) return;
            ClickFace();
            lost = false;
            careful = n.games % 2 == 1;
            ++n.games;
            Check(lost, "a new game");
            if (HasFatalFailure()) return;
        }
    }
    RecordProperty("games", n.games);
    RecordProperty("events", int(n.events));
    RecordProperty("wins", n.wins);
    RecordProperty("losses", n.losses);
    EXPECT_GT(n.losses, 0);
    EXPECT_GT(n.wins, 0);
    std::printf("level %d: %d games, %ld events, %d won, %d lost\n", GetParam(), n.games, n.events, n.wins, n.losses);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SoakTest, ::testing::Values(int16_t(0), int16_t(1), int16_t(2)));
}
