#include "app/video_player_app.h"

#include "app/app_snack_bar.h"
#include "app/video_player_app_state.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

namespace {

// Makes the module's QML files (under this resource path) importable on `engine`;
// returns the main view.
QUrl importViews(QQmlApplicationEngine& engine) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    return QUrl(QStringLiteral("qrc:/qt/qml/Corvanel/Window/Main.qml"));
}

} // namespace

VideoPlayerApp::VideoPlayerApp(QStringList arguments)
    : _arguments(std::move(arguments)) {}

VideoPlayerApp::~VideoPlayerApp() = default;

void VideoPlayerApp::prepare(QQmlApplicationEngine& engine) {
    if (!_preparedViews)
        _preparedViews =
            new QQmlComponent(&engine, importViews(engine), QQmlComponent::Asynchronous, &engine);
}

QQuickWindow* VideoPlayerApp::run(QQmlApplicationEngine& engine, const AppServices& services) {
    _state = std::make_unique<VideoPlayerAppState>(_arguments, services);
    QObject::connect(_state.get(), &VideoPlayerAppState::showAppSnackBar, AppSnackBar::instance(),
                     &AppSnackBar::showAppSnackBar);
    const QUrl view = importViews(engine);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(_state.get())}});
    // Waits for a prepared load still under way instead of starting another.
    engine.load(view);
    delete _preparedViews;
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return nullptr;
    _state->watchKeysOf(window);
    _state->followWindowManager(window);
    // Nothing slow before the first frame: loads and scans wait until it is on screen.
    // Frames swap on the render thread, so a second one may queue its call before the
    // first call has run; the start runs once.
    auto started = std::make_shared<QMetaObject::Connection>();
    *started = QObject::connect(
        window, &QQuickWindow::frameSwapped, _state.get(),
        [this, started] {
            if (!*started)
                return;
            QObject::disconnect(*started);
            *started = {};
            _state->start();
        },
        Qt::QueuedConnection);
    return window;
}
