#pragma once

#include "app/video_list_model.h"

#include <QDateTime>
#include <QQmlEngine>
#include <QSortFilterProxyModel>
#include <functional>

// A searched, filtered and sorted view of a VideoListModel, shared by the history,
// favorites and watch-later screens; each screen sets only the options it offers.
// The source list itself is never changed or re-sorted.
//
// Search keeps the titles that contain the query, both lower-cased, the query taken
// exactly as typed. The source filter keeps one source type. The time window keeps
// items played at most a number of whole hours ago (items never played are dropped
// while a window is set). Sorting is stable: equal items keep the list's order.
class VideoListFilter : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen states")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // A VideoSourceType value, or -1 for every source.
    Q_PROPERTY(int sourceType READ sourceType WRITE setSourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(int sortKey READ sortKey WRITE setSortKey NOTIFY sortKeyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum SortKey {
        ListOrder,        // the source list's order
        AddedNewestFirst, // addedDate descending, undated last
        TitleAscending,   // by character code, so upper case sorts first
        DurationLongestFirst,
        ResolutionTextDescending,
    };
    Q_ENUM(SortKey)

    explicit VideoListFilter(QObject* parent = nullptr);

    void setSourceList(VideoListModel* list);
    VideoListModel* sourceList() const { return _list; }

    QString query() const { return _query; }
    void setQuery(const QString& query);
    int sourceType() const { return _sourceType; }
    void setSourceType(int sourceType);
    int sortKey() const { return int(_sortKey); }
    void setSortKey(int key);
    // Keeps items with lastPlayed at most `hours` whole hours before now; none keeps all.
    void setMaxAgeHours(std::optional<qint64> hours);
    // The time source of the window; the wall clock unless a test sets one.
    void setNow(std::function<QDateTime()> now) { _now = std::move(now); }

    int count() const { return rowCount(); }
    // The item shown at `row`; none outside the rows.
    std::optional<VideoItem> itemAt(int row) const;
    QList<VideoItem> items() const;

signals:
    void queryChanged();
    void sourceTypeChanged();
    void sortKeyChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void _refilter();
    void _announceCount();
    void _resort();

    VideoListModel* _list = nullptr;
    QString _query;
    int _sourceType = -1;
    SortKey _sortKey = ListOrder;
    std::optional<qint64> _maxAgeHours;
    std::function<QDateTime()> _now;
    QDateTime _windowNow; // the time the current filtering measures from
    bool _refiltering = false;
    int _announcedCount = 0;
};
