#include "player/video_item.h"

#include "mpv/mpv_core.h"
#include "player/video_render_context.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGSimpleRectNode>

// Lives on the render thread; synchronize() runs while the interface thread waits.
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer {
public:
    void synchronize(QQuickFramebufferObject* item) override {
        const auto* video = static_cast<MpvVideoItem*>(item);
        // A window that is not on screen is only drawn by an offscreen grab, on a
        // temporary OpenGL context thrown away right after: no render context there.
        if (!video->_core || !video->_contexts || !video->window()->isExposed()) {
            _context.reset();
            return;
        }
        if (!_context || !_context->isLive() || _context->core() != video->_core)
            _context = video->_contexts->acquire(video->_core, VideoRenderContext::Api::OpenGL);
        _framesDrawn = video->_framesDrawn;
    }

    void render() override {
        if (_context && _context->isLive()) {
            _context->render(framebufferObject());
            _framesDrawn->fetch_add(1, std::memory_order_relaxed);
        } else {
            QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
        // mpv leaves OpenGL state of its own behind; the scene graph expects its own.
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    std::shared_ptr<VideoRenderContext> _context;
    std::shared_ptr<std::atomic<int>> _framesDrawn = std::make_shared<std::atomic<int>>(0);
};

MpvVideoItem::MpvVideoItem(QQuickItem* parent)
    : QQuickFramebufferObject(parent) {}

MpvVideoItem::~MpvVideoItem() {
    detach();
}

void MpvVideoItem::setEngine(MediaEngine* engine) {
    if (engine == _engine)
        return;
    detach();
    _engine = engine;
    attach(window());
    emit engineChanged();
}

void MpvVideoItem::setBrightness(qreal brightness) {
    brightness = std::clamp(brightness, 0.0, 1.0);
    if (brightness == _brightness)
        return;
    _brightness = brightness;
    emit brightnessChanged();
    update();
}

QQuickFramebufferObject::Renderer* MpvVideoItem::createRenderer() const {
    return new MpvVideoRenderer;
}

QSGNode* MpvVideoItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) {
    // The scene graph this window actually got, whatever was asked for: a framebuffer
    // needs OpenGL, an image any scene graph takes.
    const bool openGL = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    node = openGL ? QQuickFramebufferObject::updatePaintNode(node, data) : updateSoftwareNode(node);
    if (!node)
        return nullptr; // no size yet
    // The brightness layer is the picture node's only child.
    auto* dim = static_cast<QSGSimpleRectNode*>(node->firstChild());
    if (_brightness >= 1.0) {
        delete dim;
        return node;
    }
    if (!dim) {
        dim = new QSGSimpleRectNode;
        node->appendChildNode(dim);
    }
    dim->setRect(boundingRect());
    dim->setColor(QColor::fromRgbF(0, 0, 0, float(1.0 - _brightness)));
    return node;
}

QSGNode* MpvVideoItem::updateSoftwareNode(QSGNode* node) {
    const QSize size = (boundingRect().size() * window()->effectiveDevicePixelRatio()).toSize();
    if (size.isEmpty()) {
        delete node;
        return nullptr;
    }
    // As with a framebuffer: a window that is not on screen (an offscreen grab) gets no
    // render context; the item draws again once the window is on screen.
    if (!_core || !_contexts || !window()->isExposed()) {
        _softwareContext.reset();
        if (_core && _contexts)
            QMetaObject::invokeMethod(this, &QQuickItem::update, Qt::QueuedConnection);
    } else if (!_softwareContext || !_softwareContext->isLive() || _softwareContext->core() != _core)
        _softwareContext = _contexts->acquire(_core, VideoRenderContext::Api::Software);

    if (_softwareFrame.size() != size)
        _softwareFrame = QImage(size, QImage::Format_RGBX8888);
    if (_softwareContext && _softwareContext->isLive()) {
        _softwareContext->render(_softwareFrame);
        _framesDrawn->fetch_add(1, std::memory_order_relaxed);
    } else
        _softwareFrame.fill(Qt::black);

    auto* picture = static_cast<QSGImageNode*>(node);
    if (!picture) {
        picture = window()->createImageNode();
        picture->setOwnsTexture(true);
    }
    picture->setTexture(window()->createTextureFromImage(_softwareFrame));
    picture->setSourceRect(QRectF(QPointF(), size));
    picture->setRect(boundingRect());
    return picture;
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        detach();
        attach(value.window);
    }
    QQuickFramebufferObject::itemChange(change, value);
}

void MpvVideoItem::attach(QQuickWindow* window) {
    if (!_engine || !window)
        return;
    _core = _engine->core();
    if (!_core)
        return; // the engine never started or was disposed
    _contexts = VideoRenderContexts::of(window);
    // Several items may show one engine (the player page and a hidden view for
    // picture-in-picture): only a visible one draws. Two drawing at different sizes
    // would make mpv set up its scaler again for every frame.
    _connections << connect(_core.get(), &MpvCore::frameReady, this,
                            [this] {
                                if (isVisible())
                                    update();
                            })
                 << connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::update)
                 << connect(_core.get(), &MpvCore::disposed, this, &MpvVideoItem::detach);
    update();
}

void MpvVideoItem::detach() {
    for (const QMetaObject::Connection& connection : std::exchange(_connections, {}))
        disconnect(connection);
    if (!_core)
        return;
    _core.reset();
    update(); // black until an engine is attached again
}
