#pragma once

#include "player/media_engine.h"

#include <QImage>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <memory>

class MpvCore;
class VideoRenderContext;
class VideoRenderContexts;

// Lets QML hold and bind to the engine; the application creates it in C++.
struct MediaEngineForeign {
    Q_GADGET
    QML_FOREIGN(MediaEngine)
    QML_NAMED_ELEMENT(MediaEngine)
    QML_UNCREATABLE("The media engine is created by the application.")
};

// Shows a MediaEngine's video, scaled to fit with black bars, through mpv's
// OpenGL render API when its window's scene graph draws with OpenGL, and through
// mpv's software renderer into an image on any other scene graph (Qt's software one
// on machines without a graphics processor, or a graphics API that Qt's variables
// asked for). The item asks its window, not the process-wide request, which one it
// got.
//
//     MpvVideoItem { engine: app.player; brightness: settings.brightness }
//
// Several items may show the same engine — the player, the floating view and the
// window view — and the engine may move between them: the engine's one render
// context belongs to the window and survives the moves. It is created by the first
// item that draws the engine; the engine holds files back until then (see
// MediaEngine). Each item draws the engine's current frame while it is visible, and
// only then: a hidden one asks for no frames, so that mpv draws at one size and
// keeps its scaler from frame to frame.
//
// Brightness b in 0..1 multiplies red, green and blue by b: a black layer of
// opacity 1 - b over the opaque picture gives exactly that, and costs nothing at
// b = 1. (mpv's own "brightness" adds light instead of scaling it.)
class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MpvVideoItem)
    Q_PROPERTY(MediaEngine* engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(qreal brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
public:
    explicit MpvVideoItem(QQuickItem* parent = nullptr);
    ~MpvVideoItem() override;

    MediaEngine* engine() const { return _engine; }
    void setEngine(MediaEngine* engine);
    qreal brightness() const { return _brightness; }
    // Clamped to 0..1.
    void setBrightness(qreal brightness);

    Renderer* createRenderer() const override;
    // Frames mpv has drawn into this item so far (any thread may ask).
    int framesDrawn() const { return _framesDrawn->load(std::memory_order_relaxed); }

signals:
    void engineChanged();
    void brightnessChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    friend class MpvVideoRenderer;

    void attach(QQuickWindow* window);
    void detach();
    // The picture node of a scene graph without OpenGL: the frame drawn by mpv's
    // software renderer into an image.
    QSGNode* updateSoftwareNode(QSGNode* node);

    QPointer<MediaEngine> _engine;
    qreal _brightness = 1.0;
    // Set while the item has both an engine and a window.
    std::shared_ptr<MpvCore> _core;
    QPointer<VideoRenderContexts> _contexts;
    QList<QMetaObject::Connection> _connections;
    // Scene graphs without OpenGL only; used while the scene graph updates the item.
    std::shared_ptr<VideoRenderContext> _softwareContext;
    QImage _softwareFrame;
    // Shared with the render thread's renderer, which may outlive the item.
    std::shared_ptr<std::atomic<int>> _framesDrawn = std::make_shared<std::atomic<int>>(0);
};
