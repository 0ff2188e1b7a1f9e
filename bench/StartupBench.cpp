// Start-up and peak memory of the game and of the floors it is measured against: each program
// is started from here, reports the clock time of its first frame on a pipe and exits; wait4
// gives its peak resident size. The runs interleave, the order turning every round, so that a
// drift of the machine hits all alike. This driver links no Qt, so what it has mapped itself
// stays far below any child.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms = 0;    // exec to first frame
    double mib = 0;   // peak resident set
};

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool Run(const char* program, Sample& out)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        setenv("ZOLDAN_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[64];
    for (;;) {
        // A program that never paints is given up on, not waited for.
        pollfd pending{fds[0], POLLIN, 0};
        if (poll(&pending, 1, 20000) == 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    if (text.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: no first frame (status %d)\n", program, status);
        return false;
    }
    out.ms = (std::strtod(text.c_str(), nullptr) - start) * 1000.0;
    out.mib = double(usage.ru_maxrss) / 1024.0;
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Program {
    std::string name;
    const char* path;
    std::vector<double> ms, mib;
};

}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM NAME=PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) {
            std::fprintf(stderr, "%s: not NAME=PROGRAM: %s\n", argv[0], argv[i]);
            return 2;
        }
        programs.push_back({std::string(argv[i], size_t(eq - argv[i])), eq + 1, {}, {}});
    }
    Sample s;
    // One unmeasured start of each fills the file and font caches.
    for (const Program& p : programs)
        if (!Run(p.path, s)) return 1;
    // Every round starts one program further on: none of them always goes first or last.
    const size_t n = programs.size();
    for (int round = 0; round < runs; ++round) {
        for (size_t k = 0; k < n; ++k) {
            Program& p = programs[(size_t(round) + k) % n];
            if (!Run(p.path, s)) return 1;
            p.ms.push_back(s.ms);
            p.mib.push_back(s.mib);
        }
    }
    std::printf("runs %d\n", runs);
    for (const Program& p : programs) std::printf("%s %.1f %.1f\n", p.name.c_str(), Median(p.ms), Median(p.mib));
    return 0;
}
