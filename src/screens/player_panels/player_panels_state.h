#pragma once

#include "models/video_item.h"
#include "screens/labelled_value_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <optional>

// What the panels beside the player's video show and do: the information card's
// rows, the action buttons' labels and presses (favorite and watch later with their
// messages, add to a local playlist, show the file in its folder) and the playlist
// sidebar's heading. The video, its duration label, the two library flags and the
// queue position are given; the toggles go back through signals.
class PlayerPanelsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoItem video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel WRITE setDurationLabel NOTIFY durationLabelChanged)
    Q_PROPERTY(bool favorite READ favorite WRITE setFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool watchLater READ watchLater WRITE setWatchLater NOTIFY watchLaterChanged)
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    Q_PROPERTY(QString playlistTitle READ playlistTitle WRITE setPlaylistTitle NOTIFY playlistTitleChanged)
    Q_PROPERTY(int queueIndex READ queueIndex WRITE setQueueIndex NOTIFY queueIndexChanged)
    Q_PROPERTY(int queueCount READ queueCount WRITE setQueueCount NOTIFY queueCountChanged)
    // The card's lines, each a label and the text shown.
    Q_PROPERTY(LabelledValueModel* infoRows READ _infoRowsPart CONSTANT)
    Q_PROPERTY(bool isLocalFile READ isLocalFile NOTIFY isLocalFileChanged)
    Q_PROPERTY(QString sidebarTitle READ sidebarTitle NOTIFY sidebarTitleChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionTextChanged)

public:
    explicit PlayerPanelsState(QObject* parent = nullptr);

    // One without an id stands for no video.
    VideoItem video() const { return _video.value_or(VideoItem{}); }
    void setVideo(const VideoItem& video);
    QString durationLabel() const { return _durationLabel; }
    void setDurationLabel(const QString& label);
    bool favorite() const { return _favorite; }
    void setFavorite(bool favorite);
    bool watchLater() const { return _watchLater; }
    void setWatchLater(bool watchLater);
    QObject* dialogs() const { return _dialogs; }
    void setDialogs(QObject* dialogs);
    QString playlistTitle() const { return _playlistTitle; }
    void setPlaylistTitle(const QString& title);
    int queueIndex() const { return _queueIndex; }
    void setQueueIndex(int index);
    int queueCount() const { return _queueCount; }
    void setQueueCount(int count);

    LabelledValueModel& infoRows() { return _infoRows; }
    // A file on this machine: it can go into a local playlist and be shown in its folder.
    bool isLocalFile() const;
    QString sidebarTitle() const;
    QString positionText() const;

    Q_INVOKABLE void pressFavorite();
    Q_INVOKABLE void pressWatchLater();
    Q_INVOKABLE void addToPlaylist();
    Q_INVOKABLE void openFileLocation();

signals:
    void videoChanged();
    void durationLabelChanged();
    void favoriteChanged();
    void watchLaterChanged();
    void dialogsChanged();
    void playlistTitleChanged();
    void queueIndexChanged();
    void queueCountChanged();
    void isLocalFileChanged();
    void sidebarTitleChanged();
    void positionTextChanged();
    void toggleFavoriteRequested();
    void toggleWatchLaterRequested();
    void showAppSnackBar(const QString& text);

private:
    QCoro::Task<> showLocation(VideoItem video);

    LabelledValueModel* _infoRowsPart() { return &_infoRows; }
    void _updateInfoRows();

    std::optional<VideoItem> _video;
    LabelledValueModel _infoRows;
    QString _durationLabel;
    bool _favorite = false;
    bool _watchLater = false;
    QPointer<QObject> _dialogs;
    QString _playlistTitle;
    int _queueIndex = -1;
    int _queueCount = 0;
};
