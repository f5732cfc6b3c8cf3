#pragma once

#include "screens/core_types.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>

// What a video file preview shows: the thumbnail it was given, or else one it asks
// the thumbnail service for (a shimmer shows meanwhile), listening for the
// service's background result rather than polling.
//
// The request starts once the preview is complete and again whenever the given
// thumbnail or video path changes (the current thumbnail is first reset to the
// given one). A known thumbnail is never asked for. A request that yields nothing
// ends the shimmer but keeps listening, so a later update can still fill it.
class VideoFilePreviewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString thumbnailPath READ thumbnailPath WRITE setThumbnailPath NOTIFY thumbnailPathChanged)
    Q_PROPERTY(QString videoPath READ videoPath WRITE setVideoPath NOTIFY videoPathChanged)
    Q_PROPERTY(ThumbnailService* thumbnailService READ thumbnailService WRITE setThumbnailService NOTIFY
                   thumbnailServiceChanged)
    Q_PROPERTY(QString currentThumbnailPath READ currentThumbnailPath NOTIFY currentThumbnailChanged)
    // The image to show: a network location as it is, a file only when it exists;
    // empty otherwise.
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY currentThumbnailChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // From the turn of the event loop after the preview was made, when the layouts
    // it was made in have given it its size: an image asked for sooner is decoded
    // at each size they pass through.
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit VideoFilePreviewState(QObject* parent = nullptr);

    QString thumbnailPath() const { return _thumbnailPath; }
    void setThumbnailPath(const QString& path);
    QString videoPath() const { return _videoPath; }
    void setVideoPath(const QString& path);
    ThumbnailService* thumbnailService() const { return _thumbnailService; }
    void setThumbnailService(ThumbnailService* service);
    QString currentThumbnailPath() const { return _currentThumbnailPath; }
    QUrl imageSource() const;
    bool loading() const { return _loading; }
    bool settled() const { return _settled; }

    void classBegin() override { _complete = false; }
    void componentComplete() override;

signals:
    void thumbnailPathChanged();
    void videoPathChanged();
    void thumbnailServiceChanged();
    void currentThumbnailChanged();
    void loadingChanged();
    void settledChanged();

private:
    void _restart();
    void _tryLoadThumbnail();
    QCoro::Task<> _request(QString videoPath);
    void _onUpdate(const ThumbnailUpdate& update);
    void _setCurrent(const QString& path);
    void _setLoading(bool loading);
    void _endSubscription();

    QString _thumbnailPath;
    QString _videoPath;
    QPointer<ThumbnailService> _thumbnailService;
    QString _currentThumbnailPath;
    bool _loading = false;
    bool _settled = false;
    bool _complete = true; // false only while QML sets the first values
    QMetaObject::Connection _subscription;
};
