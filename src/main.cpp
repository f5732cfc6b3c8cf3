#include "app/command_line.h"
#include "app/desktop/single_instance.h"
#include "app/graphics_backend.h"
#include "app/start_sequence.h"
#include "app/translation_loader.h"
#include "platform/log_categories.h"
#include "platform/termination_signals.h"
#include "support/async.h"
#include "support/memory.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <clocale>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {
// What a hand-over carries: the arguments as the command line read them, each in
// the bytes it was given where it came through unchanged (a name that is not valid
// text arrives as it is, and the running program says so).
QByteArrayList handOverArguments(const QStringList& arguments, int argc, char** argv) {
    QHash<QString, QByteArray> given;
    for (const QByteArray& raw : SingleInstance::commandLine(argc, argv))
        given.insert(QString::fromLocal8Bit(raw), raw);
    QByteArrayList bytes;
    bytes.reserve(arguments.size());
    for (const QString& argument : arguments)
        bytes.append(given.value(argument, QFile::encodeName(argument)));
    return bytes;
}

QCoro::Task<> start(StartSequence& sequence) {
    const bool started = co_await sequence.run();
    if (!started)
        QCoreApplication::exit(1);
}
} // namespace

int main(int argc, char* argv[]) {
    corvanel::useOneAllocatorArena();
    // Each line begins with its bracketed tag and ends with its category, the name
    // that QT_LOGGING_RULES turns on or off. QT_MESSAGE_PATTERN still wins.
    qSetMessagePattern(QStringLiteral("%{message}%{if-category} (%{category})%{endif}"));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine(arguments, QDir::currentPath(), QStringLiteral(CORVANEL_VERSION));
    if (commandLine.answersAtOnce()) {
        const QCoreApplication named(argc, argv);
        return commandLine.answer();
    }
    arguments = commandLine.arguments();
    // A program already running in this session takes the arguments and this one
    // ends, before the display connection that would cost it most of its time. No
    // application object comes before the real one: the first one's end would clear
    // the accessibility factories that Qt Quick installs once, when it is loaded,
    // and leave the window out of the accessibility tree.
    const QByteArrayList handed = handOverArguments(arguments, argc, argv);
    if (SingleInstance::handOverEarly(handed, SingleInstance::currentDirectory()))
        return 0;
    // Must precede the application object.
    if (const auto api = GraphicsBackend::choose())
        QQuickWindow::setGraphicsApi(*api);
    // Qt reads no options of its own: the command line above is the program's.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // A termination signal ends the event loop as closing the window does, so that
    // the position is saved and everything closes in order.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, [](int signalNumber) {
        qCInfo(lcMain).noquote() << "[Corvanel] Ending on signal" << signalNumber;
        QCoreApplication::quit();
    });
    // Claims the session, or hands over after all when another start got there first.
    SingleInstance instance(QDBusConnection::sessionBus());
    if (instance.claim(handed, SingleInstance::currentDirectory()) == SingleInstance::Role::handedOver)
        return 0;
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("corvanel"));
    QGuiApplication::setDesktopFileName(SingleInstance::kServiceName);
    QGuiApplication::setOrganizationName(QString());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/corvanel.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Plain QML text takes the application font; controls take the window's.
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    // Before any text is made: the user's language, when a catalogue has it.
    TranslationLoader::install(&app, QLocale::system(), TranslationLoader::standardFolders());

    StartSequence sequence(arguments, &instance);
    QTimer::singleShot(
        0, &app, [&sequence] { corvanel::detach(start(sequence), lcMain, "[Corvanel] Start failed:"); });
    return QGuiApplication::exec();
}
