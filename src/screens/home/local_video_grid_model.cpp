/*
 * Serves the loaded entries as rows, plus one extra row at the end while more can be loaded. A row
 * below the entry count is a position in _entries, and the row equal to that count is the spinner.
 * Changes of rows run inside the begin and end calls that views and proxies rely on. The selection
 * is a separate set of paths that data() looks up, so moving rows does not disturb it.
 */
#include "screens/home/local_video_grid_model.h"

#include "models/formatting.h"

LocalVideoGridModel::LocalVideoGridModel(QObject* parent)
    : QAbstractListModel(parent) {}

int LocalVideoGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(_entries.size()) + (_hasMore ? 1 : 0);
}

QVariant LocalVideoGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    // Must come before _entries.at(): while _hasMore is set the bounds check lets this row
    // through, and it lies one past the last entry.
    if (index.row() == _entries.size()) {
        // The spinner cell: empty texts, so that a cell can be drawn from any row.
        if (role == SpinnerRole)
            return true;
        return role == SelectedRole ? QVariant(false) : QVariant(QString());
    }
    const LocalVideoEntry& entry = _entries.at(index.row());
    switch (role) {
    case NameRole:
        return entry.name;
    case PathRole:
        return entry.path;
    case DisplayNameRole:
        return entry.displayName();
    case ExtensionRole:
        return entry.extension.toUpper();
    case DriveRole:
        return Formatting::extractDriveLetter(entry.path).value_or(QString());
    case DurationRole:
        return entry.duration.value_or(QString());
    case ResolutionRole:
        return entry.resolution.value_or(QString());
    case SizeRole:
        return Formatting::formatBytes(entry.sizeBytes);
    case ModifiedRole:
        return entry.modified.isValid() ? Formatting::formatLastModified(entry.modified) : QString();
    case SelectedRole:
        return _selected.contains(entry.path);
    case SpinnerRole:
        return false;
    default:
        return {};
    }
}

QHash<int, QByteArray> LocalVideoGridModel::roleNames() const {
    return {{NameRole, "name"},
            {PathRole, "path"},
            {DisplayNameRole, "displayName"},
            {ExtensionRole, "extension"},
            {DriveRole, "drive"},
            {DurationRole, "duration"},
            {ResolutionRole, "resolution"},
            {SizeRole, "sizeText"},
            {ModifiedRole, "modifiedText"},
            {SelectedRole, "selected"},
            {SpinnerRole, "spinner"}};
}

// Both members change inside one reset, because the row count derives from the two together. The
// selection is left as it was, even for paths that are no longer listed.
void LocalVideoGridModel::replace(QList<LocalVideoEntry> entries, bool hasMore) {
    beginResetModel();
    _entries = std::move(entries);
    _hasMore = hasMore;
    endResetModel();
}

void LocalVideoGridModel::append(const QList<LocalVideoEntry>& entries, bool hasMore) {
    // The spinner cell goes first so that the new rows follow the loaded ones.
    _setHasMore(false);
    // An empty page must skip the insertion, since its last row would come before its first. With
    // 50 loaded and 20 new entries the inserted rows are 50 to 69, and a spinner then returns as
    // row 70.
    if (!entries.isEmpty()) {
        const int first = int(_entries.size());
        beginInsertRows({}, first, first + int(entries.size()) - 1);
        _entries.append(entries);
        endInsertRows();
    }
    _setHasMore(hasMore);
}

// Removes the rows that went, inserts the new ones, then takes over the new records. From A B C D
// to A X C, D and B are removed, X is inserted at row 1 and C already matches at row 2.
void LocalVideoGridModel::refresh(QList<LocalVideoEntry> entries, bool hasMore) {
    QSet<QString> incoming;
    for (const LocalVideoEntry& entry : std::as_const(entries))
        incoming.insert(entry.path);
    // Rows that went are removed, a run at a time from the end; their selection goes too.
    bool deselected = false;
    // Going backwards keeps the numbers of the rows still to be visited valid after a removal.
    for (int row = int(_entries.size()) - 1; row >= 0;) {
        if (incoming.contains(_entries.at(row).path)) {
            --row;
            continue;
        }
        const int last = row;
        // Stops on the row before the run, hence row + 1 below: if rows 2 and 3 went, last is 3,
        // row ends at 1 and two rows are removed from 2.
        while (row >= 0 && !incoming.contains(_entries.at(row).path))
            deselected |= _selected.remove(_entries.at(row--).path);
        beginRemoveRows({}, row + 1, last);
        _entries.remove(row + 1, last - row);
        endRemoveRows();
    }
    QSet<QString> kept;
    for (const LocalVideoEntry& entry : std::as_const(_entries))
        kept.insert(entry.path);
    // New rows are inserted where they belong; kept rows that changed their order
    // leave nothing to keep.
    for (int row = 0; row < entries.size(); ++row) {
        if (row < _entries.size() && _entries.at(row).path == entries.at(row).path)
            continue;
        // A kept path that is not at its row means a changed order, and inserting it would show it
        // twice. From A B to B A, row 0 wants B but holds A, and B is in kept.
        if (kept.contains(entries.at(row).path)) {
            replace(std::move(entries), hasMore);
            if (deselected)
                emit selectionChanged();
            return;
        }
        beginInsertRows({}, row, row);
        _entries.insert(row, entries.at(row));
        endInsertRows();
    }
    _entries = std::move(entries);
    if (!_entries.isEmpty())
        emit dataChanged(index(0), index(int(_entries.size()) - 1));
    _setHasMore(hasMore);
    if (deselected)
        emit selectionChanged();
}

void LocalVideoGridModel::setSelected(const QString& path, bool selected) {
    // QSet::remove tells whether the path was there, so deselecting is already done here and only
    // selecting is left for below.
    const bool changed = selected ? !_selected.contains(path) : _selected.remove(path);
    if (!changed)
        return;
    if (selected)
        _selected.insert(path);
    for (int row = 0; row < _entries.size(); ++row) {
        if (_entries.at(row).path == path)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
    emit selectionChanged();
}

void LocalVideoGridModel::selectPaths(const QSet<QString>& paths) {
    // Uniting only adds, so an equal size means that every path was selected before and no signal
    // is due.
    const qsizetype before = _selected.size();
    _selected.unite(paths);
    if (_selected.size() != before)
        _selectionRowsChanged();
}

void LocalVideoGridModel::clearSelection() {
    if (_selected.isEmpty())
        return;
    _selected.clear();
    _selectionRowsChanged();
}

// The spinner's row is the entry count whether it comes or goes. The flag changes between the
// begin and end calls because rowCount() reads it, and an unchanged flag must return early, or
// views would be told of a row that did not move.
void LocalVideoGridModel::_setHasMore(bool hasMore) {
    if (hasMore == _hasMore)
        return;
    const int spinnerRow = int(_entries.size());
    if (hasMore) {
        beginInsertRows({}, spinnerRow, spinnerRow);
        _hasMore = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, spinnerRow, spinnerRow);
        _hasMore = false;
        endRemoveRows();
    }
}

// Announces all entries as one range instead of finding the rows that changed. The spinner is left
// out, as it always reports itself unselected.
void LocalVideoGridModel::_selectionRowsChanged() {
    if (!_entries.isEmpty())
        emit dataChanged(index(0), index(int(_entries.size()) - 1), {SelectedRole});
    emit selectionChanged();
}
