/*
 * Swaps Qt's process-wide message handler for one that sorts lines by prefix: matches are stored
 * under a mutex, the rest go to the handler saved at construction.
 */
#include "support/log_capture.h"

namespace {
LogCapture* current = nullptr;
}

LogCapture::LogCapture(QString prefix)
    : _prefix(std::move(prefix)) {
    // Set before the handler is installed, since handle() reads it for every message.
    current = this;
    _previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(_previous);
    current = nullptr;
}

QStringList LogCapture::lines() const {
    const std::lock_guard lock(_mutex);
    return _lines;
}

void LogCapture::clear() {
    const std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(current->_prefix)) {
        if (current->_previous)
            current->_previous(type, context, message);
        return;
    }
    const std::lock_guard lock(current->_mutex);
    current->_lines << message;
}
