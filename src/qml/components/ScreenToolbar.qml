import QtQuick
import QtQuick.Controls
import Corvanel

// Search field, "Sort" menu and "Filter" menu in one row.
Item {
    id: toolbar

    property string searchHint
    property var sortOptions: []
    property string sortValue
    property var filterOptions: []
    property string filterValue

    signal searchChanged(string text)
    signal sortChanged(string label)
    signal filterChanged(string label)

    implicitHeight: 48

    TextField {
        id: search
        objectName: "searchField"
        // Two thirds of the width the menu buttons leave free.
        width: (toolbar.width - sort.width - filter.width - 24) * 2 / 3
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: toolbar.searchHint
        Accessible.name: placeholderText
        leftPadding: 42
        color: Theme.colors.onSurface
        background: Rectangle {
            implicitHeight: 44
            radius: 12
            color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b,
                           Theme.dark ? 0.06 : 0.04)
            border.width: search.activeFocus ? 1.5 : 0
            border.color: Theme.colors.accent
        }
        Icon {
            name: "search"
            size: 20
            color: Theme.colors.textSecondary
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
        }
        onTextEdited: toolbar.searchChanged(text)
    }
    ToolbarDropdown {
        id: sort
        objectName: "sortButton"
        x: search.width + 12
        anchors.verticalCenter: parent.verticalCenter
        iconName: "sort"
        tooltip: qsTr("Sort")
        options: toolbar.sortOptions
        value: toolbar.sortValue
        onChosen: label => toolbar.sortChanged(label)
    }
    ToolbarDropdown {
        id: filter
        objectName: "filterButton"
        x: sort.x + sort.width + 12
        anchors.verticalCenter: parent.verticalCenter
        iconName: "filter_list"
        tooltip: qsTr("Filter")
        options: toolbar.filterOptions
        value: toolbar.filterValue
        onChosen: label => toolbar.filterChanged(label)
    }
}
