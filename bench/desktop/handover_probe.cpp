// Runs a second start of the program and prints the milliseconds from its launch
// until the screen first shows the clip it names (its top band is pure magenta, a
// colour nothing else on screen uses), then the milliseconds the second process
// itself ran and its exit code. The screen is read every few milliseconds through
// Xlib; the first instance, already running, is the one expected to show the clip.
//   handover_probe -- COMMAND ARGS...

#include "../magenta_band.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}
} // namespace

int main(int argc, char** argv) {
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: handover_probe -- COMMAND ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "handover_probe: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    long shown = -1, ran = -1;
    int code = -1;
    while (shown < 0 || ran < 0) {
        int status = 0;
        if (ran < 0 && waitpid(child, &status, WNOHANG) == child) {
            ran = since(start);
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (shown < 0 && screenShowsMagentaBand(display, root, width, height))
            shown = since(start);
        if (since(start) > 30000) {
            std::fprintf(stderr, "handover_probe: no frame or no exit within 30 s\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    std::printf("%ld %ld %d\n", shown, ran, code);
    return 0;
}
