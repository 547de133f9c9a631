#pragma once
// Controllers that record their steps, and the routes the router suites use.
#include "framework/controller.h"
#include "framework/router.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QtTest>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace fixture {

struct Journal {
    QStringList events;
    QList<QPointer<kp::Controller>> made;
    void clear()
    {
        events.clear();
        made.clear();
    }
};

inline Journal &journal()
{
    static Journal j;
    return j;
}

class TestController : public kp::Controller {
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
public:
    explicit TestController(QString label = {}) : m_label(std::move(label)) {}
    QString label() const { return m_label; }

    int inits = 0;
    int readies = 0;
    int closes = 0;
    QVariant seenArguments;
    QVariantMap seenParameters;
    std::function<void(TestController *)> initHook;

protected:
    void onInit() override
    {
        ++inits;
        seenArguments = arguments();
        seenParameters = parameters();
        journal().events << QStringLiteral("init ") + route().name;
        if (initHook)
            initHook(this);
    }
    void onReady() override
    {
        ++readies;
        journal().events << QStringLiteral("ready ") + route().name;
    }
    void onClose() override
    {
        ++closes;
        journal().events << QStringLiteral("close ") + route().name;
    }

private:
    QString m_label;
};

inline kp::Router::Binding binding(QString label = {}, std::function<void(TestController *)> initHook = {})
{
    return [label, initHook](const kp::Route &) {
        auto *c = new TestController(label);
        c->initHook = initHook;
        journal().made << c;
        return c;
    };
}

// Runs posted deleteLater()s.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// How many stand-in replies have landed, counted as each one does.
inline int &repliesLanded()
{
    static int landed = 0;
    return landed;
}

// Proves absence after the reply that would have caused it: waitFor(n) holds
// once `n` stand-in replies have landed since construction and what they
// resumed has run.
struct RepliesLanded {
    int start = repliesLanded();
    bool waitFor(int n) const
    {
        if (!QTest::qWaitFor([this, n] { return repliesLanded() - start >= n; }))
            return false;
        QCoreApplication::processEvents();
        return true;
    }
};

// Stands in for a network reply: gives `value` after `ms`.
inline QCoro::Task<int> delayedReply(int ms, int value)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    ++repliesLanded();
    co_return value;
}

// A reply that turns out malformed after `ms`.
inline QCoro::Task<int> delayedFailure(int ms, const char *what)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    ++repliesLanded();
    throw std::runtime_error(what);
}

} // namespace fixture
