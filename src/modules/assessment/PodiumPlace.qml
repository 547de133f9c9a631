import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// One place of the leaderboard's podium: the learner's ringed avatar, first
// name and points over a pillar of `pillarHeight` showing the rank.
ColumnLayout {
    id: root

    property var line: null
    property real pillarHeight: 90

    readonly property int rank: line ? line.rank : 0
    readonly property color ring: BadgeRules.ringColor(rank, Theme.primary)
    readonly property real avatarSize: rank === 1 ? 60 : 48

    spacing: Units.xs

    Rectangle {
        objectName: "podiumRing"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: root.avatarSize + 2 * (2.5 + 3)
        implicitHeight: implicitWidth
        radius: width / 2
        color: "transparent"
        border { color: root.ring; width: 2.5 }
        BvAvatar {
            objectName: "podiumAvatar"
            anchors.centerIn: parent
            url: root.line ? root.line.avatar : ""
            name: root.line && root.line.name !== "" ? root.line.name : "U"
            size: root.avatarSize
            radius: root.avatarSize / 2
        }
    }
    Label {
        objectName: "podiumName"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: root.line ? root.line.firstName : ""
        font: Type.sized(12, Font.Bold)
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        objectName: "podiumPoints"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("@n pts", { n: Fmt.number(root.line ? root.line.points : 0) })
        color: Theme.mutedColor
        font: Type.sized(11)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    Item {
        objectName: "podiumPillar"
        Layout.fillWidth: true
        implicitHeight: root.pillarHeight
        clip: true
        // Only the top corners rounded: the lower ones hang below the clip.
        Rectangle {
            width: parent.width
            height: parent.height + 14
            radius: 14
            gradient: Gradient {
                GradientStop { position: 0; color: root.ring }
                GradientStop { position: 1; color: Theme.withAlpha(root.ring, 0.6) }
            }
        }
        Label {
            objectName: "podiumRank"
            anchors { top: parent.top; topMargin: Units.s; horizontalCenter: parent.horizontalCenter }
            textFormat: Text.PlainText
            text: String(root.rank)
            color: "white"
            font: Type.sized(26, Font.ExtraBold)
        }
    }
}
