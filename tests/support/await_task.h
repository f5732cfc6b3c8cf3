#pragma once

#include "support/user_facing_error.h"

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

// Runs a nested event loop until the task completes and returns its result,
// rethrowing its exception. (QCoro::waitFor never returns when the awaited task
// throws, so tests use this instead.)
template <typename T> T awaitTask(QCoro::Task<T>&& task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result.emplace(true);
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The error text a task ends with ("YtDlpException: …"), "other: …" for an error
// that is not meant for the user, or "no error".
template <typename T> QString errorOf(QCoro::Task<T>&& task) {
    try {
        awaitTask(std::move(task));
    } catch (const UserFacingError& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QStringLiteral("other: ") + QString::fromStdString(e.what());
    }
    return QStringLiteral("no error");
}
