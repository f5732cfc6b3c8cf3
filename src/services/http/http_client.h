#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <stdexcept>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class ReplyWaker;

// A request whose response (status line and headers) must arrive within
// `responseTimeout` of sending. Reading the body fails when nothing arrives for
// `stallTimeout` or when the whole exchange outlasts `transferTimeout` (zero: no limit).
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds responseTimeout{15000};
    std::chrono::milliseconds stallTimeout{0};
    std::chrono::milliseconds transferTimeout{0};
    // Follow redirects to the same scheme, host and port only, so headers that carry a
    // secret never reach another server.
    bool sameOriginRedirectsOnly = false;
};

// A failure of the transport (refused, timed out, cut off, too large), as opposed to
// an HTTP status, which is an ordinary answer. Its text is readable by the user.
class HttpError : public std::runtime_error {
public:
    explicit HttpError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// A response whose status line and headers have arrived. The body is read with
// readAll() or writeTo(); an unread body is dropped when the response is destroyed.
class HttpResponse {
public:
    // The limits of reading the body: see HttpRequest.
    struct BodyLimits {
        qint64 maxBytes;
        std::chrono::milliseconds stall;
        std::chrono::milliseconds transfer;
    };
    HttpResponse(QNetworkReply* reply, BodyLimits limits);
    ~HttpResponse();
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    int status() const { return _status; }
    // The whole body; throws HttpError beyond the size limit.
    QCoro::Task<QByteArray> readAll();
    // Streams the body into `sink`; throws HttpError beyond the size limit or when
    // writing fails.
    QCoro::Task<> writeTo(QIODevice& sink);

private:
    friend class HttpClient;
    // Waits for the status and headers under the two time limits.
    QCoro::Task<> awaitHeaders(std::chrono::milliseconds connectTimeout,
                               std::chrono::milliseconds responseTimeout);
    // Passes each arrived chunk to `consume` until the body ends.
    template <typename Consume> QCoro::Task<> readBody(Consume consume);

    QPointer<QNetworkReply> _reply;
    std::unique_ptr<ReplyWaker> _waker;
    BodyLimits _limits;
    std::chrono::steady_clock::time_point _sent = std::chrono::steady_clock::now();
    int _status = 0;
};

// One HTTP client: its connections live as long as the object, so a client made for
// one operation is closed when that operation ends, however it ends.
class HttpClient {
public:
    HttpClient(std::chrono::milliseconds connectTimeout, qint64 maxBodyBytes);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request and waits for the response's status and headers. Throws
    // HttpError when no connection is made within the connection time-out, no
    // response arrives in time, or the transport fails. The response must not
    // outlive the client.
    QCoro::Task<std::unique_ptr<HttpResponse>> send(HttpRequest request);

private:
    std::unique_ptr<QNetworkAccessManager> _manager;
    std::chrono::milliseconds _connectTimeout;
    qint64 _maxBodyBytes;
};
