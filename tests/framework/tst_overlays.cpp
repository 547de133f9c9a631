/*
 * Drives toasts and modals of kp::Overlays and checks which requesters get one shown and what a
 * waiting caller receives when its modal is answered, dismissed or dropped. The helper coroutines
 * write the awaited result into an optional held by the test, so an empty optional means the wait
 * is still going on. Stack supplies a router with a covered shell, a tab hosted by it and a
 * current top route; tests without routes use a plain Overlays. Answers go back through the id
 * found in modal(), and they resume the waiter before the answering call returns, so results are
 * compared without running the event loop.
 */
#include "fixture.h"

#include "framework/overlays.h"
#include "framework/router.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using fixture::TestController;

namespace {

// Runs up to the co_await as soon as it is called, so the modal can be inspected right after the
// call even though the returned task is dropped. `out` is written only on resumption and has to
// point to living storage then.
QCoro::Task<> dialogInto(kp::Overlays *o, QObject *from, std::optional<int> *out)
{
    // (Lists built apart: g++ 12 rejects braced lists inside co_await.)
    QStringList buttons;
    // The choice is an index into this list: 0 is Cancel, 1 is Delete, and -1 stands for no
    // choice.
    buttons << QStringLiteral("Cancel") << QStringLiteral("Delete");
    *out = co_await o->dialog(QStringLiteral("Delete note?"), QStringLiteral("It cannot be undone."), buttons, from);
}

// The nested optional keeps three outcomes apart: outer empty while the sheet is open, inner empty
// when it ended with nothing to save, both set when there is new text.
QCoro::Task<> editInto(kp::Overlays *o, QString initial, std::optional<std::optional<QString>> *out)
{
    *out = co_await o->editText(initial, QStringLiteral("Edit note"));
}

QCoro::Task<> sheetInto(kp::Overlays *o, QObject *from, std::optional<QVariant> *out)
{
    QVariantMap properties;
    // modalsQueue reads this value back from modal() to check that the properties reach the sheet
    // being shown.
    properties.insert(QStringLiteral("a"), 1);
    *out = co_await o->bottomSheet(QUrl(QStringLiteral("qrc:/Sheet.qml")), properties, from);
}

// A shell with a tab controller it hosts, and a route on top of it.
struct Stack {
    // Declared before the overlays, which take its address; members are destroyed in reverse, so
    // the router outlives them.
    kp::Router router;
    kp::Overlays overlays{&router};
    TestController tab{QStringLiteral("tab")};
    kp::Controller *shell = nullptr;
    kp::Controller *top = nullptr;

    // currentController() gives the controller of the topmost route, so each pointer has to be
    // read right after its own open. Opening /course then covers the shell, and with it the hosted
    // tab.
    Stack()
    {
        router.addRoute(QStringLiteral("/shell"), QUrl(), fixture::binding());
        router.addRoute(QStringLiteral("/course"), QUrl(), fixture::binding());
        router.addRoute(QStringLiteral("/other"), QUrl(), fixture::binding());
        tab.setPermanent(true);
        router.open(QStringLiteral("/shell"));
        shell = router.currentController();
        tab.setHost(shell);
        router.open(QStringLiteral("/course"));
        top = router.currentController();
    }
};

} // namespace

