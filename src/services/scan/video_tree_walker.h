#pragma once

#include "services/scan/scan_messages.h"

#include <QHash>
#include <functional>
#include <string>
#include <sys/types.h>
#include <unordered_set>

// Walks directory trees for video files, depth first, on the calling thread.
//
// A file counts when its extension (after the last dot of its name, any letter
// case) is a video extension and it has at least 100 KiB; a subdirectory is entered
// unless its name starts with a dot or is a skipped name (roots are always walked),
// and the system root's own subdirectories also unless they are system trees.
// Symbolic links are never followed, and no directory is walked twice, even when
// several roots overlap or a mount shows it again. Directories and files that
// cannot be read, vanish or have names that are not valid UTF-8 are skipped.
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

    void enter(int directory, const QString& path);
    void scanDirectory(int directory, const QString& path);
    const QString* videoExtension(const char* name, size_t length) const;
    bool skipsSystemTree(const QString& parent, const char* name, size_t length) const;

    QStringList _roots;
    std::vector<std::pair<std::string, QString>> _extensions; // lower-case bytes, shared text
    std::unordered_set<std::string> _skipNames;
    QString _systemRoot;
    std::unordered_set<std::string> _systemTreeNames;
    std::unordered_set<DirectoryId, DirectoryIdHash> _visited;
    int _progressEvery;
    const Callbacks* _callbacks = nullptr;
    bool _stopped = false;
    qint64 _listed = 0;
    ScanProgress _report;
};
