pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/blog/post": one post, its body as the academy wrote it, and its related
// posts, each of which takes this screen's place.
Page {
    id: root
    objectName: "blogPostPage"

    required property BlogPostController controller

    // The BlogPost held, or undefined.
    readonly property var post: controller.post
    readonly property string authorName: post && post.author && post.author.name ? post.author.name : ""

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        ToolButton {
            objectName: "sharePostButton"
            visible: root.controller.hasPost
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Share")
            ToolTip.text: Tr.tr("Share")
            ToolTip.visible: hovered
            contentItem: Icon { name: "share"; size: Units.iconL }
            onClicked: root.controller.share()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    StateView {
        id: states
        name: "blogPost"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        // Without a post the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasPost ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        retryable: root.controller.slug !== ""
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "blogPostContent"
        visible: !root.controller.loading && root.controller.hasPost
        anchors.fill: parent
        maxWidth: 760
        sideMargin: Units.xl
        columnTop: Units.l
        columnBottom: Units.xxxl
        spacing: Units.m

        BvBadge {
            objectName: "blogPostCategory"
            visible: !!(root.post && root.post.categoryName)
            label: root.post && root.post.categoryName ? root.post.categoryName : ""
            color: Theme.infoColor
        }

        Label {
            objectName: "blogPostTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.post ? root.post.title : ""
            font: Type.headline
            lineHeight: 1.2
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            BvAvatar {
                objectName: "blogPostAvatar"
                size: 32
                url: root.post && root.post.author && root.post.author.avatar ? root.post.author.avatar : ""
                name: root.authorName !== "" ? root.authorName : "A"
            }
            Label {
                objectName: "blogPostByline"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.authorName + " · " + (root.post ? Fmt.date(root.post.publishedAt) : "")
                color: Theme.mutedColor
                font: Type.sized(12)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }

        NetImage {
            objectName: "blogPostImage"
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            radius: Units.radiusL
            url: root.post && root.post.thumbnail ? root.post.thumbnail : ""
            title: root.post ? root.post.title : ""
        }

        HtmlText {
            objectName: "blogPostBody"
            Layout.fillWidth: true
            visible: html !== ""
            html: root.post && root.post.content ? root.post.content : ""
            font: Type.sized(15)
            lineHeightFactor: 1.98
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            objectName: "relatedHeading"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.l
            visible: related.count > 0
            text: Tr.tr("Related posts")
            font: Type.titleMedium
            horizontalAlignment: Text.AlignLeft
        }

        Repeater {
            id: related
            model: root.post ? root.post.related : []
            delegate: BvCard {
                id: row
                required property int index
                required property var modelData
                objectName: "relatedPost" + index
                Layout.fillWidth: true
                padding: Units.s
                tappable: true
                accessibleName: modelData.title
                onTapped: root.controller.openRelated(index)
                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    NetImage {
                        Layout.preferredWidth: 72
                        Layout.preferredHeight: 50
                        radius: Units.radiusS - 2
                        url: row.modelData.thumbnail ? row.modelData.thumbnail : ""
                        title: row.modelData.title
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            objectName: "relatedTitle"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.modelData.title
                            font: Type.sized(13, Font.Bold)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Fmt.date(row.modelData.publishedAt)
                            color: Theme.mutedColor
                            font: Type.sized(11)
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }
}