class TestOverlays : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fixture::flushDeletes(); }

    // A null requester or a plain QObject may always show a toast; a controller may only while it
    // is current, itself or through its host.
    void toastIsDroppedUnlessCurrent_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nobody") << "none" << true;
        QTest::newRow("current route") << "top" << true;
        QTest::newRow("lower route") << "shell" << false;
        QTest::newRow("tab of a lower route") << "tab" << false;
        QTest::newRow("closed route") << "closed" << false;
        QTest::newRow("a service") << "service" << true;
    }
    void toastIsDroppedUnlessCurrent()
    {
        QFETCH(QString, from);
        QFETCH(bool, shown);
        Stack s;
        QObject service;
        QObject *requester = nullptr;
        if (from == QLatin1String("top"))
            requester = s.top;
        else if (from == QLatin1String("shell"))
            requester = s.shell;
        else if (from == QLatin1String("tab"))
            requester = &s.tab;
        else if (from == QLatin1String("service"))
            requester = &service;
        else if (from == QLatin1String("closed")) {
            // Taken before back(), since the controller leaves the stack there but is deleted only
            // on a later event loop turn. The shell is current by then, so the toast must be
            // judged by its requester, not by whether some route is current.
            requester = s.top;
            s.router.back(); // a late reply of the closed course screen
        }
        // Created after the route changes, so it counts only what showToast emits: a dropped toast
        // gives no signal at all.
        QSignalSpy spy(&s.overlays, &kp::Overlays::toastChanged);
        s.overlays.showToast(QStringLiteral("Saved"), false, requester);
        QCOMPARE(s.overlays.isToastVisible(), shown);
        QCOMPARE(spy.count(), shown ? 1 : 0);
        s.tab.setHost(nullptr);
    }

    // The shell's tab is current again once the route above the shell closes.
    void hostedControllerFollowsItsHost()
    {
        Stack s;
        s.overlays.showToast(QStringLiteral("x"), false, &s.tab);
        QVERIFY(!s.overlays.isToastVisible());
        // Nothing is set on the tab in between; being current is worked out from the host when the
        // toast is asked for.
        s.router.back();
        s.overlays.showToast(QStringLiteral("x"), false, &s.tab);
        QVERIFY(s.overlays.isToastVisible());
        s.tab.setHost(nullptr);
    }

    void newToastReplacesShownOne()
    {
        kp::Overlays overlays;
        overlays.showToast(QStringLiteral("First"));
        // Compared relative to this value, so the test does not depend on where the numbering
        // starts.
        const int serial = overlays.toastSerial();
        overlays.showToast(QStringLiteral("Failed"), true);
        QCOMPARE(overlays.toastSerial(), serial + 1);
        QCOMPARE(overlays.toastText(), QStringLiteral("Failed"));
        QVERIFY(overlays.isToastError());
        QVERIFY(overlays.isToastVisible());
        // Hides by itself after its time, counted from the second toast.
        QTest::qWait(kp::Overlays::toastMilliseconds - 500);
        // Still up 500 ms before it is due. The next check polls for up to 2000 ms, which leaves
        // about 1500 ms of slack for a slow machine.
        QVERIFY(overlays.isToastVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!overlays.isToastVisible(), 2000);
    }

    void dialogGivesTheChoice()
    {
        Stack s;
        std::optional<int> choice;
        dialogInto(&s.overlays, s.top, &choice);
        const QVariantMap modal = s.overlays.modal();
        QCOMPARE(modal.value(QStringLiteral("kind")).toString(), QStringLiteral("dialog"));
        QCOMPARE(modal.value(QStringLiteral("title")).toString(), QStringLiteral("Delete note?"));
        QCOMPARE(modal.value(QStringLiteral("buttons")).toStringList(),
                 (QStringList{QStringLiteral("Cancel"), QStringLiteral("Delete")}));
        QVERIFY(!choice);
        s.overlays.answerDialog(modal.value(QStringLiteral("id")).toInt(), 1);
        QCOMPARE(choice, std::optional<int>(1));
        QVERIFY(s.overlays.modal().isEmpty());
        s.tab.setHost(nullptr);
    }

    void dialogFromLowerRouteIsDropped()
    {
        Stack s;
        std::optional<int> choice;
        dialogInto(&s.overlays, s.shell, &choice);
        // A dropped dialog completes its await at once with -1, so the caller is not left
        // suspended and sees the same result as after a dismissal.
        QCOMPARE(choice, std::optional<int>(-1));
        QVERIFY(s.overlays.modal().isEmpty());
        s.tab.setHost(nullptr);
    }

    // A dialog or sheet whose route stops being current is dismissed; one of
    // a route that stays current is kept.
    void modalDismissedWhenItsRouteLeaves_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("dismissed");
        QTest::newRow("route closed") << "back" << true;
        QTest::newRow("route covered") << "open" << true;
        QTest::newRow("route replaced") << "replace" << true;
        QTest::newRow("nothing happens") << "" << false;
    }
    void modalDismissedWhenItsRouteLeaves()
    {
        QFETCH(QString, step);
        QFETCH(bool, dismissed);
        Stack s;
        std::optional<int> choice;
        std::optional<QVariant> sheet;
        dialogInto(&s.overlays, s.top, &choice);
        sheetInto(&s.overlays, s.top, &sheet);
        // Counts the dialog on show and the sheet queued behind it. Both belong to the top route,
        // so when it leaves, even the sheet that was never shown has to be resolved.
        QCOMPARE(s.overlays.pendingCount(), 2);
        if (step == QLatin1String("back"))
            s.router.back();
        else if (step == QLatin1String("open"))
            s.router.open(QStringLiteral("/other"));
        else if (step == QLatin1String("replace"))
            s.router.replace(QStringLiteral("/other"));
        QCOMPARE(choice.has_value(), dismissed);
        QCOMPARE(sheet.has_value(), dismissed);
        if (dismissed) {
            QCOMPARE(*choice, -1);
            // An invalid QVariant is to a sheet what -1 is to a dialog.
            QVERIFY(!sheet->isValid());
            QCOMPARE(s.overlays.pendingCount(), 0);
        }
        s.tab.setHost(nullptr);
    }

    // One modal at a time, in the order asked.
    void modalsQueue()
    {
        kp::Overlays overlays;
        QSignalSpy changed(&overlays, &kp::Overlays::modalChanged);
        std::optional<int> first;
        std::optional<QVariant> second;
        dialogInto(&overlays, nullptr, &first);
        sheetInto(&overlays, nullptr, &second);
        // Queuing the sheet leaves the shown dialog as it was, so there is no second signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(overlays.modal().value(QStringLiteral("kind")).toString(), QStringLiteral("dialog"));
        // Kept because modal() describes the sheet once the dialog is dismissed, and the stale id
        // is needed again below.
        const int firstId = overlays.modal().value(QStringLiteral("id")).toInt();
        overlays.dismiss(firstId);
        QCOMPARE(first, std::optional<int>(-1));
        QCOMPARE(overlays.modal().value(QStringLiteral("kind")).toString(), QStringLiteral("sheet"));
        QCOMPARE(overlays.modal().value(QStringLiteral("properties")).toMap().value(QStringLiteral("a")).toInt(), 1);
        overlays.finishSheet(overlays.modal().value(QStringLiteral("id")).toInt(), QStringLiteral("picked"));
        QCOMPARE(second, std::optional<QVariant>(QStringLiteral("picked")));
        // An answer for a request that is gone changes nothing.
        overlays.answerDialog(firstId, 0);
        QVERIFY(overlays.modal().isEmpty());
    }

    // Both texts are trimmed before they are compared, and an empty or equal text gives no result.
    // " Note 2 " becomes "Note 2", which differs from "Note" and is returned; " Note " against
    // "Note" is equal once trimmed. The result column is read only when hasResult is true.
    void editedText_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<QString>("result");
        QTest::newRow("unchanged with blanks") << "Note"
                                               << "  Note \n"
                                               << false << "";
        QTest::newRow("emptied") << "Note"
                                 << "" << false << "";
        QTest::newRow("only blanks") << "Note"
                                     << " \t " << false << "";
        QTest::newRow("changed is trimmed") << "Note"
                                            << " Note 2 " << true << "Note 2";
        QTest::newRow("initial with blanks, same text") << " Note "
                                                        << "Note" << false << "";
        QTest::newRow("new text") << ""
                                  << "First" << true << "First";
    }
    void editedText()
    {
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(bool, hasResult);
        QFETCH(QString, result);
        const std::optional<QString> got = kp::Overlays::editedText(initial, typed);
        QCOMPARE(got.has_value(), hasResult);
        if (hasResult)
            QCOMPARE(*got, result);
    }

    void editTextSheet()
    {
        kp::Overlays overlays;
        std::optional<std::optional<QString>> saved;
        editInto(&overlays, QStringLiteral("Note"), &saved);
        QCOMPARE(overlays.modal().value(QStringLiteral("kind")).toString(), QStringLiteral("text"));
        QCOMPARE(overlays.modal().value(QStringLiteral("initial")).toString(), QStringLiteral("Note"));
        // The last argument says whether to save. The text then follows the editedText rule, so "
        // Better " comes back as "Better".
        overlays.finishTextEdit(overlays.modal().value(QStringLiteral("id")).toInt(), QStringLiteral(" Better "), true);
        QVERIFY(saved && *saved);
        QCOMPARE(**saved, QStringLiteral("Better"));

        std::optional<std::optional<QString>> closed;
        editInto(&overlays, QStringLiteral("Note"), &closed);
        overlays.finishTextEdit(overlays.modal().value(QStringLiteral("id")).toInt(), QStringLiteral("Typed"), false);
        QVERIFY(closed && !*closed); // dragged down: none, whatever was typed
    }

    void destroyedOverlaysReleaseWaiters()
    {
        // Declared outside the block because destroying the overlays resumes the waiter, which
        // writes -1 here.
        std::optional<int> choice;
        {
            kp::Overlays overlays;
            dialogInto(&overlays, nullptr, &choice);
            QVERIFY(!choice);
        }
        QCOMPARE(choice, std::optional<int>(-1));
    }
};

// A QCoreApplication is enough: no window is opened, and its event loop serves the toast's
// timeout.
QTEST_GUILESS_MAIN(TestOverlays)
#include "tst_overlays.moc"
