// Launches a command and prints the milliseconds until the screen first shows a video
// frame of the benchmark clip: its top band is pure magenta, a colour nothing else on
// screen uses. The screen is read every few milliseconds through Xlib; the command is
// then ended. Peak resident memory after it has played for `--hold` seconds is printed
// as a second number (KiB) when asked.
//   probe [--hold SECONDS] -- COMMAND ARGS...

#include "../magenta_band.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long peakKiBOf(const std::string& pid) {
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The largest peak in the command's process group: a launcher such as runuser may
// stand between the probe and the player.
long peakKiB(pid_t group) {
    long peak = -1;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid > 0 && getpgid(pid) == group)
            peak = std::max(peak, peakKiBOf(entry->d_name));
    }
    if (proc)
        closedir(proc);
    return peak;
}
} // namespace

int main(int argc, char** argv) {
    int hold = 0;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--hold") == 0) {
        hold = std::atoi(argv[first + 1]);
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: probe [--hold SECONDS] -- COMMAND ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "probe: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    long ms = -1;
    while (true) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "probe: %s ended before a frame showed\n", argv[first]);
            return 1;
        }
        if (screenShowsMagentaBand(display, root, width, height)) {
            ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                       start)
                     .count();
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            std::fprintf(stderr, "probe: no frame within 30 s\n");
            kill(-child, SIGKILL);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    long peak = -1;
    if (hold > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(hold));
        peak = peakKiB(child);
    }
    kill(-child, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (hold > 0)
        std::printf("%ld %ld\n", ms, peak);
    else
        std::printf("%ld\n", ms);
    return 0;
}
