import QtQuick
import Corvanel

// An icon drawn from an icon font: by its ligature name in the Material Icons font,
// or by its glyph in another `family`.
Text {
    property string name
    property real size: 24
    property string family: Theme.iconFontFamily

    text: name
    color: Theme.colors.onSurface
    font.family: family
    font.pixelSize: size
    // Buttons upper-case their text, which would turn the ligature into a word.
    font.capitalization: Font.MixedCase
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
