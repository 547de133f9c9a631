pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/tutors": the search and area boxes, the subject chips, then the tutors
// with their count, page by page.
Page {
    id: root
    objectName: "tutorsPage"

    required property TutorsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Find a tutor")
        ToolButton {
            objectName: "postRequestButton"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Post a tutoring request")
            ToolTip.visible: hovered
            ToolTip.text: Tr.tr("Post a tutoring request")
            contentItem: Icon { name: "note_add"; size: Units.iconL }
            onClicked: root.controller.postRequest()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    ColumnLayout {
        id: boxes
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.xl }
        spacing: Units.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            AppTextField {
                objectName: "tutorSearch"
                Layout.fillWidth: true
                icon: "search"
                hint: Tr.tr("Subject, skill or tutor name")
                text: root.controller.search
                onTextChanged: root.controller.search = text
                onSubmitted: root.controller.submitSearch()
            }
            ToolButton {
                id: filterButton
                objectName: "tutorFiltersButton"
                Layout.alignment: Qt.AlignVCenter
                Accessible.name: Tr.tr("Filters")
                ToolTip.visible: hovered
                ToolTip.text: Tr.tr("Filters")
                onClicked: root.controller.openFilters()
                contentItem: Icon { name: "tune"; size: Units.iconL }
                FocusRing { control: parent; cornerRadius: width / 2 }
                Rectangle {
                    objectName: "tutorFiltersBadge"
                    visible: root.controller.activeFilters > 0
                    anchors { top: parent.top; right: parent.right; margins: 4 }
                    width: 18
                    height: 18
                    radius: 9
                    color: Theme.dangerColor
                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: String(root.controller.activeFilters)
                        font: Type.sized(10, Font.Bold)
                        color: "white"
                    }
                }
            }
        }
        AppTextField {
            objectName: "tutorLocation"
            Layout.fillWidth: true
            icon: "place"
            hint: Tr.tr("Area or city (for in-person lessons)")
            text: root.controller.location
            onTextChanged: root.controller.location = text
            onSubmitted: root.controller.submitLocation()
        }
        ListView {
            objectName: "subjectChips"
            visible: root.controller.subjects.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            spacing: Units.s
            clip: true
            // "All" first: the empty subject.
            model: root.controller.subjectChoices
            delegate: FilterChip {
                required property string modelData
                required property int index
                objectName: "subjectChip" + index
                text: modelData === "" ? Tr.tr("All") : modelData
                selected: modelData === root.controller.subject
                onClicked: root.controller.pickSubject(modelData)
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: boxes.bottom; bottom: parent.bottom; topMargin: Units.m }

        StateView {
            id: states
            name: "tutors"
            anchors.fill: parent
            loading: root.controller.loading
            loadingItemHeight: 120
            error: root.controller.error
            onRetry: root.controller.reload()
            empty: list.count === 0
            emptyIcon: "person_search"
            emptyTitle: Tr.tr("No tutors found")
            emptyMessage: Tr.tr("Try another subject or area, or post a request and let tutors come to you.")
            emptyActionLabel: Tr.tr("Post a tutoring request")
            onEmptyAction: root.controller.postRequest()
        }

        Label {
            id: count
            objectName: "tutorsCount"
            visible: states.showing === "content"
            x: Math.max(Units.xl, (parent.width - width) / 2)
            width: Math.min(parent.width - 2 * Units.xl, 760)
            bottomPadding: Units.s
            textFormat: Text.PlainText
            text: Tr.trPlural(root.controller.total, "@n tutor", "@n tutors", { n: root.controller.total })
            color: Theme.mutedColor
            font: Type.label
            horizontalAlignment: Text.AlignLeft
        }

        PagedListView {
            id: list
            objectName: "tutorsList"
            visible: states.showing === "content"
            anchors { left: parent.left; right: parent.right; top: count.bottom; bottom: parent.bottom }
            bottomMargin: Units.xl
            spacing: Units.m
            model: root.controller.tutors
            nextPageThreshold: 400
            delegate: TutorCard {
                required property int index
                objectName: "tutorCard" + index
                x: Math.max(Units.xl, (ListView.view.width - width) / 2)
                width: Math.min(ListView.view.width - 2 * Units.xl, 760)
                modeText: root.controller.modeLine(modelData)
                onTapped: root.controller.openTutor(index)
            }
        }

        PullToRefresh {
            objectName: "tutorsRefresh"
            target: list
            action: () => root.controller.reload()
        }
    }
}
