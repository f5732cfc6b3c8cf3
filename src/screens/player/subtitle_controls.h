#pragma once

#include "models/video_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <optional>

class Dialogs;
class PlaybackSession;

// The subtitle menu of the player: the listed tracks, a file the user picks or
// downloads, and the timing offset. Every choice is stored for the video; a
// failure leaves playback and the stored choices as they were.
class SubtitleControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")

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

    Q_INVOKABLE void setSubtitleTrack(const QString& trackId);
    Q_INVOKABLE void nudgeSubtitleOffset(int deltaMs);
    Q_INVOKABLE void resetSubtitleOffset();
    // The file picker, then the file chosen; for local videos, the online search.
    Q_INVOKABLE void loadExternalSubtitle();
    Q_INVOKABLE void loadOnlineSubtitle();
    // Adds the file to the engine, selects it and stores it for the video.
    QCoro::Task<> applySubtitleFile(QString path, QString logPrefix);

signals:
    void showAppSnackBar(const QString& text);

private:
    QCoro::Task<> _loadExternalSubtitle();
    QCoro::Task<> _loadOnlineSubtitle();
    const std::optional<VideoItem>& _video() const;
    // Applies the file on the next turn of the event loop.
    void applyLater(const QString& path, const QString& logPrefix);

    QPointer<PlaybackSession> _session;
    Dialogs* _dialogs = nullptr;
};
