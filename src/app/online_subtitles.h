/*
 * Wraps the subtitle service in a QObject that QML can hold but not create; the service is a
 * member, so the reference from service() lasts only as long as this object.
 */
#pragma once

#include "services/subtitles/opensubtitles_service.h"

#include <QObject>
#include <QQmlEngine>

// The subtitle service as the views hand it to the search dialog.
class OnlineSubtitles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The subtitle service is created by the application.")
public:
    explicit OnlineSubtitles(OpenSubtitlesService::KeySource keySource, OpenSubtitlesConfig config = {},
                             QObject* parent = nullptr)
        : QObject(parent)
        , _service(std::move(keySource), std::move(config)) {}

    const OpenSubtitlesService& service() const { return _service; }

private:
    OpenSubtitlesService _service;
};
