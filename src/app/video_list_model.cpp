/*
 * Holds a flat list of videos and answers the views' requests for one field of one row.
 * roleNames() gives QML the names for the roles that data() serves, so a new field needs an enum
 * value and an entry in both. The rows change in two ways: setItems() swaps the whole list inside
 * a model reset, while updateVideo() edits rows in place and announces them.
 */
#include "app/video_list_model.h"

namespace {
// A held zero or empty text still comes out as a value; only a missing one gives the invalid
// QVariant.
template <typename T> QVariant optional(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

VideoListModel::VideoListModel(QObject* parent)
    : QAbstractListModel(parent) {}

int VideoListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant VideoListModel::data(const QModelIndex& index, int role) const {
    // Turns away rows out of range and indexes of another model, so at() below gets a row that
    // exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VideoItem& item = _items.at(index.row());
    switch (role) {
    case IdRole:
    case Qt::DisplayRole:
        return item.id;
    case TitleRole:
        return item.title;
    case SourceTypeRole:
        return int(item.sourceType);
    case PathRole:
        return optional(item.path);
    case FileNameRole:
        return optional(item.fileName);
    case DurationRole:
        return optional(item.duration);
    case DurationSecondsRole:
        return optional(item.durationSeconds);
    case ResolutionRole:
        return optional(item.resolution);
    case FileSizeBytesRole:
        return optional(item.fileSizeBytes);
    case FileSizeRole:
        return optional(item.fileSize());
    case FormatRole:
        return optional(item.format);
    case ThumbnailPathRole:
        return optional(item.thumbnailPath);
    case ProgressRole:
        return item.progress;
    case CompletedRole:
        return item.completed;
    case LastWatchedRole:
        return optional(item.lastWatched);
    case LastPlayedRole:
        return optional(item.lastPlayed);
    case AddedDateRole:
        return optional(item.addedDate);
    case LastModifiedRole:
        return optional(item.lastModified);
    case DriveLetterRole:
        return optional(item.driveLetter);
    case VideoRole:
        return QVariant::fromValue(item);
    default:
        return {};
    }
}

QHash<int, QByteArray> VideoListModel::roleNames() const {
    return {
        {IdRole, "id"},
        {TitleRole, "title"},
        {SourceTypeRole, "sourceType"},
        {PathRole, "path"},
        {FileNameRole, "fileName"},
        {DurationRole, "duration"},
        {DurationSecondsRole, "durationSeconds"},
        {ResolutionRole, "resolution"},
        {FileSizeBytesRole, "fileSizeBytes"},
        {FileSizeRole, "fileSize"},
        {FormatRole, "format"},
        {ThumbnailPathRole, "thumbnailPath"},
        {ProgressRole, "progress"},
        {CompletedRole, "completed"},
        {LastWatchedRole, "lastWatched"},
        {LastPlayedRole, "lastPlayed"},
        {AddedDateRole, "addedDate"},
        {LastModifiedRole, "lastModified"},
        {DriveLetterRole, "driveLetter"},
        {VideoRole, "video"},
    };
}

void VideoListModel::setItems(QList<VideoItem> items) {
    // Compared before the move, which takes the new list's contents. The signal waits until the
    // reset has ended, so its handlers read a count that matches the rows.
    const bool countChanges = items.size() != _items.size();
    beginResetModel();
    _items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void VideoListModel::updateVideo(const QString& sourceKey, const std::function<void(VideoItem&)>& change) {
    // The search goes on after a match, as several rows may hold the same video. The test reads
    // through at(), which never detaches; only a matching row is opened for writing, and lists
    // copied from items() keep their old values.
    for (int row = 0; row < _items.size(); ++row) {
        if (_items.at(row).sourceKey() == sourceKey) {
            change(_items[row]);
            emit dataChanged(index(row), index(row));
        }
    }
}
