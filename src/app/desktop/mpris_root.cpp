/*
 * Answers callers on the bus with fixed facts about the player and passes their two requests on to
 * a window it does not own and may outlive.
 */
#include "app/desktop/mpris_root.h"

#include "app/desktop/raise_window.h"
#include "app/desktop/single_instance.h"
#include "app/desktop/video_types.h"

#include <QWindow>

MprisRoot::MprisRoot(QObject* object, QWindow* window)
    : QDBusAbstractAdaptor(object)
    , _window(window)
    , _mimeTypes(VideoTypes::mimeTypes()) {}

QString MprisRoot::identity() const {
    return QStringLiteral("Corvanel");
}

QString MprisRoot::desktopEntry() const {
    return SingleInstance::kServiceName;
}

QStringList MprisRoot::supportedUriSchemes() const {
    return VideoTypes::uriSchemes();
}

// `_window` turns null once the window is destroyed, and the call then does nothing.
void MprisRoot::Raise() {
    if (_window)
        raiseWindow(*_window);
}

void MprisRoot::Quit() {
    if (_window)
        _window->close();
}
