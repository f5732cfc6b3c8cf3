#include "player/video_render_context.h"

#include "mpv/mpv_core.h"
#include "mpv/mpv_properties.h"
#include "player/log_categories.h"

#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <mpv/render_gl.h>

namespace {

void* glProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

void onUpdate(void* core) {
    // An mpv thread: no mpv call here, only a queued notice.
    static_cast<MpvCore*>(core)->requestFrame();
}

} // namespace

std::shared_ptr<VideoRenderContext> VideoRenderContext::create(std::shared_ptr<MpvCore> core, Api api) {
    char openGL[] = MPV_RENDER_API_TYPE_OPENGL;
    char software[] = MPV_RENDER_API_TYPE_SW;
    mpv_opengl_init_params glInit{&glProcAddress, nullptr};
    std::vector<mpv_render_param> params;
    if (api == Api::Software) {
        params.push_back({MPV_RENDER_PARAM_API_TYPE, software});
    } else {
        if (!QOpenGLContext::currentContext())
            return nullptr;
        params.push_back({MPV_RENDER_PARAM_API_TYPE, openGL});
        params.push_back({MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit});
#if QT_CONFIG(xcb)
        // Lets hardware decoders hand frames to OpenGL without a copy on X11.
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            params.push_back({MPV_RENDER_PARAM_X11_DISPLAY, x11->display()});
#endif
    }
    params.push_back({MPV_RENDER_PARAM_INVALID, nullptr});

    mpv_render_context* context = nullptr;
    const int result = mpv_render_context_create(&context, core->handle(), params.data());
    if (result < 0) {
        qCWarning(lcVideoItem).noquote() << "[MpvVideoItem] No video output:" << mpv_error_string(result);
        return nullptr;
    }
    mpv_render_context_set_update_callback(context, &onUpdate, core.get());
    core->setRenderContextAttached(true);
    return std::shared_ptr<VideoRenderContext>(new VideoRenderContext(std::move(core), context));
}

VideoRenderContext::VideoRenderContext(std::shared_ptr<MpvCore> core, mpv_render_context* context)
    : _core(std::move(core))
    , _context(context) {}

// The set that owns a context always releases it first; this only keeps a stray
// render context from outliving its object.
VideoRenderContext::~VideoRenderContext() {
    release();
}

void VideoRenderContext::render(QOpenGLFramebufferObject* target) {
    if (!_context)
        return;
    mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
    // The framebuffer's texture is shown as is: mpv draws it top row first.
    int flipY = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(_context, params);
}

void VideoRenderContext::render(QImage& target) {
    if (!_context || target.format() != QImage::Format_RGBX8888)
        return;
    int size[] = {target.width(), target.height()};
    // The byte order of Format_RGBX8888; mpv only reads the text.
    auto* format = const_cast<char*>(MpvValue::FormatRgb0.data());
    size_t stride = size_t(target.bytesPerLine());
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, format},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, target.bits()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(_context, params);
}

std::shared_ptr<MpvCore> VideoRenderContext::release() {
    if (!_context)
        return nullptr;
    // After this returns mpv calls onUpdate no more, so the core may go.
    mpv_render_context_free(std::exchange(_context, nullptr));
    _core->setRenderContextAttached(false);
    return std::exchange(_core, nullptr);
}

VideoRenderContexts* VideoRenderContexts::of(QQuickWindow* window) {
    if (auto* existing = window->findChild<VideoRenderContexts*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new VideoRenderContexts(window);
}

VideoRenderContexts::VideoRenderContexts(QQuickWindow* window)
    : QObject(window)
    , _window(window) {
    // Both signals come from the render thread (with the OpenGL context current,
    // for OpenGL).
    connect(window, &QQuickWindow::beforeSynchronizing, this, &VideoRenderContexts::releaseDisposed,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::sceneGraphInvalidated, this, &VideoRenderContexts::releaseAll,
            Qt::DirectConnection);
}

std::shared_ptr<VideoRenderContext> VideoRenderContexts::acquire(const std::shared_ptr<MpvCore>& core,
                                                                 VideoRenderContext::Api api) {
    if (!core || core->isDisposed())
        return nullptr;
    const auto found = std::find_if(_contexts.begin(), _contexts.end(),
                                    [&core](const auto& context) { return context->core() == core; });
    if (found != _contexts.end())
        return *found;
    std::shared_ptr<VideoRenderContext> context = VideoRenderContext::create(core, api);
    if (context) {
        _contexts.push_back(context);
        // A disposed engine's context goes at the next frame: make sure there is one.
        connect(core.get(), &MpvCore::disposed, _window.data(), &QQuickWindow::update);
    }
    return context;
}

VideoRenderContexts::~VideoRenderContexts() {
    dropRetired();
}

void VideoRenderContexts::releaseDisposed() {
    std::erase_if(_contexts, [this](const std::shared_ptr<VideoRenderContext>& context) {
        if (!context->core()->isDisposed())
            return false;
        retire(context->release());
        return true;
    });
}

void VideoRenderContexts::releaseAll() {
    for (const auto& context : std::exchange(_contexts, {}))
        retire(context->release());
}

void VideoRenderContexts::retire(std::shared_ptr<MpvCore> core) {
    const std::lock_guard lock(_retiredMutex);
    _retired.push_back(std::move(core));
    QMetaObject::invokeMethod(this, &VideoRenderContexts::dropRetired, Qt::QueuedConnection);
}

void VideoRenderContexts::dropRetired() {
    std::vector<std::shared_ptr<MpvCore>> retired;
    {
        const std::lock_guard lock(_retiredMutex);
        retired.swap(_retired);
    }
    // Going out of scope here destroys the cores that no engine holds any more.
}
