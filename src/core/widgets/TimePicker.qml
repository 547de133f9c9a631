pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A time of day on wheels: hours and minutes, with a morning/evening wheel
// when the language's clock counts twelve hours. `minutes` counts from
// midnight; the wheels follow it and set it. Each wheel is a Tab stop that
// Up and Down turn; right to left, the hours stand on the right.
RowLayout {
    id: root
    objectName: "timePicker"

    property int minutes: 0
    readonly property var locale: Qt.locale(Tr.language === "ar" ? "ar" : "en_US")
    // The language's short time form counts twelve hours when it has a day period.
    property bool twelveHour: /a/i.test(locale.timeFormat(Locale.ShortFormat))

    readonly property int hour: Math.floor(minutes / 60)
    readonly property int minute: minutes % 60

    function pad(n) { return (n < 10 ? "0" : "") + n }
    function set(hour, minute) {
        minutes = ((hour + 24) % 24) * 60 + minute
    }

    spacing: Units.s
    layoutDirection: Qt.LeftToRight
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    component Wheel: Tumbler {
        id: wheel
        property string name
        // What the wheel turns: "hour", "minute" or "period".
        property string turns
        function textOf(index) {
            if (turns === "hour")
                return root.twelveHour ? String(index === 0 ? 12 : index) : root.pad(index)
            if (turns === "period")
                return index === 0 ? root.locale.amText : root.locale.pmText
            return root.pad(index)
        }
        implicitWidth: 64
        implicitHeight: 160
        visibleItemCount: 5
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.SpinBox
        Accessible.name: name + ": " + textOf(currentIndex)
        // A wheel set while hidden keeps its old place on screen: it moves
        // to its entry once it shows.
        onVisibleChanged: if (visible) positionViewAtIndex(currentIndex, Tumbler.Center)
        delegate: Component {
            Label {
                id: entry
                required property int index
                textFormat: Text.PlainText
                text: wheel.textOf(index)
                font: Type.sized(18, index === wheel.currentIndex ? Font.Bold : Font.Normal)
                color: index === wheel.currentIndex ? Theme.inkColor : Theme.mutedColor
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: index !== wheel.currentIndex
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height / parent.visibleItemCount
            radius: 10
            color: Theme.softPrimary
            z: -1
        }
        FocusRing { control: wheel; cornerRadius: 12 }
    }

    Item { Layout.fillWidth: true }
    Wheel {
        id: hours
        objectName: "timePickerHours"
        name: Tr.tr("Hour")
        model: root.twelveHour ? 12 : 24
        turns: "hour"
        currentIndex: root.twelveHour ? root.hour % 12 : root.hour
        onCurrentIndexChanged: {
            const hour = root.twelveHour ? currentIndex + (root.hour >= 12 ? 12 : 0) : currentIndex
            if (hour !== root.hour)
                root.set(hour, root.minute)
        }
    }
    Label {
        textFormat: Text.PlainText
        text: ":"
        font: Type.sized(18, Font.Bold)
        Accessible.ignored: true
    }
    Wheel {
        id: minuteWheel
        objectName: "timePickerMinutes"
        name: Tr.tr("Minute")
        model: 60
        turns: "minute"
        currentIndex: root.minute
        onCurrentIndexChanged: if (currentIndex !== root.minute) root.set(root.hour, currentIndex)
    }
    Wheel {
        id: period
        objectName: "timePickerPeriod"
        visible: root.twelveHour
        name: Tr.tr("Morning or evening")
        model: 2
        wrap: false
        turns: "period"
        currentIndex: root.hour >= 12 ? 1 : 0
        onCurrentIndexChanged: {
            const evening = currentIndex === 1
            if (evening !== (root.hour >= 12))
                root.set(root.hour + (evening ? 12 : -12), root.minute)
        }
    }
    Item { Layout.fillWidth: true }
}
