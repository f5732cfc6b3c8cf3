/*
 * Answers HTTP requests on the loopback interface from a table of scripted responses. accept gives
 * each socket its own buffer, serve adds arriving bytes to it until takeRequest can cut a whole
 * request out, and the route table then supplies the response. encode turns that into bytes, which
 * leave in one write after the delay or piece by piece through trickle. Signals and timers drive
 * it all, so nothing is answered unless the event loop runs.
 */
#include "support/loopback_http_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

QByteArray routeKey(const QByteArray& method, const QByteArray& path) {
    return method + ' ' + path;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Parses one request from the front of `buffer` once it is complete; leaves the
// buffer alone while more bytes are needed. Bytes that do not start with an HTTP
// request line (a TLS handshake, say) never form a request.
std::optional<LoopbackHttpServer::Request> takeRequest(QByteArray& buffer) {
    // For "GET /a HTTP/1.1" with no headers this is 15, and the body would start at 19, after the
    // four bytes of the blank line.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() takes off.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return std::nullopt;
    LoopbackHttpServer::Request request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Lines without a name before the colon are skipped; a repeated header keeps its last
        // value.
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    // Without the header, or with text that is no number, the body counts as empty.
    const qsizetype bodyLength = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headerEnd + 4 + bodyLength)
        return std::nullopt;
    request.body = buffer.mid(headerEnd + 4, bodyLength);
    buffer.remove(0, headerEnd + 4 + bodyLength);
    return request;
}

QByteArray encode(const LoopbackHttpServer::Response& response) {
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    return out + "\r\n" + response.body;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    connect(&_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    // No port is given, so the system picks a free one and url() has to ask for it.
    if (!_server.listen(QHostAddress::LocalHost))
        qFatal("loopback server could not listen: %s", qPrintable(_server.errorString()));
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
}

void LoopbackHttpServer::route(const QByteArray& method, const QByteArray& path, const Response& response) {
    _routes.insert(routeKey(method, path), response);
}

void LoopbackHttpServer::accept() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        ++_connections;
        socket->setParent(this);
        // A request may arrive in several pieces; the connected lambda keeps this buffer alive
        // between them.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] { serve(socket, *buffer); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::serve(QTcpSocket* socket, QByteArray& buffer) {
    buffer += socket->readAll();
    const std::optional<Request> request = takeRequest(buffer);
    if (!request)
        return;
    _requests.append(*request);
    Response response;
    response.status = 404;
    // The 404 set above is the default value, returned when no route matches.
    response = _routes.value(routeKey(request->method, request->path()), response);
    if (response.silent)
        return;
    // A trickled response starts at once; its delay is not used.
    if (response.byteInterval.count() > 0) {
        trickle(socket, response);
        return;
    }
    // With the socket as context, the callback is dropped if the socket is deleted before the
    // delay ends.
    QTimer::singleShot(response.delay, socket, [socket, bytes = encode(response)] {
        socket->write(bytes);
        socket->disconnectFromHost();
    });
}

void LoopbackHttpServer::trickle(QTcpSocket* socket, const Response& response) {
    const QByteArray whole = encode(response);
    const qsizetype headStart = std::min(response.headStart, response.body.size());
    // The head plus the first headStart body bytes: of 200 bytes with a body of 50 and a head
    // start of 10, 160 go now.
    socket->write(whole.left(whole.size() - response.body.size() + headStart));
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(headStart);
    // At least one byte a tick, or the stream would never end.
    const qsizetype step = std::max<qsizetype>(1, response.bytesPerInterval);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, step, body = response.body] {
        // The close takes a tick of its own: 3 bytes left at 2 a tick go as 2, then 1, and the
        // third tick disconnects.
        if (*sent == body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        const QByteArray piece = body.mid(*sent, step);
        *sent += piece.size();
        socket->write(piece);
    });
    timer->start(response.byteInterval);
}
