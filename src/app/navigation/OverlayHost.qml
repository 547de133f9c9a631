// Draws the requests of a kp::Overlays: the toast, dialogs and bottom sheets
// (see RouterView.qml for where it sits in the root view). It holds no state
// of its own: what shows, and for how long, is decided in C++.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

Item {
    id: root

    property var overlays: null // kp::Overlays
    readonly property var request: overlays ? overlays.modal : ({})

    z: 1000

    // Opens what the queue's front asks for, closing what no longer is. A
    // popup still animating out is reused only once closed (onClosed calls
    // back here).
    function showRequest() {
        const r = request;
        if (dialog.requestId !== 0 && dialog.requestId !== r.id) {
            dialog.requestId = 0;
            dialog.close();
        }
        if (sheet.requestId !== 0 && sheet.requestId !== r.id) {
            sheet.requestId = 0;
            sheet.close();
        }
        if (r.id === undefined)
            return;
        if (r.kind === "dialog") {
            if (dialog.requestId === r.id || dialog.visible)
                return;
            dialog.requestId = r.id;
            dialog.title = r.title || "";
            dialog.text = r.text || "";
            dialog.buttons = r.buttons || [];
            dialog.open();
        } else if (r.kind === "sheet" || r.kind === "text") {
            if (sheet.requestId === r.id || sheet.visible)
                return;
            sheet.requestId = r.id;
            sheet.kind = r.kind;
            if (r.kind === "sheet")
                content.setSource(r.component, r.properties || {});
            else
                content.sourceComponent = textEditor;
            sheet.open();
        }
    }

    // Later, not inside the change: opening and closing popups there would
    // feed back into the request.
    onRequestChanged: Qt.callLater(showRequest) // qmllint disable type
    Component.onCompleted: Qt.callLater(showRequest) // qmllint disable type

    // --- toast: one at a time, bottom, floating. It lives in the window's
    // overlay above every popup, so a modal's scrim never covers it, and
    // keeps to a readable width instead of spanning the window.
    Rectangle {
        id: toast
        objectName: "overlayToast"

        readonly property bool shown: root.overlays !== null && root.overlays.toastVisible
        readonly property bool error: root.overlays !== null && root.overlays.toastError
        readonly property int maximumWidth: 560

        // The host's overlay once it is in a window.
        parent: root.Overlay.overlay ? root.Overlay.overlay : root // qmllint disable type
        z: 10000
        // The host's direction: the overlay lies outside the root's mirroring.
        LayoutMirroring.enabled: root.LayoutMirroring.enabled
        LayoutMirroring.childrenInherit: true
        // Above a bar at the screen's bottom (ToastArea), never over it.
        anchors {
            horizontalCenter: parent.horizontalCenter
            bottom: parent.bottom
            bottomMargin: Units.l + (root.overlays !== null ? root.overlays.toastBottomInset : 0)
        }
        width: Math.min(parent.width - 2 * Units.l, maximumWidth)
        height: toastRow.implicitHeight + 28
        radius: 14
        color: error ? Theme.errorColor : Theme.toastColor
        // The dark toast is the colour of the dark screens: an edge sets it apart.
        border.width: Theme.isDark && !error ? 1 : 0
        border.color: Theme.withAlpha("white", 0.22)
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCirc } }

        Accessible.role: Accessible.AlertMessage
        Accessible.name: toastTitle.text !== "" ? toastTitle.text + ", " + toastText.text : toastText.text

        RowLayout {
            id: toastRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
            spacing: 10

            Icon {
                objectName: "overlayToastIcon"
                name: toast.error ? "error" : "check_circle"
                size: Units.iconM
                color: "white"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    id: toastTitle
                    objectName: "overlayToastTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.overlays ? root.overlays.toastTitle : ""
                    color: "white"
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                }
                Label {
                    id: toastText
                    objectName: "overlayToastText"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.overlays ? root.overlays.toastText : ""
                    color: "white"
                    font.weight: toastTitle.visible ? Font.Normal : Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // --- dialog: title, text and its buttons in a row at the end; the last
    // button is the confirmation, drawn filled, the others flat
    BvDialog {
        id: dialog
        objectName: "overlayDialog"

        property int requestId: 0
        property string text: ""
        property var buttons: []
        readonly property bool ownRequest: requestId !== 0 && root.request.id === requestId
        // The button whose work runs (the dialog waits for it); -1 for none.
        readonly property int busyIndex: ownRequest && root.request.busy !== undefined ? root.request.busy : -1

        closePolicy: busyIndex >= 0 ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

        function choose(index) {
            const id = requestId;
            if (ownRequest && root.request.busyButton === index) {
                // Stays up until its work ends; the request then closes it.
                root.overlays.answerDialog(id, index);
                return;
            }
            requestId = 0;
            close();
            if (root.overlays && id !== 0)
                root.overlays.answerDialog(id, index);
        }

        onClosed: {
            if (requestId !== 0 && root.overlays) {
                const id = requestId;
                requestId = 0;
                root.overlays.dismiss(id);
            }
            Qt.callLater(root.showRequest);
        }

        Label {
            objectName: "overlayDialogText"
            width: parent.width
            visible: text !== ""
            text: dialog.text
            textFormat: Text.PlainText
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        footer: DialogActions {
            rightToLeft: dialog.rightToLeft
            Repeater {
                model: dialog.buttons
                delegate: DialogButton {
                    id: dialogButton
                    required property int index
                    required property string modelData
                    readonly property bool confirm: index === dialog.buttons.length - 1 // qmllint disable unqualified
                    busy: dialog.busyIndex === index // qmllint disable unqualified
                    objectName: "overlayDialogButton" + index
                    text: modelData
                    flat: !confirm
                    highlighted: confirm
                    // The others wait; the busy one stays enabled so its
                    // indicator is not greyed out (Overlays ignores a press).
                    enabled: dialog.busyIndex < 0 || busy // qmllint disable unqualified
                    spinner.objectName: "overlayDialogBusy"
                    Accessible.description: busy ? Tr.tr("Please wait") : ""
                    onClicked: dialog.choose(index) // qmllint disable unqualified
                }
            }
        }
    }

    // --- bottom sheet: a caller's component, or the text editor
    Drawer {
        id: sheet
        objectName: "overlaySheet"

        property int requestId: 0
        property string kind: ""
        // A sheet's content may declare `busy`: while it is true (its work
        // is with the server), neither Escape, an outside press nor a drag
        // closes the sheet.
        readonly property bool contentBusy: kind === "sheet" && content.item !== null
                                            && content.item.busy === true // qmllint disable type
        // A sheet's content may declare `fullHeight`: it may then take the
        // window's whole height (it keeps itself within it and scrolls what
        // does not fit); other sheets stop at nine tenths.
        readonly property bool contentFull: kind === "sheet" && content.item !== null
                                            && content.item.fullHeight === true // qmllint disable type

        edge: Qt.BottomEdge
        closePolicy: contentBusy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        interactive: !contentBusy
        width: parent ? parent.width : 0
        height: Math.min(content.implicitHeight + 44, (parent ? parent.height : 600) * (contentFull ? 1 : 0.9))
        modal: true

        // A popup draws outside the root that sets the theme and the
        // direction, so the sheet sets both itself (as BvDialog does).
        Material.theme: Theme.isDark ? Material.Dark : Material.Light
        Material.background: Theme.current.bottomSheetBackground
        Material.foreground: Theme.inkColor
        Material.primary: Theme.primary
        Material.accent: Theme.isDark ? Theme.primary2 : Theme.primary

        background: Item {
            objectName: "sheetBackground"
            // Rounded at the top only: the lower half's corners are squared off.
            Rectangle {
                anchors.fill: parent
                radius: Theme.current.bottomSheetTopRadius
                color: Theme.current.bottomSheetBackground
                border.width: Theme.isDark ? 1 : 0
                border.color: Theme.borderColor
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.height / 2
                color: Theme.current.bottomSheetBackground
            }
            Rectangle {
                visible: Theme.current.bottomSheetDragHandle
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
                width: 36
                height: 4
                radius: 2
                color: Theme.borderColor
            }
        }
        Overlay.modal: Rectangle {
            color: Theme.withAlpha("black", Theme.isDark ? 0.6 : 0.4)
        }

        function finish(result, saved) {
            const id = requestId;
            requestId = 0;
            close();
            if (!root.overlays || id === 0)
                return;
            if (kind === "text")
                root.overlays.finishTextEdit(id, String(result), saved);
            else
                root.overlays.finishSheet(id, result);
        }

        onClosed: {
            if (requestId !== 0 && root.overlays) {
                const id = requestId;
                requestId = 0;
                root.overlays.dismiss(id);
            }
            content.source = "";
            content.sourceComponent = undefined;
            Qt.callLater(root.showRequest);
        }

        Loader {
            id: content
            // A readable width on a wide window, centred.
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 24 }
            width: Math.min(sheet.width - 40, 720)
            LayoutMirroring.enabled: root.LayoutMirroring.enabled
            LayoutMirroring.childrenInherit: true
            onLoaded: {
                // A sheet's content may declare signal done(result).
                if (sheet.kind === "sheet" && item && item.done !== undefined) // qmllint disable type
                    item.done.connect(result => sheet.finish(result, true)); // qmllint disable type
            }
        }
    }

    Component {
        id: textEditor

        ColumnLayout {
            spacing: 0

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.request.title || "" // qmllint disable unqualified
                font.pixelSize: 22
                wrapMode: Text.Wrap
            }
            Item { Layout.preferredHeight: 12 }
            AppTextArea {
                id: area
                objectName: "overlayTextArea"
                Layout.fillWidth: true
                minLines: 2
                maxLines: 6
                text: root.request.initial || "" // qmllint disable unqualified
                accessibleName: root.request.title || "" // qmllint disable unqualified
                focus: true
                Component.onCompleted: forceActiveFocus()
            }
            Item { Layout.preferredHeight: 14 }
            GradientButton {
                objectName: "overlaySaveButton"
                expand: true
                label: Tr.tr("Save changes")
                onClicked: sheet.finish(area.text, true) // qmllint disable unqualified
            }
            Item { Layout.preferredHeight: 24 }
        }
    }
}
