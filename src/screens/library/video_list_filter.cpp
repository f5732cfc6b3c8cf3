/*
 * Decides which rows of a VideoListModel are shown and in what order, leaving the work to the
 * proxy base class. Changes to the search, source or age limit go through _refilter(), and a new
 * sort key through _resort(). Both end in _announceCount(), which signals only a count that
 * differs from the last one announced. The time is read once per filtering, so its rows are
 * measured from the same moment.
 */
#include "screens/library/video_list_filter.h"

#include "support/clock.h"

#include <QScopedValueRollback>

VideoListFilter::VideoListFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
    , _now(&Clock::now) {
    // Changed source data doesn't filter or sort the rows again by itself; _refilter() and
    // _resort() do that.
    setDynamicSortFilter(false);
    connect(this, &QAbstractItemModel::modelReset, this, &VideoListFilter::_announceCount);
    connect(this, &QAbstractItemModel::rowsInserted, this, &VideoListFilter::_announceCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &VideoListFilter::_announceCount);
    connect(this, &QAbstractItemModel::layoutChanged, this, &VideoListFilter::_announceCount);
}

void VideoListFilter::_announceCount() {
    if (!_refiltering && rowCount() != _announcedCount) {
        _announcedCount = rowCount();
        emit countChanged();
    }
}

void VideoListFilter::setSourceList(VideoListModel* list) {
    // Must run before the pointer is replaced, or a reset of the old list would still refilter
    // this one.
    if (_list)
        disconnect(_list, nullptr, this, nullptr);
    // The list and the time are set before setSourceModel(), whose reset can already call
    // filterAcceptsRow(), which reads both.
    _list = list;
    _windowNow = _now();
    setSourceModel(list);
    // A replaced list is filtered and sorted again as a whole.
    if (list)
        connect(list, &QAbstractItemModel::modelReset, this, &VideoListFilter::_refilter);
    _refilter();
}

void VideoListFilter::setQuery(const QString& query) {
    if (query == _query)
        return;
    _query = query;
    emit queryChanged();
    _refilter();
}

void VideoListFilter::setSourceType(int sourceType) {
    if (sourceType == _sourceType)
        return;
    _sourceType = sourceType;
    emit sourceTypeChanged();
    _refilter();
}

// The range check relies on ListOrder being the first enum value and ResolutionTextDescending the
// last.
void VideoListFilter::setSortKey(int key) {
    if (key == int(_sortKey) || key < ListOrder || key > ResolutionTextDescending)
        return;
    _sortKey = SortKey(key);
    emit sortKeyChanged();
    _resort();
}

void VideoListFilter::setMaxAgeHours(std::optional<qint64> hours) {
    if (hours == _maxAgeHours)
        return;
    _maxAgeHours = hours;
    _refilter();
}

std::optional<VideoItem> VideoListFilter::itemAt(int row) const {
    if (!_list || row < 0 || row >= rowCount())
        return std::nullopt;
    return _list->items().at(mapToSource(index(row, 0)).row());
}

QList<VideoItem> VideoListFilter::items() const {
    QList<VideoItem> shown;
    shown.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        shown.append(_list->items().at(mapToSource(index(row, 0)).row()));
    return shown;
}

void VideoListFilter::_refilter() {
    _windowNow = _now();
    {
        // A keystroke can open thousands of gaps, each announced on its own;
        // the count is announced once, after them.
        const QScopedValueRollback batch(_refiltering, true);
        invalidateFilter();
    }
    // Rows the filter lets back in come in source order.
    if (_sortKey != ListOrder)
        sort(0, Qt::AscendingOrder);
    _announceCount();
}

void VideoListFilter::_resort() {
    // Without this step equal items would keep the previous sort's order, such as two 60-second
    // videos staying in title order.
    sort(-1); // back to the source order
    if (_sortKey != ListOrder)
        sort(0, Qt::AscendingOrder);
    _announceCount();
}

bool VideoListFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const VideoItem& item = _list->items().at(sourceRow);
    if (!_query.isEmpty() && !item.title.contains(_query, Qt::CaseInsensitive))
        return false;
    if (_sourceType >= 0 && int(item.sourceType) != _sourceType)
        return false;
    if (_maxAgeHours) {
        if (!item.lastPlayed)
            return false;
        // Whole hours elapsed, truncated: 23 h 59 min counts as 23.
        const qint64 hours = item.lastPlayed->secsTo(_windowNow) / 3600;
        // With a limit of 24, 24 h 59 min counts as 24 and stays, while 25 h is dropped.
        if (hours > *_maxAgeHours)
            return false;
    }
    return true;
}

// True means `left` is shown first. Sorting is called as ascending throughout, so the descending
// keys compare with `>`.
bool VideoListFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const VideoItem& a = _list->items().at(left.row());
    const VideoItem& b = _list->items().at(right.row());
    switch (_sortKey) {
    case ListOrder:
        return left.row() < right.row();
    case AddedNewestFirst:
        if (a.addedDate && b.addedDate)
            return *a.addedDate > *b.addedDate;
        return a.addedDate.has_value() && !b.addedDate.has_value();
    case TitleAscending:
        return QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
    case DurationLongestFirst:
        return a.durationSeconds.value_or(0) > b.durationSeconds.value_or(0);
    // Compared as text, so "720p" comes before "1080p"; a missing resolution comes last.
    case ResolutionTextDescending:
        return QString::compare(a.resolution.value_or(QString()), b.resolution.value_or(QString()),
                                Qt::CaseSensitive) > 0;
    }
    return false;
}
