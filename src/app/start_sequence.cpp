/*
 * Brings the program up as one coroutine in which each step relies on the ones before it. The
 * database is opened first, then the library store and the settings are built on it, and the main
 * window and its desktop integration come last. If the database does not open, showStartFailure
 * shows the reason and run resolves to false.
 */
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
    : _app(std::move(arguments))
    , _instance(instance) {}

QCoro::Task<bool> StartSequence::run() {
    _app.prepare(_engine);
    QString failure;
    try {
        co_await DatabaseService::instance().init();
    } catch (const std::exception& e) {
        // C++ does not allow co_await inside a catch handler, so the message is copied here and
        // handled below.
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

    // Not awaited, so the window does not wait for the cleanup to finish.
    corvanel::detach(OpenSubtitlesService::cleanupUnreferenced(DatabaseService::instance()), lcMain,
                     "[Corvanel] Subtitle cleanup failed:");

    QQuickWindow* window = _app.run(_engine, AppServices::processWide());
    if (!window)
        co_return false;
    _desktop = std::make_unique<DesktopIntegration>(QDBusConnection::sessionBus(), *_app.state(), *window,
                                                    _instance);
    _desktop->showWindow();
    window->requestActivate();
    co_return true;
}

// The strings are taken by value because they must outlive the suspension below.
QCoro::Task<> StartSequence::showStartFailure(QString reason, QString path) {
    _engine.addImportPath(QStringLiteral(":/qt/qml"));
    // Initial properties apply when the root object is created, so they are set before load.
    _engine.setInitialProperties({{QStringLiteral("heading"), startFailureHeading()},
                                  {QStringLiteral("reason"), reason},
                                  {QStringLiteral("path"), path},
                                  {QStringLiteral("closeText"), startFailureClose()}});
    _engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvanel/Window/StartFailureWindow.qml")));
    auto* window = _engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(_engine.rootObjects().constFirst());
    if (!window)
        co_return;
    // The program ends with a failure once the user has read the message.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // With quit-on-last-window still on, closing this window would ask the event loop to end
    // before run could resolve to false.
    co_await qCoro(window, &QWindow::visibleChanged);
}
