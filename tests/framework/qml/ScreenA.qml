import QtQuick
import QtQuick.Controls
import KavimPlus.Framework

// A screen with a controller, as every screen with a binding is written.
Item {
    objectName: "screenA"

    required property Controller controller
    property var routeArguments
    property string routeName

    Label {
        objectName: "title"
        text: Tr.tr("Retry")
    }
    Label {
        objectName: "count"
        y: 30
        text: Tr.tr("@count lessons", { count: 3 })
    }
    Label {
        objectName: "label"
        y: 60
        // Read during the exit animation too: must not meet a deleted object.
        text: controller ? controller.label + (controller.closed ? " (closed)" : "") : "none"
    }
}
