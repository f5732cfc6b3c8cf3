#include "app/start_sequence.h"

#include "services/database_service.h"

#include <QDebug>
#include <QQuickWindow>

StartSequence::StartSequence(QQmlApplicationEngine& engine, QStringList arguments)
    : m_engine(engine)
    , m_app(std::move(arguments)) {}

QCoro::Task<bool> StartSequence::run() {
    try {
        co_await DatabaseService::instance().init();
    } catch (const std::exception& e) {
        qDebug().noquote() << "[Corvanel] Cannot open the library database:" << e.what();
        co_return false;
    }

    QQuickWindow* window = m_app.run(m_engine);
    if (!window)
        co_return false;
    window->show();
    window->requestActivate();
    co_return true;
}
