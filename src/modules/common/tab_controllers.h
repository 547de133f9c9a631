#pragma once
// Stand-in for the controller of the shell's My courses tab until its
// feature lands (the feature then takes the class name over
// and this file goes). The shell's binding registers it permanently.
#include "framework/controller.h"

#include <QQmlEngine>

namespace kp {

class MyLearningController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
public:
    using Controller::Controller;
};

} // namespace kp
