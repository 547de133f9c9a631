import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// One graded item's state or score, as GradeRules.chip words it, on a tint
// of its colour.
Rectangle {
    id: root

    // A GradeCell.
    property var cell
    readonly property var chip: {
        Tr.revision;
        return GradeRules.chip(root.cell);
    }
    readonly property color tone: chip.tone === "success" ? Theme.successColor
                                : chip.tone === "danger" ? Theme.dangerColor
                                : chip.tone === "warning" ? Theme.warningColor
                                : chip.tone === "blueGrey" ? Theme.blueGreyColor : Theme.mutedColor

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8
    radius: 8
    color: Theme.withAlpha(tone, 0.13)

    Label {
        id: label
        objectName: "gradeChipText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.chip.text
        color: root.tone
        font: Type.sized(12, Font.ExtraBold)
    }
}
