/*
 * Mirrors the engine's chapter list into rows. Setting an engine, its chaptersChanged signal and
 * its destruction all lead to _readChapters, which compares, then resets the model.
 */
#include "screens/player/chapter_list_model.h"

ChapterListModel::ChapterListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void ChapterListModel::setEngine(MediaEngine* engine) {
    if (engine == _engine)
        return;
    // Only the connections made here are cut, and the stored list is left empty, so a null engine
    // keeps no old handles.
    for (const auto& connection : std::exchange(_engineConnections, {}))
        disconnect(connection);
    _engine = engine;
    if (engine)
        _engineConnections = {
            connect(engine, &MediaEngine::chaptersChanged, this, &ChapterListModel::_readChapters),
            // A model outliving its engine empties.
            connect(engine, &QObject::destroyed, this, &ChapterListModel::_readChapters),
        };
    // Qt clears QPointers before it emits destroyed, so the same method then finds no engine and
    // reads an empty list.
    _readChapters();
}

int ChapterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ChapterListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MediaChapter& chapter = _rows.at(index.row());
    switch (role) {
    case TimeRole:
        return chapter.time;
    case TitleRole:
    case Qt::DisplayRole:
        return chapter.title;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChapterListModel::roleNames() const {
    return {{TimeRole, "time"}, {TitleRole, "title"}};
}

void ChapterListModel::_readChapters() {
    QList<MediaChapter> chapters = _engine ? _engine->chapters() : QList<MediaChapter>();
    if (chapters == _rows)
        return;
    // Taken before the move below empties `chapters`. Five chapters replaced by five others reset
    // the rows without countChanged.
    const bool countChanges = chapters.size() != _rows.size();
    beginResetModel();
    _rows = std::move(chapters);
    endResetModel();
    if (countChanges)
        emit countChanged();
}
