import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// A screen's loading view: a column of shimmer cards.
Item {
    id: root

    property int count: 5
    property real itemHeight: 90

    implicitWidth: 360
    implicitHeight: count * (itemHeight + 12) - 12 + 40
    Accessible.role: Accessible.List
    Accessible.name: Tr.tr("Loading…")

    ListView {
        id: list
        objectName: "loadingListView"
        anchors.fill: parent
        topMargin: Units.xl
        bottomMargin: Units.xl
        spacing: Units.m
        interactive: contentHeight + 40 > height
        // Each row's height travels in the model, so delegates need no outer ids.
        model: Array.from({ length: Math.max(0, root.count) }, () => root.itemHeight)
        delegate: ShimmerBox {
            required property real modelData
            x: Units.xl
            width: ListView.view.width - 40
            height: modelData
            radius: Units.radiusL
        }
    }
}
