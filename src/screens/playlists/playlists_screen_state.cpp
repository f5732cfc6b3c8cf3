/*
 * Holds the state of the playlists screen: the YouTube and local lists, the import from a link,
 * the adding of a folder, and which playlist is open. The first load waits until QML has completed
 * the component and the playback object, which gives access to the database, is set. Importing,
 * creating, adding a folder and deleting each end in loadPlaylists(), so the cards are always
 * refreshed from the database and not patched. The invokable methods start coroutines detached;
 * these hold a QPointer to the screen and stop touching it once it is gone.
 */
#include "playlists_screen_state.h"

#include "app/playlist_playback.h"
#include "database/playlist_repository.h"
#include "folder_video_scan.h"
#include "local_playlist_key.h"
#include "playlists_texts.h"
#include "screens/dialogs.h"
#include "screens/log_categories.h"
#include "services/online/playlist_links.h"
#include "services/online/playlist_service.h"
#include "support/async.h"

#include <QDebug>

namespace {

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}
} // namespace

PlaylistsScreenState::PlaylistsScreenState(QObject* parent)
    : QObject(parent)
    , _youtubePlaylists(new PlaylistListModel(this))
    , _localPlaylists(new PlaylistListModel(this)) {}

// QML calls this after the initial property values are assigned. If the playback object arrives
// later, its setter starts the load instead.
void PlaylistsScreenState::componentComplete() {
    _complete = true;
    _loadWhenReady();
}

void PlaylistsScreenState::setPlaylists(PlaylistPlayback* playlists) {
    if (_playlists == playlists)
        return;
    _playlists = playlists;
    emit playlistsChanged();
    _loadWhenReady();
}

void PlaylistsScreenState::setDialogs(QObject* dialogs) {
    if (_dialogs == dialogs)
        return;
    _dialogs = dialogs;
    emit dialogsChanged();
}

void PlaylistsScreenState::setUrl(const QString& url) {
    if (_url == url)
        return;
    _url = url;
    emit urlChanged();
}

void PlaylistsScreenState::_setLoading(bool loading) {
    if (std::exchange(_loading, loading) != loading)
        emit loadingChanged();
}

void PlaylistsScreenState::_setImporting(bool importing) {
    if (std::exchange(_importing, importing) != importing)
        emit importingChanged();
}

void PlaylistsScreenState::_setImportCount(int count) {
    if (std::exchange(_importCount, count) != count)
        emit importCountChanged();
}

void PlaylistsScreenState::_setAddingFolder(bool adding) {
    if (std::exchange(_addingFolder, adding) != adding)
        emit addingFolderChanged();
}

void PlaylistsScreenState::_setError(const QString& error) {
    if (std::exchange(_error, error) != error)
        emit errorChanged();
}

void PlaylistsScreenState::_loadWhenReady() {
    // The loaded flag makes the automatic load happen once; later refreshes go through reload() or
    // loadPlaylists() directly.
    if (!_complete || !_playlists || _loaded)
        return;
    _loaded = true;
    reload();
}

