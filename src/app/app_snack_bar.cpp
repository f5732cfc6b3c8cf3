/*
 * Shows one message at a time: a call sets the text and starts a single-shot timer whose timeout
 * calls dismiss.
 */
#include "app/app_snack_bar.h"

AppSnackBar::AppSnackBar(std::chrono::milliseconds duration, QObject* parent)
    : QObject(parent) {
    _timer.setSingleShot(true);
    _timer.setInterval(duration);
    connect(&_timer, &QTimer::timeout, this, &AppSnackBar::dismiss);
}

AppSnackBar* AppSnackBar::instance() {
    static AppSnackBar* bar = new AppSnackBar();
    return bar;
}

AppSnackBar* AppSnackBar::create(QQmlEngine*, QJSEngine*) {
    // The instance is a C++ static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppSnackBar::showAppSnackBar(const QString& text) {
    // Starting a running timer begins the interval anew, so a repeated text stays up longer.
    _timer.start();
    if (text != _text) {
        _text = text;
        emit textChanged();
    }
    if (!_shown) {
        _shown = true;
        emit shownChanged();
    }
}

void AppSnackBar::dismiss() {
    _timer.stop();
    if (!_shown)
        return;
    _shown = false;
    emit shownChanged();
}
