#pragma once

#include "app/playback_orchestrator.h"
#include "models/video_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <optional>

// The menu on one video of a list (a library card, a history row, a playlist
// tile): which entries it offers for the video it is opened on, with their labels,
// and what they do. Favorites and watch later change through the root's playback,
// which edits its lists at once and stores the change; a press tells what changed.
// Playing is left to the list, which knows the queue the video belongs to.
class VideoMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Services: the root's playback, and an object implementing Dialogs.
    Q_PROPERTY(PlaybackOrchestrator* playback READ playback WRITE setPlayback NOTIFY playbackChanged)
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    // An item without an id leaves the menu without a video.
    Q_PROPERTY(VideoItem video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool watchLater READ watchLater NOTIFY watchLaterChanged)
    Q_PROPERTY(QString favoriteLabel READ favoriteLabel NOTIFY favoriteLabelChanged)
    Q_PROPERTY(QString watchLaterLabel READ watchLaterLabel NOTIFY watchLaterLabelChanged)
    // Add to Playlist and Open File Location apply to files on this machine only.
    Q_PROPERTY(bool isLocalFile READ isLocalFile NOTIFY isLocalFileChanged)
    Q_PROPERTY(QString playLabel READ playLabel CONSTANT)
    Q_PROPERTY(QString addToPlaylistLabel READ addToPlaylistLabel CONSTANT)
    Q_PROPERTY(QString openFileLocationLabel READ openFileLocationLabel CONSTANT)

public:
    explicit VideoMenuState(QObject* parent = nullptr);

    PlaybackOrchestrator* playback() const { return _playback; }
    void setPlayback(PlaybackOrchestrator* playback);
    QObject* dialogs() const { return _dialogs; }
    void setDialogs(QObject* dialogs);
    VideoItem video() const { return _video.value_or(VideoItem{}); }
    // Setting the same video again reads its flags afresh: the lists may have
    // changed since the menu was last opened.
    void setVideo(const VideoItem& video);

    bool favorite() const;
    bool watchLater() const;
    QString favoriteLabel() const;
    QString watchLaterLabel() const;
    bool isLocalFile() const;
    static QString playLabel();
    static QString addToPlaylistLabel();
    static QString openFileLocationLabel();

    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void toggleWatchLater();
    Q_INVOKABLE void addToPlaylist();
    Q_INVOKABLE void openFileLocation();

signals:
    void playbackChanged();
    void dialogsChanged();
    void videoChanged();
    void favoriteChanged();
    void watchLaterChanged();
    void favoriteLabelChanged();
    void watchLaterLabelChanged();
    void isLocalFileChanged();
    void showAppSnackBar(const QString& text);

private:
    // Every flag and label is read again.
    void _announce();
    QCoro::Task<> _showLocation(VideoItem video);

    QPointer<PlaybackOrchestrator> _playback;
    QPointer<QObject> _dialogs;
    std::optional<VideoItem> _video;
};
