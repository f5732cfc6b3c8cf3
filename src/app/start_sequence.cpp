#include "app/start_sequence.h"

#include "app/video_player_app_state.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "platform/log_categories.h"
#include "services/subtitles/opensubtitles_service.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>

StartSequence::StartSequence(QStringList arguments, SingleInstance* instance)
    : m_app(std::move(arguments))
    , m_instance(instance) {}

QCoro::Task<bool> StartSequence::run() {
    m_app.prepare(m_engine);
    QString failure;
    try {
        co_await DatabaseService::instance().init();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        const QString path = DatabaseService::instance().path();
        qCWarning(lcMain).noquote() << "[Corvanel] Cannot open the library database" << path << ":"
                                    << failure;
        co_await showStartFailure(failure, path);
        co_return false;
    }
    // The library store over the open database, for the life of the program.
    LibraryStore::setInstance(new LibraryStore(DatabaseService::instance(), QCoreApplication::instance()));
    co_await SettingsService::instance().loadSettings();

    corvanel::detach(OpenSubtitlesService::cleanupUnreferenced(DatabaseService::instance()), lcMain,
                     "[Corvanel] Subtitle cleanup failed:");

    QQuickWindow* window = m_app.run(m_engine, AppServices::processWide());
    if (!window)
        co_return false;
    m_desktop = std::make_unique<DesktopIntegration>(QDBusConnection::sessionBus(), *m_app.state(), *window,
                                                     m_instance);
    m_desktop->showWindow();
    window->requestActivate();
    co_return true;
}

QCoro::Task<> StartSequence::showStartFailure(QString reason, QString path) {
    m_engine.addImportPath(QStringLiteral(":/qt/qml"));
    m_engine.setInitialProperties({{QStringLiteral("heading"), kStartFailureHeading},
                                   {QStringLiteral("reason"), reason},
                                   {QStringLiteral("path"), path},
                                   {QStringLiteral("closeText"), kStartFailureClose}});
    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvanel/qml/StartFailureWindow.qml")));
    auto* window = m_engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(m_engine.rootObjects().constFirst());
    if (!window)
        co_return;
    // The program ends with a failure once the user has read the message.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    co_await qCoro(window, &QWindow::visibleChanged);
}
