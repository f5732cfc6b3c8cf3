pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The "Settings" section: theme, playback switches, subtitles key, library counts,
// the controls and troubleshooting guide with the resolver's caches, and the about box.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState

    // The screen's state by a name no item property hides.
    readonly property alias settingsState: state

    objectName: "settingsScreen"
    selectedIndex: AppNavigation.Settings
    refreshable: true

    SettingsScreenState {
        id: state
        settings: screen.appState.settings.playbackSettings
        scanService: screen.appState.scanService
        resolver: screen.appState.resolver
        dialogs: QmlDialogs
        onSettingsChangeRequested: settings => screen.appState.settings.changeSettings(settings)
        onThemeChangeRequested: mode => screen.appState.settings.changeThemeMode(mode)
        onClearHistoryRequested: screen.appState.lists.clearHistory()
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
    }

    component Muted: Text {
        color: Theme.colors.textSecondary
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }
    component StatRow: RowLayout {
        id: statRow
        required property string label
        required property string value
        Layout.fillWidth: true
        Muted { text: statRow.label; Layout.fillWidth: true }
        Text { text: statRow.value; color: Theme.colors.onSurface; font.pixelSize: Theme.type.body; font.weight: Theme.weight.strong }
    }
    component SettingsSwitch: RowLayout {
        id: settingsSwitch
        property string title
        property bool value
        signal toggled(bool value)
        Layout.fillWidth: true
        Text { text: settingsSwitch.title; color: Theme.colors.onSurface; font.pixelSize: Theme.type.body; Layout.fillWidth: true }
        AppSwitch {
            Accessible.name: settingsSwitch.title
            checked: settingsSwitch.value
            onToggled: settingsSwitch.toggled(checked)
        }
    }
    component ThemeOptionTile: Rectangle {
        id: tile
        property string label
        property string icon
        property bool selected
        signal chosen
        readonly property color accent: Theme.colors.accent
        Accessible.role: Accessible.RadioButton
        Accessible.name: tile.label
        Accessible.checkable: true
        Accessible.checked: tile.selected
        Accessible.onPressAction: tile.chosen()
        Layout.fillWidth: true
        implicitHeight: 52
        radius: Theme.radius.l
        color: selected ? Qt.rgba(accent.r, accent.g, accent.b, 0.10)
                        : hover.hovered ? Qt.rgba(accent.r, accent.g, accent.b, 0.04) : "transparent"
        border.width: 1
        border.color: selected ? Qt.rgba(accent.r, accent.g, accent.b, 0.40) : Theme.colors.outlineVariant
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacing.ml
            anchors.rightMargin: Theme.spacing.ml
            spacing: Theme.spacing.m
            Icon { name: tile.icon; size: Theme.iconSize.l; color: tile.selected ? tile.accent : Theme.colors.textSecondary }
            Text { text: tile.label; color: Theme.colors.onSurface; font.pixelSize: Theme.type.body; Layout.fillWidth: true }
            Rectangle {
                width: 20
                height: 20
                radius: Theme.radius.ml
                color: "transparent"
                border.width: 2
                border.color: tile.selected ? tile.accent : "grey"
                Rectangle {
                    anchors.centerIn: parent
                    visible: tile.selected
                    width: 10
                    height: 10
                    radius: width / 2
                    color: tile.accent
                }
            }
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: tile.chosen() }
    }
    component ExpandableTile: ColumnLayout {
        id: expandable
        property string title
        property string icon
        property bool expanded: false
        default property alias tileContent: inner.data
        Layout.fillWidth: true
        spacing: Theme.spacing.s
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.sm
            Icon { name: expandable.icon; size: Theme.iconSize.ml; color: Theme.colors.accent }
            Text { text: expandable.title; color: Theme.colors.onSurface; font.pixelSize: Theme.type.body; Layout.fillWidth: true }
            Icon { name: expandable.expanded ? "expand_less" : "expand_more"; size: Theme.iconSize.l; color: Theme.colors.textSecondary }
            TapHandler { onTapped: expandable.expanded = !expandable.expanded }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Rectangle { Layout.fillWidth: true; height: 1; visible: expandable.expanded; color: Theme.colors.outlineVariant }
        ColumnLayout {
            id: inner
            Layout.fillWidth: true
            visible: expandable.expanded
            spacing: Theme.spacing.m
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: pageColumn.implicitHeight + 64
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: pageColumn
            x: 32
            y: 32
            width: page.width - 64
            spacing: Theme.spacing.xl
            ColumnLayout {
                spacing: Theme.spacing.xxs
                Text { text: qsTr("Settings"); color: Theme.colors.onSurface; font.pixelSize: Theme.type.display; font.weight: Theme.weight.strong }
                Muted { text: qsTr("Customize your video player experience"); font.pixelSize: Theme.type.body }
            }
            GridLayout {
                id: columns
                objectName: "settingsColumns"
                Layout.fillWidth: true
                columns: state.twoColumns(width) ? 2 : 1
                columnSpacing: Theme.spacing.xl
                rowSpacing: Theme.spacing.xl
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing.xl

                    SettingsSection {
                        objectName: "appearanceSection"
                        Layout.fillWidth: true
                        title: qsTr("Appearance")
                        icon: "palette"
                        Repeater {
                            model: [[qsTr("System Theme"), "brightness_auto"], [qsTr("Light Theme"), "light_mode"], [qsTr("Dark Theme"), "dark_mode"]]
                            delegate: ThemeOptionTile {
                                required property var modelData
                                required property int index
                                label: modelData[0]
                                icon: modelData[1]
                                selected: screen.appState.settings.themeMode === index
                                onChosen: state.chooseTheme(index)
                            }
                        }
                    }
                    SettingsSection {
                        objectName: "playbackSection"
                        Layout.fillWidth: true
                        title: qsTr("Playback Settings")
                        icon: "play_circle"
                        Repeater {
                            model: state.switches
                            delegate: ColumnLayout {
                                id: switchEntry
                                required property string key
                                required property string title
                                required property bool value
                                Layout.fillWidth: true
                                // "View Keyboard Shortcuts" stands before the last switch.
                                Button {
                                    id: guideButton
                                    visible: switchEntry.key === "hardwareAcceleration"
                                    text: qsTr("View Keyboard Shortcuts")
                                    flat: true
                                    font.capitalization: Font.MixedCase
                                    contentItem: Row {
                                        spacing: Theme.spacing.xs
                                        Icon { name: "keyboard"; size: Theme.iconSize.m; color: Theme.colors.accent }
                                        Text { text: guideButton.text; color: Theme.colors.accent; font.pixelSize: Theme.type.body }
                                    }
                                    onClicked: state.viewKeyboardShortcuts()
                                }
                                SettingsSwitch {
                                    objectName: "switch_" + switchEntry.key
                                    title: switchEntry.title
                                    value: switchEntry.value
                                    // The switch's own `state` (Item.state) would hide the id here.
                                    onToggled: value => screen.settingsState.setSwitch(switchEntry.key, value)
                                }
                            }
                        }
                    }
                    SettingsSection {
                        objectName: "subtitlesSection"
                        Layout.fillWidth: true
                        title: qsTr("Online Subtitles")
                        icon: "subtitles"
                        Muted { text: qsTr("OpenSubtitles API key"); color: Theme.colors.onSurface }
                        TextField {
                            id: keyField
                            objectName: "apiKeyField"
                            Layout.fillWidth: true
                            echoMode: TextInput.Password
                            passwordCharacter: "•"
                            placeholderText: qsTr("Paste your free key here")
                            Accessible.name: placeholderText
                            rightPadding: saveKeyButton.width
                            Component.onCompleted: text = state.storedKey()
                            onAccepted: state.saveKey(text)
                            ToolButton {
                                id: saveKeyButton
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                contentItem: Icon { name: "save"; size: Theme.iconSize.ml; color: Theme.colors.accent }
                                ToolTip.visible: hovered
                                ToolTip.text: qsTr("Save")
                                Accessible.name: ToolTip.text
                                onClicked: state.saveKey(keyField.text)
                            }
                        }
                        Muted {
                            objectName: "storedKeyProblem"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: screen.appState.settings.storedKeyProblem
                            color: Theme.colors.error
                        }
                        Row {
                            spacing: Theme.spacing.xs
                            Icon { name: "help_outline"; size: Theme.iconSize.s; color: Theme.colors.accent }
                            Text {
                                text: qsTr("How to get a free key →")
                                color: Theme.colors.accent
                                font.pixelSize: Theme.type.bodySmall
                                TapHandler { onTapped: guide.open() }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                            }
                        }
                        Muted {
                            Layout.fillWidth: true
                            text: qsTr("Without a key, subtitle search still works but uses a rate-limited legacy endpoint.")
                            font.italic: true
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing.xl

                    SettingsSection {
                        objectName: "librarySection"
                        Layout.fillWidth: true
                        title: qsTr("Library Settings")
                        icon: "video_library"
                        StatRow { label: qsTr("Total Videos"); value: state.videoCount }
                        StatRow { label: qsTr("Favorite Videos"); value: screen.appState.lists.favorites.count }
                        StatRow { label: qsTr("Recently Played Videos"); value: screen.appState.lists.recentlyPlayed.count }
                        StatRow { label: qsTr("Watch Later Videos"); value: screen.appState.lists.watchLater.count }
                        FilledButton {
                            objectName: "scanAgain"
                            Layout.fillWidth: true
                            enabled: !state.scanning
                            text: state.scanning ? qsTr("Scanning...") : qsTr("Scan Library Again")
                            iconName: state.scanning ? "" : "sync"
                            onClicked: state.scanLibrary()
                            BusyIndicator {
                                visible: state.scanning
                                running: visible
                                width: 24
                                height: 24
                                anchors.left: parent.left
                                anchors.leftMargin: Theme.spacing.m
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        OutlinedButton {
                            Layout.fillWidth: true
                            objectName: "clearHistory"
                            text: qsTr("Clear History")
                            iconName: "history"
                            onClicked: state.clearHistory()
                        }
                    }
                    SettingsSection {
                        objectName: "controlsSection"
                        Layout.fillWidth: true
                        title: qsTr("Controls & Troubleshooting")
                        icon: "help"
                        ExpandableTile {
                            objectName: "shortcutsTile"
                            title: qsTr("Keyboard Shortcuts")
                            icon: "keyboard"
                            Repeater {
                                model: ScreenWidgets.keyboardShortcuts
                                delegate: RowLayout {
                                    id: shortcut
                                    required property string label // the keys
                                    required property string value // what they do
                                    spacing: Theme.spacing.m
                                    Rectangle {
                                        implicitWidth: keysText.implicitWidth + 16
                                        implicitHeight: 26
                                        radius: Theme.radius.sm
                                        color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.08)
                                        Text {
                                            id: keysText
                                            anchors.centerIn: parent
                                            text: shortcut.label
                                            color: Theme.colors.onSurface
                                            font.family: "monospace"
                                            font.pixelSize: Theme.type.label
                                        }
                                    }
                                    Text { text: shortcut.value; color: Theme.colors.onSurface; font.pixelSize: Theme.type.bodySmall }
                                }
                            }
                        }
                        ExpandableTile {
                            objectName: "troubleshootTile"
                            title: qsTr("URL & Streaming Issues")
                            icon: "error_outline"
                            Repeater {
                                model: state.troubleshootItems
                                delegate: ColumnLayout {
                                    id: problem
                                    required property string title
                                    required property list<string> tips
                                    Layout.fillWidth: true
                                    spacing: Theme.spacing.xxs
                                    Text {
                                        text: "❌ " + problem.title
                                        color: Theme.colors.error
                                        font.pixelSize: Theme.type.bodySmall
                                        font.weight: Theme.weight.strong
                                    }
                                    Repeater {
                                        model: problem.tips
                                        delegate: Muted {
                                            required property string modelData
                                            Layout.fillWidth: true
                                            Layout.leftMargin: Theme.spacing.l
                                            text: "• " + modelData
                                        }
                                    }
                                }
                            }
                        }
                        RowLayout {
                            spacing: Theme.spacing.s
                            Icon { name: "storage"; size: Theme.iconSize.m; color: Theme.colors.accent }
                            Text { text: qsTr("Cache & Performance"); color: Theme.colors.onSurface; font.pixelSize: Theme.type.body; font.weight: Theme.weight.emphasis }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: cacheRows.implicitHeight + 24
                            radius: Theme.radius.ml
                            color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.04)
                            ColumnLayout {
                                id: cacheRows
                                anchors.fill: parent
                                anchors.margins: Theme.spacing.m
                                StatRow { objectName: "resolvedCount"; label: qsTr("Resolved URLs:"); value: state.resolveCacheCount }
                                StatRow { objectName: "metadataCount"; label: qsTr("Cached Metadata:"); value: state.metadataCacheCount }
                            }
                        }
                        Muted {
                            Layout.fillWidth: true
                            text: qsTr("Tip: Clear caches if videos resolve slowly or metadata seems stale.")
                            font.italic: true
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.s
                            OutlinedButton {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                text: qsTr("Memory")
                                iconName: "delete"
                                tint: Theme.colors.onSurface
                                onClicked: state.clearResolveCache()
                            }
                            OutlinedButton {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                text: qsTr("Database")
                                iconName: "storage"
                                onClicked: state.clearDatabaseCache()
                            }
                            OutlinedButton {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                text: qsTr("Clear All")
                                iconName: "delete"
                                tint: Theme.colors.error
                                onClicked: state.clearAllCaches()
                            }
                        }
                    }
                    SettingsSection {
                        objectName: "aboutSection"
                        Layout.fillWidth: true
                        title: qsTr("About")
                        icon: "info"
                        RowLayout {
                            spacing: Theme.spacing.m
                            Rectangle {
                                width: 48
                                height: 48
                                radius: Theme.radius.l
                                color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
                                Icon { anchors.centerIn: parent; name: "play_arrow"; size: Theme.iconSize.xxl; color: Theme.colors.accent }
                            }
                            ColumnLayout {
                                spacing: Theme.spacing.xxxs
                                Text { text: qsTr("Corvanel"); color: Theme.colors.onSurface; font.pixelSize: Theme.type.titleSmall; font.weight: Theme.weight.strong }
                                Muted { text: qsTr("Application Name") }
                            }
                        }
                        StatRow { label: qsTr("Version"); value: "1.0.0" }
                        StatRow { label: qsTr("Build Number"); value: "2026.06.16" }
                        Text { text: qsTr("License Information"); color: Theme.colors.onSurface; font.pixelSize: Theme.type.body; font.weight: Theme.weight.emphasis }
                        Muted { Layout.fillWidth: true; text: qsTr("Corvanel is free software under the GNU General Public License, version 3 or later.") }
                        OutlinedButton {
                            Layout.fillWidth: true
                            text: qsTr("View Open Source Licenses")
                            iconName: "description"
                            onClicked: licenses.open()
                        }
                    }
                }
            }
        }
    }

    KeyGuideDialog {
        id: guide
        steps: state.guideSteps
        onOpenPage: state.openKeyGuidePage()
    }
    Popup {
        id: licenses
        objectName: "licensesDialog"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: 420
        padding: Theme.spacing.xxl
        background: Rectangle { radius: Theme.radius.card; color: Theme.colors.surface }
        ColumnLayout {
            width: parent.width
            spacing: Theme.spacing.s
            Text { text: qsTr("Open Source Licenses"); color: Theme.colors.onSurface; font.pixelSize: Theme.type.title; font.weight: Theme.weight.emphasis }
            Repeater {
                model: state.licenses
                // Each row's label and value come from the model's roles of those names.
                delegate: StatRow {}
            }
            Button {
                Layout.alignment: Qt.AlignRight
                flat: true
                text: qsTr("Close")
                font.capitalization: Font.MixedCase
                onClicked: licenses.close()
            }
        }
    }
}
