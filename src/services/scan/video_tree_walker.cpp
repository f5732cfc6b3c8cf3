/*
 * Walks every root with a loop over an explicit stack and collects the videos of each folder. A
 * directory is listed once, when it is pushed; its subdirectories wait in its frame, and its
 * videos are reported by `finish` when it is popped, or at once if it has no subdirectories to
 * walk. `_path` has to name the directory being listed or finished, so it grows before a push and
 * shrinks after a pop. Once `_stopped` is set, the remaining frames are only unwound and their
 * handles closed.
 */
#include "services/scan/video_tree_walker.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_DIRECTORY makes the open fail when a listed name has since become something other than a
// directory.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// Counted without the dot. It also sizes the buffer in `videoExtension`, so a longer configured
// extension cannot match unless this grows too.
constexpr size_t longestExtension = 4;
// How many of the deepest directories on the walk keep their handle open.
constexpr size_t openHandles = 32;

// The name as text, or none when its bytes are not UTF-8: text decoded with
// replacement characters would name a file that does not exist.
std::optional<QString> decodeName(const char* name, size_t length) {
    // ASCII bytes mean the same in Latin-1 and UTF-8, so such names need no decoder.
    if (std::all_of(name, name + length, [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(name, qsizetype(length));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(name, qsizetype(length)));
    // The error state is set by the conversion, so it is read only after the text has been
    // produced.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The root "/" already ends in a slash: "/" and "a" give "/a", not "//a".
QString childPath(const QString& directory, const QString& name) {
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2]));
}

} // namespace

// An interval below 1 is raised to 1, because `finish` divides by it.
VideoTreeWalker::VideoTreeWalker(const ScanRequest& request, int progressEvery)
    : _roots(request.roots)
    , _progressEvery(std::max(1, progressEvery)) {
    // Extensions are compared without a dot, so they have to be given as "mkv", not ".mkv".
    for (const QString& extension : request.videoExtensions)
        _extensions.emplace_back(extension.toLower().toStdString(), extension.toLower());
    for (const QString& name : request.skipDirectoryNames)
        _skipNames.insert(name.toStdString());
    _systemRoot = request.systemRoot;
    for (const QString& name : request.systemTreeNames)
        _systemTreeNames.insert(name.toStdString());
    _unconfirmed.insert(request.heldFolders.cbegin(), request.heldFolders.cend());
}

// `callbacks` is borrowed for the length of the run. `_visited` and `_stopped` are not reset here,
// so one walker serves one walk.
ScanComplete VideoTreeWalker::run(const Callbacks& callbacks) {
    _callbacks = &callbacks;
    for (const QString& root : _roots) {
        if (_stopped)
            break;
        // A root may itself be a link to the folder it stands for.
        const int directory = ::open(QFile::encodeName(root).constData(), directoryFlags);
        if (directory >= 0) {
            _path = root;
            walkRoot(directory);
        } else {
            // A root can also fail to open while it still exists, so the held folders are checked
            // one by one and not simply declared gone.
            reportGoneBelow(root);
        }
    }
    ScanComplete complete;
    // The counts are running totals of the whole walk, while the folder lists hold just what no
    // progress message has carried yet.
    static_cast<ScanProgress&>(complete) = std::exchange(_report, {});
    return complete;
}

// Each turn either pops a finished directory or tries to enter one child of the top one, so the
// stack is empty again on return.
void VideoTreeWalker::walkRoot(int directory) {
    push(directory);
    while (!_stack.empty()) {
        Frame& top = _stack.back();
        if (_stopped || top.next == top.children.size()) {
            pop();
            continue;
        }
        const Pending& child = top.children[top.next++];
        // Opening relative to the parent's handle keeps the path length out of it. O_NOFOLLOW
        // refuses a link that took the directory's place after the listing.
        const int subdirectory = openat(top.handle, child.name.c_str(), directoryFlags | O_NOFOLLOW);
        if (subdirectory < 0)
            continue;
        // Copied now because `push` may reallocate `_stack` and leave `top` dangling.
        const qsizetype parentLength = top.pathLength;
        // In place: at a great depth, a copy per level would cost as much as the path.
        if (!_path.endsWith(u'/'))
            _path += u'/';
        _path += child.text;
        if (!push(subdirectory))
            _path.truncate(parentLength);
    }
}

