// Yardstick for the scanner's walk: a plain single-threaded recursive readdir
// with fstatat(AT_SYMLINK_NOFOLLOW) for names with a video extension, applying the
// scanner's rules (19 extensions in any case, 47 skipped folder names, folders
// starting with a dot, files of at least 102400 bytes, no links followed) and
// nothing else: no text conversion, no records, no sorting.
//   scan_baseline ROOT
// Prints "seconds=<walk time> cpu=<process CPU time> dirs=<entered> videos=<found>
// bytes=<total>".
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lower case and without the dot, because isVideo folds a name's ending before looking it up here.
// No entry is longer than four letters, and isVideo rejects longer endings before the lookup, so
// adding a longer one means raising that limit too.
const std::set<std::string_view> extensions = {"mp4",  "mkv",  "avi",  "mov", "webm", "flv", "wmv",
                                               "m4v",  "mpg",  "mpeg", "3gp", "ogv",  "vob", "mts",
                                               "m2ts", "divx", "asf",  "rm",  "rmvb"};
// Matched exactly, case included: "Cache" is skipped but "cache" is entered, and the recycle bin
// needs both spellings. walk tests only folders against this set, so a file named "build.mp4" or
// "out" is unaffected, and so is the root itself.
const std::set<std::string_view> skipped = {"$Recycle.Bin",
                                            "$RECYCLE.BIN",
                                            "$WinREAgent",
                                            "System Volume Information",
                                            "Recovery",
                                            "PerfLogs",
                                            "Windows",
                                            "Windows.old",
                                            "ProgramData",
                                            "Program Files",
                                            "Program Files (x86)",
                                            "Config.Msi",
                                            "MSOCache",
                                            "pagefile.sys",
                                            "hiberfil.sys",
                                            "swapfile.sys",
                                            "DumpStack.log.tmp",
                                            "node_modules",
                                            "AppData",
                                            "Application Data",
                                            "Local Settings",
                                            "Cache",
                                            "Caches",
                                            "npm-cache",
                                            "yarn-cache",
                                            "bower_components",
                                            "dist",
                                            "build",
                                            "out",
                                            "target",
                                            "__pycache__",
                                            "venv",
                                            "site-packages",
                                            "Pods",
                                            "DerivedData",
                                            "vendor",
                                            "Temp",
                                            "tmp",
                                            "Temporary Internet Files",
                                            "winsxs",
                                            "Package Cache",
                                            "proc",
                                            "sys",
                                            "dev",
                                            "run",
                                            "snap",
                                            "lost+found"};

// Running totals shared by every level of the recursion. A folder is counted once its open
// succeeds, before its entries are read.
long directories = 0, videos = 0;
long long bytes = 0;

// Looks only at what follows the last dot. For "Clip.MP4" the length is 8 and the dot is at 4, so
// size is 8 - 4 - 1 = 3 and the lookup is for "mp4".
bool isVideo(const char* name, size_t length) {
    const char* dot = static_cast<const char*>(memrchr(name, '.', length));
    if (!dot)
        return false;
    const size_t size = size_t(name + length - dot - 1);
    // A name ending in a dot gives size 0. The upper bound also keeps the loop below inside the 8
    // bytes of lower.
    if (size == 0 || size > 4)
        return false;
    char lower[8];
    // Folds only ASCII A to Z, independent of the locale: 'M' is 77 and becomes 109, 'm'.
    for (size_t i = 0; i < size; ++i)
        lower[i] = char(dot[1 + i] >= 'A' && dot[1 + i] <= 'Z' ? dot[1 + i] + 32 : dot[1 + i]);
    // lower has no terminating zero, so the view must carry the size.
    return extensions.count(std::string_view(lower, size)) > 0;
}

// Takes ownership of fd: closedir releases it at the end, or close does if no stream can be made.
// Each level keeps its folder open while it descends, so the depth of the tree decides how many
// descriptors are in use at once.
void walk(int fd) {
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // Drops "." and ".." before any stat; other names that start with a dot go on to the tests
        // below.
        if (name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])))
            continue;
        unsigned char type = entry->d_type;
        struct stat status;
        bool known = false;
        // Some file systems leave d_type unset, and only then is a stat spent on finding the type.
        // A link comes out as DT_UNKNOWN here and as DT_LNK elsewhere, so neither branch below
        // takes it.
        if (type == DT_UNKNOWN) {
            if (fstatat(dirfd(dir), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            known = true;
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        const size_t length = strlen(name);
        if (type == DT_DIR) {
            // The dot rule is for folders only: ".git" is not entered, while a file called
            // ".clip.mp4" can still count.
            if (name[0] == '.' || skipped.count(std::string_view(name, length)))
                continue;
            // Opening relative to the parent's descriptor avoids building path strings. O_NOFOLLOW
            // makes the open fail if the folder has been replaced by a link since it was listed. A
            // folder that can't be opened is passed over silently.
            const int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                ++directories;
                walk(child);
            }
        } else if (type == DT_REG && isVideo(name, length)) {
            // Size is asked for only after the name has passed, so other files cost no stat; known
            // means status was already filled above.
            if (!known && fstatat(dirfd(dir), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            // The type is checked again because the entry may have changed since readdir reported
            // it. The limit is inclusive: 102399 bytes is left out, 102400 counts.
            if (S_ISREG(status.st_mode) && status.st_size >= 102400) {
                ++videos;
                bytes += status.st_size;
            }
        }
    }
    closedir(dir);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: scan_baseline ROOT\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // No O_NOFOLLOW here, so ROOT itself may be a link to a folder, unlike anything below it.
    const int fd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    // walk counts only the folders it opens itself, so the root is added here and an empty tree
    // reports dirs=1.
    ++directories;
    walk(fd);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // User plus system time since the process started, so it also covers the little work before
    // the clock. The microsecond sum may pass a million without harm: 600000 + 700000 simply adds
    // 1.3 s.
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // scan_bench picks seconds=, cpu= and videos= out of this line with regular expressions, so
    // those keys and the plain decimal format must stay in step with it.
    printf("seconds=%.4f cpu=%.4f dirs=%ld videos=%ld bytes=%lld\n", seconds, cpu, directories, videos,
           bytes);
    return 0;
}
