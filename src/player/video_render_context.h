#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <mutex>
#include <vector>

class MpvCore;
class QImage;
class QOpenGLFramebufferObject;
class QQuickWindow;
struct mpv_render_context;

// The mpv render context of one engine core in one window: through OpenGL when the
// window's scene graph uses it, else mpv's software renderer drawing into images.
//
// Every call happens on the window's render thread (with its OpenGL context
// current, for OpenGL), and never from an mpv callback. mpv's update callback only asks the
// core to queue MpvCore::frameReady, which the video items turn into update().
class VideoRenderContext {
public:
    enum class Api { OpenGL, Software };

    // Null (and a log line) when mpv cannot render with `api` here.
    static std::shared_ptr<VideoRenderContext> create(std::shared_ptr<MpvCore> core, Api api);
    ~VideoRenderContext();
    VideoRenderContext(const VideoRenderContext&) = delete;
    VideoRenderContext& operator=(const VideoRenderContext&) = delete;

    const std::shared_ptr<MpvCore>& core() const { return _core; }
    bool isLive() const { return _context != nullptr; }
    // Draws the current frame into the target, scaled to fit with black bars: a
    // framebuffer for OpenGL, an RGBX8888 image for the software renderer.
    void render(QOpenGLFramebufferObject* target);
    void render(QImage& target);
    // Frees the mpv render context and hands back the core it kept alive, for the
    // caller to let go of on the core's own thread.
    std::shared_ptr<MpvCore> release();

private:
    VideoRenderContext(std::shared_ptr<MpvCore> core, mpv_render_context* context);

    std::shared_ptr<MpvCore> _core;
    mpv_render_context* _context;
};

// The render contexts of one window. mpv allows one render context per core and
// disables video when it is freed, so a context must survive the moves of its
// engine between video items (player, floating view, window view — all in this
// window): the window keeps it, not the item. It is freed when its engine is
// disposed (at the next frame) or when the window's scene graph goes away. The
// cores those contexts kept alive are let go of on the interface thread, so a core
// is never torn down inside the render loop.
class VideoRenderContexts : public QObject {
    Q_OBJECT
public:
    // The window's set, created on first use. Interface thread.
    static VideoRenderContexts* of(QQuickWindow* window);

    // The context for `core`, created when there is none yet. Render thread, during
    // synchronisation; null when mpv cannot render here.
    std::shared_ptr<VideoRenderContext> acquire(const std::shared_ptr<MpvCore>& core,
                                                VideoRenderContext::Api api);

private:
    explicit VideoRenderContexts(QQuickWindow* window);
    ~VideoRenderContexts() override;
    void releaseDisposed();
    void releaseAll();
    void retire(std::shared_ptr<MpvCore> core);
    void dropRetired();

    QPointer<QQuickWindow> _window;
    std::vector<std::shared_ptr<VideoRenderContext>> _contexts; // render thread only
    std::mutex _retiredMutex;
    std::vector<std::shared_ptr<MpvCore>> _retired;
};
