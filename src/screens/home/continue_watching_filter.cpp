/*
 * Splits a video list by section into local videos and the rest, and turns the proxy's own row
 * changes into countChanged.
 */
#include "screens/home/continue_watching_filter.h"

#include "app/video_list_model.h"
#include "models/video_source_type.h"

ContinueWatchingFilter::ContinueWatchingFilter(QObject* parent)
    : QSortFilterProxyModel(parent) {
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &ContinueWatchingFilter::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ContinueWatchingFilter::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ContinueWatchingFilter::countChanged);
}

void ContinueWatchingFilter::setList(VideoListModel* list) {
    setSourceModel(list);
    emit countChanged();
}

void ContinueWatchingFilter::setSection(int section) {
    if (_section == section)
        return;
    _section = section;
    // Rows that enter or leave here raise the signals connected in the constructor, which report
    // the new count.
    invalidateRowsFilter();
}

bool ContinueWatchingFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const bool local = index.data(VideoListModel::SourceTypeRole).toInt() == int(VideoSourceType::local);
    // Section 0 keeps local rows, any other value the rest: section 1 with a local row compares
    // false with true and drops it.
    return (_section == 0) == local;
}
