#pragma once
// What a screen reader reaches of a window, read in process through
// QAccessible: every text a person reads on screen must have a node of the
// accessibility tree that carries it.
#include <QQuickWindow>
#include <QStringList>

namespace kp::test {

// Turns accessibility on as a screen reader would (before the scene is made:
// Controls give their labels a node only while it is on). Its events stay in
// the process.
void activateAccessibility();

// Every visible, non-empty text drawn in `window` (rich text without its
// markup; popups included; decorations that opt out with Accessible.ignored
// left out) that no node of the window's accessibility tree carries, each as
// "file: text". Empty when a screen reader reaches them all.
QStringList unreachedTexts(QQuickWindow *window);

} // namespace kp::test
