import QtQuick
import QtQuick.Controls
import KavimPlus.core

// One chat message: the user's own at the end of the row in the brand
// colour, anyone else's at the start after the sender's avatar. The corner
// nearest the sender is the sharp one.
Item {
    id: root

    // A ChatMessage record.
    required property var message
    // The widest the bubble may be: 74 % of the thread's width.
    property real maxBubbleWidth: 300

    readonly property bool mine: message.isMe === true
    readonly property string senderName: message.userName || ""
    readonly property string age: Fmt.ago(message.createdAt)
    readonly property color bubbleColor: mine ? (Theme.isDark ? Theme.primary2 : Theme.primary)
                                              : Theme.bubbleColor
    readonly property string shownName: mine ? "" : senderName
    // The name is isolated, so a name in the other script keeps its place.
    readonly property string meta: (shownName !== "" ? String.fromCharCode(0x2068) + shownName + String.fromCharCode(0x2069) : "")
                                   + (shownName !== "" && age !== "" ? " · " : "") + age

    implicitHeight: row.height
    Accessible.role: Accessible.StaticText
    Accessible.name: (mine ? "" : senderName + ": ") + body.text

    Row {
        id: row
        objectName: "chatBubbleRow"
        anchors.left: root.mine ? undefined : parent.left
        anchors.right: root.mine ? parent.right : undefined
        spacing: Units.s

        BvAvatar {
            objectName: "chatBubbleAvatar"
            visible: !root.mine
            // Avatar and bubble meet at their bottoms.
            y: Math.max(0, bubble.height - height)
            size: 30
            url: root.message.userAvatar || ""
            name: root.senderName !== "" ? root.senderName : "T"
        }

        Column {
            id: column
            spacing: Units.xs

            Rectangle {
                id: bubble
                objectName: "chatBubble"
                anchors.right: root.mine ? parent.right : undefined
                width: body.width + 2 * Units.cozy
                height: body.height + 2 * Units.snug
                radius: Units.radiusL
                color: root.bubbleColor

                // The sharp corner: bottom end for one's own, bottom start
                // for others (mirroring follows the row's direction).
                Rectangle {
                    objectName: "chatBubbleTail"
                    width: Units.radiusL
                    height: Units.radiusL
                    radius: Units.xs
                    color: root.bubbleColor
                    anchors.bottom: parent.bottom
                    anchors.left: root.mine ? undefined : parent.left
                    anchors.right: root.mine ? parent.right : undefined
                }

                Label {
                    id: body
                    objectName: "chatBubbleBody"
                    textFormat: Text.PlainText
                    x: Units.cozy
                    y: Units.snug
                    width: Math.min(implicitWidth, Math.max(0, root.maxBubbleWidth - 2 * Units.cozy))
                    text: root.message.body || ""
                    color: root.mine ? "white" : Theme.inkColor
                    font: Type.body
                    lineHeight: 1.4
                    wrapMode: Text.Wrap
                }
            }

            Label {
                id: meta
                objectName: "chatBubbleMeta"
                textFormat: Text.PlainText
                anchors.right: root.mine ? parent.right : undefined
                visible: text !== ""
                text: root.meta
                color: Theme.mutedColor
                font: Type.small
            }
        }
    }
}