// Takes over `directory` in every case: it is closed here or kept in a frame. True means a frame
// was stacked; a folder without subdirectories is finished here and gives false, so the caller
// shortens `_path` itself.
bool VideoTreeWalker::push(int directory) {
    struct stat status;
    if (fstat(directory, &status) != 0 || !_visited.insert({status.st_dev, status.st_ino}).second) {
        ::close(directory);
        return false;
    }
    ++_report.directoriesEntered;
    Listing listing = scanDirectory(directory);
    if (listing.children.empty()) {
        ::close(directory);
        // A directory that could not be listed is not finished, so a held folder there is not
        // mistaken for an empty one.
        if (listing.listed)
            finish(std::move(listing.entries));
        return false;
    }
    _stack.push_back({{status.st_dev, status.st_ino},
                      directory,
                      _path.size(),
                      std::move(listing.children),
                      0,
                      std::move(listing.entries)});
    // With 32 handles allowed, the 33rd frame closes the handle of frame 0 and moves `_firstOpen`
    // to 1.
    if (_stack.size() - _firstOpen > openHandles) {
        ::close(std::exchange(_stack[_firstOpen].handle, -1));
        ++_firstOpen;
    }
    return true;
}

void VideoTreeWalker::pop() {
    // A folder is reported once its whole subtree is walked, deepest first.
    finish(std::move(_stack.back().entries));
    // The handle outlives its frame because the parent may have to be reopened through it.
    const int finished = _stack.back().handle;
    _stack.pop_back();
    if (_stack.empty() || _stopped) {
        if (finished >= 0)
            ::close(finished);
        _firstOpen = std::min(_firstOpen, _stack.size());
        return;
    }
    // A closed parent is reopened even when it has nothing left to walk: its own
    // parent is reached through it in turn.
    if (_stack.back().handle < 0 && !reopenParent(finished))
        _stack.back().next = _stack.back().children.size();
    if (finished >= 0)
        ::close(finished);
    // With 40 frames `_firstOpen` is 8. Once 8 frames are left, the top one, index 7, has been
    // reopened and `_firstOpen` drops to 7; had reopening failed, it would stay 8.
    _firstOpen = std::min(_firstOpen, _stack.size() - (_stack.back().handle >= 0 ? 1 : 0));
    _path.truncate(_stack.back().pathLength);
}

// Through ".." of the child just finished, or failing that by its path while
// that is short enough to open; either way only when it is still the same
// directory, since the tree may have moved meanwhile. A parent that cannot be
// reopened is left.
bool VideoTreeWalker::reopenParent(int child) {
    Frame& parent = _stack.back();
    // Stores the handle in the parent's frame when the device and inode match, and closes it
    // otherwise.
    const auto reopened = [&](int handle) {
        struct stat status;
        if (handle >= 0 && fstat(handle, &status) == 0 &&
            DirectoryId{status.st_dev, status.st_ino} == parent.id) {
            parent.handle = handle;
            return true;
        }
        if (handle >= 0)
            ::close(handle);
        return false;
    };
    if (child >= 0 && reopened(openat(child, "..", directoryFlags)))
        return true;
    const QByteArray path = QFile::encodeName(_path.left(parent.pathLength));
    // PATH_MAX counts the terminating null, hence the strict comparison.
    return path.size() < PATH_MAX && reopened(::open(path.constData(), directoryFlags));
}

// The parent is compared as text, so the same name deeper in the tree is not affected.
bool VideoTreeWalker::skipsSystemTree(const QString& parent, const char* name, size_t length) const {
    return parent == _systemRoot && _systemTreeNames.count(std::string(name, length));
}

// "Film.MKV" has its dot at 4, leaving 3 characters that become "mkv". The result points into
// `_extensions` and lives as long as the walker.
const QString* VideoTreeWalker::videoExtension(const char* name, size_t length) const {
    const char* dot = static_cast<const char*>(memrchr(name, '.', length));
    if (!dot)
        return nullptr;
    const size_t extensionLength = size_t(name + length - dot - 1);
    // Refuses "clip." and keeps the copy below within `lower`.
    if (extensionLength == 0 || extensionLength > longestExtension)
        return nullptr;
    char lower[longestExtension];
    for (size_t i = 0; i < extensionLength; ++i)
        lower[i] = char(std::tolower(uchar(dot[1 + i])));
    const std::string_view extension(lower, extensionLength);
    for (const auto& [bytes, text] : _extensions)
        if (bytes == extension)
            return &text;
    return nullptr;
}

