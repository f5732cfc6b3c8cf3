#pragma once

#include <QDBusAbstractAdaptor>
#include <QPointer>
#include <QStringList>

class QWindow;

// The MPRIS root interface (org.mpris.MediaPlayer2): who the player is, and
// raising or closing its window.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)

public:
    MprisRoot(QObject* object, QWindow* window);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const { return _mimeTypes; }

public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    void Raise();
    // Closes the window, which ends the program the way the user would.
    void Quit();
    // NOLINTEND(readability-identifier-naming)

private:
    QPointer<QWindow> _window;
    QStringList _mimeTypes;
};