void PlaylistsScreenState::reload() {
    corvanel::detach(loadPlaylists(), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistsScreenState::loadPlaylists() {
    if (!_playlists)
        co_return;
    QPointer<PlaylistsScreenState> self(this);
    _setLoading(true);
    try {
        const PlaylistRepository repo(_playlists->database());
        QList<PlaylistRow> youtube = co_await repo.listAll(QStringLiteral("YOUTUBE"));
        QList<PlaylistRow> local = co_await repo.listAll(QStringLiteral("LOCAL"));
        // A local playlist without a thumbnail shows its first video's.
        QHash<qint64, QString> covers;
        for (const PlaylistRow& row : local) {
            // A playlist with its own thumbnail needs no cover, which saves a query for it.
            if (row.thumbnail && !row.thumbnail->isEmpty())
                continue;
            if (const std::optional<QString> key = co_await repo.firstVideoSourceKey(*row.id))
                covers.insert(*row.id, *key);
        }
        // Both models are replaced only after all the reads have succeeded, so a failure midway
        // leaves the old cards in place.
        if (!self)
            co_return;
        _youtubePlaylists->setRows(std::move(youtube));
        _localPlaylists->setRows(std::move(local), std::move(covers));
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        _setError(PlaylistsTexts::loadFailed() + errorText(e));
    }
    // Reached after success and after a caught error alike, so the loading state does not stick.
    _setLoading(false);
}

// --- Import ---

void PlaylistsScreenState::startImport() {
    corvanel::detach(importFromUrl(), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistsScreenState::importFromUrl() {
    const QString url = _url.trimmed();
    // One import runs at a time; a second start, like an empty link, is ignored without a message.
    if (url.isEmpty() || _importing || !_playlists)
        co_return;
    // Links that hold no playlist id are turned down before the importing state is shown.
    if (!PlaylistLinks::extractPlaylistId(url)) {
        _setError(PlaylistsTexts::notAPlaylistUrl());
        co_return;
    }
    QPointer<PlaylistsScreenState> self(this);
    _setImporting(true);
    // The error of an earlier attempt is cleared, and the count starts from zero for the new one.
    _setError({});
    _setImportCount(0);
    // The service and the callbacks are named, not temporaries of the awaited
    // expression: GCC 12 mishandles the lifetime of such temporaries across a
    // suspension.
    auto title = std::make_shared<QString>();
    const PlaylistService service(_playlists->database());
    // The callback shares ownership of the title, so the string lives as long as either the
    // callback or this coroutine needs it.
    PlaylistService::HeaderCallback onHeader = [title](const PlaylistRow& header) { *title = header.title; };
    // The index is zero-based, so the first video, index 0, shows a count of 1. The callback may
    // run after the screen has closed, hence the check.
    PlaylistService::VideoCallback onVideo = [self](const PlaylistVideoRow&, int index) {
        if (self)
            self->_setImportCount(index + 1);
    };
    try {
        co_await service.importPlaylistStreaming(url, std::move(onHeader), std::move(onVideo));
        if (!self)
            co_return;
        // The videos are stored at this point, so the importing state ends before the lists are
        // read again.
        _setImporting(false);
        // The link is cleared only after success; a failed import leaves it in the field for
        // another try.
        setUrl({});
        co_await loadPlaylists();
        if (!self)
            co_return;
        // The message reads the count here, before it is reset at the end.
        emit showAppSnackBar(PlaylistsTexts::imported(*title, _importCount));
    } catch (const PlaylistException& e) {
        // This exception brings a message of its own, shown as it is; other errors get the general
        // import prefix.
        if (self)
            self->_setError(e.message());
    } catch (const std::exception& e) {
        if (self)
            self->_setError(PlaylistsTexts::importFailed() + errorText(e));
    }
    if (!self)
        co_return;
    // The failure paths arrive here with the importing state still set.
    _setImporting(false);
    _setImportCount(0);
}

// --- Local playlists ---

void PlaylistsScreenState::createPlaylistNamed(const QString& name) {
    corvanel::detach(createLocalPlaylist(name), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistsScreenState::createLocalPlaylist(QString name) {
    // The name is trimmed before the check, so a name of spaces creates nothing, and the trimmed
    // form is what gets stored and shown.
    name = name.trimmed();
    if (name.isEmpty() || !_playlists)
        co_return;
    QPointer<PlaylistsScreenState> self(this);
    co_await PlaylistRepository(_playlists->database()).createLocalPlaylist(name, newLocalPlaylistKey(name));
    if (!self)
        co_return;
    co_await loadPlaylists();
    if (self)
        emit self->showAppSnackBar(PlaylistsTexts::created(name));
}

void PlaylistsScreenState::addFolderToPlaylist() {
    // The flag stays set from the request for the picker until addFolder() ends, so a second
    // picker cannot be opened in between.
    if (_addingFolder)
        return;
    _setAddingFolder(true);
    emit folderPickerRequested();
}

void PlaylistsScreenState::folderChosen(const QUrl& folder) {
    corvanel::detach(addFolder(folder.toLocalFile()), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistsScreenState::addFolder(QString path) {
    QPointer<PlaylistsScreenState> self(this);
    // Each way out of this coroutine must clear the flag set by addFolderToPlaylist(), or no
    // further folder could be added. The check lets it run after the screen is gone.
    const auto finish = [&] {
        if (self)
            self->_setAddingFolder(false);
    };
    path = path.trimmed();
    // An empty path, as from a URL that is not a local file, still has to release the flag.
    if (path.isEmpty() || !_playlists) {
        finish();
        co_return;
    }
    try {
        const QList<PlaylistAddition> entries = scanFolderRecursive(path);
        if (entries.isEmpty()) {
            emit showAppSnackBar(PlaylistsTexts::noVideosInFolder());
            finish();
            co_return;
        }
        // The property holds a plain QObject, so the cast finds out whether it offers the dialogs.
        // If it does not, no dialog is shown and the lists are just read again.
        if (auto* dialogs = dynamic_cast<Dialogs*>(_dialogs.data()))
            co_await dialogs->showBulkAddToPlaylistDialog(entries);
        if (!self)
            co_return;
        co_await loadPlaylists();
    } catch (...) {
        // The flag is released first; the error then goes on to the caller.
        finish();
        throw;
    }
    finish();
}

// --- Opening and deleting ---

void PlaylistsScreenState::openPlaylist(qint64 playlistId) {
    // -1 means that no playlist is open, and closePlaylist() passes it through here to get the
    // same change check and signal.
    if (_openedPlaylistId == playlistId)
        return;
    _openedPlaylistId = playlistId;
    emit openedPlaylistIdChanged();
}

void PlaylistsScreenState::closePlaylist() {
    openPlaylist(-1);
    // The open playlist may have been edited, so its card is read again.
    reload();
}

void PlaylistsScreenState::removePlaylist(qint64 playlistId) {
    corvanel::detach(deletePlaylist(playlistId), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistsScreenState::deletePlaylist(qint64 playlistId) {
    if (!_playlists)
        co_return;
    QPointer<PlaylistsScreenState> self(this);
    // A separate pointer is kept because the queue must hear of the deletion even if the screen,
    // and its member with it, is destroyed during the wait.
    const QPointer<PlaylistPlayback> playlists = _playlists;
    co_await PlaylistService(playlists->database()).deletePlaylist(playlistId);
    if (playlists)
        playlists->playlistDeleted(playlistId);
    if (!self)
        co_return;
    // If the deleted playlist is the open one, it is closed before the lists are reloaded.
    if (_openedPlaylistId == playlistId)
        openPlaylist(-1);
    co_await loadPlaylists();
}
