#pragma once
// What the start-up drivers share: the clock, their NAME=PROGRAM arguments, rounds in which the
// programs interleave with the order turning by one every round, so that a drift of the machine
// hits all alike, and the median of each program's samples.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Named {
    std::string name, path;
};

// The arguments from `first` on, each NAME=PROGRAM; false, with the bad one told, otherwise.
inline bool ReadNamed(int argc, char** argv, int first, std::vector<Named>& out)
{
    for (int i = first; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) {
            std::fprintf(stderr, "%s: not NAME=PROGRAM: %s\n", argv[0], argv[i]);
            return false;
        }
        out.push_back({std::string(argv[i], size_t(eq - argv[i])), eq + 1});
    }
    return true;
}

// `run(i)` for each of `count` programs in every round, each round starting one program further
// on, so that none of them always goes first or last; false at the first run that fails.
template <class Run>
bool Interleave(size_t count, int rounds, Run run)
{
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < count; ++k)
            if (!run((size_t(round) + k) % count)) return false;
    return true;
}

}
