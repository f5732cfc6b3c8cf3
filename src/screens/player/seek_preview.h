#pragma once

#include "screens/player/chapter_list_model.h"
#include "services/thumbnails/preview_frame_source.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <memory>

// The picture above the seek bar while the pointer rests over it: the frame of
// the local video at the hovered time and that time as a clock. Online videos
// (no source) show only the time.
//
// Times fall into buckets of a second, or of 1/200 of the duration for videos
// longer than 200 seconds; each bucket's frame, taken at its middle, is kept until
// the source changes, so hovering back over a place shows it at once. Frames come
// from a PreviewFrameSource made on the first hover, off the interface thread:
// the nearest keyframe's first, then the bucket's own, which replaces it. Until a
// new place's frame comes, the last one shown stays.
class SeekPreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The local file to take frames from; empty for none.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    // The pointer is over the bar (and the duration is known).
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(double seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
    // The video's chapters.
    Q_PROPERTY(ChapterListModel* chapters READ chapters WRITE setChapters NOTIFY chaptersChanged)
    // The title of the chapter at the hovered time; empty outside any or untitled.
    Q_PROPERTY(QString chapterTitle READ chapterTitle NOTIFY chapterTitleChanged)
    // The frame of the hovered bucket, or the last one shown until it is there;
    // null before the first.
    Q_PROPERTY(QImage frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    static constexpr int kMaxFrames = 200;
    static constexpr int kBucketsPerVideo = 200;

    explicit SeekPreview(QObject* parent = nullptr);
    // Tests and benchmarks choose how frames are taken.
    explicit SeekPreview(PreviewFrameSource::Options options, QObject* parent = nullptr);
    ~SeekPreview() override;

    QString source() const { return _source; }
    void setSource(const QString& source);
    double duration() const { return _duration; }
    void setDuration(double duration);
    bool active() const { return _active; }
    double seconds() const { return _seconds; }
    QString timeText() const;
    ChapterListModel* chapters() const { return _chapters; }
    void setChapters(ChapterListModel* chapters);
    const QString& chapterTitle() const { return _chapterTitle; }
    QImage frame() const { return _frame; }
    bool hasFrame() const { return !_frame.isNull(); }

    // Seconds per bucket for a video of `duration` seconds.
    static double bucketSeconds(double duration);
    int cachedFrames() const { return int(_cache.size()); }
    // Null until the first hover with a source.
    const PreviewFrameSource* frameSource() const { return _frames.get(); }

    // The pointer is at `fraction` of the bar.
    Q_INVOKABLE void hover(double fraction);
    Q_INVOKABLE void leave();

signals:
    void sourceChanged();
    void durationChanged();
    void activeChanged();
    void secondsChanged();
    void timeTextChanged();
    void chaptersChanged();
    void chapterTitleChanged();
    void frameChanged();
    void hasFrameChanged();

private:
    int _bucketOf(double seconds) const;
    double _middleOf(int bucket) const;
    void _setFrame(const QImage& frame);
    void _setActive(bool active);
    void _updateChapterTitle();
    void _forget();
    void _onFrameReady(const QString& path, double seconds, const QImage& frame, bool exact);
    void _remember(int bucket, const QImage& frame, bool exact);

    PreviewFrameSource::Options _options;
    std::unique_ptr<PreviewFrameSource> _frames;
    QString _source;
    double _duration = 0;
    bool _active = false;
    double _seconds = 0;
    QPointer<ChapterListModel> _chapters;
    QMetaObject::Connection _chaptersReset;
    QString _chapterTitle;
    QImage _frame;
    struct Cached {
        QImage frame;       // null: the bucket gave none
        bool exact = false; // not the nearest keyframe's
    };
    // Frames by bucket, and the buckets oldest first.
    QHash<int, Cached> _cache;
    QList<int> _order;
    int _pendingBucket = -1; // asked for and not yet answered exactly
};
