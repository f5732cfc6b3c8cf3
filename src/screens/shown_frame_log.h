#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

// Logs a text when the first frame that shows it reaches the window, so that a
// measurement from outside can tell when something came on screen. The line goes
// out under corvanel.shownframes at debug level, off by default; with
// QT_MESSAGE_PATTERN="%{time boot} %{message}" it starts with the monotonic clock's
// time. A frame shows a mark once it was synchronised after the mark while the
// marked item could be seen (visible, and not wholly transparent with its parents:
// a view fading in from nothing shows it only from its first step), and it ends
// with the opacity it was seen with.
class ShownFrameLog : public QObject {
    Q_OBJECT
public:
    // Marks `text` as shown by `item` in the item's window, when the category is
    // on; nothing without a window.
    static void mark(QQuickItem* item, const QString& text);

private:
    struct Mark {
        QPointer<QQuickItem> item;
        QString text;
        qreal opacity = 0;
    };

    explicit ShownFrameLog(QQuickWindow* window);

    // Called on the thread that renders the window, while the items hold still.
    void _onSynchronizing();
    void _onSwapped();

    QMutex _mutex;
    QList<Mark> _marked;   // waiting for a frame that shows them
    QList<Mark> _drawnNow; // taken into the frame being drawn
};
