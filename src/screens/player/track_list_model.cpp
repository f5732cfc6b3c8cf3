/*
 * Mirrors one kind of the engine's tracks in a flat list model. Engine signals lead to
 * _readTracks() or _readActive(), which compare the engine's state with the stored copy and tell
 * views only about differences; data() answers from that copy. Without an engine both reads give
 * empty values, which clears the rows.
 */
#include "screens/player/track_list_model.h"

#include "screens/player/player_options.h"

TrackListModel::TrackListModel(Kind kind, QObject* parent)
    : QAbstractListModel(parent)
    , _kind(kind) {}

void TrackListModel::setEngine(MediaEngine* engine) {
    if (engine == _engine)
        return;
    // The old engine is cut off first, or its signals would keep triggering reads of the new one.
    for (const auto& connection : std::exchange(_engineConnections, {}))
        disconnect(connection);
    _engine = engine;
    if (engine)
        _engineConnections = {
            connect(engine, &MediaEngine::tracksChanged, this, &TrackListModel::_readTracks),
            connect(engine, &MediaEngine::activeTracksChanged, this, &TrackListModel::_readActive),
            // A model outliving its engine empties.
            connect(engine, &QObject::destroyed, this, &TrackListModel::_readTracks),
        };
    _readTracks();
}

QList<MediaTrack> TrackListModel::_engineTracks() const {
    if (!_engine)
        return {};
    return _kind == Kind::Audio ? _engine->state().audioTracks : _engine->state().subtitleTracks;
}

QString TrackListModel::_engineActiveId() const {
    if (!_engine)
        return {};
    return _kind == Kind::Audio ? _engine->state().activeAudioTrack : _engine->state().activeSubtitleTrack;
}

int TrackListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TrackListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MediaTrack& track = _rows.at(index.row());
    switch (role) {
    case TrackIdRole:
        return track.id;
    case LabelRole:
    case Qt::DisplayRole:
        return PlayerOptions::trackLabel(track.id, track.title, track.language);
    case ActiveRole:
        return track.id == _activeId;
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackListModel::roleNames() const {
    return {{TrackIdRole, "trackId"}, {LabelRole, "label"}, {ActiveRole, "active"}};
}

void TrackListModel::_readTracks() {
    QList<MediaTrack> tracks = _engineTracks();
    if (tracks != _rows) {
        // Compared before `tracks` is moved from. Replacing 3 tracks by 3 others resets the rows
        // without a count signal.
        const bool countChanges = tracks.size() != _rows.size();
        beginResetModel();
        _rows = std::move(tracks);
        // Set inside the reset, so views get rows and mark together and the _readActive() below
        // has no further change to announce.
        _activeId = _engineActiveId();
        endResetModel();
        if (countChanges)
            emit countChanged();
    }
    _readActive();
}

void TrackListModel::_readActive() {
    const QString active = _engineActiveId();
    if (active == _activeId)
        return;
    _activeId = active;
    // An empty list has no valid range to report. Otherwise all rows are covered, both the one
    // losing the mark and the one gaining it.
    if (!_rows.isEmpty())
        emit dataChanged(index(0), index(int(_rows.size()) - 1), {ActiveRole});
}
