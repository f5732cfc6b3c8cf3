#pragma once

#include <QCoroTask>
#include <QDebug>
#include <exception>

// Starts a task without waiting for it. QCoro tasks run eagerly and keep their
// frame alive after the Task object is dropped, so detaching is just wrapping the
// task in one that logs an escaped exception instead of losing it silently.
namespace corvanel {

namespace detail {
template <typename T> QCoro::Task<> runDetached(QCoro::Task<T> task, const char* tag) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        if (tag)
            qDebug().noquote() << tag << e.what();
    } catch (...) {
        if (tag)
            qDebug().noquote() << tag << "unknown error";
    }
}
} // namespace detail

// `tag` is the log prefix for an escaped error; nullptr drops errors silently.
template <typename T> void detach(QCoro::Task<T>&& task, const char* tag = nullptr) {
    detail::runDetached(std::move(task), tag);
}

} // namespace corvanel
