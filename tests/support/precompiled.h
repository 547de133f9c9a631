#pragma once
// The library headers nearly every suite includes, parsed once per folder of
// suites (a precompiled header) instead of once per suite. Only headers from
// outside the project: a change of our own headers rebuilds no more than it did.
#include <QtTest>

#include <QCoroTask>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
