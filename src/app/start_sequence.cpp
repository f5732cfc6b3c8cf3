#include "app/start_sequence.h"

#include "repositories/library_store.h"
#include "services/database_service.h"
#include "services/settings_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

StartSequence::StartSequence(QQmlApplicationEngine& engine, QStringList arguments)
    : m_engine(engine)
    , m_arguments(std::move(arguments)) {}

QCoro::Task<bool> StartSequence::run() {
    try {
        co_await DatabaseService::instance().init();
    } catch (const std::exception& e) {
        qDebug().noquote() << "[Corvanel] Cannot open the library database:" << e.what();
        co_return false;
    }
    // The library store over the open database, for the life of the program.
    LibraryStore::setInstance(new LibraryStore(DatabaseService::instance(), QCoreApplication::instance()));
    co_await SettingsService::instance().loadSettings();

    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvanel/qml/Main.qml")));
    if (m_engine.rootObjects().isEmpty())
        co_return false;
    if (auto* window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().constFirst())) {
        window->show();
        window->requestActivate();
    }
    co_return true;
}
