/*
 * Joins the history list, a filter over it and the playback service. The search and the time
 * window act on the filter, and row numbers from the view are rows of that filter. A tap runs as a
 * coroutine that looks up the stored position, may ask the user, and then hands over to _play.
 * Since it can be suspended twice, it checks after each wait that the screen still exists.
 */
#include "screens/library/recently_played_screen_state.h"

#include "screens/dialogs.h"
#include "screens/log_categories.h"
#include "support/async.h"

namespace {

// The longest time since playing, in whole hours, that each window keeps: up to
// 23 whole hours, 6 whole days and 29 whole days.
std::optional<qint64> maxAgeHours(RecentlyPlayedScreenState::TimeFilter filter) {
    // Counted in whole hours, a week is 6 * 24 + 23 = 167, so a video played 167 hours and 59
    // minutes ago still belongs to it and one played 168 hours ago does not.
    switch (filter) {
    case RecentlyPlayedScreenState::Today:
        return 23;
    case RecentlyPlayedScreenState::ThisWeek:
        return 6 * 24 + 23;
    case RecentlyPlayedScreenState::ThisMonth:
        return 29 * 24 + 23;
    case RecentlyPlayedScreenState::AllTime:
        break;
    }
    return std::nullopt;
}

} // namespace

RecentlyPlayedScreenState::RecentlyPlayedScreenState(QObject* parent)
    : QObject(parent)
    , _filter(new VideoListFilter(this)) {
    connect(_filter, &VideoListFilter::queryChanged, this, &RecentlyPlayedScreenState::queryChanged);
}

void RecentlyPlayedScreenState::setVideos(VideoListModel* videos) {
    if (_videos == videos)
        return;
    _videos = videos;
    _filter->setSourceList(videos);
    emit videosChanged();
}

void RecentlyPlayedScreenState::setPlayback(PlaybackOrchestrator* playback) {
    if (_playback == playback)
        return;
    _playback = playback;
    emit playbackChanged();
}

void RecentlyPlayedScreenState::setStore(LibraryStore* store) {
    if (_store == store)
        return;
    _store = store;
    emit storeChanged();
}

void RecentlyPlayedScreenState::setDialogs(QObject* dialogs) {
    if (_dialogs == dialogs)
        return;
    _dialogs = dialogs;
    emit dialogsChanged();
}

void RecentlyPlayedScreenState::setTimeFilter(int filter) {
    // The number comes from QML as a plain int, so it is checked against the first and last window
    // before the cast.
    if (filter == int(_timeFilter) || filter < Today || filter > AllTime)
        return;
    _timeFilter = TimeFilter(filter);
    _filter->setMaxAgeHours(maxAgeHours(_timeFilter));
    emit timeFilterChanged();
}

QStringList RecentlyPlayedScreenState::timeFilterLabels() {
    return {tr("Today"), tr("This Week"), tr("This Month"), tr("All Time")};
}

QString RecentlyPlayedScreenState::resumeText(int seconds) {
    // Minutes are not split into hours, and seconds are padded to two digits: 65 gives 1:05.
    return tr("Resume from %1:%2?").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void RecentlyPlayedScreenState::openVideo(int row) {
    if (const std::optional<VideoItem> item = _filter->itemAt(row))
        corvanel::detach(onVideoTap(*item), lcRecentlyPlayed, "[RecentlyPlayedScreen]");
}

VideoItem RecentlyPlayedScreenState::videoAt(int row) const {
    return _filter->itemAt(row).value_or(VideoItem{});
}

// Takes the item by value, so that the coroutine owns it while waiting, whatever happens to the
// list meanwhile.
QCoro::Task<> RecentlyPlayedScreenState::onVideoTap(VideoItem item) {
    QPointer<RecentlyPlayedScreenState> self(this);
    std::optional<int> position;
    if (_store)
        position = co_await _store->resumePosition(item);
    if (!self)
        co_return;
    // Read only after the first wait, so the dialogs object set by then is used. Without one, or
    // without a position above 0, the video plays with no question asked.
    auto* dialogs = dynamic_cast<Dialogs*>(_dialogs.data());
    if (!position || *position <= 0 || !dialogs) {
        _play(item, false);
        co_return;
    }
    const std::optional<bool> resume = co_await dialogs->showResumeDialog(resumeText(*position), true);
    // No answer plays nothing. Otherwise the answer is inverted for _play: yes to resuming means
    // not starting over.
    if (!self || !resume)
        co_return;
    _play(item, !*resume);
}

void RecentlyPlayedScreenState::_play(const VideoItem& item, bool startOver) {
    if (!_playback)
        return;
    // The queue is the whole history, not just the rows that the search and the window leave
    // visible.
    _playback->playFromQueue(_videos ? _videos->items() : QList<VideoItem>{}, item, startOver);
}
