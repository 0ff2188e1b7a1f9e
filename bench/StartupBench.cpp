// Start-up and peak memory of the game and of the floors it is measured against: each program
// is started from here, reports the clock time of its first frame on a pipe and exits; wait4
// gives its peak resident size. The runs interleave, the order turning every round, so that a
// drift of the machine hits all alike. This driver links no Qt, so what it has mapped itself
// stays far below any child.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Rounds.h"

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms = 0;    // exec to first frame
    double mib = 0;   // peak resident set
};

bool Run(const char* program, Sample& out)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    const double start = bench::Now();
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

struct Program {
    bench::Named named;
    std::vector<double> ms, mib;
};

}

int main(int argc, char** argv)
{
    std::vector<bench::Named> named;
    if (argc < 4 || !bench::ReadNamed(argc, argv, 2, named)) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM NAME=PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (bench::Named& n : named) programs.push_back({std::move(n), {}, {}});
    Sample s;
    // One unmeasured start of each fills the file and font caches.
    for (const Program& p : programs)
        if (!Run(p.named.path.c_str(), s)) return 1;
    const bool measured = bench::Interleave(programs.size(), runs, [&](size_t i) {
        Program& p = programs[i];
        if (!Run(p.named.path.c_str(), s)) return false;
        p.ms.push_back(s.ms);
        p.mib.push_back(s.mib);
        return true;
    });
    if (!measured) return 1;
    std::printf("runs %d\n", runs);
    for (const Program& p : programs)
        std::printf("%s %.1f %.1f\n", p.named.name.c_str(), bench::Median(p.ms), bench::Median(p.mib));
    return 0;
}
