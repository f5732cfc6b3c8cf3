#pragma once

#include "models/video_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <functional>

// A list of VideoItems for the views: one row per item, one role per field
// (absent optional fields are undefined in QML) and the whole item as a typed value
// (`video`), which a pooled delegate keeps after its row is gone. The root replaces
// a list whole after each load; views bind to the rows and to `count`.
class VideoListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists are made by the application root")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SourceTypeRole, // VideoSourceType as an integer
        PathRole,
        FileNameRole,
        DurationRole, // display text
        DurationSecondsRole,
        ResolutionRole,
        FileSizeBytesRole,
        FileSizeRole, // display text
        FormatRole,
        ThumbnailPathRole,
        ProgressRole,
        CompletedRole,
        LastWatchedRole,
        LastPlayedRole,
        AddedDateRole,
        LastModifiedRole,
        DriveLetterRole,
        VideoRole, // the VideoItem
    };

    explicit VideoListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_items.size()); }
    const QList<VideoItem>& items() const { return _items; }
    // Replaces every row (a reset); emptying a list is setItems({}).
    void setItems(QList<VideoItem> items);
    // Applies `change` to the rows of the video stored under `sourceKey` (a queued
    // item's id may differ from a loaded one's) and announces those rows alone.
    void updateVideo(const QString& sourceKey, const std::function<void(VideoItem&)>& change);

signals:
    void countChanged();

private:
    QList<VideoItem> _items;
};
