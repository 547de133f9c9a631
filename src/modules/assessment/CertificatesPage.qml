pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/certificates": one card per certificate, its course on the brand hero
// gradient, with "View", "Share" and, when the server gives the link, "Add to
// LinkedIn profile".
Page {
    id: root
    objectName: "certificatesPage"

    required property CertificatesController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My Certificates") }

    StateView {
        id: states
        name: "certificates"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 120
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.items.count === 0
        emptyIcon: "workspace_premium"
        emptyTitle: Tr.tr("No certificates yet")
        emptyMessage: Tr.tr("Complete a course to earn your first certificate.")
    }

    ListView {
        id: list
        objectName: "certificateList"
        visible: states.showing === "content"
        anchors.fill: parent
        readonly property real side: Math.max(Units.xl, (width - 720) / 2)
        topMargin: Units.xl
        bottomMargin: Units.xl
        spacing: Units.m
        clip: true
        model: root.controller.items
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property var modelData
            required property int index
            readonly property string course: root.controller.courseTitle(index)
            readonly property string heading: course !== "" ? course : Tr.tr("Course")
            objectName: "certificate-" + index
            x: list.side
            width: list.width - 2 * list.side
            padding: 0

            ColumnLayout {
                width: parent.width
                spacing: 0

                // The hero gradient with only its top corners rounded.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 2 * Units.l
                    clip: true
                    BrandGradientBox {
                        width: parent.width
                        height: parent.height + Units.radiusL
                        radius: Units.radiusL
                        gradient: BvColors.heroGradient
                    }
                    RowLayout {
                        id: headerRow
                        anchors { fill: parent; margins: Units.l }
                        spacing: Units.m
                        Icon {
                            name: "workspace_premium"
                            size: 40
                            color: "white"
                            Accessible.ignored: true
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Units.xxs
                            Label {
                                objectName: "certificateCourse"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: card.heading
                                color: "white"
                                font: Type.sized(15, Font.ExtraBold)
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "certificateNumber"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: card.modelData.number + " · " + Fmt.date(card.modelData.issuedAt)
                                color: Qt.rgba(1, 1, 1, 0.8)
                                font: Type.sized(12)
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: Units.m
                    spacing: Units.s
                    OutlineAction {
                        objectName: "certificateView"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: Tr.tr("View")
                        iconName: "visibility"
                        onClicked: root.controller.view(card.index)
                    }
                    GradientButton {
                        objectName: "certificateShare"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: Units.controlHeight
                        label: Tr.tr("Share")
                        icon: "share"
                        onClicked: root.controller.share(card.index)
                    }
                }
                OutlineAction {
                    objectName: "certificateLinkedIn"
                    visible: card.modelData.linkedinUrl !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: Units.m
                    Layout.rightMargin: Units.m
                    Layout.bottomMargin: Units.m
                    label: Tr.tr("Add to LinkedIn profile")
                    iconName: "work"
                    onClicked: root.controller.addToLinkedIn(card.index)
                }
            }
        }
    }
}
