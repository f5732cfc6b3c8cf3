#include "platform/portal_file_chooser.h"

#include "platform/desktop_portal.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

namespace {

const QString kFileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's filter: a name and its rules, each (0 = glob pattern, pattern).
struct PortalRule {
    uint type = 0;
    QString pattern;
};
struct PortalFilter {
    QString name;
    QList<PortalRule> rules;
};

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed here and opened again below.
Q_DECLARE_METATYPE(PortalRule)
Q_DECLARE_METATYPE(PortalFilter)

namespace {

// Writes the D-Bus structure (us). The reading operator must take the same fields in the same
// order, or the signature and the data no longer match.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalRule& rule) {
    argument.beginStructure();
    argument << rule.type << rule.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalRule& rule) {
    argument.beginStructure();
    argument >> rule.type >> rule.pattern;
    argument.endStructure();
    return argument;
}

// Writes (sa(us)): the name, then the rules as an array that uses the operator for one rule.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter) {
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter) {
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

// The static initialiser runs once per process, however many choosers are created. The list types
// need their own registration besides the element types, because the call carries a
// QList<PortalFilter> inside a QVariant.
void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalRule>();
        qDBusRegisterMetaType<QList<PortalRule>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
        return true;
    }();
    Q_UNUSED(registered);
}

// The object path the portal uses for a request with this token.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    // The unique bus name loses its colon and its dots become underscores: ":1.42" with token "t7"
    // gives ".../request/1_42/t7".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + token;
}

} // namespace

PortalFileChooser::PortalFileChooser(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , _bus(bus) {
    registerTypes();
}

// Passes the D-Bus signal on as a Qt signal, which openFile can both collect and await.
void PortalFileChooser::onResponse(uint response, const QVariantMap& results) {
    emit responded(response, results);
}

QCoro::Task<PortalPick> PortalFileChooser::openFile(QString title, QList<FileFilter> filters, QString folder,
                                                    std::chrono::milliseconds timeout) {
    if (!_bus.isConnected())
        co_return PortalPick{};
    const QString token = QStringLiteral("corvanel%1").arg(QRandomGenerator::global()->generate());
    // Listening starts before the call: the answer may come at once.
    QString path = requestPath(_bus, token);
    const auto listen = [this](const QString& requestPath) {
        return _bus.connect(DesktopPortal::service, requestPath, kRequestInterface,
                            QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    };
    listen(path);

    QList<PortalFilter> portalFilters;
    for (const FileFilter& filter : filters) {
        PortalFilter portalFilter{filter.name, {}};
        for (const QString& pattern : filter.patterns)
            portalFilter.rules.append({0, pattern});
        portalFilters.append(portalFilter);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                                       kFileChooserInterface, QStringLiteral("OpenFile"));
    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("filters"), QVariant::fromValue(portalFilters)}};
    // The portal takes the folder as a file-system path with its terminating zero.
    if (!folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(folder) + '\0');
    call << QString() << title << options;

    QPointer<PortalFileChooser> self(this);
    std::optional<std::tuple<uint, QVariantMap>> response;
    // The answer is collected from here on, even while the call is still pending.
    QMetaObject::Connection collect =
        connect(this, &PortalFileChooser::responded, this,
                [&response](uint code, const QVariantMap& results) { response.emplace(code, results); });
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call, int(kCallTimeout.count())), this);
    co_await qCoro(watcher, &QDBusPendingCallWatcher::finished);
    if (!self)
        co_return PortalPick{};
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    watcher->deleteLater();
    if (reply.isError()) {
        disconnect(collect);
        // No portal, or one without a file chooser: the caller falls back.
        co_return PortalPick{};
    }
    // Older portals choose the request path themselves.
    if (reply.value().path() != path) {
        _bus.disconnect(DesktopPortal::service, path, kRequestInterface, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
        path = reply.value().path();
        listen(path);
    }
    if (!response)
        co_await qCoro(this, &PortalFileChooser::responded, timeout);
    if (!self)
        co_return PortalPick{};
    disconnect(collect);
    _bus.disconnect(DesktopPortal::service, path, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(onResponse(uint, QVariantMap)));
    if (!response)
        co_return PortalPick{.outcome = PortalPick::Outcome::TimedOut};
    const auto& [code, results] = *response;
    if (code == 1)
        co_return PortalPick{.outcome = PortalPick::Outcome::Cancelled};
    if (code != 0)
        co_return PortalPick{
            .outcome = PortalPick::Outcome::Failed,
            .error = QCoreApplication::translate("PortalFileChooser", "the file chooser ended with code %1")
                         .arg(code)};
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    if (uris.isEmpty())
        co_return PortalPick{.outcome = PortalPick::Outcome::Cancelled};
    const QUrl url(uris.first());
    if (!url.isLocalFile())
        co_return PortalPick{
            .outcome = PortalPick::Outcome::Failed,
            .error = QCoreApplication::translate("PortalFileChooser", "the file chooser gave no local file")};
    co_return PortalPick{.outcome = PortalPick::Outcome::Chosen, .path = url.toLocalFile()};
}
