#pragma once

#include <QCoroTask>
#include <QDebug>
#include <QLoggingCategory>
#include <exception>

// Starts a task without waiting for it. QCoro tasks run eagerly and keep their
// frame alive after the Task object is dropped, so detaching is just wrapping the
// task in one that logs an escaped exception instead of losing it silently.
namespace corvanel {

namespace detail {
template <typename T>
QCoro::Task<> runDetached(QCoro::Task<T> task, QMessageLogger::CategoryFunction category, const char* tag) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        if (category)
            qCWarning(category).noquote() << tag << e.what();
    } catch (...) {
        if (category)
            qCWarning(category).noquote() << tag << "unknown error";
    }
}
} // namespace detail

// Drops an escaped error silently.
template <typename T> void detach(QCoro::Task<T>&& task) {
    detail::runDetached(std::move(task), nullptr, nullptr);
}

// Logs an escaped error as a warning of `category`, after `tag` (the line's
// bracketed tag and what failed).
template <typename T>
void detach(QCoro::Task<T>&& task, QMessageLogger::CategoryFunction category, const char* tag) {
    detail::runDetached(std::move(task), category, tag);
}

} // namespace corvanel
