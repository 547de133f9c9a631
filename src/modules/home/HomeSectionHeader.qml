import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// A home section's heading, its overline and its action.
SectionHeader {
    required property var section
    objectName: "homeSectionHeader"
    width: section.width
    title: section.heading
    subtitle: section.overline
    actionLabel: section.block && section.block.action !== "" ? Tr.tr(section.block.action) : ""
    onAction: section.controller.openAction(section.index)
}
