#pragma once

#include <QCoroTask>
#include <QList>
#include <QQmlEngine>
#include <QString>
#include <optional>

// A video offered to a local playlist: its source key (the file path), thumbnail
// (may be empty) and title.
struct PlaylistAddition {
    QString sourceKey;
    QString thumbnail;
    QString title;
};

// What the add-to-playlist dialog is asked with: the videos, and whether it is the
// bulk dialog. The views hand it on whole.
struct PlaylistAdditionRequest {
    Q_GADGET
    QML_VALUE_TYPE(playlistAdditionRequest)

public:
    QList<PlaylistAddition> videos;
    bool bulk = false;
};

// What a file picker gave: a path, nothing (the user cancelled), or a failure with
// its reason.
struct FilePick {
    enum class Outcome { Chosen, Cancelled, TimedOut, Failed };
    Outcome outcome = Outcome::Cancelled;
    QString path;  // Chosen
    QString error; // Failed
};

// The dialogs that state classes ask for. The window implements them with QML
// (QmlDialogs); tests answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // true = resume, false = start over, none = cancelled or dismissed.
    virtual QCoro::Task<std::optional<bool>> showResumeDialog(QString text, bool showCancel = false) = 0;
    virtual QCoro::Task<> showKeyboardShortcutsDialog() = 0;
    // Puts one video, or several, into a local playlist the user picks or makes;
    // finishes when the dialog closes. Several: nothing at all for an empty list.
    virtual QCoro::Task<> showAddToPlaylistDialog(PlaylistAddition video) = 0;
    virtual QCoro::Task<> showBulkAddToPlaylistDialog(QList<PlaylistAddition> videos) = 0;
    // A subtitle file to load (subtitle types first, any file allowed), browsing
    // from `folder`.
    virtual QCoro::Task<FilePick> chooseSubtitleFile(QString folder) = 0;
    // The online subtitle search, opened with `query`: the downloaded file's path,
    // or none when it closed without one.
    virtual QCoro::Task<std::optional<QString>> showOnlineSubtitleSearchDialog(QString query) = 0;
    // "Unsupported link" with `message` and one "OK" button; finishes when it closes.
    virtual QCoro::Task<> showUnsupportedLinkDialog(QString message) = 0;
    // "Scan All Drives?": true only when the user chose "Scan All Drives".
    virtual QCoro::Task<bool> confirmScanAllDrives() = 0;
};
