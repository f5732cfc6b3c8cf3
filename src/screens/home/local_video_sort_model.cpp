/*
 * Orders the grid's rows through a comparison that reads the entries straight from the grid, not
 * through roles. A choice made by the user goes through _request, which applies it and asks for a
 * new settings record, while a record coming in through setSettings is only applied. Both meet in
 * _apply, which does nothing for an order already in use, so a record that returns with the
 * requested order ends there.
 */
#include "screens/home/local_video_sort_model.h"

#include "screens/home/local_video_grid_model.h"

#include <compare>
#include <optional>

namespace {
using Field = LibrarySort::Field;

// Ascending order of two entries by the field, missing durations counted apart.
std::partial_ordering byField(const LocalVideoEntry& a, const LocalVideoEntry& b, Field field) {
    // The name field has no comparison of its own: it reports equality, which leaves the decision
    // to the row numbers in lessThan.
    switch (field) {
    case Field::dateModified:
        return a.modified.toMSecsSinceEpoch() <=> b.modified.toMSecsSinceEpoch();
    case Field::size:
        return a.sizeBytes <=> b.sizeBytes;
    case Field::duration:
        return a.durationSeconds.value_or(0) <=> b.durationSeconds.value_or(0);
    case Field::name:
        break;
    }
    return std::partial_ordering::equivalent;
}
} // namespace

LocalVideoSortModel::LocalVideoSortModel(QObject* parent)
    : QSortFilterProxyModel(parent) {
    // The rows' own order, the scanner's, breaks ties and is the name order.
    setDynamicSortFilter(true);
    // The proxy itself stays ascending for good, and lessThan turns the order round when
    // descending. Reversing the proxy would also bring the spinner and the videos without a
    // duration to the front.
    sort(0, Qt::AscendingOrder);
}

void LocalVideoSortModel::setSettings(const PlaybackSettings& settings) {
    _settings = settings;
    emit settingsChanged();
    _apply(_settings.librarySort);
}

void LocalVideoSortModel::setSortField(int field) {
    if (field < int(Field::name) || field > int(Field::duration))
        return;
    _request({Field(field), _sort.descending});
}

void LocalVideoSortModel::setDescending(bool descending) {
    _request({_sort.field, descending});
}

QStringList LocalVideoSortModel::sortLabels() {
    return {tr("Name"), tr("Date Modified"), tr("Size"), tr("Duration")};
}

void LocalVideoSortModel::sortBy(const QString& label) {
    // The position of the label is used as the field's value, so sortLabels() must list the labels
    // in the order of LibrarySort::Field.
    const qsizetype field = sortLabels().indexOf(label);
    if (field >= 0)
        setSortField(int(field));
}

void LocalVideoSortModel::_request(const LibrarySort& sort) {
    if (sort == _sort)
        return;
    _apply(sort);
    emit settingsChangeRequested(_settings.copyWith({.librarySort = sort}));
}

void LocalVideoSortModel::_apply(const LibrarySort& sort) {
    if (sort == _sort)
        return;
    // The new order is stored before any signal, so listeners read the final state. The proxy
    // cannot see that lessThan depends on _sort and has to be told to sort again.
    const LibrarySort before = std::exchange(_sort, sort);
    invalidate();
    if (before.field != sort.field)
        emit sortFieldChanged();
    if (before.descending != sort.descending)
        emit descendingChanged();
    emit orderChanged();
}

void LocalVideoSortModel::setGrid(LocalVideoGridModel* grid) {
    // Set before the source model, because lessThan needs the grid as soon as the proxy sorts the
    // new rows.
    _grid = grid;
    setSourceModel(grid);
}

bool LocalVideoSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int a = left.row(), b = right.row();
    const qsizetype loaded = _grid ? _grid->entries().size() : 0;
    // The spinner cell comes after every entry.
    if (a >= loaded || b >= loaded)
        return a < b;
    const LocalVideoEntry& x = _grid->entries().at(a);
    const LocalVideoEntry& y = _grid->entries().at(b);
    // Decided before the direction is looked at, so a known duration comes first either way. If
    // both are missing, they compare as 0 and 0 and keep their row order.
    if (_sort.field == Field::duration && x.durationSeconds.has_value() != y.durationSeconds.has_value())
        return x.durationSeconds.has_value();
    const std::partial_ordering order = byField(x, y, _sort.field);
    if (order != std::partial_ordering::equivalent)
        return _sort.descending ? order == std::partial_ordering::greater
                                : order == std::partial_ordering::less;
    // Equal values keep the name order; by name alone, descending reverses it.
    return _sort.field == Field::name && _sort.descending ? a > b : a < b;
}

QList<LocalVideoEntry> LocalVideoSortModel::entries() const {
    QList<LocalVideoEntry> shown;
    if (!_grid)
        return shown;
    shown.reserve(_grid->entries().size());
    for (int row = 0; row < rowCount(); ++row) {
        const int source = gridRow(row);
        // The spinner maps to the row just past the last entry and is skipped here.
        if (source >= 0 && source < _grid->entries().size())
            shown.append(_grid->entries().at(source));
    }
    return shown;
}

int LocalVideoSortModel::gridRow(int row) const {
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() : -1;
}
