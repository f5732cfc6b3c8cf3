#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The shared display routines of the screens, for QML: sizes, times, drive names,
// file icons and image locations. Each call goes to Formatting so that QML and C++
// show the same texts.
class ScreenShared : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kRelativeTimeRefreshMs = 10'000;
    Q_PROPERTY(int relativeTimeRefreshMs READ relativeTimeRefreshMs CONSTANT)
    int relativeTimeRefreshMs() const { return kRelativeTimeRefreshMs; }

    Q_INVOKABLE static QString formatBytes(qint64 bytes);
    Q_INVOKABLE static QString formatRelativeDate(const QDateTime& time);
    Q_INVOKABLE static QString formatScanTimestamp(const QDateTime& time);
    Q_INVOKABLE static QString formatLastModified(const QDateTime& time);
    Q_INVOKABLE static QString formatAddedDate(const QDateTime& time);
    // The drive or volume name, or an empty text when the path names none.
    Q_INVOKABLE static QString extractDriveLetter(const QString& path);
    // An empty name counts as no name.
    Q_INVOKABLE static QString iconForVideoExtension(const QString& fileName);
    // The upper-cased text after the last ".", empty without one or when it ends the name.
    Q_INVOKABLE static QString extractExtension(const QString& fileName);
    // formatRelativeDate(time), preceded by prefix and a space when prefix is not empty.
    Q_INVOKABLE static QString relativeTimeText(const QDateTime& time, const QString& prefix);
    // "46% watched" for 0.456.
    Q_INVOKABLE static QString progressLabel(double progress);
    // A position or length as a clock: "4:05" under an hour, "1:04:05" from an hour on.
    // "80%" for 0.8.
    Q_INVOKABLE static QString formatPercent(double fraction);
    Q_INVOKABLE static QString formatClock(double seconds);
    // An image location as a URL: "http…" as it is, anything else as a local file;
    // empty for an empty location.
    Q_INVOKABLE static QUrl imageSource(const QString& location);
};
