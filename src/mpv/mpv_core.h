#pragma once

#include <QObject>
#include <atomic>
#include <memory>

struct mpv_handle;

// One mpv core, shared by the engine that drives it and the render context that
// draws it. Whoever lets go last destroys the core, so the render context (which
// mpv requires to be freed first) can outlive the engine by a frame. The object
// lives on the thread that created it and is always deleted there.
//
// It also carries the small handshake between the engine and its video output:
// whether a render context exists, new-frame notices, and disposal.
class MpvCore : public QObject {
    Q_OBJECT
public:
    // Takes ownership of an initialised handle.
    static std::shared_ptr<MpvCore> create(mpv_handle* handle);
    ~MpvCore() override;

    mpv_handle* handle() const { return _handle; }

    // Render side (any thread): the render context was created or freed.
    void setRenderContextAttached(bool attached);
    bool hasRenderContext() const { return _renderContextAttached.load(); }
    // Called from mpv's update callback (an mpv thread): only queues frameReady.
    void requestFrame();

    // Engine side (owner thread): the engine let go; the render side frees its
    // context at its next opportunity.
    void markDisposed();
    bool isDisposed() const { return _disposed.load(); }

signals:
    // All emitted on the owner thread.
    void frameReady();
    void renderContextChanged(bool attached);
    void disposed();

private:
    explicit MpvCore(mpv_handle* handle);

    mpv_handle* _handle;
    std::atomic<bool> _renderContextAttached{false};
    std::atomic<bool> _disposed{false};
};
