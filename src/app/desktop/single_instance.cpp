/*
 * Decides by ownership of a bus name which process serves the session: claim() takes the name or
 * hands the command line to its holder. On the sending side handOver() makes local paths absolute,
 * cuts the list to the limits and blocks for the reply; handOverEarly() runs the same code without
 * an instance. On the receiving side OpenArguments() and Open() meet in _receive(), which cuts
 * again, turns bytes into text and gathers notices. Results that come before deliverTo() has set a
 * handler wait in `_pending`, in order.
 */
#include "app/desktop/single_instance.h"

#include "app/log_categories.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

const QString SingleInstance::kServiceName = QStringLiteral("org.corvanel.Corvanel");
const QString SingleInstance::kObjectPath = QStringLiteral("/org/corvanel/Corvanel");

namespace {
// A hand-over waits this long for the running program before starting alone.
constexpr int kHandOverTimeoutMs = 3000;
const QString kInstanceInterface = QStringLiteral("org.corvanel.Instance");

// How many of `arguments` (the program first, never counted) one hand-over carries.
qsizetype withinLimits(const QByteArrayList& arguments) {
    // The extra entry is the program at index 0. Three arguments of 2 MiB each add up to 2, 4 and
    // 6 MiB; the third passes the 4 MiB limit, so the result is 3: the program and two arguments.
    // A total of exactly 4 MiB still fits.
    const qsizetype most = std::min(arguments.size(), SingleInstance::kMaxArguments + 1);
    qsizetype bytes = 0;
    for (qsizetype i = 1; i < most; ++i) {
        bytes += arguments.at(i).size();
        if (bytes > SingleInstance::kMaxBytes)
            return i;
    }
    return most;
}

void logLimits(const char* what, qsizetype kept, qsizetype leftOut) {
    qCWarning(lcSingleInstance).noquote()
        << "[SingleInstance]" << what << "the first" << kept << "arguments;" << leftOut
        << "more were left out: one hand-over carries at most" << SingleInstance::kMaxArguments
        << "arguments and" << SingleInstance::kMaxBytes << "bytes";
}

// A path cleaned of "." and "..", where it reads as text; the system takes it either way.
QByteArray cleanPath(const QByteArray& path) {
    // Stateless makes a sequence cut short at the end count as an error too. The result has to
    // become a QString before hasError() is asked, because decode() converts only at that point.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(path);
    return utf8.hasError() ? path : QFile::encodeName(QDir::cleanPath(text));
}
} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , _bus(std::move(bus)) {
    // OpenArguments() takes this type from the bus, so QtDBus has to know it before claim()
    // registers the object.
    qDBusRegisterMetaType<QByteArrayList>();
}

QByteArrayList SingleInstance::commandLine(int argc, char** argv) {
    QByteArrayList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

QByteArray SingleInstance::currentDirectory() {
    QByteArray directory(4096, Qt::Uninitialized);
    // ERANGE means that the path and its closing zero do not fit, so the buffer doubles from 4096
    // to 8192 and onwards. Any other error, such as a deleted directory, falls back to Qt's own
    // answer.
    while (!::getcwd(directory.data(), size_t(directory.size()))) {
        if (errno != ERANGE)
            return QFile::encodeName(QDir::currentPath());
        directory.resize(directory.size() * 2);
    }
    directory.truncate(qsizetype(qstrlen(directory.constData())));
    return directory;
}

SingleInstance::Role SingleInstance::claim(const QByteArrayList& arguments,
                                           const QByteArray& workingDirectory) {
    _role = Role::alone;
    QDBusConnectionInterface* names = _bus.isConnected() ? _bus.interface() : nullptr;
    if (!names)
        return _role;
    // The object is there before the name, so no caller ever finds the name without it.
    if (!_bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots))
        return _role;
    // Without DontQueueService a process that handed over or runs alone would stay in line for the
    // name and could become its holder once the first one ends.
    const auto reply = names->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        _role = Role::primary;
        return _role;
    }
    _bus.unregisterObject(kObjectPath);
    // Another start holds the name (two starts at once, or the early hand-over
    // found no one yet).
    _role = handOver(_bus, arguments, workingDirectory) ? Role::handedOver : Role::alone;
    return _role;
}

bool SingleInstance::handOver(const QDBusConnection& bus, const QByteArrayList& arguments,
                              const QByteArray& workingDirectory) {
    QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names || !names->isServiceRegistered(kServiceName))
        return false;
    // handOverEarly() gets here with no SingleInstance constructed, so the constructor's
    // registration cannot be relied on.
    qDBusRegisterMetaType<QByteArrayList>();
    // The count is cut first, which spares work on paths that will not be sent; the bytes are
    // measured afterwards, because absolute paths are longer. With 10,005 short arguments after
    // the program, 10,006 entries become 10,001 and `leftOut` is 5.
    QByteArrayList handed =
        withAbsolutePaths(arguments.first(std::min(arguments.size(), kMaxArguments + 1)), workingDirectory);
    const qsizetype kept = withinLimits(handed);
    const qsizetype leftOut = arguments.size() - kept;
    handed.resize(kept);
    if (leftOut > 0)
        logLimits("Handing over", kept - 1, leftOut);
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInstanceInterface,
                                                       QStringLiteral("OpenArguments"));
    call << QVariant::fromValue(handed) << uint(leftOut);
    QDBusMessage answer = bus.call(call, QDBus::Block, kHandOverTimeoutMs);
    // Only a missing method leads to the second call; a timeout or another error goes straight to
    // the warning below. The text call has no place for `leftOut`, so the receiver does not learn
    // that number.
    if (answer.type() == QDBusMessage::ErrorMessage &&
        answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        // A running program of an earlier version takes the arguments as text.
        QStringList text;
        for (const QByteArray& argument : std::as_const(handed))
            text.append(QFile::decodeName(argument));
        call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInstanceInterface,
                                              QStringLiteral("Open"));
        call << text;
        answer = bus.call(call, QDBus::Block, kHandOverTimeoutMs);
    }
    if (answer.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(lcSingleInstance).noquote()
        << "[SingleInstance] The running program did not answer; starting alone:" << answer.errorMessage();
    return false;
}

