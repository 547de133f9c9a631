// No bound components: the grid and the week row also hand their delegates
// context properties, which a bound delegate cannot take.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A month of days to pick one from, bounded to [from, to]. Days are
// "yyyy-MM-dd" texts, reckoned on the calendar alone, so no time zone moves
// them. The grid is one stop for Tab: the arrows walk the days (mirrored
// right to left), Page Up and Page Down the months, Enter or Space picks.
ColumnLayout {
    id: root
    objectName: "datePicker"

    property string from: ""
    property string to: ""
    property string selected: ""
    signal picked(string day)

    // The day the keyboard stands on, and the month shown.
    property string cursor: selected !== "" ? selected : from !== "" ? from : new Date().toISOString().slice(0, 10)
    property int shownYear: yearOf(cursor)
    property int shownMonth: monthOf(cursor) // 0 for January

    readonly property var locale: Qt.locale(Tr.language === "ar" ? "ar" : "en_US")
    readonly property bool atFirstMonth: from !== "" && monthKey(shownYear, shownMonth) <= from.slice(0, 7)
    readonly property bool atLastMonth: to !== "" && monthKey(shownYear, shownMonth) >= to.slice(0, 7)

    function yearOf(day) { return Number(day.slice(0, 4)) }
    function monthOf(day) { return Number(day.slice(5, 7)) - 1 }
    function pad(n) { return (n < 10 ? "0" : "") + n }
    function monthKey(year, month) { return year + "-" + pad(month + 1) }
    function dayOf(year, month, day) {
        return new Date(Date.UTC(year, month, day)).toISOString().slice(0, 10)
    }
    function addDays(day, n) { return dayOf(yearOf(day), monthOf(day), Number(day.slice(8, 10)) + n) }
    function offers(day) { return (from === "" || day >= from) && (to === "" || day <= to) }
    function clamp(day) { return from !== "" && day < from ? from : to !== "" && day > to ? to : day }
    function moveCursor(day) {
        cursor = clamp(day)
        shownYear = yearOf(cursor)
        shownMonth = monthOf(cursor)
    }
    function showMonth(step) {
        const first = dayOf(shownYear, shownMonth + step, 1)
        shownYear = yearOf(first)
        shownMonth = monthOf(first)
        if (cursor.slice(0, 7) !== first.slice(0, 7))
            cursor = clamp(first)
    }
    function label(day) {
        return Fmt.date(day)
    }

    spacing: Units.s
    onSelectedChanged: if (selected !== "") moveCursor(selected)

    RowLayout {
        Layout.fillWidth: true
        spacing: Units.s
        RoundIconButton {
            objectName: "datePickerPrevious"
            flat: true
            opacity: enabled ? 1 : 0.35
            label: Tr.tr("Previous month")
            iconName: "chevron_left"
            mirrorIcon: true
            enabled: !root.atFirstMonth
            onClicked: root.showMonth(-1)
        }
        Label {
            objectName: "datePickerMonth"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.locale.standaloneMonthName(root.shownMonth, Locale.LongFormat) + " " + root.shownYear
            font: Type.label
            horizontalAlignment: Text.AlignHCenter
        }
        RoundIconButton {
            objectName: "datePickerNext"
            flat: true
            opacity: enabled ? 1 : 0.35
            label: Tr.tr("Next month")
            iconName: "chevron_right"
            mirrorIcon: true
            enabled: !root.atLastMonth
            onClicked: root.showMonth(1)
        }
    }

    DayOfWeekRow {
        Layout.fillWidth: true
        locale: root.locale // qmllint disable
        delegate: Label {
            textFormat: Text.PlainText
            text: model.shortName // qmllint disable unqualified
            color: Theme.mutedColor
            font: Type.sized(12)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    MonthGrid {
        id: grid
        objectName: "datePickerGrid"
        Layout.fillWidth: true
        month: root.shownMonth
        year: root.shownYear
        locale: root.locale // qmllint disable
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Table
        Accessible.name: Tr.tr("Date") + ": " + root.label(root.cursor)
        // Left and right follow the reading direction.
        readonly property int forward: root.LayoutMirroring.enabled ? -1 : 1
        Keys.onLeftPressed: root.moveCursor(root.addDays(root.cursor, -forward))
        Keys.onRightPressed: root.moveCursor(root.addDays(root.cursor, forward))
        Keys.onUpPressed: root.moveCursor(root.addDays(root.cursor, -7))
        Keys.onDownPressed: root.moveCursor(root.addDays(root.cursor, 7))
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_PageUp && !root.atFirstMonth) {
                root.showMonth(-1)
                event.accepted = true
            } else if (event.key === Qt.Key_PageDown && !root.atLastMonth) {
                root.showMonth(1)
                event.accepted = true
            } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                       && root.offers(root.cursor)) {
                root.selected = root.cursor
                root.picked(root.cursor)
                event.accepted = true
            }
        }

        // The grid hands its delegates context properties, which the linter
        // cannot see; the ids of this file are in reach all the same.
        // qmllint disable unqualified
        delegate: Item {
            id: cell
            readonly property int year: model.year
            readonly property int month: model.month // 0 for January
            readonly property int day: model.day
            readonly property string date: root.dayOf(year, month, day)
            readonly property bool shown: month === grid.month
            readonly property bool offered: shown && root.offers(date)
            readonly property bool chosen: date === root.selected
            objectName: "day-" + date
            enabled: offered
            implicitWidth: 40
            implicitHeight: 40
            Accessible.role: Accessible.Button
            Accessible.name: root.label(date)
            Accessible.ignored: !shown

            Rectangle {
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height)
                height: width
                radius: width / 2
                visible: cell.shown
                color: cell.chosen ? (Theme.isDark ? Theme.primary2 : Theme.primary)
                     : tap.pressed ? Theme.softPrimary : "transparent"
                border.width: cell.date === root.from && !cell.chosen ? 1 : 0
                border.color: Theme.borderColor
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.focusRing
                    visible: grid.activeFocus && cell.date === root.cursor
                }
            }
            Label {
                anchors.centerIn: parent
                visible: cell.shown
                textFormat: Text.PlainText
                text: String(cell.day)
                font: Type.sized(14, cell.chosen ? Font.Bold : Font.Normal)
                color: cell.chosen ? "white" : Theme.inkColor
                opacity: cell.offered ? 1 : 0.35
            }
            TapHandler {
                id: tap
                enabled: cell.offered
                onTapped: {
                    root.cursor = cell.date
                    root.selected = cell.date
                    root.picked(cell.date)
                }
            }
        }
        // qmllint enable unqualified
    }
}
