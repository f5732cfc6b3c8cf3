/*
 * Shows one message at a time and hides it when a single-shot timer runs out or on an earlier
 * dismissal.
 */
#include "app/app_snack_bar.h"

AppSnackBar::AppSnackBar(std::chrono::milliseconds duration, QObject* parent)
    : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(duration);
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
    // Starting a running timer restarts it, so repeating the same text also gets the full display
    // time.
    m_timer.start();
    if (text != m_text) {
        // Set before the bar is shown, so it does not appear with the old text.
        m_text = text;
        emit textChanged();
    }
    if (!m_shown) {
        m_shown = true;
        emit shownChanged();
    }
}

void AppSnackBar::dismiss() {
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}
