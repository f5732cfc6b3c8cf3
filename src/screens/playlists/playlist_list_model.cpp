/*
 * Serves playlist rows to QML as a flat list. setRows() replaces the content as a whole, and
 * data() then answers from the rows and from a separate map of cover files keyed by playlist id.
 */
#include "playlist_list_model.h"

int PlaylistListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has children only under the invalid root index.
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlaylistRow& row = _rows.at(index.row());
    switch (role) {
    case PlaylistIdRole:
        // QML gets plain values, so a missing id becomes -1.
        return row.id.value_or(-1);
    case TitleRole:
        return row.title;
    case ThumbnailRole:
        return row.thumbnail.value_or(QString());
    case TotalVideosRole:
        return row.totalVideos.value_or(0);
    case IsLocalRole:
        return row.isLocal();
    case CoverVideoRole:
        // A playlist without an entry in the map gives an empty string.
        return _coverVideos.value(row.id.value_or(-1));
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistListModel::roleNames() const {
    return {{PlaylistIdRole, "playlistId"},   {TitleRole, "title"},     {ThumbnailRole, "thumbnail"},
            {TotalVideosRole, "totalVideos"}, {IsLocalRole, "isLocal"}, {CoverVideoRole, "coverVideo"}};
}

void PlaylistListModel::setRows(QList<PlaylistRow> rows, QHash<qint64, QString> coverVideos) {
    // The sizes are compared before the old rows are overwritten.
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    _coverVideos = std::move(coverVideos);
    endResetModel();
    if (countChanges)
        emit countChanged();
}
