#pragma once
// One community screen with its controller in a real window inside the
// application's root scene; QML warnings are collected. shoot() saves it
// under KP_SHOT_DIR when that is set.
#include "support/screen_harness.h"

namespace community_test {

using kp::test::findItem;

// The window these screens' checks were written for.
class Screen : public kp::test::ScreenHarness {
public:
    Screen(const QString &file, QObject *controller, QSize size = {900, 800}) : ScreenHarness(file, controller, size) {}
};

} // namespace community_test
