pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// How ready a course is before it goes on: the score, the server's required
// steps and tips with their hints, a "Fix" link for each open item that has
// a page, then the caller's way on (true) or stop (false). It only asks.
Flickable {
    id: root
    objectName: "readinessSheet"

    // ready, score, missingRequired, items (label, hint, done, required, webUrl).
    property var readiness: ({})
    // The caller's name for going on, translated.
    property string actionLabel: ""
    signal done(var result)

    readonly property bool ready: readiness.ready === true
    readonly property int score: readiness.score || 0
    readonly property int missingRequired: readiness.missingRequired || 0
    readonly property var items: readiness.items || []
    readonly property color accent: ready ? Theme.successColor : Theme.isDark ? Theme.primary2 : Theme.primary

    // Never taller than 85 % of the window; the rest scrolls.
    implicitHeight: Math.min(column.implicitHeight, Math.max(0, Window.height * 0.85 - 44))
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    // Sheets live on the window's overlay, outside the root's mirroring.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    ColumnLayout {
        id: column
        width: root.width
        spacing: Units.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            Icon {
                objectName: "readinessIcon"
                name: root.ready ? "verified" : "checklist"
                size: 28
                color: root.accent
                Accessible.ignored: true
            }
            Label {
                objectName: "readinessTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: Tr.tr("Ready to publish?")
                font: Type.title
                color: Theme.inkColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "readinessScore"
                textFormat: Text.PlainText
                text: root.score + "%"
                font: Type.sized(18, Font.Bold)
                color: root.accent
            }
        }

        ProgressBar {
            id: bar
            objectName: "readinessBar"
            Layout.fillWidth: true
            from: 0
            to: 100
            value: Math.max(0, Math.min(100, root.score))
            Accessible.name: root.score + "%"
            background: Rectangle {
                implicitHeight: 8
                radius: 4
                color: Theme.withAlpha(root.accent, 0.14)
            }
            contentItem: Item {
                implicitHeight: 8
                Rectangle {
                    objectName: "readinessFill"
                    // From the reading direction's start.
                    x: bar.mirrored ? parent.width - width : 0
                    width: bar.position * parent.width
                    height: parent.height
                    radius: 4
                    color: root.accent
                }
            }
        }

        Label {
            objectName: "readinessLine"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.ready ? Tr.tr("Everything required is in place. The rest are tips that help your course sell.")
                             : Tr.tr("@n required step(s) left. Reviewers usually send such courses back.",
                                     { n: String(root.missingRequired) })
            color: Theme.mutedColor
            font: Type.bodySmall
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        Repeater {
            model: root.items
            delegate: RowLayout {
                id: row
                required property var modelData
                required property int index
                readonly property bool itemDone: modelData.done === true
                readonly property bool itemRequired: modelData.required === true
                readonly property string address: modelData.webUrl || ""
                readonly property color tone: itemDone ? Theme.successColor
                                                       : itemRequired ? Theme.dangerColor : Theme.warningColor
                objectName: "readinessItem-" + index
                Layout.fillWidth: true
                spacing: Units.m

                Icon {
                    objectName: "itemIcon"
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    name: row.itemDone ? "check_circle" : row.itemRequired ? "error" : "lightbulb"
                    size: 20
                    color: Widgets.readable(row.tone, Theme.isDark)
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        // The badge stands right after the label, not at the row's end.
                        TextMetrics {
                            id: labelWidth
                            font: itemLabel.font
                            text: itemLabel.text
                        }
                        Label {
                            id: itemLabel
                            objectName: "itemLabel"
                            Layout.fillWidth: true
                            Layout.maximumWidth: Math.ceil(labelWidth.advanceWidth) + 1
                            textFormat: Text.PlainText
                            text: row.modelData.label || ""
                            font.family: Type.body.family
                            font.pixelSize: Type.body.pixelSize
                            font.bold: !row.itemDone
                            font.strikeout: row.itemDone
                            color: row.itemDone ? Theme.mutedColor : Theme.inkColor
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        BvBadge {
                            objectName: "itemBadge"
                            visible: !row.itemDone
                            label: row.itemRequired ? Tr.tr("Required") : Tr.tr("Tip")
                            color: row.itemRequired ? Theme.dangerColor : Theme.blueGreyColor
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Label {
                        objectName: "itemHint"
                        visible: !row.itemDone && text !== ""
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: row.modelData.hint || ""
                        color: Theme.mutedColor
                        font: Type.caption
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                DialogButton {
                    objectName: "itemFix"
                    visible: !row.itemDone && row.address !== ""
                    Layout.alignment: Qt.AlignTop
                    flat: true
                    text: Tr.tr("Fix")
                    // The sheet stays open; a link that cannot open changes nothing.
                    onClicked: Ui.openLink(row.address)
                }
            }
        }

        GradientButton {
            objectName: "readinessGoOn"
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            Layout.preferredHeight: 50
            expand: true
            icon: "send"
            label: root.ready ? root.actionLabel : Tr.tr("Submit anyway")
            onClicked: root.done(true)
        }
        DialogButton {
            objectName: "readinessStop"
            Layout.fillWidth: true
            flat: true
            text: root.ready ? Tr.tr("Close") : Tr.tr("Fix first")
            onClicked: root.done(false)
        }
    }
}
