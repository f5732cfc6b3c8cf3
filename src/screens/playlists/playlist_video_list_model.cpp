/*
 * Serves the videos of a playlist to QML as a flat list, either replaced as a whole by setRows()
 * or changed by one moveRow(). A move is announced as such instead of as a reset, so views keep
 * their delegates.
 */
#include "playlist_video_list_model.h"

#include <algorithm>

bool PlaylistVideoListModel::isLocalKey(const QString& key) {
    // Having a separator decides it: "/videos/a.mp4" is local, while a key without one counts as
    // an online id.
    return key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\'));
}

int PlaylistVideoListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistVideoListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlaylistVideoRow& row = _rows.at(index.row());
    switch (role) {
    case RowIdRole:
        return row.id.value_or(-1);
    case TitleRole:
        return row.title;
    case ThumbnailRole:
        return row.thumbnail.value_or(QString());
    case VideoKeyRole:
        return row.youtubeVideoId;
    case IsLocalRole:
        return isLocalKey(row.youtubeVideoId);
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistVideoListModel::roleNames() const {
    return {{RowIdRole, "rowId"},
            {TitleRole, "title"},
            {ThumbnailRole, "thumbnail"},
            {VideoKeyRole, "videoKey"},
            {IsLocalRole, "isLocal"}};
}

void PlaylistVideoListModel::setRows(QList<PlaylistVideoRow> rows) {
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void PlaylistVideoListModel::moveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // Qt names the destination as the row before which the moved row lands.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // QList::move takes the final index, unlike the call above: moving row 1 to 3 announces
    // destination 4, moving row 3 to 1 announces 1.
    _rows.move(from, to);
    endMoveRows();
    // Rows outside the two indices keep their place, so only this span is renumbered. No role
    // exposes the position, so views need no further signal.
    for (qsizetype i = std::min(from, to); i <= std::max(from, to); ++i)
        _rows[i].position = i;
}
