#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <chrono>

// The short message at the bottom of the window. A new message replaces the one
// shown; each is dismissed after its display time, two seconds in the program.
class AppSnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static constexpr std::chrono::milliseconds kDuration{2000};
    static constexpr int kRadius = 10;

    explicit AppSnackBar(std::chrono::milliseconds duration = kDuration, QObject* parent = nullptr);

    static AppSnackBar* instance();
    static AppSnackBar* create(QQmlEngine*, QJSEngine*);

    QString text() const { return _text; }
    bool shown() const { return _shown; }

public slots:
    void showAppSnackBar(const QString& text);
    void dismiss();

signals:
    void textChanged();
    void shownChanged();

private:
    QString _text;
    bool _shown = false;
    QTimer _timer;
};
