#pragma once

#include "database/db_models.h"

#include <QAbstractListModel>
#include <QHash>
#include <QQmlEngine>

// Playlist cards: one row per stored playlist, with the file whose thumbnail
// stands in as the cover of a local playlist without a thumbnail.
class PlaylistListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists are made by the screen state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PlaylistIdRole = Qt::UserRole + 1,
        TitleRole,
        ThumbnailRole,
        TotalVideosRole,
        IsLocalRole,
        CoverVideoRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_rows.size()); }
    const QList<PlaylistRow>& rows() const { return _rows; }
    // Replaces every row; `coverVideos` maps a playlist id to its first video's key.
    void setRows(QList<PlaylistRow> rows, QHash<qint64, QString> coverVideos = {});

signals:
    void countChanged();

private:
    QList<PlaylistRow> _rows;
    QHash<qint64, QString> _coverVideos;
};
