import QtQuick
import Corvanel

// A Material icon drawn from the icon font by its ligature name.
Text {
    property string name
    property real size: 24

    text: name
    color: Theme.colors.onSurface
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    // Buttons upper-case their text, which would turn the ligature into a word.
    font.capitalization: Font.MixedCase
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
