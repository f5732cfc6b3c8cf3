#pragma once

#include <QStringList>
#include <QtGlobal>
#include <mutex>

// Collects the log lines that begin with `prefix` (every line when it is empty)
// while it lives; other lines go to the handler it replaced. One at a time.
class LogCapture {
public:
    explicit LogCapture(QString prefix = {});
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // What was collected so far, oldest first.
    QStringList lines() const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    const QString _prefix;
    QtMessageHandler _previous;
    mutable std::mutex _mutex; // lines may be logged on any thread
    QStringList _lines;
};
