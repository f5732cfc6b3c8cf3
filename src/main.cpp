#include "app/desktop/single_instance.h"
#include "app/graphics_backend.h"
#include "app/start_sequence.h"
#include "support/async.h"
#include "support/memory.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <clocale>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {
QCoro::Task<> start(StartSequence& sequence) {
    const bool started = co_await sequence.run();
    if (!started)
        QCoreApplication::exit(1);
}
} // namespace

int main(int argc, char* argv[]) {
    corvanel::useOneAllocatorArena();
    {
        // A program already running in this session takes the arguments and this one
        // ends, before the display connection that would cost it most of its time.
        const QCoreApplication early(argc, argv);
        if (SingleInstance::handOverEarly(SingleInstance::commandLine(argc, argv),
                                          SingleInstance::currentDirectory()))
            return 0;
    }
    // Must precede the application object.
    if (const auto api = GraphicsBackend::choose())
        QQuickWindow::setGraphicsApi(*api);
    QGuiApplication app(argc, argv);
    // Claims the session, or hands over after all when another start got there first.
    SingleInstance instance(QDBusConnection::sessionBus());
    // The application object has taken its own options out of argv.
    if (instance.claim(SingleInstance::commandLine(argc, argv), SingleInstance::currentDirectory()) ==
        SingleInstance::Role::handedOver)
        return 0;
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("corvanel"));
    QGuiApplication::setOrganizationName(QString());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/corvanel.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Plain QML text takes the application font; controls take the window's.
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));

    StartSequence sequence(QGuiApplication::arguments(), &instance);
    QTimer::singleShot(0, &app,
                       [&sequence] { corvanel::detach(start(sequence), "[Corvanel] Start failed:"); });
    return QGuiApplication::exec();
}
