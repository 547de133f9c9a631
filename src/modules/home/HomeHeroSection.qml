import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// Its delegates reach this view by its id (the rail that makes some of them
// is in another file, and bound components could not be handed to it): the
// linter is told they may.
// qmllint disable unqualified

// The hero banner: the title, the overline, the badge, the figures and the featured course.
Item {
    id: root
    // The section view this draws.
    required property var section
    implicitHeight: heroBanner.implicitHeight + Units.cozy
    readonly property var featured: root.section.extra.featured === undefined ? null : root.section.extra.featured
    readonly property var figures: root.section.extra.stats
    GradientBanner {
        id: heroBanner
        objectName: "homeHero"
        x: Units.xl
        y: Units.cozy
        width: root.section.width - 2 * Units.xl
        ColumnLayout {
            width: parent.width
            spacing: Units.m
            Rectangle {
                objectName: "heroBadge"
                visible: root.section.extra.badge !== ""
                Layout.preferredWidth: badgeRow.implicitWidth + 20
                Layout.preferredHeight: badgeRow.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.18)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: Units.xs
                    Icon { name: "auto_awesome"; size: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        textFormat: Text.PlainText
                        text: root.section.extra.badge
                        color: "white"
                        font: Type.sized(11, 700)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Label {
                objectName: "heroTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.section.block.title !== null && root.section.block.title !== undefined ? root.section.block.title
                                                                                  : Tr.tr("Learn without limits")
                color: "white"
                font: Type.sized(24, 800)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                visible: root.section.overline !== ""
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.section.overline
                color: Qt.rgba(1, 1, 1, 0.82)
                font: Type.sized(13)
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                objectName: "heroStats"
                visible: root.section.extra.showStats === true
                Layout.fillWidth: true
                spacing: Units.xxl
                Repeater {
                    model: [["courses", "Courses"], ["learners", "Learners"], ["instructors", "Instructors"]]
                    delegate: ColumnLayout {
                        id: figure
                        required property var modelData
                        spacing: 0
                        Label {
                            objectName: "heroFigure"
                            textFormat: Text.PlainText
                            text: Fmt.compact(root.figures[figure.modelData[0]]) + "+"
                            color: "white"
                            font: Type.sized(18, 800)
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: Tr.tr(figure.modelData[1])
                            color: Qt.rgba(1, 1, 1, 0.7)
                            font: Type.sized(11)
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
                Item { Layout.fillWidth: true }
            }
            ItemDelegate {
                id: strip
                objectName: "heroFeatured"
                visible: root.featured !== null
                Layout.fillWidth: true
                padding: Units.s
                text: visible ? root.featured.title : ""
                Accessible.name: text
                focusPolicy: Qt.StrongFocus
                background: Rectangle {
                    radius: Units.radiusM
                    color: Qt.rgba(1, 1, 1, strip.hovered ? 0.22 : 0.14)
                    FocusRing { control: strip; cornerRadius: Units.radiusM }
                }
                contentItem: RowLayout {
                    spacing: Units.m
                    NetImage {
                        Layout.preferredWidth: 72
                        Layout.preferredHeight: 50
                        radius: 8
                        url: strip.visible && root.featured.thumbnail
                             ? root.featured.thumbnail : ""
                        title: strip.text
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.tr("Featured").toUpperCase()
                            color: Qt.rgba(1, 1, 1, 0.8)
                            font: Type.sized(10, 700, Tr.rightToLeft ? 0 : 1.2)
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: strip.text
                            color: "white"
                            font: Type.labelSmall
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Icon {
                        name: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                        size: Units.iconM
                        color: "white"
                    }
                }
                onClicked: root.section.controller.openFeatured(root.section.index)
            }
        }
    }
}