VideoTreeWalker::Listing VideoTreeWalker::scanDirectory(int directory) {
    if (_callbacks->stopRequested && _callbacks->stopRequested())
        _stopped = true;
    // `closedir` closes the descriptor the listing was opened on, so it gets a duplicate and
    // `directory` stays usable for `openat`.
    const int listed = _stopped ? -1 : fcntl(directory, F_DUPFD_CLOEXEC, 0);
    DIR* listing = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!listing) {
        if (listed >= 0)
            ::close(listed);
        return {};
    }
    const QString& path = _path;
    Listing result{true, {}, {}};
    QList<LocalVideoEntry>& entries = result.entries;
    std::vector<Pending>& children = result.children;
    // A listing error ends the directory early; what was read so far stays.
    while (const dirent* child = readdir(listing)) {
        if (_stopped)
            break;
        const char* name = child->d_name;
        if (isDotOrDotDot(name))
            continue;
        unsigned char type = child->d_type;
        struct stat status;
        bool haveStatus = false;
        // Some file systems do not give the type with the name. A link looked up here stays
        // DT_UNKNOWN and is passed over by both branches below.
        if (type == DT_UNKNOWN) {
            if (fstatat(dirfd(listing), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            haveStatus = true;
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        const size_t length = strlen(name);
        if (type == DT_DIR) {
            if (name[0] == '.' || _skipNames.count(std::string(name, length)))
                continue;
            if (skipsSystemTree(path, name, length))
                continue;
            auto text = decodeName(name, length);
            // The raw bytes are kept for `openat`, the text for building `_path`.
            if (text)
                children.push_back({std::string(name, length), std::move(*text)});
        } else if (type == DT_REG) {
            const QString* extension = videoExtension(name, length);
            if (!extension)
                continue;
            // The size is looked up only after the extension matched, which spares a call for
            // other files.
            if (!haveStatus && fstatat(dirfd(listing), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (!S_ISREG(status.st_mode) || status.st_size < minimumFileSize)
                continue;
            const auto text = decodeName(name, length);
            if (!text)
                continue;
            LocalVideoEntry entry;
            entry.path = childPath(path, *text);
            entry.id = entry.path;
            entry.name = *text;
            entry.folder = path;
            entry.sizeBytes = status.st_size;
            entry.extension = *extension;
            entry.modified = QDateTime::fromMSecsSinceEpoch(
                qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, Qt::UTC);
            entries.append(std::move(entry));
            ++_report.videosFound;
            _report.totalBytes += status.st_size;
        }
    }
    closedir(listing);
    return result;
}

void VideoTreeWalker::finish(QList<LocalVideoEntry>&& entries) {
    // A stopped walk has not seen the whole of its folders.
    if (!_stopped) {
        // Erased before `reportGoneBelow`, which then looks only at the folders underneath. A
        // folder without videos is reported only if it was held.
        const bool held = _unconfirmed.erase(_path) > 0;
        if (!entries.isEmpty())
            _report.results.append(FolderVideos::sorted(_path, std::move(entries)));
        else if (held)
            _report.results.append(FolderVideos{_path, {}, {}});
        reportGoneBelow(_path);
    }
    // Without a progress callback the folders gather in `_report` until `run` returns them.
    if (++_listed % _progressEvery == 0 && _callbacks->progress) {
        ScanProgress progress = _report;
        _report.results.clear();
        _report.gone.clear();
        _callbacks->progress(std::move(progress));
    }
}

void VideoTreeWalker::reportGoneBelow(const QString& directory) {
    if (_stopped || _unconfirmed.empty())
        return;
    // `finish` has already erased its own folder, so this finds something only for a root that
    // could not be opened.
    if (const auto self = _unconfirmed.find(directory);
        self != _unconfirmed.end() && isGone(directory, directory)) {
        _report.gone.append(directory);
        _unconfirmed.erase(self);
    }
    const QString prefix = directory.endsWith(u'/') ? directory : directory + u'/';
    // The set is sorted, so paths with the same prefix are neighbours. The slash in "/v/" keeps
    // "/va" out.
    for (auto held = _unconfirmed.lower_bound(prefix);
         held != _unconfirmed.end() && held->startsWith(prefix);) {
        if (isGone(directory, *held)) {
            _report.gone.append(*held);
            held = _unconfirmed.erase(held);
        } else {
            ++held;
        }
    }
}

// Whether the walk would have reached `folder` from `directory` (no skipped name,
// no link on the way) and some directory on the way no longer exists.
bool VideoTreeWalker::isGone(const QString& directory, const QString& folder) const {
    // For "/v" and "/v/a/b" this checks "/v", "/v/a" and "/v/a/b" in turn; index -1 stands for the
    // directory itself.
    QString path = directory;
    const QStringList components = folder.mid(directory.size()).split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = -1; i < components.size(); ++i) {
        if (i >= 0) {
            const QByteArray name = components[i].toUtf8();
            if (name.startsWith('.') || _skipNames.count(name.toStdString()) ||
                skipsSystemTree(path, name.constData(), size_t(name.size())))
                return false;
            if (!path.endsWith(u'/'))
                path += u'/';
            path += components[i];
        }
        struct stat status;
        // Other errors, such as a denied permission, do not prove that the folder is gone.
        if (lstat(QFile::encodeName(path).constData(), &status) != 0)
            return errno == ENOENT || errno == ENOTDIR;
        // A root may be a link; below it the walk never follows one.
        if (S_ISLNK(status.st_mode) && i >= 0)
            return false;
        if (!S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode))
            return true;
    }
    return false;
}
