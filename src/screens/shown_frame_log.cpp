#include "screens/shown_frame_log.h"

#include "screens/log_categories.h"

#include <QMutexLocker>
#include <QQuickWindow>

namespace {

// The item's opacity with its parents', 0 when any of them is hidden.
qreal seenOpacity(const QQuickItem* item) {
    qreal opacity = 1;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible())
            return 0;
        opacity *= item->opacity();
    }
    return opacity;
}

} // namespace

ShownFrameLog::ShownFrameLog(QQuickWindow* window)
    : QObject(window) {
    // Direct: the render thread waits for nothing, and the interface thread is
    // held while a frame is synchronised.
    connect(window, &QQuickWindow::beforeSynchronizing, this, &ShownFrameLog::_onSynchronizing,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &ShownFrameLog::_onSwapped, Qt::DirectConnection);
}

void ShownFrameLog::mark(QQuickItem* item, const QString& text) {
    if (!lcShownFrames().isDebugEnabled() || !item || !item->window())
        return;
    QQuickWindow* window = item->window();
    auto* log = window->findChild<ShownFrameLog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!log)
        log = new ShownFrameLog(window);
    const QMutexLocker lock(&log->_mutex);
    log->_marked.append({item, text});
    // A change that needs no new frame still gets one, or it would not be logged.
    window->update();
}

void ShownFrameLog::_onSynchronizing() {
    const QMutexLocker lock(&_mutex);
    for (qsizetype i = 0; i < _marked.size();) {
        Mark& mark = _marked[i];
        mark.opacity = mark.item ? seenOpacity(mark.item) : 0;
        if (!mark.item || mark.opacity > 0) {
            if (mark.item)
                _drawnNow.append(std::move(mark));
            _marked.removeAt(i);
        } else {
            ++i;
        }
    }
}

void ShownFrameLog::_onSwapped() {
    QList<Mark> shown;
    {
        const QMutexLocker lock(&_mutex);
        shown.swap(_drawnNow);
    }
    for (const Mark& mark : std::as_const(shown))
        qCDebug(lcShownFrames).noquote()
            << "[ShownFrames]" << mark.text << QStringLiteral("(opacity %1)").arg(mark.opacity, 0, 'f', 2);
}
