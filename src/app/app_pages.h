#pragma once
// The route table: every screen of the client by name, its QML screen and the
// binding that makes its controller. Each controller reads its own route's
// argument (framework/route_args.h). The root view hands the table to the
// router once:
//
//     kp::AppPages::install(router);
//
// A route whose feature has not landed yet opens the shared placeholder
// screen (modules/common/PlaceholderPage.qml) on a PlaceholderController with
// the route's argument rule (modules/common/placeholder_readings.h), so the
// rules are already in force.
#include "framework/router.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace kp {

class AppPages {
public:
    struct Page {
        QString name;            // "/course"
        QUrl screen;             // the QML screen
        Router::Binding binding; // empty for a screen that keeps its own state
    };

    // All routes in table order, built on first use; "/" first.
    static const QList<Page> &pages();
    // Adds every page to the router's table.
    static void install(Router *router);
};

} // namespace kp
