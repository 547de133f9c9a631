// Draws the stack of a kp::Router. The root view embeds it once, filling the
// window, with the overlays above it:
//
//     import KavimPlus.Framework
//
//     RouterView { anchors.fill: parent; router: AppRouter }
//     OverlayHost { anchors.fill: parent; overlays: AppOverlays }
//
// (AppRouter and AppOverlays are the instances registered in the service
// registry; register them before the root view loads.) Mirroring comes from
// the window root: the slide follows it.
//
// A screen is the route's component. It is created with whichever of these it
// declares:
//     required property FooController controller  // null for a route without a binding
//     property var routeArguments                  // the one argument
//     property var routeParameters                 // the query's text values
//     property string routeName                    // "/player?lesson=12"
// Screens never create or look up their controller themselves.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import KavimPlus.Framework

Item {
    id: root

    property var router: null // kp::Router
    // Off in tests that want each change to land at once.
    property bool animated: true
    property int duration: 280
    readonly property alias stackView: stack
    readonly property Item currentScreen: stack.currentItem ? stack.currentItem.screen : null // qmllint disable type

    // The entry id of each page the StackView holds, bottom first.
    function entryIds() {
        const ids = [];
        for (let i = 0; i < stack.depth; ++i) {
            const item = stack.get(i, StackView.DontLoad);
            ids.push(item ? item.entryId : 0);
        }
        return ids;
    }

    // Matches the StackView to the router's stack: keeps the entries both
    // share at the bottom, then pushes, pops or replaces the rest.
    function sync() {
        if (!router) {
            stack.clear(StackView.Immediate);
            return;
        }
        const ids = router.stack;
        const items = [];
        for (let i = 0; i < stack.depth; ++i)
            items.push(stack.get(i, StackView.DontLoad));
        let kept = 0;
        while (kept < items.length && kept < ids.length && items[kept] && items[kept].entryId === ids[kept])
            ++kept;
        const removed = items.length - kept;
        const added = ids.slice(kept);
        if (removed === 0 && added.length === 0)
            return;
        const operation = animated && stack.depth > 0 ? StackView.Transition : StackView.Immediate;
        if (added.length === 0) {
            if (kept === 0)
                stack.clear(operation);
            else
                stack.pop(items[kept - 1], operation);
            return;
        }
        for (let i = 0; i < added.length; ++i) {
            const last = i === added.length - 1;
            const properties = { entryId: added[i] };
            if (i === 0 && removed > 0)
                stack.replace(kept === 0 ? null : items[kept], hostComponent, properties, last ? operation : StackView.Immediate);
            else
                stack.push(hostComponent, properties, last ? operation : StackView.Immediate);
        }
    }

    onRouterChanged: {
        if (router)
            router.viewAttached = true;
        sync();
    }
    Component.onCompleted: {
        if (router)
            router.viewAttached = true;
        sync();
    }
    Component.onDestruction: {
        if (router)
            router.viewAttached = false;
    }

    Connections {
        target: root.router
        function onStackChanged() { root.sync(); }
    }

    // Spelled out: the platform's standard Back is Backspace on Windows,
    // a key pressed to correct text whatever holds the focus.
    Shortcut {
        objectName: "backShortcut"
        sequences: ["Alt+Left", "Back"]
        enabled: root.router !== null && root.router.depth > 1
        onActivated: root.router.back()
    }

    StackView {
        id: stack
        anchors.fill: parent

        readonly property real direction: mirrored ? -1 : 1

        pushEnter: Transition {
            XAnimator { from: stack.direction * stack.width; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            XAnimator { from: 0; to: -stack.direction * stack.width / 3; duration: root.duration; easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            XAnimator { from: -stack.direction * stack.width / 3; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            XAnimator { from: 0; to: stack.direction * stack.width; duration: root.duration; easing.type: Easing.OutCubic }
        }
        replaceEnter: Transition {
            XAnimator { from: stack.direction * stack.width; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
        }
        replaceExit: Transition {
            XAnimator { from: 0; to: -stack.direction * stack.width / 3; duration: root.duration; easing.type: Easing.OutCubic }
        }
    }

    Component {
        id: hostComponent

        // One per entry; holds the screen and tells the router when the
        // screen shows and when it is gone (after its exit animation).
        Item {
            id: host

            required property int entryId
            property Item screen: null
            readonly property var router: root.router

            Component.onCompleted: {
                screen = router ? router.createScreen(entryId, host) : null;
                if (screen)
                    screen.anchors.fill = host;
            }
            Component.onDestruction: {
                if (router)
                    router.releaseScreen(entryId);
            }
            StackView.onActivated: {
                if (router)
                    router.screenShown(entryId);
            }
        }
    }
}
