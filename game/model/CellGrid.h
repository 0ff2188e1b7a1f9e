#pragma once
// A board-sized array of 16-bit values indexed (row, column), with a border row and column on
// every side so that neighbours can be visited without range tests.
#include <cstddef>
#include <cstdint>
#include <vector>

class CellGrid {
public:
    // Rows 0..rows + 1 and columns 0..cols + 1, every element 0.
    void Create(int rows, int cols)
    {
        cols_ = cols + 2;
        values_.assign(size_t(rows + 2) * size_t(cols_), 0);
    }
    int16_t& operator()(int row, int col) { return values_[size_t(row) * size_t(cols_) + size_t(col)]; }
    int16_t operator()(int row, int col) const { return values_[size_t(row) * size_t(cols_) + size_t(col)]; }
    // One row, indexed by column: for loops that go along it.
    const int16_t* Row(int row) const { return values_.data() + size_t(row) * size_t(cols_); }
private:
    int cols_ = 0;
    std::vector<int16_t> values_;
};
