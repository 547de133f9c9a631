import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// The welcome of a first run. Its texts are Arabic in every interface
// language: they are the academy's own words, not interface phrases.
Page {
    id: root
    objectName: "onboardingPage"

    required property OnboardingController controller

    background: Rectangle { color: BvContext.backgroundColor }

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
                x: 28
                width: scroller.width - 56
                y: 32 + Math.max(0, (scroller.height - 32 - 8 - implicitHeight) / 2)
                spacing: 0

                BrandSymbol {
                    objectName: "onboardingLockup"
                    Layout.alignment: Qt.AlignHCenter
                    size: 168
                    lockup: true
                }
                Item { Layout.preferredHeight: 28 }
                AccountingIllustration {
                    objectName: "onboardingIllustration"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 190
                }
                Item { Layout.preferredHeight: 32 }
                Label {
                    objectName: "onboardingHeading"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "مستقبلك المحاسبي يبدأ هنا"
                    font: AppTheme.font(26, BvContext.text.headlineSmall.weight)
                    lineHeight: 1.3
                    color: BvContext.inkColor
                }
                Item { Layout.preferredHeight: 14 }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "تعلّم المحاسبة والعلوم المالية باللغة العربية، من خلال دورات ودروس تعليمية منظّمة."
                    font: AppTheme.font(15)
                    lineHeight: 1.7
                    color: BvContext.mutedColor
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 4
            Layout.bottomMargin: 20
            spacing: 8

            GradientButton {
                id: start
                objectName: "onboardingStart"
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                expand: true
                label: "ابدأ الآن"
                // Forward follows the reading direction.
                icon: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                onClicked: root.controller.finish(false)
            }
            Button {
                objectName: "onboardingSignIn"
                Layout.fillWidth: true
                flat: true
                text: "لدي حساب بالفعل"
                font: AppTheme.font(15, 700)
                Material.foreground: Widgets.readable(BvColors.primary, BvContext.isDark)
                onClicked: root.controller.finish(true)
            }
        }
    }
}
