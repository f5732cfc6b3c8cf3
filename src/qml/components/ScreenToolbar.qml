import QtQuick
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

    SearchField {
        id: search
        objectName: "searchField"
        // Two thirds of the width the menu buttons leave free.
        width: (toolbar.width - sort.width - filter.width - 2 * Theme.spacing.m) * 2 / 3
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: toolbar.searchHint
        onTextEdited: toolbar.searchChanged(text)
    }
    ToolbarDropdown {
        id: sort
        objectName: "sortButton"
        x: search.width + Theme.spacing.m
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
        x: sort.x + sort.width + Theme.spacing.m
        anchors.verticalCenter: parent.verticalCenter
        iconName: "filter_list"
        tooltip: qsTr("Filter")
        options: toolbar.filterOptions
        value: toolbar.filterValue
        onChosen: label => toolbar.filterChanged(label)
    }
}
