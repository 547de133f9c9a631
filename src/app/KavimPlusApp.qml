// The window root: the theme, the layout direction and the stack of routes
// with the overlays above it (made after the first frame). Everything here is
// bound, so a change of brand, configuration, theme mode or language restyles
// the application in place and the current route stays. The root is a Control so that its locale
// reaches every control below it (spin boxes, calendars, dialogs).
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import KavimPlus
import KavimPlus.Framework

Control {
    id: root
    objectName: "kavimPlusApp"
    // Keeps the window's focus chain going through the root, as a window's own content would.
    focus: true

    readonly property bool rightToLeft: KavimPlusAppState.rightToLeft
    readonly property string title: KavimPlusAppState.title
    readonly property int revision: KavimPlusAppState.revision
    readonly property bool dark: AppTheme.isDark
    // The smallest window the screens lay out in: the shell's 264-pixel
    // sidebar beside one content column (a sign-in form, a list of cards).
    // The embedder keeps the window at least this large.
    readonly property int minimumWidth: 264 + 376
    readonly property int minimumHeight: 480

    locale: Qt.locale(KavimPlusAppState.uiLocale) // qmllint disable type
    background: Rectangle { color: AppTheme.current.background }

    Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.colorScheme.primary
    Material.accent: AppTheme.current.colorScheme.primary
    Material.background: AppTheme.current.background
    Material.foreground: BvContext.inkColor

    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    onWidthChanged: BvContext.windowWidth = width

    // What the focused control leaves to the window: Enter and Return press
    // a focused button as Space does (a tab is also selected), the arrows
    // walk the focus chain (the rows of a list), Escape goes back, except from
    // a text field: a key meant for the field never throws the screen away. An
    // open popup takes Escape before it gets here; a dialog's buttons take
    // Enter in DialogActions.
    readonly property T.AbstractButton focusedButton: Window.activeFocusItem instanceof T.AbstractButton ? Window.activeFocusItem : null
    function pressFocused(event: KeyEvent) {
        event.accepted = root.focusedButton !== null && Widgets.pressAsSpace(root.focusedButton);
    }
    function moveFocus(event: KeyEvent, forward: bool) {
        event.accepted = root.focusedButton !== null;
        if (event.accepted)
            root.focusedButton.nextItemInFocusChain(forward).forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }
    // A closed popup leaves the focus on the bare window, where no key
    // reaches the screens: it goes back to where it was before.
    property Item lastFocus: null
    property bool lastFocusVisual: false
    function restoreFocus() {
        const item = Window.activeFocusItem;
        if (item !== null && item !== Window.contentItem)
            return;
        if (lastFocus !== null && lastFocus.visible)
            lastFocus.forceActiveFocus(lastFocusVisual ? Qt.TabFocusReason : Qt.OtherFocusReason);
        else
            root.forceActiveFocus();
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            let inside = item;
            while (inside !== null && inside !== root)
                inside = inside.parent;
            if (inside !== null && item !== root) {
                root.lastFocus = item;
                root.lastFocusVisual = item instanceof T.Control && (item as T.Control).visualFocus;
            } else if (inside === null) {
                Qt.callLater(root.restoreFocus);
            }
        }
    }
    Keys.onReturnPressed: event => pressFocused(event)
    Keys.onEnterPressed: event => pressFocused(event)
    Keys.onDownPressed: event => moveFocus(event, true)
    Keys.onUpPressed: event => moveFocus(event, false)
    Keys.onEscapePressed: event => {
        const item = Window.activeFocusItem;
        if (item instanceof TextInput || item instanceof TextEdit) {
            event.accepted = true;
            return;
        }
        event.accepted = AppRouter.depth > 1;
        if (event.accepted)
            AppRouter.back();
    }
    // Closing the window with unsaved work asks first (the router's leave
    // guard); once confirmed, the window closes.
    Connections {
        target: root.Window.window
        function onClosing(close) { close.accepted = AppRouter.mayClose(); }
    }
    Connections {
        target: AppRouter
        function onCloseConfirmed() { root.Window.window.close(); }
    }

    RouterView {
        id: routerView
        objectName: "routerView"
        anchors.fill: parent
        router: AppRouter
    }

    // The overlays draw nothing until asked: kept out of the first frame
    // (named by address, so not even compiled for it) and made after it, a
    // piece at a time between frames. A root made on its own has them at once.
    Loader {
        id: overlayLoader
        objectName: "overlayLoader"
        anchors.fill: parent
        z: 1000
        function load() {
            setSource("qrc:/KavimPlus/app/navigation/OverlayHost.qml", { objectName: "overlayHost", overlays: AppOverlays });
        }
        Component.onCompleted: {
            if (!KavimPlusAppState.firstFrameOnly)
                load();
        }
        Connections {
            target: KavimPlusAppState
            function onFirstFrameOnlyChanged() {
                if (KavimPlusAppState.firstFrameOnly || overlayLoader.status !== Loader.Null)
                    return;
                overlayLoader.asynchronous = true;
                overlayLoader.load();
            }
        }
    }
}
