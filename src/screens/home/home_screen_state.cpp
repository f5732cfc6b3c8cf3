/*
 * Turns the link box, the continue-watching row, library cards and drops into playback requests.
 * Link text is validated on every change, and submitUrl acts only on a Ready link, handing the
 * resulting video to a callback that plays or saves it. Playing starts with a placeholder whose
 * title and picture are filled in later, while Watch Later waits for them first. The button
 * handlers start these steps as detached coroutines that log their errors, and what may vanish
 * during a wait is held through QPointer and checked afterwards.
 */
#include "screens/home/home_screen_state.h"

#include "app/library_lists.h"
#include "app/playback_orchestrator.h"
#include "app/video_list_model.h"
#include "screens/dialogs.h"
#include "screens/home/dropped_media.h"
#include "screens/home/home_texts.h"
#include "screens/home/local_library_panel_state.h"
#include "screens/log_categories.h"
#include "services/online/online_link_rules.h"
#include "support/async.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

// For log lines: an absent value reads "null" and so differs from an empty string.
QString orNull(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

// The metadata of a link, or when the tool gave none, only the YouTube thumbnail
// its video id gives.
YtDlpMetadata metadataOf(const std::optional<YtDlpInfo>& info, const QString& url) {
    if (info)
        return info->metadata;
    // The title and duration stay unset here, so callers fall back to the name derived from the
    // link.
    return YtDlpMetadata{.thumbnailUrl = YtDlpService::deriveYoutubeThumb(url)};
}

} // namespace

