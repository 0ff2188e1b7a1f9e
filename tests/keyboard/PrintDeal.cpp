// Prints the board the game deals for a size, a mine count and a time of day: one line a row,
// '*' a mine, else the number of neighbouring mines. With "wins", prints instead the safe cells
// to open in turn, "row col" a line, leaving out those an earlier one's flood has opened: only
// the last one wins, so no key meant for the board can reach the congratulations.
#include "game/model/Board.h"
#include "game/model/RandomSource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
void PrintValues(const Board& board)
{
    for (int r = 1; r <= board.Rows(); ++r) {
        for (int c = 1; c <= board.Cols(); ++c) std::putchar(board.Value(r, c) < 0 ? '*' : char('0' + board.Value(r, c)));
        std::putchar('\n');
    }
}

int PrintWinningOpens(Board& board)
{
    for (int16_t r = 1; r <= board.Rows(); ++r) {
        for (int16_t c = 1; c <= board.Cols(); ++c) {
            if (board.Value(r, c) < 0 || board.State(r, c) != CellState::Covered) continue;
            board.LeftDown(Spot::Cell(r, c));
            board.LeftUp(Spot::Cell(r, c));
            std::printf("%d %d\n", r, c);
        }
    }
    return board.Result() == Outcome::Won ? 0 : 1;
}
}

int main(int argc, char** argv)
{
    const bool wins = argc == 6 && std::strcmp(argv[5], "wins") == 0;
    if (argc != 5 && !wins) {
        std::fprintf(stderr, "usage: %s rows cols mines seconds-since-midnight [wins]\n", argv[0]);
        return 2;
    }
    Board board;
    const auto random = MakeTimeOfDayRandom();
    board.Deal(int16_t(std::atoi(argv[1])), int16_t(std::atoi(argv[2])), int16_t(std::atoi(argv[3])), *random,
               std::atof(argv[4]));
    if (wins) return PrintWinningOpens(board);
    PrintValues(board);
}
