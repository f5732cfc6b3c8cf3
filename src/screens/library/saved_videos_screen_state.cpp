/*
 * Shows the favorites or the watch later list, depending on the kind. The received list is copied
 * into a list of the screen's own, and the filter searches, sorts and narrows that copy. Removing
 * a row therefore changes the copy at once, and the change to the stored lists is asked for
 * through the playback service. Each reset of the received list overwrites the copy. Rows passed
 * in by the view are rows of the filter, so they are turned into items first.
 */
#include "screens/library/saved_videos_screen_state.h"

#include "app/library_lists.h"
#include "screens/screen_widgets.h"

#include <QCoreApplication>

namespace {

QString allSourcesLabel() {
    // A free function has no tr(), so the class name is given as the context to keep this text
    // with the class's other translations.
    return QCoreApplication::translate("SavedVideosScreenState", "All Sources");
}

} // namespace

SavedVideosScreenState::SavedVideosScreenState(QObject* parent)
    : QObject(parent)
    , _videos(new VideoListModel(this))
    , _filter(new VideoListFilter(this))
    , _sortLabel(sortLabels().constFirst())
    , _sourceFilter(allSourcesLabel()) {
    _filter->setSourceList(_videos);
    connect(_filter, &VideoListFilter::queryChanged, this, &SavedVideosScreenState::queryChanged);
    connect(_videos, &VideoListModel::countChanged, this, [this] {
        emit totalCountChanged();
        emit countTextChanged();
    });
}

void SavedVideosScreenState::setKind(Kind kind) {
    if (kind == _kind)
        return;
    _kind = kind;
    // The order behind "Recently Added" depends on the kind, so it is chosen again although the
    // label stays the same. The count text changes too, as each kind has its own wording.
    _applySort();
    emit kindChanged();
    emit countTextChanged();
}

void SavedVideosScreenState::setVideos(VideoListModel* videos) {
    if (_received == videos)
        return;
    // Drops the connections to the previous list, whose later changes would otherwise still
    // trigger copying.
    if (_received)
        disconnect(_received, nullptr, this, nullptr);
    _received = videos;
    // The root replaces its list whole, and each new list is copied again; a row it
    // changes in place (the progress of the video playing) is changed in the copy.
    if (videos) {
        connect(videos, &QAbstractItemModel::modelReset, this, &SavedVideosScreenState::_copyReceived);
        connect(videos, &QAbstractItemModel::dataChanged, this, &SavedVideosScreenState::_copyChangedRows);
    }
    _copyReceived();
    emit videosChanged();
}

void SavedVideosScreenState::setPlayback(PlaybackOrchestrator* playback) {
    if (_playback == playback)
        return;
    _playback = playback;
    emit playbackChanged();
}

void SavedVideosScreenState::setSortLabel(const QString& label) {
    if (label == _sortLabel || !sortLabels().contains(label))
        return;
    _sortLabel = label;
    _applySort();
    emit sortLabelChanged();
}

void SavedVideosScreenState::setSourceFilter(const QString& label) {
    // Position 0 is "All Sources" and becomes -1 for the filter, position 1 becomes source type 0,
    // and so on. A text that is no label gives -1 here and is ignored.
    const qsizetype index = sourceFilterLabels().indexOf(label);
    if (label == _sourceFilter || index < 0)
        return;
    _sourceFilter = label;
    // The labels after "All Sources" follow the source types' order.
    _filter->setSourceType(int(index) - 1);
    emit sourceFilterChanged();
}

QString SavedVideosScreenState::countText() const {
    return texts().countFormat.arg(totalCount());
}

SavedVideosTexts SavedVideosScreenState::texts() const {
    if (_kind == Favorites) {
        return {.sectionIndex = 1,
                .title = tr("Favorites"),
                .countFormat = tr("%1 favorite videos"),
                .searchHint = tr("Search favorites..."),
                .emptyTitle = tr("No Favorite Videos Found"),
                .emptyMessage = tr("Videos you mark as favorite will appear here."),
                .emptyIcon = QStringLiteral("favorite_border")};
    }
    return {.sectionIndex = 3,
            .title = tr("Watch Later"),
            .countFormat = tr("%1 videos saved for later"),
            .searchHint = tr("Search watch later..."),
            .emptyTitle = tr("Your Watch Later List Is Empty"),
            .emptyMessage = tr("Save videos to watch them later."),
            .emptyIcon = QStringLiteral("schedule")};
}

