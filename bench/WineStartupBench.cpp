// Start-up of Windows programs under Wine, seen from the X server: each program is started from
// here with `wine`, and timed from exec to its window mapped (a MapNotify on the root) and to its
// first painted frame (the window's centre pixel reaching the colour it shows when settled,
// learnt in an unmeasured first start); it is then killed, and wait4 gives the peak resident
// size of the Wine process. The runs interleave, the order turning every round.
#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Rounds.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Now;

struct Program {
    bench::Named named;   // the path is the .exe
    uint32_t settled = 0;   // the centre pixel once painted
    std::vector<double> mapped, painted, mib;
};

struct Sample {
    double mapped = 0, painted = 0, mib = 0;
    uint32_t centre = 0;
};

class Server {
public:
    Server() : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }
    ~Server() { xcb_disconnect(c_); }
    bool Ok() const { return !xcb_connection_has_error(c_); }

    // The next window of a program's size mapped on the root, or 0 after `seconds`.
    xcb_window_t NextMapped(double seconds)
    {
        const double end = Now() + seconds;
        while (Now() < end) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> e(xcb_poll_for_event(c_), &std::free);
            if (!e) {
                usleep(200);
                continue;
            }
            if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e.get())->window;
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
                xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
            if (g && g->width >= 100 && g->height >= 100) return w;
        }
        return 0;
    }

    bool Centre(xcb_window_t w, uint32_t& pixel)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
        if (!g) return false;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(g->width / 2),
                                                  int16_t(g->height / 2), 1, 1, ~0u), nullptr),
            &std::free);
        if (!image || xcb_get_image_data_length(image.get()) < 4) return false;
        std::memcpy(&pixel, xcb_get_image_data(image.get()), 4);
        pixel &= 0xffffff;
        return true;
    }
private:
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
};

// One start; with `learn` it waits for the window to settle and notes its centre pixel instead.
bool Run(Server& x, Program& p, bool learn, Sample& out)
{
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execlp("wine", "wine", p.named.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool ok = false;
    if (const xcb_window_t w = x.NextMapped(60)) {
        out.mapped = (Now() - start) * 1000.0;
        if (learn) {
            usleep(3000000);
            ok = x.Centre(w, out.centre);
        } else {
            for (uint32_t pixel = 0; Now() - start < 60;) {
                if (x.Centre(w, pixel) && pixel == p.settled) {
                    out.painted = (Now() - start) * 1000.0;
                    ok = true;
                    break;
                }
                usleep(200);
            }
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    out.mib = double(usage.ru_maxrss) / 1024.0;
    if (!ok) std::fprintf(stderr, "%s: no window, or it never settled\n", p.named.name.c_str());
    return ok;
}

}

int main(int argc, char** argv)
{
    std::vector<bench::Named> named;
    if (argc < 3 || !bench::ReadNamed(argc, argv, 2, named)) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM.exe...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (bench::Named& n : named) programs.push_back({std::move(n), 0, {}, {}, {}});
    Server x;
    if (!x.Ok()) {
        std::fprintf(stderr, "%s: no X server\n", argv[0]);
        return 1;
    }
    Sample s;
    // The unmeasured first start of each fills the caches and learns its settled picture.
    for (Program& p : programs) {
        if (!Run(x, p, true, s)) return 1;
        p.settled = s.centre;
    }
    const bool measured = bench::Interleave(programs.size(), runs, [&](size_t i) {
        Program& p = programs[i];
        if (!Run(x, p, false, s)) return false;
        p.mapped.push_back(s.mapped);
        p.painted.push_back(s.painted);
        p.mib.push_back(s.mib);
        return true;
    });
    if (!measured) return 1;
    std::printf("runs %d\n", runs);
    for (const Program& p : programs)
        std::printf("%s %.1f %.1f %.1f\n", p.named.name.c_str(), bench::Median(p.mapped), bench::Median(p.painted),
                    bench::Median(p.mib));
    return 0;
}
