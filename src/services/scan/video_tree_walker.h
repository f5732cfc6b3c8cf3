#pragma once

#include "services/scan/scan_messages.h"

#include <QHash>
#include <functional>
#include <set>
#include <string>
#include <sys/types.h>
#include <unordered_set>

// Walks directory trees for video files, depth first, on the calling thread.
// The walk is a loop over an explicit stack and holds only a few directories
// open at a time, so neither the depth of a tree nor the open-file limit bounds
// it.
//
// A file counts when its extension (after the last dot of its name, any letter
// case) is a video extension and it has at least 100 KiB; a subdirectory is
// entered unless its name starts with a dot or is a skipped name (roots are
// always walked), and the system root's own subdirectories also unless they are
// system trees. Symbolic links are never followed, and no directory is walked
// twice, even when several roots overlap or a mount shows it again. Directories
// and files that cannot be read, vanish or have names that are not valid UTF-8
// are skipped.
//
// Of the held folders it was given, one the walk lists without videos is
// reported with an empty list, and one that lies where the walk would have gone
// but no longer exists is reported gone once the directory above it is done (or
// at once, for a missing root). A held folder behind a link or a skipped name,
// or one that still exists but was not listed, is left alone.
class VideoTreeWalker {
public:
    static constexpr qint64 minimumFileSize = 102400;

    struct Callbacks {
        // Polled once per directory; true ends the walk early.
        std::function<bool()> stopRequested;
        // Gets a progress message every `progressEvery` listed directories.
        std::function<void(ScanProgress&&)> progress;
    };

    explicit VideoTreeWalker(const ScanRequest& request, int progressEvery = 500);

    // Walks every root in order and returns the folders not yet reported.
    ScanComplete run(const Callbacks& callbacks);

private:
    struct DirectoryId {
        dev_t device;
        ino_t inode;
        bool operator==(const DirectoryId&) const = default;
    };
    struct DirectoryIdHash {
        size_t operator()(const DirectoryId& id) const noexcept {
            return std::hash<ino_t>()(id.inode) ^ id.device;
        }
    };

    // A subdirectory still to be walked, as its raw name and its text.
    struct Pending {
        std::string name;
        QString text;
    };
    // A directory on the walk's stack. Only the deepest few hold their handle
    // open; an ancestor's handle is reopened through ".." of the child it was
    // left for.
    struct Frame {
        DirectoryId id;
        int handle;
        qsizetype pathLength; // of `_path` while this directory is current
        std::vector<Pending> children;
        size_t next = 0;
        QList<LocalVideoEntry> entries; // reported when the subtree is done
    };
    // What listing one directory found; `listed` is false when it could not be read.
    struct Listing {
        bool listed = false;
        std::vector<Pending> children;
        QList<LocalVideoEntry> entries;
    };

    void walkRoot(int directory);
    bool push(int directory);
    void pop();
    bool reopenParent(int child);
    Listing scanDirectory(int directory);
    // Reports a listed folder's videos (with `_path` at that folder).
    void finish(QList<LocalVideoEntry>&& entries);
    // Reports the held folders below `directory` (done or missing) that are gone.
    void reportGoneBelow(const QString& directory);
    bool isGone(const QString& directory, const QString& folder) const;
    const QString* videoExtension(const char* name, size_t length) const;
    bool skipsSystemTree(const QString& parent, const char* name, size_t length) const;

    QStringList _roots;
    std::vector<std::pair<std::string, QString>> _extensions; // lower-case bytes, shared text
    std::unordered_set<std::string> _skipNames;
    QString _systemRoot;
    std::unordered_set<std::string> _systemTreeNames;
    std::set<QString> _unconfirmed; // held folders the walk has not listed yet
    std::unordered_set<DirectoryId, DirectoryIdHash> _visited;
    int _progressEvery;
    const Callbacks* _callbacks = nullptr;
    std::vector<Frame> _stack;
    size_t _firstOpen = 0; // frames below this index have their handle closed
    QString _path;         // of the directory on top of the stack
    bool _stopped = false;
    qint64 _listed = 0;
    ScanProgress _report;
};