bool SingleInstance::handOverEarly(const QByteArrayList& arguments, const QByteArray& workingDirectory) {
    const QString name = QStringLiteral("corvanel-hand-over");
    bool handed = false;
    {
        // `bus` has to be gone before disconnectFromBus(), since the connection closes only when
        // its last QDBusConnection copy is dropped; the inner block sees to that.
        const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        handed = handOver(bus, arguments, workingDirectory);
    }
    QDBusConnection::disconnectFromBus(name);
    return handed;
}

void SingleInstance::deliverTo(std::function<void(const HandOver&)> handler) {
    _handler = std::move(handler);
    // The handler is set and `_pending` emptied before the first call, so a hand-over that comes
    // in meanwhile goes straight to the handler and does not change the list being walked.
    for (const HandOver& handed : std::exchange(_pending, {}))
        _handler(handed);
}

void SingleInstance::OpenArguments(const QByteArrayList& arguments, uint leftOut) {
    _receive(arguments, leftOut);
}

void SingleInstance::Open(const QStringList& arguments) {
    // Entries beyond the count limit are dropped before conversion and passed on as a number;
    // _receive() then applies the byte limit and adds to it.
    const qsizetype most = std::min(arguments.size(), kMaxArguments + 1);
    QByteArrayList bytes;
    bytes.reserve(most);
    for (qsizetype i = 0; i < most; ++i)
        bytes.append(QFile::encodeName(arguments.at(i)));
    _receive(std::move(bytes), arguments.size() - most);
}

void SingleInstance::_receive(QByteArrayList arguments, qsizetype leftOut) {
    const qsizetype kept = withinLimits(arguments);
    // If the sender left out 5 and 2 more are cut here, the user is told 7.
    leftOut += arguments.size() - kept;
    arguments.resize(kept);
    HandOver handed;
    // The command line path takes text; a name that is not valid text would come
    // out as another name, one that does not exist.
    QStringList unreadable;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(arguments.at(i));
        // The program at index 0 stays even when it does not decode cleanly, so the list still
        // begins with it.
        if (utf8.hasError() && i > 0)
            unreadable.append(QFileInfo(text).fileName());
        else
            handed.arguments.append(text);
    }
    if (leftOut > 0) {
        logLimits("Opening", kept - 1, leftOut);
        handed.notices.append(
            QCoreApplication::translate("SingleInstance",
                                        "Too many files at once: the first %1 were opened, %2 were left out.")
                .arg(kept - 1)
                .arg(leftOut));
    }
    if (!unreadable.isEmpty()) {
        qCWarning(lcSingleInstance).noquote() << "[SingleInstance] Not opened, the names are not valid UTF-8:"
                                              << unreadable.join(QStringLiteral(", "));
        handed.notices.append(
            unreadable.size() == 1
                ? QCoreApplication::translate(
                      "SingleInstance", "“%1” cannot be opened: its name is not valid text. Rename the file "
                                        "and open it again.")
                      .arg(unreadable.constFirst())
                : QCoreApplication::translate(
                      "SingleInstance",
                      "%1 files cannot be opened: their names are not valid text. Rename them and "
                      "open them again.")
                      .arg(unreadable.size()));
    }
    // Acted on after the reply has gone, so the caller can end at once.
    QTimer::singleShot(0, this, [this, handed = std::move(handed)] {
        // The handler is looked up now, not when the call came in, so one set in between is
        // already used.
        if (_handler)
            _handler(handed);
        else
            _pending.append(handed);
    });
}

QByteArrayList SingleInstance::withAbsolutePaths(const QByteArrayList& arguments,
                                                 const QByteArray& directory) {
    QByteArrayList result;
    result.reserve(arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments.at(i);
        // From `/v/a`, `../b/clip.mkv` becomes `/v/a/../b/clip.mkv` and is then cleaned to
        // `/v/b/clip.mkv`. The program at index 0, empty arguments and those starting with `--`
        // pass unchanged, as does one with a URL scheme when no such file exists. The result has
        // as many entries as the input, in the same order.
        const QByteArray path = argument.startsWith('/') ? argument : directory + '/' + argument;
        // As on the command line, an existing file is a file even when it reads like a link.
        const bool plainPath =
            i > 0 && !argument.isEmpty() && !argument.startsWith("--") &&
            (QUrl(QFile::decodeName(argument)).scheme().isEmpty() || ::access(path.constData(), F_OK) == 0);
        result.append(plainPath ? cleanPath(path) : argument);
    }
    return result;
}
