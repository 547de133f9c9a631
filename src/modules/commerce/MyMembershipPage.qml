pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/membership/mine": the learner's own membership, its automatic renewal
// and the renewal page.
Page {
    id: root
    objectName: "myMembershipPage"

    required property MyMembershipController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My membership") }

    StateView {
        id: states
        name: "myMembership"
        anchors.fill: parent
        loading: root.controller.loading
        loadingCount: 2
        loadingItemHeight: 160
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: !root.controller.hasMembership
        emptyIcon: "diamond"
        emptyTitle: Tr.tr("You have no active membership")
        emptyMessage: Tr.tr("Subscribe to a plan to unlock its courses.")
        emptyActionLabel: Tr.tr("See plans")
        onEmptyAction: root.controller.seePlans()
    }

    ScrollColumnPage {
        id: scroller
        objectName: "myMembershipContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 640
        columnTop: Units.xl
        columnBottom: Units.xl

        MyMembershipCard {
            visible: root.controller.hasMembership
            Layout.fillWidth: true
            membership: root.controller.membership
            saving: root.controller.saving
            onAutoRenewToggled: on => root.controller.toggleAutoRenew(on)
            onRenewRequested: root.controller.renewNow()
        }
    }

    PullToRefresh {
        objectName: "myMembershipRefresh"
        target: scroller
        action: () => root.controller.reload()
    }
}
