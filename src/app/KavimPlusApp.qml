import QtQuick
import QtQuick.Controls.Material

Rectangle {
    id: root
    color: Material.background
    Text {
        anchors.centerIn: parent
        text: "Kavim Plus"
    }
}
