pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// A lesson of a section in a bottom sheet: title, kind, where its media
// comes from, its text, minutes and the free-preview switch. It stays open,
// busy, while the save runs, and closes with true once it went through.
Flickable {
    id: root
    objectName: "lessonEditorSheet"

    required property LessonEditor editor
    // The overlay keeps the sheet open while this is true.
    readonly property bool busy: editor.saving
    readonly property bool fullHeight: true
    signal done(var result)

    implicitHeight: Math.min(column.implicitHeight, Math.max(0, Window.height - 44))
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        titleField.text = editor.title
        urlField.text = editor.url
        contentField.text = editor.content
        minutesField.text = editor.duration
    }
    Connections {
        target: root.editor
        function onFinished() { root.done(true) }
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: Units.m

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.editor.isNew ? Tr.tr("Add lesson") : Tr.tr("Edit lesson")
            font: Type.title
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "lessonSectionTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: -Units.s
            text: root.editor.sectionTitle
            font: Type.bodySmall
            color: Theme.mutedColor
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }

        Rectangle {
            objectName: "lessonAdvancedNotice"
            visible: root.editor.advanced
            Layout.fillWidth: true
            implicitHeight: notice.implicitHeight
            radius: Units.radiusM
            color: Theme.warningSoftColor
            Label {
                id: notice
                width: parent.width
                padding: Units.m
                textFormat: Text.PlainText
                text: Tr.tr("This lesson has drip, unlock, subtitle or SCORM settings. Saving here keeps the type and link only — edit the rest on the website.")
                font: Type.bodySmall
                color: Theme.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        AppTextField {
            id: titleField
            objectName: "lessonTitle"
            Layout.fillWidth: true
            label: Tr.tr("Lesson title")
            onTextChanged: root.editor.title = text
        }

        Flow {
            objectName: "lessonKinds"
            Layout.fillWidth: true
            spacing: Units.s
            Repeater {
                model: [{ kind: "video", text: Tr.tr("Video") }, { kind: "text", text: Tr.tr("Text") },
                        { kind: "pdf", text: Tr.tr("Pdf") }, { kind: "audio", text: Tr.tr("Audio") },
                        { kind: "file", text: Tr.tr("File") }]
                AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property string kind: modelData.kind
                    readonly property bool selected: root.editor.type === kind
                    objectName: "lessonKind-" + kind
                    implicitHeight: 34
                    leftPadding: Units.cozy
                    rightPadding: Units.cozy
                    activeFocusOnTab: true
                    text: modelData.text
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: selected
                    Accessible.name: text
                    onClicked: root.editor.chooseType(kind)
                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.cardColor
                        border.width: chip.selected ? 0 : 1
                        border.color: Theme.borderColor
                    }
                    contentItem: Row {
                        spacing: Units.xs
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: root.editor.iconOf(chip.kind)
                            size: Units.iconS
                            color: chip.selected ? "white" : Theme.inkColor
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: chip.text
                            font: Type.label
                            color: chip.selected ? "white" : Theme.inkColor
                        }
                    }
                    FocusRing { control: chip; cornerRadius: chip.height / 2 }
                }
            }
        }

        ColumnLayout {
            visible: root.editor.hasSource
            Layout.fillWidth: true
            spacing: Units.xxs
            Label {
                textFormat: Text.PlainText
                text: root.editor.type === "audio" ? Tr.tr("Where is the audio?") : Tr.tr("Where is the video?")
                font: Type.fieldLabel
                color: Theme.inkColor
            }
            ComboBox {
                id: sourcePick
                objectName: "lessonSource"
                Layout.fillWidth: true
                Material.background: Theme.cardColor
                model: root.editor.sources
                textRole: "text"
                valueRole: "value"
                currentIndex: root.editor.sourceIndex
                Accessible.name: (root.editor.type === "audio" ? Tr.tr("Where is the audio?")
                                                                : Tr.tr("Where is the video?")) + ": " + currentText
                onActivated: index => root.editor.chooseSource(valueAt(index))
            }
        }
        AppTextField {
            id: urlField
            objectName: "lessonLink"
            visible: root.editor.hasSource && root.editor.source !== "local"
            Layout.fillWidth: true
            label: Tr.tr("Link")
            hint: Tr.tr("https://…")
            keyboardType: Qt.ImhUrlCharactersOnly
            onTextChanged: root.editor.url = text
        }

        AppTextField {
            id: contentField
            objectName: "lessonText"
            visible: root.editor.type === "text"
            Layout.fillWidth: true
            label: Tr.tr("Lesson text")
            hint: Tr.tr("Write the lesson. New line = new paragraph.")
            maxLines: 8
            onTextChanged: root.editor.content = text
        }

        ColumnLayout {
            visible: root.editor.needsUpload
            Layout.fillWidth: true
            spacing: Units.xs
            SoftButton {
                objectName: "lessonFile"
                Layout.fillWidth: true
                icon.name: "upload"
                label: root.editor.fileLabel
                enabled: !root.editor.saving
                onClicked: root.editor.pickFile()
            }
            Label {
                visible: root.editor.type === "video"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: Tr.tr("Big videos upload faster over Wi-Fi. YouTube or Bunny Stream links save data.")
                font: Type.caption
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            AppTextField {
                id: minutesField
                objectName: "lessonMinutes"
                Layout.fillWidth: true
                label: Tr.tr("Minutes (optional)")
                keyboardType: Qt.ImhDigitsOnly
                onTextChanged: root.editor.duration = text
            }
            Switch {
                objectName: "lessonPreview"
                text: Tr.tr("Free preview")
                checked: root.editor.preview
                onToggled: root.editor.preview = checked
            }
        }

        // A picked file going up: how much of it is sent.
        ColumnLayout {
            objectName: "lessonUpload"
            visible: root.editor.progress >= 0
            Layout.fillWidth: true
            spacing: Units.xxs
            Label {
                objectName: "lessonUploadText"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: Tr.tr("Uploading… @n%", { n: Math.round(root.editor.progress * 100) })
                font: Type.caption
                color: Theme.mutedColor
                horizontalAlignment: Text.AlignLeft
            }
            ProgressBar {
                objectName: "lessonUploadBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: Math.max(0, root.editor.progress)
                Accessible.name: Tr.tr("Uploading… @n%", { n: Math.round(root.editor.progress * 100) })
            }
        }

        GradientButton {
            objectName: "lessonSave"
            Layout.fillWidth: true
            Layout.bottomMargin: Units.l
            label: root.editor.isNew ? Tr.tr("Add lesson") : Tr.tr("Save")
            icon: "check"
            loading: root.editor.saving
            onClicked: root.editor.submit()
        }
    }
}
