// Prints the board the game deals for a size, a mine count and a time of day: one line a row,
// '*' a mine, else the number of neighbouring mines.
#include "game/model/Board.h"
#include "game/model/RandomSource.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s rows cols mines seconds-since-midnight\n", argv[0]);
        return 2;
    }
    Board board;
    const auto random = MakeTimeOfDayRandom();
    board.Deal(int16_t(std::atoi(argv[1])), int16_t(std::atoi(argv[2])), int16_t(std::atoi(argv[3])), *random,
               std::atof(argv[4]));
    for (int r = 1; r <= board.Rows(); ++r) {
        for (int c = 1; c <= board.Cols(); ++c) std::putchar(board.Value(r, c) < 0 ? '*' : char('0' + board.Value(r, c)));
        std::putchar('\n');
    }
}
