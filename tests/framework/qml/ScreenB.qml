import QtQuick
import QtQuick.Controls

// A screen without a binding that reads its argument itself.
Item {
    objectName: "screenB"

    property var routeArguments
    property var routeParameters

    Label {
        objectName: "argument"
        text: String(routeArguments)
    }
}
