#pragma once

#include "playlist_list_model.h"
#include "screens/dialogs.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class PlaylistPlayback;

// The add-to-playlist dialog for one video or several: pick a local playlist (the
// newest at first) or name a new one, then add. `finished` carries the message to
// show once the videos are stored; the dialog then closes.
class AddToPlaylistDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlaylistPlayback* playlists READ playlists WRITE setPlaylists NOTIFY playlistsChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(PlaylistListModel* localPlaylists READ localPlaylists CONSTANT)
    // Playlist ids go to QML as numbers: its tools have no 64-bit integer type.
    Q_PROPERTY(double selectedId READ selectedId WRITE select NOTIFY selectedIdChanged)
    Q_PROPERTY(bool createNew READ createNew WRITE setCreateNew NOTIFY createNewChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit AddToPlaylistDialogState(QObject* parent = nullptr);

    PlaylistPlayback* playlists() const { return _playlists; }
    void setPlaylists(PlaylistPlayback* playlists);
    QString title() const;
    PlaylistListModel* localPlaylists() const { return _localPlaylists; }
    qint64 selectedId() const { return _selectedId; }
    void select(qint64 playlistId);
    bool createNew() const { return _createNew; }
    // List mode is offered only while local playlists exist.
    void setCreateNew(bool createNew);
    bool busy() const { return _busy; }
    const QList<PlaylistAddition>& videos() const { return _videos; }

    // A new request: its videos, whether the dialog is the bulk one, then the
    // local playlists are read.
    QCoro::Task<> open(QList<PlaylistAddition> videos, bool bulk);
    // Adds the videos to the chosen playlist, or to a new one named `name` in
    // create mode (a blank name does nothing).
    QCoro::Task<> confirm(QString name);

    // The request as QmlDialogs announces it.
    Q_INVOKABLE void openRequest(const PlaylistAdditionRequest& request);
    Q_INVOKABLE void add(const QString& name);

signals:
    void playlistsChanged();
    void titleChanged();
    void selectedIdChanged();
    void createNewChanged();
    void busyChanged();
    // The playlists are read and the dialog may show.
    void ready();
    void finished(const QString& message);

private:
    void _setBusy(bool busy);

    QPointer<PlaylistPlayback> _playlists;
    QList<PlaylistAddition> _videos;
    bool _bulk = false;
    PlaylistListModel* _localPlaylists;
    qint64 _selectedId = -1;
    bool _createNew = false;
    bool _busy = false;
};
