import QtQuick
import Corvanel
import Corvanel.Pip

// The area the floating picture-in-picture view is placed in.
Item {
    id: area

    required property VideoPlayerAppState appState

    FloatingPip { appState: area.appState }
}
