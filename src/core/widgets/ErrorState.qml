import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// What a screen shows when its load failed: the error text and, when the
// screen can repeat the load (retryable), "Try again", which emits retry.
EmptyState {
    id: root

    property bool retryable: false
    signal retry()

    icon: "wifi_off"
    title: Tr.tr("Something went wrong")
    actionLabel: retryable ? Tr.tr("Try again") : ""
    actionEnabled: retryable
    onAction: root.retry()
}
