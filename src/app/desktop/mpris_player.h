#pragma once

#include <QCoroTask>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QPointer>
#include <QVariantMap>

class MediaEngine;
class VideoPlayerAppState;

// The MPRIS Player interface (org.mpris.MediaPlayer2.Player) over the root's
// playback: the desktop's media controls and global media keys drive the same
// player, queue and volume as the window. Changes go out as PropertiesChanged
// from the player's and the queue's own change signals; Position is read from the
// engine's last report, never from the engine itself. Stop rewinds the video and
// pauses it, so that Play starts it again from its beginning.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate CONSTANT)
    Q_PROPERTY(double MaximumRate READ maximumRate CONSTANT)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)
    // "None", "Track" or "Playlist": the queue's loop. Another value is not applied.
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)

public:
    static const QString kObjectPath;
    // The track id while nothing is current.
    static const QDBusObjectPath kNoTrack;

    // `object` is the object registered at kObjectPath on `bus`.
    MprisPlayer(QObject* object, VideoPlayerAppState& root, QDBusConnection bus);

    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    double minimumRate() const;
    double maximumRate() const;
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const { return canPlay(); }
    bool canSeek() const;
    bool canControl() const { return true; }
    QString loopStatus() const;
    void setLoopStatus(const QString& status);
    bool shuffle() const;
    void setShuffle(bool on);
    QDBusObjectPath trackId() const;

public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    // A link that is not a video file, a folder or a link the rules accept gets an
    // error reply.
    void OpenUri(const QString& uri, const QDBusMessage& call);

signals:
    void Seeked(qlonglong position);
    // NOLINTEND(readability-identifier-naming)

private:
    MediaEngine* _player() const;
    void _followPlayer();
    void _onVideoChanged();
    void _onPlayingChanged(bool playing);
    QCoro::Task<> _fetchThumbnail(QString videoId, QString path);
    void _onPositionChanged(double seconds);
    void _seekTo(double seconds);
    // Sends PropertiesChanged for every announced property whose value changed.
    void _announce();
    QVariantMap _announcedValues() const;

    VideoPlayerAppState& _root;
    QDBusConnection _bus;
    QPointer<MediaEngine> _followed;
    QString _videoId;
    // The current local video's thumbnail once the thumbnail service has given it.
    QString _thumbnail;
    // Stop leaves the video at its start, paused, until Play.
    bool _stopped = false;
    quint64 _track = 0;
    double _lastPosition = 0;
    bool _seekRequested = false;
    QVariantMap _announced;
};
