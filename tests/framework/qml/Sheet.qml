import QtQuick
import QtQuick.Controls

// Content of a bottom sheet: ends it through done(result).
Column {
    id: sheet
    signal done(var result)
    property string choice: ""
    width: 300

    Button {
        objectName: "sheetPick"
        text: sheet.choice
        onClicked: sheet.done(sheet.choice)
    }
}
