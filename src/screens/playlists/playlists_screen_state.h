#pragma once

#include "playlist_list_model.h"
#include "screens/section_switch.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>

class PlaylistPlayback;

// The playlists screen: the stored playlists in two tabs (YouTube and local), the
// import of a pasted playlist link with its running count, making a local
// playlist, adding a folder's videos to one, opening and deleting playlists.
// Its services come as properties: `playlists` (the root's playlist playback,
// which also names the library database) and `dialogs` (a Dialogs object). The
// lists load once both the component is complete and the playlists are given.
class PlaylistsScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(PlaylistPlayback* playlists READ playlists WRITE setPlaylists NOTIFY playlistsChanged)
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    // Which PlaylistSection shows.
    Q_PROPERTY(SectionSwitch* sections READ sections CONSTANT)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)
    Q_PROPERTY(int importCount READ importCount NOTIFY importCountChanged)
    Q_PROPERTY(bool addingFolder READ addingFolder NOTIFY addingFolderChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Playlist ids go to QML as numbers: its tools have no 64-bit integer type.
    Q_PROPERTY(double openedPlaylistId READ openedPlaylistId NOTIFY openedPlaylistIdChanged)
    Q_PROPERTY(PlaylistListModel* youtubePlaylists READ youtubePlaylists CONSTANT)
    Q_PROPERTY(PlaylistListModel* localPlaylists READ localPlaylists CONSTANT)

public:
    enum PlaylistSection { Youtube = 0, Local = 1 };
    Q_ENUM(PlaylistSection)

    explicit PlaylistsScreenState(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    PlaylistPlayback* playlists() const { return _playlists; }
    void setPlaylists(PlaylistPlayback* playlists);
    QObject* dialogs() const { return _dialogs; }
    void setDialogs(QObject* dialogs);
    SectionSwitch* sections() { return &_sections; }
    QString url() const { return _url; }
    void setUrl(const QString& url);
    bool loading() const { return _loading; }
    bool importing() const { return _importing; }
    int importCount() const { return _importCount; }
    bool addingFolder() const { return _addingFolder; }
    QString error() const { return _error; }
    qint64 openedPlaylistId() const { return _openedPlaylistId; }
    PlaylistListModel* youtubePlaylists() const { return _youtubePlaylists; }
    PlaylistListModel* localPlaylists() const { return _localPlaylists; }

    // Each finishes its work before the task ends; QML starts them without waiting.
    QCoro::Task<> loadPlaylists();
    QCoro::Task<> importFromUrl();
    QCoro::Task<> createLocalPlaylist(QString name);
    QCoro::Task<> addFolder(QString path);
    QCoro::Task<> deletePlaylist(qint64 playlistId);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void startImport();
    // The name the "New Playlist" prompt returned.
    Q_INVOKABLE void createPlaylistNamed(const QString& name);
    // Asks the view for a folder (folderPickerRequested) unless one is being added.
    Q_INVOKABLE void addFolderToPlaylist();
    // The folder the picker returned; empty when the user cancelled.
    Q_INVOKABLE void folderChosen(const QUrl& folder);
    Q_INVOKABLE void openPlaylist(qint64 playlistId);
    // Back from the detail view: the lists are read again.
    Q_INVOKABLE void closePlaylist();
    Q_INVOKABLE void removePlaylist(qint64 playlistId);

signals:
    void playlistsChanged();
    void dialogsChanged();
    void urlChanged();
    void loadingChanged();
    void importingChanged();
    void importCountChanged();
    void addingFolderChanged();
    void errorChanged();
    void openedPlaylistIdChanged();
    void folderPickerRequested();
    void showAppSnackBar(const QString& text);

private:
    void _setLoading(bool loading);
    void _setImporting(bool importing);
    void _setImportCount(int count);
    void _setAddingFolder(bool adding);
    void _setError(const QString& error);
    void _loadWhenReady();

    QPointer<PlaylistPlayback> _playlists;
    QPointer<QObject> _dialogs;
    bool _complete = false;
    bool _loaded = false;
    SectionSwitch _sections{2, this};
    QString _url;
    bool _loading = false;
    bool _importing = false;
    int _importCount = 0;
    bool _addingFolder = false;
    QString _error;
    qint64 _openedPlaylistId = -1;
    PlaylistListModel* _youtubePlaylists;
    PlaylistListModel* _localPlaylists;
};
