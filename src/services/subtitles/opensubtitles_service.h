#pragma once

#include "support/user_facing_error.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

// One search hit of the subtitle service.
struct SubtitleResult {
    // The service's file id; its base name also names the downloaded file.
    QString fileId;
    // The subtitle's file name as the service lists it.
    QString fileName;
    // A language name (keyless dialect) or code (key-based dialect).
    QString language;
    qint64 downloadCount = 0;
    // Keyless dialect only: the ZIP archive holding the subtitle.
    std::optional<QString> zipDownloadLink;

    bool operator==(const SubtitleResult&) const = default;
};

// A download failure whose message is shown to the user unchanged.
class SubtitleDownloadException : public UserFacingError {
public:
    explicit SubtitleDownloadException(const QString& message)
        : UserFacingError("SubtitleDownloadException", message) {}
};

// Where the subtitle service lives and how long it may take. Download links come
// from the service's own responses.
class DatabaseService;

struct OpenSubtitlesConfig {
    // Host of the key-based REST API.
    QUrl apiBase{QStringLiteral("https://api.opensubtitles.com")};
    // Host of the keyless search.
    QUrl legacyBase{QStringLiteral("https://rest.opensubtitles.org")};
    std::chrono::milliseconds connectTimeout{10000};
    // Searches and the key-based download request.
    std::chrono::milliseconds responseTimeout{15000};
    // Fetching a subtitle file or archive.
    std::chrono::milliseconds fileResponseTimeout{30000};
    // Reading a response: the longest pause between two parts of it, and the longest
    // whole exchange.
    std::chrono::milliseconds stallTimeout{20000};
    std::chrono::milliseconds transferTimeout{120000};
    // Largest response kept in memory, subtitle file written or archive entry unpacked.
    qint64 maxBytes = 20 * 1024 * 1024;
};

// Searches the online subtitle service by title and downloads a chosen subtitle into
// the per-user subtitles folder. Speaks the key-based REST API when the user has an
// API key, the keyless interface otherwise. Everything the service sends is treated
// as untrusted input. The object must outlive the tasks it starts.
class OpenSubtitlesService {
public:
    // The user's API key as currently stored, read at every call.
    using KeySource = std::function<std::optional<QString>()>;

    explicit OpenSubtitlesService(KeySource keySource, OpenSubtitlesConfig config = {});

    bool hasApiKey() const;

    // At most 100 hits, most downloaded first. `language` is a language code, or
    // absent (or "all") for every language. A refused request gives no hits; a
    // transport failure throws HttpError.
    QCoro::Task<QList<SubtitleResult>> search(QString query, std::optional<QString> language) const;

    // The path of the subtitle file, or absent when nothing usable was found. Throws
    // SubtitleDownloadException with a message for the user, or HttpError.
    QCoro::Task<std::optional<QString>> download(SubtitleResult result) const;

    // Deletes every file in the subtitles folder whose path is not referenced, and
    // leftover temporary subtitle files. Runs on a worker thread; never fails.
    static QCoro::Task<> cleanupOrphaned(QSet<QString> referencedPaths);
    // The same for the paths the open `database` refers to, at start-up. Skipped
    // when that library was just started: its empty tables say nothing about files
    // that an earlier library (a damaged one moved aside) referred to.
    static QCoro::Task<> cleanupUnreferenced(DatabaseService& database);

    // The folder downloads are saved in: beside the library database.
    static QString subtitleDir();
    // The user message for a refused key-based download.
    static QString apiErrorMessage(int status, const QString& body);

private:
    QString _apiKey() const;
    QCoro::Task<QList<SubtitleResult>> _searchApiKey(QString query, std::optional<QString> language) const;
    QCoro::Task<QList<SubtitleResult>> _searchLegacy(QString query, std::optional<QString> language) const;
    QCoro::Task<std::optional<QString>> _downloadApiKey(SubtitleResult result, QString folder) const;
    QCoro::Task<std::optional<QString>> _downloadLegacy(SubtitleResult result, QString folder) const;

    KeySource _keySource;
    OpenSubtitlesConfig _config;
};