QStringList SavedVideosScreenState::sortLabels() {
    return {tr("Recently Added"), tr("Name"), tr("Duration"), tr("Resolution")};
}

QStringList SavedVideosScreenState::sourceFilterLabels() {
    QStringList labels{allSourcesLabel()};
    for (VideoSourceType type : kAllVideoSourceTypes)
        labels.append(ScreenWidgets::sourceBadgeLabel(type));
    return labels;
}

int SavedVideosScreenState::columnsFor(double width) {
    // The limits are exclusive: a width of 600 gives one column, 601 gives two and 1200 still
    // gives three.
    if (width > 1200)
        return 4;
    if (width > 900)
        return 3;
    if (width > 600)
        return 2;
    return 1;
}

void SavedVideosScreenState::play(int row) {
    const std::optional<VideoItem> item = _filter->itemAt(row);
    if (!item || !_playback)
        return;
    // The whole list of the root is the queue.
    _playback->playFromQueue(_received ? _received->items() : _videos->items(), *item);
}

void SavedVideosScreenState::remove(int row) {
    // Fetched as a copy before anything is dropped, because afterwards the same row number may
    // stand for another video.
    const std::optional<VideoItem> item = _filter->itemAt(row);
    if (!item)
        return;
    _dropFromList(*item);
    if (_playback) {
        if (_kind == Favorites)
            _playback->lists().removeFromFavorites(*item);
        else
            _playback->lists().removeFromWatchLater(*item);
    }
    emit showAppSnackBar(_kind == Favorites ? tr("Removed from favorites") : tr("Removed from Watch Later"));
}

void SavedVideosScreenState::moveToFavorites(int row) {
    const std::optional<VideoItem> item = _filter->itemAt(row);
    // Works only on the watch later list; for favorites the call does nothing.
    if (!item || _kind != WatchLater)
        return;
    _dropFromList(*item);
    if (_playback) {
        _playback->lists().removeFromWatchLater(*item);
        _playback->lists().addToFavorites(*item);
    }
    emit showAppSnackBar(tr("Moved to Favorites"));
}

void SavedVideosScreenState::_copyReceived() {
    _videos->setItems(_received ? _received->items() : QList<VideoItem>{});
}

void SavedVideosScreenState::_copyChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // _received is set here, as this runs only on a signal of the list currently connected.
    const QList<VideoItem>& received = _received->items();
    for (int row = topLeft.row(); row <= bottomRight.row() && row < received.size(); ++row) {
        const VideoItem& changed = received.at(row);
        // Finds the copy by its source key and not by row, since rows dropped from the copy shift
        // the ones after them.
        _videos->updateVideo(changed.sourceKey(), [&](VideoItem& copy) { copy = changed; });
    }
}

void SavedVideosScreenState::_applySort() {
    // The labels are translated texts, so the choice is made by position in sortLabels(). Adding
    // or moving a label there means changing these cases as well.
    switch (sortLabels().indexOf(_sortLabel)) {
    case 1:
        _filter->setSortKey(VideoListFilter::TitleAscending);
        break;
    case 2:
        _filter->setSortKey(VideoListFilter::DurationLongestFirst);
        break;
    case 3:
        _filter->setSortKey(VideoListFilter::ResolutionTextDescending);
        break;
    default: // "Recently Added"
        // Favorites keep the order of the list itself, while watch later is sorted by the time of
        // adding.
        _filter->setSortKey(_kind == Favorites ? VideoListFilter::ListOrder
                                               : VideoListFilter::AddedNewestFirst);
        break;
    }
}

void SavedVideosScreenState::_dropFromList(const VideoItem& item) {
    // Works on a copy of the list and sets it whole, so the filter and the count follow through
    // the model's own signals. Every entry with the item's id goes, not just the first.
    QList<VideoItem> kept = _videos->items();
    kept.removeIf([&item](const VideoItem& entry) { return entry.id == item.id; });
    _videos->setItems(std::move(kept));
}
