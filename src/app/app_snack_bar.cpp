#include "app/app_snack_bar.h"

AppSnackBar::AppSnackBar() {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDurationMs);
    connect(&m_timer, &QTimer::timeout, this, &AppSnackBar::dismiss);
}

AppSnackBar* AppSnackBar::instance() {
    static AppSnackBar* bar = new AppSnackBar();
    return bar;
}

AppSnackBar* AppSnackBar::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppSnackBar::showAppSnackBar(const QString& text) {
    m_text = text;
    m_shown = true;
    m_timer.start();
    emit changed();
}

void AppSnackBar::dismiss() {
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}
