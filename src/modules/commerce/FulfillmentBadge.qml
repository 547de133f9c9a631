import QtQuick
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// A printed item's delivery state as a badge: its label, a truck, and the
// state's colour.
BvBadge {
    property string status: ""
    readonly property string tone: StoreFmt.fulfillmentTone(status)

    objectName: "fulfillmentBadge"
    icon: "local_shipping"
    label: Tr.tr(StoreFmt.fulfillmentPhrase(status))
    color: tone === "info" ? Theme.infoColor
           : tone === "success" ? Theme.successColor
           : tone === "danger" ? Theme.dangerColor
           : Theme.warningColor
}
