// Launches a command on an empty X screen and prints, on one line:
//   <ms until a window is mapped> <ms until that window shows painted content>
//   <peak KiB in the first SECONDS> <resident KiB at SECONDS> <CPU ms in the first 10 s>
//   <CPU ms in the first SECONDS>
// and, with --log TEXT, a seventh field: the ms until the frame named by the first
// line of the command's standard error that holds TEXT (-1 when none came). That line
// must start with the monotonic clock's seconds (QT_MESSAGE_PATTERN="%{time boot} …").
// With --frames DIR, every distinct picture the window shows in the first 5 s is
// written to DIR as <ms since launch>.ppm (for checking what a logged frame showed).
// A window counts once it is viewable and at least 200×150; it counts as painted once
// a sample of its pixels holds two colours that differ (a window still blank or
// filled with one colour is not painted yet). Memory and processor time are summed
// over the command's process group, so a launcher (runuser) in front of the program
// adds only its own few KiB.
//   probe [--seconds SECONDS] [--log TEXT] [--frames DIR] -- COMMAND ARGS...
//   (SECONDS defaults to 30)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The first viewable top-level window big enough to be a main window.
bool findWindow(Display* display, Window root, XWindowAttributes& found) {
    Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return false;
    bool any = false;
    for (unsigned i = 0; i < count && !any; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= 200 && attributes.height >= 150) {
            found = attributes;
            any = true;
        }
    }
    if (children)
        XFree(children);
    return any;
}

// Reads the whole screen through shared memory where the server offers it, into an
// image made before the launch. A read over the socket of a 1280×800 window holds the
// server for about 30 ms here, even when idle, and the player's own frame waits
// behind it: a bigger window would look painted later than a small one.
class ScreenReader {
public:
    explicit ScreenReader(Display* display)
        : _display(display) {
        if (!XShmQueryExtension(display))
            return;
        const int screen = DefaultScreen(display);
        _image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                 ZPixmap, nullptr, &_segment, unsigned(DisplayWidth(display, screen)),
                                 unsigned(DisplayHeight(display, screen)));
        if (!_image)
            return;
        _segment.shmid =
            shmget(IPC_PRIVATE, size_t(_image->bytes_per_line) * size_t(_image->height), IPC_CREAT | 0600);
        _segment.shmaddr = _image->data = static_cast<char*>(shmat(_segment.shmid, nullptr, 0));
        _segment.readOnly = False;
        _shared = _segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &_segment);
        XSync(display, False);
        shmctl(_segment.shmid, IPC_RMID, nullptr); // gone once both sides detach
        // The first read faults the segment's pages in; not while a window is timed.
        if (_shared)
            XShmGetImage(display, DefaultRootWindow(display), _image, 0, 0, AllPlanes);
    }
    ~ScreenReader() {
        if (_shared) {
            XShmDetach(_display, &_segment);
            XSync(_display, False);
            shmdt(_segment.shmaddr);
        }
        if (_image) {
            _image->data = nullptr;
            XDestroyImage(_image);
        }
    }

    // Whether the area shows at least two distinct colours, in a sample of every
    // fourth pixel of every fourth row.
    bool twoColours(Window root, int x, int y, int w, int h) {
        XImage* image = nullptr;
        int left = x, top = y;
        if (_shared && XShmGetImage(_display, root, _image, 0, 0, AllPlanes)) {
            image = _image;
        } else {
            image = XGetImage(_display, root, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
            left = top = 0;
        }
        if (!image)
            return false;
        const unsigned long first = XGetPixel(image, left, top) & 0xffffff;
        bool differs = false;
        for (int row = 0; row < h && !differs; row += 4)
            for (int column = 0; column < w && !differs; column += 4)
                differs = (XGetPixel(image, left + column, top + row) & 0xffffff) != first;
        if (image != _image)
            XDestroyImage(image);
        return differs;
    }

    // Writes the area as a binary PPM when it differs from the last area written.
    void saveIfChanged(Window root, int x, int y, int w, int h, const std::string& path) {
        XImage* image = XGetImage(_display, root, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (!image)
            return;
        std::string pixels;
        pixels.reserve(size_t(w) * size_t(h) * 3);
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                const unsigned long pixel = XGetPixel(image, column, row);
                pixels += char((pixel >> 16) & 0xff);
                pixels += char((pixel >> 8) & 0xff);
                pixels += char(pixel & 0xff);
            }
        XDestroyImage(image);
        if (pixels == _lastSaved)
            return;
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << w << ' ' << h << "\n255\n" << pixels;
        _lastSaved = std::move(pixels);
    }

private:
    Display* _display;
    std::string _lastSaved;
    bool _shared = false;
    XShmSegmentInfo _segment{};
    XImage* _image = nullptr;
};

// Whether the screen area of the window shows at least two distinct colours.
bool painted(Display* display, ScreenReader& reader, Window root, const XWindowAttributes& window) {
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int x = std::max(0, window.x), y = std::max(0, window.y);
    const int w = std::min(window.width, screenWidth - x), h = std::min(window.height, screenHeight - y);
    if (w <= 0 || h <= 0)
        return false;
    return reader.twoColours(root, x, y, w, h);
}

struct Usage {
    long peakKiB = 0;
    long residentKiB = 0;
    long cpuMs = 0;
};

