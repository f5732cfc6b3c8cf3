#pragma once

#include "player/media_engine.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

// The chapters of the engine's file in time order, for the marks on the seek bar
// and the title over its preview. The model keeps its own copy, made again when
// the engine lists other chapters.
class ChapterListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TimeRole = Qt::UserRole + 1, TitleRole };

    explicit ChapterListModel(QObject* parent = nullptr);

    void setEngine(MediaEngine* engine);
    const QList<MediaChapter>& chapters() const { return _rows; }
    int count() const { return int(_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void _readChapters();

    QPointer<MediaEngine> _engine;
    QList<QMetaObject::Connection> _engineConnections;
    QList<MediaChapter> _rows;
};
