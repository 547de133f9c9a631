import QtQuick
import KavimPlus.core

// A placeholder box under a highlight band that sweeps from left to right
// once every 1.5 s. Without a width or height it follows what the parent gives.
Rectangle {
    id: root

    property real phase
    readonly property color baseColor: Theme.shimmerColor
    readonly property color highlightColor: Theme.shimmerHighlightColor

    implicitWidth: 120
    implicitHeight: 20
    color: baseColor
    Accessible.ignored: true

    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: root.baseColor }
        GradientStop { position: root.phase * 1.6 - 0.55; color: root.baseColor }
        GradientStop { position: root.phase * 1.6 - 0.3; color: root.highlightColor }
        GradientStop { position: root.phase * 1.6 - 0.05; color: root.baseColor }
        GradientStop { position: 1; color: root.baseColor }
    }

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: root.visible
    }
}
