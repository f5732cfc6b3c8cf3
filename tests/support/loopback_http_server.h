#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <chrono>

// A small HTTP/1.1 server on 127.0.0.1 for tests of code that talks to web
// services. Each route answers with a scripted response, optionally after a delay
// or never; every request that reaches the server is recorded. Runs on the test's
// own event loop, so tests drive it with the code under test.
class LoopbackHttpServer : public QObject {
public:
    struct Response {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        std::chrono::milliseconds delay{0};
        // Keep the connection open and never answer.
        bool silent = false;
        // Send the body one byte at a time, this far apart (zero: all at once).
        std::chrono::milliseconds byteInterval{0};
        // With byteInterval: a throttled stream, whose first `headStart` bytes go at
        // once and the rest `bytesPerInterval` at a time.
        qsizetype headStart = 0;
        qsizetype bytesPerInterval = 1;
    };

    struct Request {
        QByteArray method;
        // Path and query exactly as they arrived.
        QByteArray target;
        // Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;

        QByteArray path() const {
            return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        }
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
    };

    LoopbackHttpServer();

    // "http://127.0.0.1:<port>" followed by `path`.
    QUrl url(const QString& path = QString()) const;

    // Answers requests whose method and path (without the query) match; others get 404.
    void route(const QByteArray& method, const QByteArray& path, const Response& response);

    const QList<Request>& requests() const { return _requests; }
    // Number of TCP connections accepted, including ones that never sent a request.
    int connectionCount() const { return _connections; }

private:
    void accept();
    void serve(class QTcpSocket* socket, QByteArray& buffer);
    void trickle(class QTcpSocket* socket, const Response& response);

    QTcpServer _server;
    QHash<QByteArray, Response> _routes;
    QList<Request> _requests;
    int _connections = 0;
};
