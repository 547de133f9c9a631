pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/my-results/detail": one published result, its marks and its marksheet.
Page {
    id: root
    objectName: "resultDetailPage"

    required property ResultDetailController controller

    // The MyResult shown, or undefined.
    readonly property var result: controller.result

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Result") }

    StateView {
        name: "resultDetail"
        anchors.fill: parent
        loading: root.controller.loading && !root.controller.hasResult
        error: root.controller.hasResult ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "resultDetailContent"
        visible: root.controller.hasResult
        anchors.fill: parent
        maxWidth: 760
        sideMargin: 20
        columnTop: 20
        columnBottom: 20
        spacing: Units.m

        GradientBanner {
            objectName: "resultBanner"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.m
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.result ? root.result.title : ""
                        color: "white"
                        font: Type.sized(16, Font.ExtraBold)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.result ? root.result.courseTitle : ""
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font: Type.sized(12)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "resultDetailPercent"
                        textFormat: Text.PlainText
                        text: root.result ? Marks.pct(root.result.totalPercent) : ""
                        color: "white"
                        font: Type.sized(30, Font.ExtraBold)
                    }
                    Label {
                        objectName: "resultStanding"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.controller.standingLine
                        color: Qt.rgba(1, 1, 1, 0.9)
                        font: Type.sized(13)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Rectangle {
                    objectName: "resultDetailGrade"
                    visible: !!root.result && root.result.grade !== ""
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    radius: 18
                    color: Qt.rgba(1, 1, 1, 0.2)
                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: root.result ? "\u200E" + root.result.grade + "\u200E" : ""
                        color: "white"
                        font: Type.sized(24, Font.ExtraBold)
                    }
                }
            }
        }

        LoadingList {
            visible: root.controller.loading && !!root.result && root.result.marks.length === 0
            Layout.fillWidth: true
            Layout.preferredHeight: 5 * 98
            count: 5
            itemHeight: 90
        }

        BvCard {
            objectName: "resultMarks"
            visible: !!root.result && root.result.marks.length > 0
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: root.result ? root.result.marks : []
                    delegate: RowLayout {
                        id: markRow
                        required property int index
                        required property var modelData
                        readonly property bool quiz: modelData.type === "quiz"
                        objectName: "resultMark" + index
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        Layout.bottomMargin: 6
                        spacing: Units.m
                        IconTile {
                            size: 32
                            icon: markRow.quiz ? "quiz" : "assignment"
                            color: markRow.quiz ? Theme.infoColor : Theme.warningColor
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: markRow.modelData.title
                            font: Type.sized(13, Font.DemiBold)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        GradeChip {
                            objectName: "resultMarkChip"
                            cell: GradeRules.markCell(markRow.modelData)
                        }
                    }
                }
            }
        }

        BvCard {
            objectName: "resultNote"
            visible: !!root.result && root.result.note !== ""
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                width: parent.width
                text: root.result ? root.result.note : ""
                font: Type.sized(13)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        GradientButton {
            objectName: "openMarksheet"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            label: Tr.tr("Open marksheet (PDF)")
            icon: "picture_as_pdf"
            onClicked: root.controller.openMarksheet()
        }
    }
}
