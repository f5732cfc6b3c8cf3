#pragma once

#include "app/playback_orchestrator.h"
#include "app/video_list_model.h"
#include "screens/library/video_list_filter.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

// The texts that tell the favorites screen from the watch-later one.
struct SavedVideosTexts {
    Q_GADGET
    Q_PROPERTY(int sectionIndex MEMBER sectionIndex CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString countFormat MEMBER countFormat CONSTANT)
    Q_PROPERTY(QString searchHint MEMBER searchHint CONSTANT)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage MEMBER emptyMessage CONSTANT)
    Q_PROPERTY(QString emptyIcon MEMBER emptyIcon CONSTANT)
    QML_VALUE_TYPE(savedVideosTexts)

public:
    int sectionIndex = 0;
    QString title, countFormat, searchHint, emptyTitle, emptyMessage, emptyIcon;
};

// The favorites and watch-later screens, one class configured by `kind`: the
// screen's own copy of the root's list (removals change it at once), a search, a
// sort and a source filter over it, and the card actions. Search, sort and filter
// last as long as the screen.
class SavedVideosScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // The root's list and its playback.
    Q_PROPERTY(VideoListModel* videos READ videos WRITE setVideos NOTIFY videosChanged)
    Q_PROPERTY(PlaybackOrchestrator* playback READ playback WRITE setPlayback NOTIFY playbackChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel WRITE setSortLabel NOTIFY sortLabelChanged)
    Q_PROPERTY(QString sourceFilter READ sourceFilter WRITE setSourceFilter NOTIFY sourceFilterChanged)
    Q_PROPERTY(VideoListFilter* filteredVideos READ filteredVideos CONSTANT)
    // The number of entries in the screen's own list and the text after it.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    Q_PROPERTY(SavedVideosTexts texts READ texts NOTIFY kindChanged)
    Q_PROPERTY(QStringList sortLabels READ sortLabels CONSTANT)
    Q_PROPERTY(QStringList sourceFilterLabels READ sourceFilterLabels CONSTANT)

public:
    enum Kind { Favorites, WatchLater };
    Q_ENUM(Kind)

    explicit SavedVideosScreenState(QObject* parent = nullptr);

    Kind kind() const { return _kind; }
    void setKind(Kind kind);
    VideoListModel* videos() const { return _received; }
    void setVideos(VideoListModel* videos);
    PlaybackOrchestrator* playback() const { return _playback; }
    void setPlayback(PlaybackOrchestrator* playback);

    QString query() const { return _filter->query(); }
    void setQuery(const QString& query) { _filter->setQuery(query); }
    QString sortLabel() const { return _sortLabel; }
    // A label of sortLabels(); others are ignored.
    void setSortLabel(const QString& label);
    QString sourceFilter() const { return _sourceFilter; }
    // A label of sourceFilterLabels(); others are ignored.
    void setSourceFilter(const QString& label);
    VideoListFilter* filteredVideos() const { return _filter; }
    int totalCount() const { return _videos->count(); }
    QString countText() const;
    SavedVideosTexts texts() const;
    static QStringList sortLabels();
    static QStringList sourceFilterLabels();

    // Grid columns for the available width: 4 above 1200, 3 above 900, 2 above 600, else 1.
    Q_INVOKABLE static int columnsFor(double width);

    // The card actions of the shown row `row`.
    Q_INVOKABLE void play(int row);
    // Favorites: "Remove Favorite"; watch later: "Remove".
    Q_INVOKABLE void remove(int row);
    // Watch later only.
    Q_INVOKABLE void moveToFavorites(int row);

signals:
    void kindChanged();
    void videosChanged();
    void playbackChanged();
    void queryChanged();
    void sortLabelChanged();
    void sourceFilterChanged();
    void totalCountChanged();
    void countTextChanged();
    void showAppSnackBar(const QString& text);

private:
    void _copyReceived();
    void _copyChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void _applySort();
    // Takes every entry with the item's id out of the screen's list.
    void _dropFromList(const VideoItem& item);

    Kind _kind = Favorites;
    QPointer<VideoListModel> _received;
    QPointer<PlaybackOrchestrator> _playback;
    VideoListModel* _videos; // the screen's own copy
    VideoListFilter* _filter;
    QString _sortLabel;
    QString _sourceFilter;
};
