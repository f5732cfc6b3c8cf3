/*
 * Holds a fixed list of entries that is exchanged only as a whole, and serves each entry's value
 * and label to QML by role.
 */
#include "screens/labelled_value_model.h"

LabelledValueModel::LabelledValueModel(QList<Entry> entries, QObject* parent)
    : QAbstractListModel(parent)
    , _entries(std::move(entries)) {}

void LabelledValueModel::setEntries(QList<Entry> entries) {
    if (entries == _entries)
        return;
    // Compared before the move, which gives up the old list. The signal waits until the reset has
    // ended, so that a listener reads the new count.
    const bool countChanges = entries.size() != _entries.size();
    beginResetModel();
    _entries = std::move(entries);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QStringList LabelledValueModel::labels() const {
    QStringList labels;
    for (const Entry& entry : _entries)
        labels << entry.label;
    return labels;
}

int LabelledValueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant LabelledValueModel::data(const QModelIndex& index, int role) const {
    // checkIndex accepts an invalid index unless IndexIsValid is asked for, and at() below needs a
    // real row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = _entries.at(index.row());
    switch (role) {
    case ValueRole:
        return entry.value;
    case LabelRole:
    case Qt::DisplayRole:
        return entry.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> LabelledValueModel::roleNames() const {
    return {{ValueRole, "value"}, {LabelRole, "label"}};
}
