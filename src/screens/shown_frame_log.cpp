#include "screens/shown_frame_log.h"

#include "screens/log_categories.h"

#include <QMutexLocker>
#include <QQuickItem>
#include <QQuickWindow>

ShownFrameLog::ShownFrameLog(QQuickWindow* window)
    : QObject(window) {
    // Direct: the render thread waits for nothing, and the interface thread is
    // held while a frame is synchronised.
    connect(window, &QQuickWindow::beforeSynchronizing, this, &ShownFrameLog::_onSynchronizing,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &ShownFrameLog::_onSwapped, Qt::DirectConnection);
}

void ShownFrameLog::mark(const QQuickItem* item, const QString& text) {
    if (!lcShownFrames().isDebugEnabled() || !item || !item->window())
        return;
    QQuickWindow* window = item->window();
    auto* log = window->findChild<ShownFrameLog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!log)
        log = new ShownFrameLog(window);
    const QMutexLocker lock(&log->_mutex);
    log->_marked.append(text);
    // A change that needs no new frame still gets one, or it would not be logged.
    window->update();
}

void ShownFrameLog::_onSynchronizing() {
    const QMutexLocker lock(&_mutex);
    _drawnNow.append(_marked);
    _marked.clear();
}

void ShownFrameLog::_onSwapped() {
    QStringList shown;
    {
        const QMutexLocker lock(&_mutex);
        shown.swap(_drawnNow);
    }
    for (const QString& text : std::as_const(shown))
        qCDebug(lcShownFrames).noquote() << "[ShownFrames]" << text;
}
