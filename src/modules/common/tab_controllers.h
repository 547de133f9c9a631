#pragma once
// Stand-ins for the controllers of the shell's Home, Courses and My courses
// tabs until their features land (the feature then takes the class name over
// and this file goes). The shell registers one of each permanently.
#include "framework/controller.h"

#include <QQmlEngine>

namespace kp {

class HomeController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
public:
    using Controller::Controller;
};

class MyLearningController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
public:
    using Controller::Controller;
};

} // namespace kp
