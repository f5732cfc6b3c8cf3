#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>

// A file-type filter of an open dialog: its name and glob patterns ("*.srt").
struct FileFilter {
    QString name;
    QStringList patterns;
};

// What the portal's file chooser gave.
struct PortalPick {
    enum class Outcome {
        Unavailable, // no portal answered: the caller shows a dialog of its own
        Chosen,
        Cancelled,
        TimedOut,
        Failed,
    };
    Outcome outcome = Outcome::Unavailable;
    QString path;  // Chosen: a local file path
    QString error; // Failed
};

// The desktop's own open-file dialog, asked through the XDG desktop portal
// (org.freedesktop.portal.FileChooser) on the session bus. The dialog runs in the
// portal's process; the answer arrives as a Response signal of the request object.
class PortalFileChooser : public QObject {
    Q_OBJECT
public:
    // How long the portal may take to accept the request (not the user's choice).
    static constexpr std::chrono::milliseconds kCallTimeout{5000};

    explicit PortalFileChooser(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    // One file, browsing from `folder` (none: the portal's choice); `timeout`
    // bounds the whole wait for the user.
    QCoro::Task<PortalPick> openFile(QString title, QList<FileFilter> filters, QString folder,
                                     std::chrono::milliseconds timeout);

signals:
    void responded(uint response, const QVariantMap& results);

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    QDBusConnection _bus;
};
