#pragma once

#include "database/db_models.h"

#include <QAbstractListModel>
#include <QQmlEngine>

// The videos of an opened playlist, in position order.
class PlaylistVideoListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists are made by the screen state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowIdRole = Qt::UserRole + 1, TitleRole, ThumbnailRole, VideoKeyRole, IsLocalRole };

    using QAbstractListModel::QAbstractListModel;

    // A stored video key that is a file path (it holds a slash or a backslash).
    static bool isLocalKey(const QString& key);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_rows.size()); }
    const QList<PlaylistVideoRow>& rows() const { return _rows; }
    void setRows(QList<PlaylistVideoRow> rows);
    // Moves one row (both indices within range) and renumbers the positions.
    void moveRow(int from, int to);

signals:
    void countChanged();

private:
    QList<PlaylistVideoRow> _rows;
};
