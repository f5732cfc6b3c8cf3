/*
 * Maps a place on the seek bar to a time, a chapter title and a frame. hover() shows the cached
 * frame of the time's bucket and, unless that one is exact or already asked for, requests it;
 * answers return through _onFrameReady. Bucket numbers mean something only for the present source
 * and duration, so a change of either empties the cache through _forget.
 */
#include "screens/player/seek_preview.h"

#include "screens/screen_shared.h"

#include <QVariantMap>
#include <cmath>
#include <utility>

SeekPreview::SeekPreview(QObject* parent)
    : SeekPreview(PreviewFrameSource::Options{}, parent) {}

SeekPreview::SeekPreview(PreviewFrameSource::Options options, QObject* parent)
    : QObject(parent)
    , _options(std::move(options)) {}

SeekPreview::~SeekPreview() = default;

void SeekPreview::setSource(const QString& source) {
    if (source == _source)
        return;
    _source = source;
    _forget();
    emit sourceChanged();
}

void SeekPreview::setDuration(double duration) {
    // NaN differs even from itself and would pass the equality test below every time. It, infinity
    // and negative values become 0, which stands for unknown and switches the preview off.
    if (!std::isfinite(duration) || duration < 0)
        duration = 0;
    if (duration == _duration)
        return;
    // Another duration moves every bucket.
    _duration = duration;
    _forget();
    if (_duration <= 0)
        _setActive(false);
    emit durationChanged();
}

void SeekPreview::setChapters(ChapterListModel* chapters) {
    if (chapters == _chapters)
        return;
    disconnect(_chaptersReset);
    _chapters = chapters;
    if (chapters)
        _chaptersReset =
            connect(chapters, &QAbstractItemModel::modelReset, this, &SeekPreview::_updateChapterTitle);
    emit chaptersChanged();
    _updateChapterTitle();
}

// Takes the last chapter that starts at or before the hovered time and stops at the first later
// one, so the chapters must be in ascending order. With starts at 0, 60 and 120, second 75 gives
// the second title.
void SeekPreview::_updateChapterTitle() {
    QString title;
    for (const MediaChapter& chapter : _chapters ? _chapters->chapters() : QList<MediaChapter>()) {
        if (chapter.time > _seconds)
            break;
        title = chapter.title;
    }
    if (std::exchange(_chapterTitle, title) != title)
        emit chapterTitleChanged();
}

QString SeekPreview::timeText() const {
    return ScreenShared::formatClock(_seconds);
}

// A 90-second video gets buckets of 1 s, a 3600-second one buckets of 18 s.
double SeekPreview::bucketSeconds(double duration) {
    return std::max(1.0, duration / kBucketsPerVideo);
}

int SeekPreview::_bucketOf(double seconds) const {
    // Keeps the very end of the bar in the last bucket: 3600 s in buckets of 18 s would give
    // number 200, which is clamped to 199.
    const int last = std::max(0, int(std::ceil(_duration / bucketSeconds(_duration))) - 1);
    return std::clamp(int(seconds / bucketSeconds(_duration)), 0, last);
}

double SeekPreview::_middleOf(int bucket) const {
    const double size = bucketSeconds(_duration);
    // The last bucket can be cut short: at 90.2 s, bucket 90 has its middle at 90.5, past the end,
    // so 90.2 is used.
    return std::min((bucket + 0.5) * size, _duration);
}

void SeekPreview::hover(double fraction) {
    if (_duration <= 0 || !std::isfinite(fraction))
        return;
    const double seconds = std::clamp(fraction, 0.0, 1.0) * _duration;
    if (seconds != _seconds) {
        const QString before = timeText();
        _seconds = seconds;
        emit secondsChanged();
        _updateChapterTitle();
        if (timeText() != before)
            emit timeTextChanged();
    }
    _setActive(true);
    if (_source.isEmpty())
        return;
    const int bucket = _bucketOf(seconds);
    if (const auto cached = _cache.constFind(bucket); cached != _cache.cend()) {
        _setFrame(cached->frame);
        // An inexact frame is shown at once, but the request for the exact one still goes out.
        if (cached->exact)
            return;
    }
    // Moving within a bucket must not restart the request under way.
    if (bucket == _pendingBucket)
        return;
    if (!_frames) {
        _frames = std::make_unique<PreviewFrameSource>(_options);
        connect(_frames.get(), &PreviewFrameSource::frameReady, this, &SeekPreview::_onFrameReady);
    }
    _pendingBucket = bucket;
    _frames->request(_source, _middleOf(bucket));
}

void SeekPreview::leave() {
    _setActive(false);
    if (_frames)
        _frames->cancel();
    // Without this reset, hovering the same bucket again would take the cancelled request for a
    // running one and never ask anew.
    _pendingBucket = -1;
}

void SeekPreview::_onFrameReady(const QString& path, double seconds, const QImage& frame, bool exact) {
    // An answer for the previous source can still arrive after the change.
    if (path != _source)
        return;
    const int bucket = _bucketOf(seconds);
    _remember(bucket, frame, exact);
    if (exact && bucket == _pendingBucket)
        _pendingBucket = -1;
    // The pointer may have moved on since the request; a frame for another bucket is then cached
    // but not shown.
    if (_active && bucket == _bucketOf(_seconds))
        _setFrame(frame);
}

// An exact frame is never overwritten, an inexact one is. Replacing keeps the bucket's place in
// _order, so each bucket is listed there once and the oldest entry is dropped first, however
// recently it was shown.
void SeekPreview::_remember(int bucket, const QImage& frame, bool exact) {
    if (const auto cached = _cache.find(bucket); cached != _cache.end()) {
        if (!cached->exact)
            *cached = Cached{frame, exact};
        return;
    }
    if (_order.size() >= kMaxFrames)
        _cache.remove(_order.takeFirst());
    _cache.insert(bucket, Cached{frame, exact});
    _order.append(bucket);
}

void SeekPreview::_setFrame(const QImage& frame) {
    const bool had = hasFrame();
    if (frame.isNull() && !had)
        return;
    _frame = frame;
    emit frameChanged();
    if (hasFrame() != had)
        emit hasFrameChanged();
}

void SeekPreview::_setActive(bool active) {
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
}

void SeekPreview::_forget() {
    _cache.clear();
    _order.clear();
    _pendingBucket = -1;
    if (_frames)
        _frames->cancel();
    _setFrame({});
}
