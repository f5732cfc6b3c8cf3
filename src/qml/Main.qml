import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Corvanel"
    width: 1280
    height: 800
    minimumWidth: 800
    minimumHeight: 560
    visible: false
    color: "#0A0D14"
}
