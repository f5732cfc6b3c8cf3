#pragma once

#include "app/playback_orchestrator.h"
#include "app/video_list_model.h"
#include "database/library_store.h"
#include "screens/library/video_list_filter.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

// The history screen: the played videos, newest first, narrowed by a search and
// one of four rolling time windows, played again on a tap with an offer to resume
// where the user stopped. The search and the window last as long as the screen.
class RecentlyPlayedScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Services and inputs: the root's history list, its playback and library store,
    // and an object implementing Dialogs (QmlDialogs in the window).
    Q_PROPERTY(VideoListModel* videos READ videos WRITE setVideos NOTIFY videosChanged)
    Q_PROPERTY(PlaybackOrchestrator* playback READ playback WRITE setPlayback NOTIFY playbackChanged)
    Q_PROPERTY(LibraryStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    // A TimeFilter value.
    Q_PROPERTY(int timeFilter READ timeFilter WRITE setTimeFilter NOTIFY timeFilterChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(VideoListFilter* filteredVideos READ filteredVideos CONSTANT)
    Q_PROPERTY(QStringList timeFilterLabels READ timeFilterLabels CONSTANT)

public:
    enum TimeFilter { Today, ThisWeek, ThisMonth, AllTime };
    Q_ENUM(TimeFilter)

    // Wider windows than this show the table, others the compact cards.
    static constexpr double kTableMinWidthExclusive = 900;

    explicit RecentlyPlayedScreenState(QObject* parent = nullptr);

    VideoListModel* videos() const { return _videos; }
    void setVideos(VideoListModel* videos);
    PlaybackOrchestrator* playback() const { return _playback; }
    void setPlayback(PlaybackOrchestrator* playback);
    LibraryStore* store() const { return _store; }
    void setStore(LibraryStore* store);
    QObject* dialogs() const { return _dialogs; }
    void setDialogs(QObject* dialogs);

    int timeFilter() const { return int(_timeFilter); }
    void setTimeFilter(int filter);
    QString query() const { return _filter->query(); }
    void setQuery(const QString& query) { _filter->setQuery(query); }
    VideoListFilter* filteredVideos() const { return _filter; }
    static QStringList timeFilterLabels();

    Q_INVOKABLE static bool showsTable(double width) { return width > kTableMinWidthExclusive; }
    // "Resume from 62:05?" for 3725 seconds.
    static QString resumeText(int seconds);

    // A tap on the shown row `row`: offers to resume a stored position, else plays.
    Q_INVOKABLE void openVideo(int row);
    // The shown row `row` as a VideoItem (for its menu), or an item without an id.
    Q_INVOKABLE VideoItem videoAt(int row) const;
    QCoro::Task<> onVideoTap(VideoItem item);

signals:
    void videosChanged();
    void playbackChanged();
    void storeChanged();
    void dialogsChanged();
    void timeFilterChanged();
    void queryChanged();

private:
    void _play(const VideoItem& item, bool startOver);

    QPointer<VideoListModel> _videos;
    QPointer<PlaybackOrchestrator> _playback;
    QPointer<LibraryStore> _store;
    QPointer<QObject> _dialogs;
    TimeFilter _timeFilter = AllTime;
    VideoListFilter* _filter;
};