// Summed over the live processes of the group; processor time includes the children
// they already waited for.
Usage usageOf(pid_t group) {
    Usage usage;
    const long ticks = sysconf(_SC_CLK_TCK);
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0 || getpgid(pid) != group)
            continue;
        const std::string base = std::string("/proc/") + entry->d_name;
        std::ifstream status(base + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0)
                usage.peakKiB += std::atol(line.c_str() + 6);
            else if (line.rfind("VmRSS:", 0) == 0)
                usage.residentKiB += std::atol(line.c_str() + 6);
        }
        std::ifstream statFile(base + "/stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long values[16] = {};
        for (int i = 0; i < 15 && fields >> field; ++i)
            values[i] = std::atol(field.c_str());
        // After the name: state(0) … utime(11) stime(12) cutime(13) cstime(14).
        usage.cpuMs += (values[11] + values[12] + values[13] + values[14]) * 1000 / ticks;
    }
    if (proc)
        closedir(proc);
    return usage;
}

// Reads what the command wrote to its standard error so far, passes it on, and
// notes the monotonic time (ms) at the head of the first line holding `text`.
class LogWatch {
public:
    LogWatch(int fd, std::string text)
        : _fd(fd)
        , _text(std::move(text)) {
        fcntl(_fd, F_SETFL, fcntl(_fd, F_GETFL) | O_NONBLOCK);
    }
    void poll() {
        char buffer[4096];
        ssize_t got;
        while ((got = read(_fd, buffer, sizeof buffer)) > 0) {
            fwrite(buffer, 1, size_t(got), stderr);
            _pending.append(buffer, size_t(got));
        }
        for (size_t end; (end = _pending.find('\n')) != std::string::npos; _pending.erase(0, end + 1)) {
            const std::string line = _pending.substr(0, end);
            if (_atMs < 0 && line.find(_text) != std::string::npos)
                _atMs = long(std::atof(line.c_str()) * 1000);
        }
    }
    long atMs() const { return _atMs; }

private:
    int _fd;
    std::string _text;
    std::string _pending;
    long _atMs = -1;
};

long monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    const char* logText = nullptr;
    const char* framesDir = nullptr;
    int first = 1;
    while (first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0 && argv[first][2] != '\0') {
        if (std::strcmp(argv[first], "--seconds") == 0)
            seconds = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--log") == 0)
            logText = argv[first + 1];
        else if (std::strcmp(argv[first], "--frames") == 0)
            framesDir = argv[first + 1];
        else
            break;
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc || seconds < 10) {
        std::fprintf(stderr,
                     "usage: probe [--seconds SECONDS>=10] [--log TEXT] [--frames DIR] -- COMMAND ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "probe: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    ScreenReader reader(display);
    XWindowAttributes existing;
    if (findWindow(display, root, existing)) {
        std::fprintf(stderr, "probe: the screen already shows a window\n");
        return 2;
    }

    int logPipe[2] = {-1, -1};
    if (logText && pipe(logPipe) != 0) {
        std::fprintf(stderr, "probe: no pipe\n");
        return 2;
    }
    const auto start = Clock::now();
    const long startMs = monotonicMs();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        if (logText) {
            dup2(logPipe[1], 2);
            close(logPipe[0]);
            close(logPipe[1]);
        }
        dup2(2, 1); // the probe's own output is its one line
        execvp(argv[first], argv + first);
        _exit(127);
    }
    setpgid(child, child);
    std::unique_ptr<LogWatch> log;
    if (logText) {
        close(logPipe[1]);
        log = std::make_unique<LogWatch>(logPipe[0], logText);
    }
    long mapped = -1, shown = -1;
    XWindowAttributes window;
    Usage atTen, atEnd;
    bool tenTaken = false;
    while (msSince(start) < seconds * 1000L) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "probe: %s ended early\n", argv[first]);
            return 1;
        }
        if (mapped < 0 && findWindow(display, root, window))
            mapped = msSince(start);
        if (mapped >= 0 && shown < 0) {
            findWindow(display, root, window); // it may have moved or grown
            if (painted(display, reader, root, window))
                shown = msSince(start);
        }
        if (log)
            log->poll();
        if (framesDir && mapped >= 0 && msSince(start) < 5000) {
            const long at = msSince(start);
            findWindow(display, root, window);
            const int w = std::min(window.width, DisplayWidth(display, DefaultScreen(display)) - window.x);
            const int h = std::min(window.height, DisplayHeight(display, DefaultScreen(display)) - window.y);
            if (window.x >= 0 && window.y >= 0 && w > 0 && h > 0)
                reader.saveIfChanged(root, window.x, window.y, w, h,
                                     std::string(framesDir) + "/" + std::to_string(at) + ".ppm");
        }
        if (!tenTaken && msSince(start) >= 10000) {
            atTen = usageOf(child);
            tenTaken = true;
        }
        const bool watching = (log && log->atMs() < 0) || (framesDir && msSince(start) < 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(shown < 0 || watching ? 3 : 50));
    }
    atEnd = usageOf(child);
    if (!tenTaken)
        atTen = atEnd;
    kill(-child, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (mapped < 0 || shown < 0) {
        std::fprintf(stderr, "probe: %s showed no painted window\n", argv[first]);
        return 1;
    }
    std::printf("%ld %ld %ld %ld %ld %ld", mapped, shown, atEnd.peakKiB, atEnd.residentKiB, atTen.cpuMs,
                atEnd.cpuMs);
    if (log)
        std::printf(" %ld", log->atMs() < 0 ? -1 : log->atMs() - startMs);
    std::printf("\n");
    return 0;
}
