/*
 * Sends HTTP requests through QNetworkAccessManager and lets coroutines wait first for the
 * headers, then for the body. HttpClient::send builds the request, wraps the reply in an
 * HttpResponse and waits in awaitHeaders; the caller then takes the body through readAll or
 * writeTo, which share readBody. Signals and timers only record what happened and wake the
 * ReplyWaker, and the loops in awaitHeaders and readBody decide what it means. An HTTP error
 * status is an ordinary response, while time-outs, oversized bodies and transport failures throw
 * HttpError.
 */
#include "services/http/http_client.h"

#include "models/formatting.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <coroutine>
#include <utility>

// Resumes the coroutine that waits on a reply whenever the reply (or one of its
// timers) reports something. The resumption is posted to the event loop, so the
// coroutine never runs inside one of the reply's signals and may delete the reply.
class ReplyWaker : public QObject {
public:
    // Several signals in one turn of the event loop lead to one resumption. A call while nobody
    // waits is dropped, which loses nothing as long as the waiting loops test the state itself
    // right before they suspend.
    void notify() {
        if (!_waiting || _scheduled)
            return;
        _scheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Both members are settled before the resumption, because the coroutine may wait
                // again and store a new handle, or destroy this object.
                _scheduled = false;
                std::exchange(_waiting, {}).resume();
            },
            Qt::QueuedConnection);
    }

    // Holds one waiter at a time: a second wait would overwrite the first handle, and that
    // coroutine would not be resumed.
    auto next() {
        struct Awaiter {
            ReplyWaker* waker;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { waker->_waiting = handle; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    std::coroutine_handle<> _waiting;
    bool _scheduled = false;
};

namespace {

QString secondsText(std::chrono::milliseconds limit) {
    // Six significant digits without trailing zeros: 1500 ms reads "1.5" and 30000 ms reads "30".
    return QString::number(static_cast<double>(limit.count()) / 1000.0, 'g', 6);
}

bool isRedirect(int status) {
    // 304 is left out, since it sends the client to no other address and so counts as a final
    // answer.
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// Error statuses and refused redirects arrive as these errors; they are the
// server's answer, not failures of the transport.
bool isAnswer(QNetworkReply::NetworkError error) {
    // These are Qt's error numbers, not HTTP statuses: a 404 arrives as ContentNotFoundError, 203,
    // and a 503 as ServiceUnavailableError, 403. A refused connection is 1 and falls outside the
    // ranges.
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError;
}

} // namespace

HttpResponse::HttpResponse(QNetworkReply* reply, BodyLimits limits)
    : _reply(reply)
    , _waker(std::make_unique<ReplyWaker>())
    , _limits(limits) {
    ReplyWaker* waker = _waker.get();
    QObject::connect(reply, &QNetworkReply::readyRead, waker, [waker] { waker->notify(); });
    QObject::connect(reply, &QNetworkReply::finished, waker, [waker] { waker->notify(); });
}

HttpResponse::~HttpResponse() {
    if (_reply) {
        // Comes before abort, which emits finished at once and would otherwise still reach the
        // connected handlers.
        _reply->disconnect();
        if (!_reply->isFinished())
            _reply->abort();
        delete _reply.data();
    }
}

QCoro::Task<> HttpResponse::awaitHeaders(std::chrono::milliseconds connectTimeout,
                                         std::chrono::milliseconds responseTimeout) {
    enum class Phase { Connecting, Waiting, Answered, TimedOutConnecting, TimedOutWaiting };
    Phase phase = Phase::Connecting;
    QNetworkReply* reply = _reply.data();
    ReplyWaker* waker = _waker.get();
    // Every connection below captures locals; they all end with this object.
    QObject context;
    QTimer connectTimer;
    QTimer responseTimer;
    connectTimer.setSingleShot(true);
    responseTimer.setSingleShot(true);
    const auto connected = [&] {
        connectTimer.stop();
        // Runs again for the headers, so it moves on only from Connecting and leaves a later phase
        // as it is.
        if (phase == Phase::Connecting)
            phase = Phase::Waiting;
    };
    // A time-out that fires after the headers arrived, before this coroutine
    // resumed, changes nothing.
    QObject::connect(&connectTimer, &QTimer::timeout, &context, [&] {
        if (phase != Phase::Answered)
            phase = Phase::TimedOutConnecting;
        waker->notify();
    });
    QObject::connect(&responseTimer, &QTimer::timeout, &context, [&] {
        if (phase != Phase::Answered)
            phase = Phase::TimedOutWaiting;
        waker->notify();
    });
    // The connection counts as made once the request is sent, or once the TLS
    // handshake is done.
    QObject::connect(reply, &QNetworkReply::requestSent, &context, connected);
    QObject::connect(reply, &QNetworkReply::encrypted, &context, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
        connected();
        // A redirect reports its headers too; when it is followed the final headers
        // come later, when it is refused the reply finishes with the redirect's status.
        if (!isRedirect(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) ||
            !reply->hasRawHeader("Location"))
            phase = Phase::Answered;
        waker->notify();
    });
    connectTimer.start(connectTimeout);
    // Both timers start together, so the response limit includes the time to connect: with a limit
    // of 30 seconds, a connection made after 2 leaves 28 for the headers.
    responseTimer.start(responseTimeout);

    // Read before the wait, so that messages name the host first asked even if a followed redirect
    // changes the reply's URL.
    const QString host = reply->url().host();
    // A finished reply ends the wait in any phase, including one that has just timed out.
    while (phase != Phase::Answered && !reply->isFinished()) {
        if (phase == Phase::TimedOutConnecting)
            throw HttpError(
                QCoreApplication::translate("HttpClient", "Could not connect to %1 within %2 seconds.")
                    .arg(host, secondsText(connectTimeout)));
        if (phase == Phase::TimedOutWaiting)
            throw HttpError(
                QCoreApplication::translate("HttpClient", "No response from %1 within %2 seconds.")
                    .arg(host, secondsText(responseTimeout)));
        co_await waker->next();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer came, such as after a failed host lookup. A 404 has one
    // and returns normally.
    if (!status.isValid())
        throw HttpError(reply->errorString());
    _status = status.toInt();
}

// Hands the body to `consume` chunk by chunk as it arrives, so only the caller decides whether it
// is kept in memory. An exception from `consume` ends the reading and passes on to the awaiting
// caller.
template <typename Consume> QCoro::Task<> HttpResponse::readBody(Consume consume) {
    const QString host = _reply->url().host();
    const auto fail = [&](const QString& message) {
        // Stops the transfer. The finished signal this emits is dropped by the waker, as the
        // coroutine is running and not waiting.
        _reply->abort();
        return HttpError(message);
    };
    const auto tooLarge = [&] {
        return fail(QCoreApplication::translate("HttpClient", "The response from %1 is larger than %2.")
                        .arg(host, Formatting::formatBytes(_limits.maxBytes)));
    };
    // Refuses a body that is announced as too large before reading it. A missing length converts
    // to 0 and passes; the count in the loop covers that case.
    if (_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > _limits.maxBytes)
        throw tooLarge();
    // Each timer only wakes the loop below, which decides.
    QObject context;
    QTimer stall;
    stall.setSingleShot(true);
    QTimer transfer;
    transfer.setSingleShot(true);
    bool stalled = false;
    bool overran = false;
    ReplyWaker* waker = _waker.get();
    QObject::connect(&stall, &QTimer::timeout, &context, [&] {
        stalled = true;
        waker->notify();
    });
    QObject::connect(&transfer, &QTimer::timeout, &context, [&] {
        overran = true;
        waker->notify();
    });
    if (_limits.stall.count() > 0)
        stall.start(_limits.stall);
    if (_limits.transfer.count() > 0) {
        // The limit counts from _sent, not from here: with 60 seconds allowed and 12 gone, 48
        // remain. If none remain, the timer fires at the next turn of the event loop.
        const auto left = _limits.transfer - std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - _sent);
        transfer.start(std::max(left, std::chrono::milliseconds(0)));
    }
    qint64 received = 0;
    while (true) {
        // A finished reply still has its buffered data read in this pass, and leaves the loop
        // before the time-outs are looked at.
        const bool finished = _reply->isFinished();
        const QByteArray chunk = _reply->readAll();
        received += chunk.size();
        // Tested before `consume`, which therefore gets at most maxBytes: with a limit of 1000 and
        // 900 received, a chunk of 200 is refused whole.
        if (received > _limits.maxBytes)
            throw tooLarge();
        if (!chunk.isEmpty()) {
            consume(chunk);
            // Data that is there clears a stall reported before this coroutine resumed, and the
            // full stall time starts anew.
            stalled = false;
            if (_limits.stall.count() > 0)
                stall.start();
        }
        if (finished)
            break;
        if (overran)
            throw fail(
                QCoreApplication::translate("HttpClient", "The transfer from %1 took longer than %2 seconds.")
                    .arg(host, secondsText(_limits.transfer)));
        if (stalled)
            throw fail(
                QCoreApplication::translate("HttpClient", "The transfer from %1 stopped for %2 seconds.")
                    .arg(host, secondsText(_limits.stall)));
        co_await _waker->next();
    }
    // The connection may break midway, after earlier chunks were already consumed. Error statuses
    // pass, so their bodies can be read too.
    if (!isAnswer(_reply->error()))
        throw HttpError(_reply->errorString());
}

QCoro::Task<QByteArray> HttpResponse::readAll() {
    QByteArray body;
    co_await readBody([&body](const QByteArray& chunk) { body += chunk; });
    co_return body;
}

// The sink is held by reference and must outlive the task. After a failure, what was already
// written stays in it.
QCoro::Task<> HttpResponse::writeTo(QIODevice& sink) {
    co_await readBody([&sink](const QByteArray& chunk) {
        // A short write counts as a failure, since the rest of the chunk would be missing from the
        // sink.
        if (sink.write(chunk) != chunk.size())
            throw HttpError(QCoreApplication::translate("HttpClient", "Could not write the download: %1")
                                .arg(sink.errorString()));
    });
}

HttpClient::HttpClient(std::chrono::milliseconds connectTimeout, qint64 maxBodyBytes)
    : _manager(std::make_unique<QNetworkAccessManager>())
    , _connectTimeout(connectTimeout)
    , _maxBodyBytes(maxBodyBytes) {}

HttpClient::~HttpClient() = default;

QCoro::Task<std::unique_ptr<HttpResponse>> HttpClient::send(HttpRequest request) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // The default policy follows redirects from http to https but not back; the strict one also
    // demands the same scheme, host and port.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                request.sameOriginRedirectsOnly ? QNetworkRequest::SameOriginRedirectPolicy
                                                                : QNetworkRequest::NoLessSafeRedirectPolicy);
    // Every client sends one or two small requests: HTTP/1.1 is enough, and it
    // reports the sending of each request, which the connection time-out relies on.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = request.method == HttpRequest::Method::Post
                               ? _manager->post(networkRequest, request.body)
                               : _manager->get(networkRequest);
    // The response owns the reply before the wait begins, so a time-out thrown by awaitHeaders
    // also aborts and deletes the reply.
    auto response = std::make_unique<HttpResponse>(
        reply, HttpResponse::BodyLimits{_maxBodyBytes, request.stallTimeout, request.transferTimeout});
    co_await response->awaitHeaders(_connectTimeout, request.responseTimeout);
    co_return response;
}
