#include "mpv/mpv_core.h"

#include <QThread>
#include <mpv/client.h>

std::shared_ptr<MpvCore> MpvCore::create(mpv_handle* handle) {
    // The last owner may be the render thread: hand the deletion to the owner thread
    // so the core is never torn down from inside the render loop.
    return std::shared_ptr<MpvCore>(new MpvCore(handle), [](MpvCore* core) {
        if (QThread::currentThread() == core->thread())
            delete core;
        else
            core->deleteLater();
    });
}

MpvCore::MpvCore(mpv_handle* handle)
    : _handle(handle) {}

MpvCore::~MpvCore() {
    mpv_terminate_destroy(_handle);
}

void MpvCore::setRenderContextAttached(bool attached) {
    _renderContextAttached.store(attached);
    QMetaObject::invokeMethod(
        this, [this, attached] { emit renderContextChanged(attached); }, Qt::QueuedConnection);
}

void MpvCore::requestFrame() {
    QMetaObject::invokeMethod(this, &MpvCore::frameReady, Qt::QueuedConnection);
}

void MpvCore::markDisposed() {
    _disposed.store(true);
    emit disposed();
}
