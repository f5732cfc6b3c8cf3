#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

// The short message at the bottom of the window. A new message replaces the one
// shown; each is dismissed after two seconds.
class AppSnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)

public:
    static constexpr int kDurationMs = 2000;
    static constexpr int kRadius = 10;

    static AppSnackBar* instance();
    static AppSnackBar* create(QQmlEngine*, QJSEngine*);

    QString text() const { return m_text; }
    bool shown() const { return m_shown; }

public slots:
    void showAppSnackBar(const QString& text);
    void dismiss();

signals:
    void changed();

private:
    AppSnackBar();

    QString m_text;
    bool m_shown = false;
    QTimer m_timer;
};
