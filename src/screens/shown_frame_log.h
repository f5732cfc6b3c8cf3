#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Logs a text when the first frame drawn after it was marked reaches the window,
// so that a measurement from outside can tell when something came on screen. The
// line goes out under corvanel.shownframes at debug level, off by default; with
// QT_MESSAGE_PATTERN="%{time boot} %{message}" it starts with the monotonic clock's
// time. A frame counts once it was synchronised after the mark: one already being
// drawn when the mark came does not show it.
class ShownFrameLog : public QObject {
    Q_OBJECT
public:
    // Marks `text` in the window that shows `item`, when the category is on; nothing
    // without a window.
    static void mark(const QQuickItem* item, const QString& text);

private:
    explicit ShownFrameLog(QQuickWindow* window);

    // Called on the thread that renders the window.
    void _onSynchronizing();
    void _onSwapped();

    QMutex _mutex;
    QStringList _marked;   // waiting for the next frame
    QStringList _drawnNow; // taken into the frame being drawn
};
