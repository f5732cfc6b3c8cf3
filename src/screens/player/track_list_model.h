#pragma once

#include "player/media_engine.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

// The audio or the subtitle tracks of the engine as a menu lists them, "auto" and
// "no" included, with the active one marked. The model keeps its own copy of the
// list, so its rows never change under a view between the engine's reports; the
// rows are made again when the engine lists other tracks of its kind, and a new
// choice only changes the marks.
class TrackListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Kind { Audio, Subtitle };
    enum Role { TrackIdRole = Qt::UserRole + 1, LabelRole, ActiveRole };

    explicit TrackListModel(Kind kind, QObject* parent = nullptr);

    void setEngine(MediaEngine* engine);
    int count() const { return int(_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<MediaTrack> _engineTracks() const;
    QString _engineActiveId() const;
    void _readTracks();
    void _readActive();

    Kind _kind;
    QPointer<MediaEngine> _engine;
    QList<QMetaObject::Connection> _engineConnections;
    QList<MediaTrack> _rows;
    QString _activeId;
};
