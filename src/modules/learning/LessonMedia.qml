pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.modules.learning

// The top of the player: the open lesson's media. Each lesson (and each
// embedded address) gets a fresh view; a renewal that keeps the key keeps
// the view, and a layout switch keeps this item, so a video plays on.
Item {
    id: root
    objectName: "lessonMedia"

    required property PlayerController controller
    readonly property string key: controller.mediaKey
    readonly property var media: controller.media
    readonly property string kind: media.kind
    // What decides a rebuild: the kind and the lesson's own key.
    readonly property string viewKey: kind + "/" + media.key
    readonly property var lesson: controller.currentLesson

    implicitHeight: {
        switch (kind) {
        case "banner": return 140;
        // The in-app reader is a tall frame, short of the tabs below it.
        case "pdf": return PdfProtection.inApp ? Math.min(width * 4 / 3, Math.max(320, (root.parent ? root.parent.height : 0) * 0.6)) : 220;
        case "scorm": return width / 1.6;
        default: return width * 9 / 16;
        }
    }
    clip: true

    Repeater {
        model: [root.viewKey]
        Item {
            id: slot
            required property string modelData
            // Fixed per view: a new kind or lesson makes a new slot.
            readonly property string kind: modelData.split("/")[0]
            width: root.width
            height: root.height

            Repeater {
                model: slot.kind === "loading" ? 1 : 0
                Rectangle {
                    anchors.fill: parent
                    objectName: "mediaLoading"
                    color: "black"
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: true
                    }
                }
            }
            Repeater {
                model: slot.kind === "banner" ? 1 : 0
                Item {
                    anchors.fill: parent
                    id: banner
                    objectName: "mediaBanner"
                    readonly property string icon: root.media.icon
                    BrandGradientBox {
                        anchors.fill: parent
                        gradient: BvColors.heroGradient
                    }
                    Icon {
                        anchors.centerIn: parent
                        name: banner.icon
                        size: 54
                        color: "white"
                    }
                }
            }
            Repeater {
                model: slot.kind === "scorm" ? 1 : 0
                ProtectedMedia {
                    anchors.fill: parent
                    objectName: "mediaScorm"
                    readonly property string key: root.media.key
                    lesson: root.lesson
                    ProtectedVideoUnavailable {
                        anchors.fill: parent
                    }
                }
            }
            Repeater {
                model: slot.kind === "video" ? 1 : 0
                ProtectedMedia {
                    anchors.fill: parent
                    objectName: "mediaVideo"
                    readonly property string key: root.media.key
                    lesson: root.lesson
                    NativeVideo {
                        anchors.fill: parent
                        controller: root.controller
                        source: root.media.source
                        isFile: root.media.isFile
                        isHls: root.media.hls
                        lesson: root.lesson
                    }
                }
            }
            Repeater {
                model: slot.kind === "embed" ? 1 : 0
                ProtectedMedia {
                    anchors.fill: parent
                    objectName: "mediaEmbed"
                    readonly property string key: root.media.key
                    lesson: root.lesson
                    EmbedPlayer {
                        anchors.fill: parent
                        url: root.media.source
                    }
                }
            }
            Repeater {
                model: slot.kind === "pdf" ? 1 : 0
                PdfLesson {
                    anchors.fill: parent
                    key: root.media.key
                    address: root.media.source
                    title: root.lesson ? root.lesson.title : ""
                    watermarkText: root.lesson ? Watermarks.text(root.lesson) : ""
                    watermarkOpacity: root.lesson ? Watermarks.opacity(root.lesson) : 0.28
                    watermarkInterval: root.lesson ? Watermarks.interval(root.lesson) : 8
                }
            }
        }
    }
}