HomeScreenState::HomeScreenState(QObject* parent)
    : QObject(parent) {
    // Nothing sets the section at construction: the filter itself starts at 0, which is
    // LocalStorage.
    connect(&_sections, &SectionSwitch::shownChanged, this,
            [this] { _filtered.setSection(_sections.shown()); });
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::setPlayback(PlaybackOrchestrator* playback) {
    if (_playback == playback)
        return;
    _playback = playback;
    emit playbackChanged();
}

void HomeScreenState::setResolver(YtDlpService* resolver) {
    if (_resolver == resolver)
        return;
    _resolver = resolver;
    emit resolverChanged();
}

void HomeScreenState::setDialogs(QObject* dialogs) {
    if (_dialogsObject == dialogs)
        return;
    _dialogsObject = dialogs;
    emit dialogsChanged();
}

// The property holds a plain QObject because Dialogs is not one. The cast gives null when no
// object is set, when it has been destroyed or when it does not implement Dialogs, so callers must
// check the result.
Dialogs* HomeScreenState::_dialogs() const {
    return dynamic_cast<Dialogs*>(_dialogsObject.data());
}

void HomeScreenState::setContinueWatching(VideoListModel* list) {
    if (_continueWatching == list)
        return;
    _continueWatching = list;
    // Done before the signal, so listeners find the filter already on the new list.
    _filtered.setList(list);
    emit continueWatchingChanged();
}

void HomeScreenState::setLibraryPanel(LocalLibraryPanelState* panel) {
    if (_libraryPanel == panel)
        return;
    // Without this the previous panel's cards would go on playing through this screen. On the
    // first call the handle is empty and nothing happens.
    disconnect(_panelConnection);
    _libraryPanel = panel;
    if (panel)
        _panelConnection =
            connect(panel, &LocalLibraryPanelState::playRequested, this, &HomeScreenState::playLocal);
    emit libraryPanelChanged();
}

void HomeScreenState::setUrlText(const QString& text) {
    if (text == _urlText)
        return;
    _urlText = text;
    emit urlTextChanged();
    _validateUrl(text);
}

// Never yields Loading, so calling this is also how that state ends, whether the fetch is over or
// the user edits the text during it.
void HomeScreenState::_validateUrl(const QString& text) {
    if (text.isEmpty())
        _setValidation(UrlValidationState::Empty);
    else
        _setValidation(HomeLinkRules::isValidUrl(text) ? UrlValidationState::Ready
                                                       : UrlValidationState::Invalid);
}

void HomeScreenState::_setValidation(UrlValidationState state) {
    if (_validation == state)
        return;
    _validation = state;
    // Also the notify signal of statusText, which is computed from this state.
    emit validationStateChanged();
}

QString HomeScreenState::statusText() const {
    switch (_validation) {
    case UrlValidationState::Empty:
        return HomeTexts::statusEmpty();
    case UrlValidationState::Invalid:
        return HomeTexts::statusInvalid();
    case UrlValidationState::Loading:
        return HomeTexts::statusLoading();
    case UrlValidationState::Ready:
        return HomeTexts::statusReady();
    }
    return {};
}

// The link doubles as the id, so an item built later from fetched metadata can carry the same id
// as this placeholder.
VideoItem HomeScreenState::quickUrlVideo(const QString& url) {
    VideoItem item;
    item.id = url;
    item.title = HomeTexts::deriveName(url);
    item.sourceType = VideoSourceType::network;
    item.path = url;
    item.thumbnailPath = YtDlpService::deriveYoutubeThumb(url);
    return item;
}

void HomeScreenState::submitPlay() {
    QPointer<PlaybackOrchestrator> playback(_playback);
    corvanel::detach(submitUrl([playback](const VideoItem& item) {
                         if (playback)
                             playback->playFromHome(item);
                     }),
                     lcHome, "[HomeScreen] Play error:");
}

// The callback may run only after the metadata fetch, by which time playback or the screen can be
// gone, so it checks both.
void HomeScreenState::submitWatchLater() {
    QPointer<HomeScreenState> self(this);
    QPointer<PlaybackOrchestrator> playback(_playback);
    corvanel::detach(submitUrl(
                         [self, playback](const VideoItem& item) {
                             if (playback)
                                 playback->lists().addToWatchLater(item);
                             if (self)
                                 emit self->showAppSnackBar(HomeTexts::addedToWatchLater());
                         },
                         true),
                     lcHome, "[HomeScreen] Watch Later error:");
}

// The order of the checks matters: an unsupported link is turned down before the playlist test can
// pass it on, and a playlist link ends in a signal without reaching onVideo.
QCoro::Task<> HomeScreenState::submitUrl(std::function<void(const VideoItem&)> onVideo, bool awaitMetadata) {
    // Loading is refused too, so a second press during a wait does nothing unless the text was
    // edited in between.
    if (_validation != UrlValidationState::Ready)
        co_return;
    const QString url = _urlText.trimmed();
    if (const std::optional<QString> reason = OnlineLinkRules::unsupportedReason(url)) {
        // With no dialogs object the link is still turned down, just without a message.
        if (Dialogs* dialogs = _dialogs())
            co_await dialogs->showUnsupportedLinkDialog(*reason);
        co_return;
    }
    if (HomeLinkRules::isPlaylistUrl(url)) {
        emit importPlaylistRequested(url);
        co_return;
    }
    // Play always takes this path. Watch Later takes it only when there is nothing to fetch or
    // nobody to fetch it, and then _resolveMetadata returns at once.
    if (!awaitMetadata || !OnlineLinkRules::needsResolving(url) || !_resolver) {
        const VideoItem item = quickUrlVideo(url);
        // Runs before the fetch starts, so the video has been handed over by the time its metadata
        // update arrives.
        onVideo(item);
        corvanel::detach(_resolveMetadata(_resolver, _playback, url, item));
        co_return;
    }

    // A saved entry is to carry the real title and picture: wait for them.
    QPointer<HomeScreenState> self(this);
    _setValidation(UrlValidationState::Loading);
    QElapsedTimer elapsed;
    elapsed.start();
    std::optional<QString> failure;
    try {
        const std::optional<YtDlpInfo> info = co_await _resolver->fetchInfo(url);
        // The screen may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!self)
            co_return;
        // Edits while waiting re-validated the box; its current text decides.
        _validateUrl(_urlText);
        // From here on `url`, the copy taken at submission, counts: the box may hold another link
        // by now.
        const YtDlpMetadata metadata = metadataOf(info, url);
        const VideoItem quick = quickUrlVideo(url);
        const bool hasTitle = metadata.title && !metadata.title->isEmpty();
        // True for a YouTube link even when the tool gave nothing, as metadataOf derives a
        // thumbnail from the link.
        const bool hasThumbnail = metadata.thumbnailUrl.has_value();
        // Whole seconds, rounded down: 2900 ms is logged as 2.
        const qint64 seconds = elapsed.elapsed() / 1000;
        if (hasTitle || hasThumbnail)
            qCInfo(lcHome).noquote() << QStringLiteral(
                                            "[HomeScreen] Watch Later saved with metadata (%1s): %2%3")
                                            .arg(seconds)
                                            .arg(hasTitle ? QStringLiteral("title") : QString(),
                                                 hasThumbnail ? QStringLiteral(" thumbnail") : QString());
        else
            qCInfo(lcHome).noquote()
                << QStringLiteral(
                       "[HomeScreen] Watch Later saved with fallback name (metadata empty after %1s)")
                       .arg(seconds);
        VideoItem item;
        item.id = quick.id;
        // An empty title counts as missing, so the entry never ends up with a blank name while the
        // link yields one.
        item.title = hasTitle ? *metadata.title : quick.title;
        item.sourceType = VideoSourceType::network;
        item.path = url;
        item.duration = metadata.durationLabel();
        item.durationSeconds = metadata.durationSeconds;
        item.thumbnailPath = metadata.thumbnailUrl ? metadata.thumbnailUrl : quick.thumbnailPath;
        onVideo(item);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure || !self)
        co_return;
    // Ends the Loading state, which the success path has already done after its own wait.
    _validateUrl(_urlText);
    qCWarning(lcHome).noquote() << QStringLiteral("[HomeScreen] Watch Later error: ") + *failure;
    emit showAppSnackBar(HomeTexts::errorSavingVideo() + *failure);
    // The link is still handed over under its derived name, so a failed fetch costs the real title
    // and not the entry.
    onVideo(quickUrlVideo(url));
}

// Static, with the link and placeholder passed by value: it runs detached and uses no member of
// the screen, which may close before the fetch is done.
QCoro::Task<> HomeScreenState::_resolveMetadata(YtDlpService* resolver,
                                                QPointer<PlaybackOrchestrator> playback, QString url,
                                                VideoItem placeholder) {
    if (!resolver || !OnlineLinkRules::needsResolving(url))
        co_return;
    try {
        qCDebug(lcHome).noquote() << QStringLiteral("[HomeScreen] Resolving metadata for: ") + url;
        QElapsedTimer elapsed;
        elapsed.start();
        const std::optional<YtDlpInfo> info = co_await resolver->fetchInfo(url);
        const YtDlpMetadata metadata = metadataOf(info, url);
        qCDebug(lcHome).noquote() << QStringLiteral(
                                         "[HomeScreen] Got metadata in %1s: title=%2, thumb=%3, duration=%4")
                                         .arg(QString::number(elapsed.elapsed() / 1000),
                                              orNull(metadata.title), orNull(metadata.thumbnailUrl),
                                              metadata.durationSeconds
                                                  ? QString::number(*metadata.durationSeconds)
                                                  : QStringLiteral("null"));
        // With all three absent an update would only repeat the placeholder. A title that is
        // present but empty passes this test and is replaced by the placeholder's below.
        if (!metadata.title && !metadata.thumbnailUrl && !metadata.durationSeconds) {
            qCInfo(lcHome).noquote()
                << QStringLiteral("[HomeScreen] All metadata fields null, keeping placeholder name: ") +
                       placeholder.title;
            co_return;
        }
        qCDebug(lcHome).noquote() << QStringLiteral("[HomeScreen] Updating video: title=%1, thumb=%2")
                                         .arg(metadata.title.value_or(QStringLiteral("unchanged")),
                                              metadata.thumbnailUrl ? QStringLiteral("yes")
                                                                    : QStringLiteral("no"));
        VideoItem item;
        // Keeps the id of the video already handed over, so the update refers to that one.
        item.id = placeholder.id;
        item.title = metadata.title && !metadata.title->isEmpty() ? *metadata.title : placeholder.title;
        item.sourceType = VideoSourceType::network;
        item.path = url;
        item.duration = metadata.durationLabel();
        item.durationSeconds = metadata.durationSeconds;
        item.thumbnailPath = metadata.thumbnailUrl ? metadata.thumbnailUrl : placeholder.thumbnailPath;
        if (playback)
            playback->updateVideoMetadata(item);
    } catch (const std::exception& error) {
        // Only logged, with no message to the user, because the placeholder was handed over before
        // the fetch began.
        qCWarning(lcHome).noquote() << QStringLiteral("[HomeScreen] Metadata resolve error: ") +
                                           QString::fromUtf8(error.what());
    }
}

void HomeScreenState::continueWatchingAt(int row) {
    if (!_continueWatching || row < 0 || row >= _filtered.rowCount())
        return;
    // The row counts only the cards of the shown section. If the full list holds local, online,
    // online, row 1 of the online section is source row 2.
    const int sourceRow = _filtered.mapToSource(_filtered.index(row, 0)).row();
    corvanel::detach(continueVideo(_continueWatching->items().at(sourceRow)), lcHome,
                     "[HomeScreen] Continue error:");
}

// Takes the item by value, so the list may change while the question is open.
QCoro::Task<> HomeScreenState::continueVideo(VideoItem item) {
    Dialogs* dialogs = _dialogs();
    if (!dialogs)
        co_return;
    QPointer<PlaybackOrchestrator> playback(_playback);
    const std::optional<bool> resume = co_await dialogs->showResumeDialog(HomeTexts::resumeQuestion());
    // No answer plays nothing. The flag is the answer reversed: resuming passes false, starting
    // over passes true.
    if (resume && playback)
        playback->playContinue(item, !*resume);
}

void HomeScreenState::playLocal(const QList<LocalVideoEntry>& entries, const LocalVideoEntry& entry) {
    if (!_playback)
        return;
    QList<VideoItem> items;
    items.reserve(entries.size());
    for (const LocalVideoEntry& each : entries)
        items.append(VideoItem::fromLocalEntry(each));
    // The chosen entry goes through the same conversion as the queue items, so it matches its own
    // place in the queue.
    _playback->playFromQueue(items, VideoItem::fromLocalEntry(entry), false);
}

void HomeScreenState::playDropped(const QList<QUrl>& urls) {
    const QList<VideoItem> items = DroppedMedia::videos(urls);
    // The empty check must come before first(), which needs at least one item. A drop with nothing
    // playable is ignored, otherwise play starts at the first item found.
    if (_playback && !items.isEmpty())
        _playback->playFromQueue(items, items.first(), false);
}
