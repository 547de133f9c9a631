import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.onboarding
import KavimPlus.Framework

// The welcome of a first run. Its texts are Arabic in every interface
// language: they are the academy's own words, not interface phrases.
Page {
    id: root
    objectName: "onboardingPage"

    required property OnboardingController controller
    // Like the sign-in form, the column keeps a readable width on a wide window.
    readonly property real columnMaxWidth: 520

    background: Rectangle { color: Theme.backgroundColor }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, content.implicitHeight + 32 + 8)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content
                objectName: "onboardingColumn"
                width: Math.min(scroller.width - 2 * Units.xxxl, root.columnMaxWidth)
                x: (scroller.width - width) / 2
                y: 32 + Math.max(0, (scroller.height - 32 - 8 - implicitHeight) / 2)
                spacing: 0

                BrandSymbol {
                    objectName: "onboardingLockup"
                    Layout.alignment: Qt.AlignHCenter
                    // The picture fits the column: narrower than its box of
                    // 168 high, it shrinks and stays centred.
                    Layout.maximumWidth: content.width
                    size: 168
                    lockup: true
                    // The name is drawn in the ink of a dark background there.
                    dark: Theme.isDark
                }
                Item { Layout.preferredHeight: Units.xxxl }
                AccountingIllustration {
                    objectName: "onboardingIllustration"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 190
                }
                Item { Layout.preferredHeight: 32 }
                Label {
                    objectName: "onboardingHeading"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "مستقبلك المحاسبي يبدأ هنا"
                    font: Type.display
                    lineHeight: 1.3
                    color: Theme.inkColor
                }
                Item { Layout.preferredHeight: Units.cozy }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "تعلّم المحاسبة والعلوم المالية باللغة العربية، من خلال دورات ودروس تعليمية منظّمة."
                    font: Type.lead
                    lineHeight: 1.7
                    color: Theme.mutedColor
                }
            }
        }

        ColumnLayout {
            objectName: "onboardingActions"
            Layout.fillWidth: true
            Layout.maximumWidth: root.columnMaxWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: Units.xxl
            Layout.rightMargin: Units.xxl
            Layout.topMargin: Units.xs
            Layout.bottomMargin: Units.xl
            spacing: Units.s

            GradientButton {
                id: start
                objectName: "onboardingStart"
                Layout.fillWidth: true
                Layout.preferredHeight: Units.buttonHeight
                expand: true
                label: "ابدأ الآن"
                // Forward follows the reading direction.
                icon: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                onClicked: root.controller.finish(false)
            }
            DialogButton {
                objectName: "onboardingSignIn"
                Layout.fillWidth: true
                flat: true
                text: "لدي حساب بالفعل"
                tone: Theme.accent
                onClicked: root.controller.finish(true)
            }
        }
    }
}
