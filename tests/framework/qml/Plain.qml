import QtQuick

// Declares none of the route properties.
Rectangle {
    objectName: "plain"
    color: "gray"
}
