pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// "Search Online Subtitles": a query, a language, the hits and their downloads.
// Closes with the downloaded file's path, or with none.
Dialog {
    id: dialog

    property int requestId: 0
    property bool answered: true
    property OnlineSubtitles subtitles

    objectName: "onlineSubtitleSearchDialog"
    modal: true
    padding: Theme.spacing.l
    background: DialogPanel {}
    // Made inside a zero-sized loader: sized and centred against the window's overlay.
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(460, parent ? parent.width - 48 : 460)
    height: Math.min(580, parent ? parent.height - 48 : 580)
    closePolicy: Popup.CloseOnEscape

    function ask(id, query) {
        report("")
        open()
        requestId = id
        answered = false
        search.query = query
        search.start()
    }
    function report(path) {
        if (answered)
            return
        answered = true
        QmlDialogs.answerText(requestId, path)
    }
    function finish(path) {
        report(path)
        close()
    }
    onClosed: report("")

    SubtitleSearchState {
        id: search
        subtitles: dialog.subtitles
        onDownloaded: path => dialog.finish(path)
    }

    // Its own header shows it; assistive technology reads it as the name.
    title: heading.text
    header: RowLayout {
        spacing: Theme.spacing.s
        Icon { Layout.leftMargin: Theme.spacing.l; Layout.topMargin: Theme.spacing.m; name: "language"; size: Theme.iconSize.l }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.m
            id: heading
            text: qsTr("Search Online Subtitles")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.title
            font.weight: Theme.weight.emphasis
        }
        ToolButton {
            objectName: "subtitleSearchClose"
            Layout.rightMargin: Theme.spacing.s
            Layout.topMargin: Theme.spacing.xxs
            contentItem: Icon { name: "close"; size: Theme.iconSize.ml }
            Accessible.name: qsTr("Close")
            onClicked: dialog.finish("")
        }
    }

    ColumnLayout {
        width: dialog.availableWidth
        height: dialog.availableHeight
        spacing: Theme.spacing.sm

        RowLayout {
            Layout.fillWidth: true
            TextField {
                objectName: "subtitleQueryField"
                Layout.fillWidth: true
                placeholderText: qsTr("Movie or episode title\u2026")
                Accessible.name: placeholderText
                text: search.query
                onTextEdited: search.query = text
                onAccepted: search.search()
            }
            ToolButton {
                objectName: "subtitleSearchButton"
                contentItem: Icon { name: "search"; size: Theme.iconSize.l }
                Accessible.name: qsTr("Search")
                onClicked: search.search()
            }
        }
        ComboBox {
            objectName: "subtitleLanguage"
            Layout.fillWidth: true
            // A box of its own: the style's casts its shadow through a layer
            // effect, which the software scene graph skips with the box.
            background: Rectangle {
                implicitWidth: 120
                implicitHeight: 40
                radius: Theme.radius.m
                color: Theme.colors.surface
                border.width: 1
                border.color: Theme.colors.outlineVariant
            }
            model: search.languages
            textRole: "label"
            valueRole: "value"
            Component.onCompleted: currentIndex = indexOfValue(search.language)
            onActivated: search.language = currentValue
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: search.searching
                visible: running
            }
            Text {
                objectName: "subtitleSearchMessage"
                anchors.fill: parent
                visible: !search.searching && search.message.length > 0
                text: search.message
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: Theme.type.body
            }
            ListView {
                objectName: "subtitleResults"
                anchors.fill: parent
                clip: true
                visible: !search.searching && search.message.length === 0
                model: search.results
                delegate: ItemDelegate {
                    id: row
                    required property string label
                    required property string value
                    required property int index
                    width: ListView.view.width
                    enabled: search.downloadingIndex < 0
                    onClicked: search.download(index)
                    contentItem: RowLayout {
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.xxxs
                            Text {
                                Layout.fillWidth: true
                                text: row.label
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.colors.onSurface
                                font.pixelSize: Theme.type.bodySmall
                            }
                            Text {
                                text: row.value
                                color: Theme.colors.onSurfaceVariant
                                font.pixelSize: Theme.type.caption
                            }
                        }
                        BusyIndicator {
                            implicitWidth: 24
                            implicitHeight: 24
                            visible: search.downloadingIndex === row.index
                            running: visible
                        }
                        Icon {
                            visible: search.downloadingIndex !== row.index
                            name: "download"
                            size: Theme.iconSize.ml
                        }
                    }
                }
            }
        }
    }
}
