#pragma once

#include "models/video_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class Dialogs;
class PlaybackSession;

// The subtitle menu of the player: the listed tracks, a file the user picks or
// downloads, and the timing offset. Every choice is stored for the video; a
// failure leaves playback and the stored choices as they were.
class SubtitleControls : public QObject {
    Q_OBJECT
public:
    static constexpr int kOffsetStepMs = 500;

    // The search text for a file-like title: no extension, release words or
    // separators.
    static QString cleanSubtitleQuery(const QString& title);
    // Where the file picker starts: the folder of a local video, else the user's
    // videos folder, else the home folder.
    static QString pickerFolder(const std::optional<VideoItem>& video);

    explicit SubtitleControls(QObject* parent = nullptr);

    void setSession(PlaybackSession* session);
    void setDialogs(Dialogs* dialogs) { _dialogs = dialogs; }
    void setVideo(const std::optional<VideoItem>& video) { _video = video; }

    void setSubtitleTrack(const QString& trackId);
    void nudgeSubtitleOffset(int deltaMs);
    void resetSubtitleOffset();
    QCoro::Task<> loadExternalSubtitle();
    QCoro::Task<> loadOnlineSubtitle();
    // Adds the file to the engine, selects it and stores it for the video.
    QCoro::Task<> applySubtitleFile(QString path, QString logPrefix);

signals:
    void showAppSnackBar(const QString& text);

private:
    // Applies the file on the next turn of the event loop.
    void applyLater(const QString& path, const QString& logPrefix);

    QPointer<PlaybackSession> _session;
    Dialogs* _dialogs = nullptr;
    std::optional<VideoItem> _video;
};
