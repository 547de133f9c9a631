// The result, merit and calendar screens in a real window with their
// controllers over the fake academy: every kind of reviewed answer as the
// learner reads it, the withheld result, the learner's merit row and the
// calendar's headings and buttons. QML warnings fail the test. With
// KP_SHOT_DIR set, each screen is also saved in Arabic and English, light
// and dark.
#include "results_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace results_test;

namespace {

using kp::test::findItem;

// Items are looked up in the page only.
class Screen : public kp::test::ScreenHarness {
public:
    // The size is the window's. Tests that deal with the whole review pass a taller one, 4000 or
    // 4200 high, in place of the default 1400.
    Screen(const QString &file, QObject *controller, QSize size = {900, 1400}) : ScreenHarness(file, controller, size)
    {}

    // Gives null when the page has no item of that name, which the tests use to show that a row or
    // card does not exist. An item that exists but is hidden is still found, so its visibility is
    // checked separately.
    QQuickItem *item(const QString &name) { return findItem(page, name); }
    QQuickItem *item(QQuickItem *in, const QString &name) { return findItem(in, name); }
    // A missing item comes back as "(missing name)" rather than a null dereference, so a failing
    // comparison prints which name was not found.
    QString text(QQuickItem *in, const QString &name)
    {
        QQuickItem *i = findItem(in, name);
        return i ? i->property("text").toString() : QStringLiteral("(missing %1)").arg(name);
    }
};

// The texts under `item` that are not drawn as plain text (Qt's own parts of
// controls left aside: only items declared in our QML files).
QStringList notPlain(QQuickItem *item)
{
    // Walks the whole tree under the item, hidden items included, and gathers "file: text" for
    // each offender. The tests compare the result with an empty list, so a failure prints the QML
    // file and the text to look for.
    QStringList loose;
    if (!item)
        return loose;
    // The context's base URL is the QML file the item was declared in. Items made without a QML
    // context get an empty string here, so the prefix test below passes them by.
    const QQmlContext *context = qmlContext(item);
    const QString file = context ? context->baseUrl().toString() : QString();
    // The index is -1 for items with no textFormat, such as rows and rectangles. A Text defaults
    // to AutoText, so a label that merely leaves the format unset is listed too.
    const int format = item->metaObject()->indexOfProperty("textFormat");
    if (format >= 0 && file.startsWith(QLatin1String("qrc:/KavimPlus/"))
        && item->property("textFormat").toInt() != int(Qt::PlainText))
        loose << file + QStringLiteral(": ") + item->property("text").toString();
    for (QQuickItem *child : item->childItems())
        loose << notPlain(child);
    return loose;
}

// "[mark] text" of every line a review card shows, in order.
QStringList shownLines(Screen &s, QQuickItem *card)
{
    // Reads the lines reviewLine-0, reviewLine-1 and so on until the first number that is not
    // there. With no reviewBody the list stays empty, and the comparison then fails against the
    // expected lines.
    QStringList lines;
    QQuickItem *body = s.item(card, QStringLiteral("reviewBody"));
    for (int i = 0; body; ++i) {
        QQuickItem *line = s.item(body, QStringLiteral("reviewLine-%1").arg(i));
        if (!line)
            break;
        QString shown;
        // The mark is an icon, so its name property stands in for it: a visible cancel icon gives
        // "[cancel] ". A hidden mark adds nothing, which is why "Your answer: Cash" has no
        // brackets.
        if (QQuickItem *mark = s.item(line, QStringLiteral("reviewMark")); mark && mark->isVisible())
            shown = QLatin1Char('[') + mark->property("name").toString() + QStringLiteral("] ");
        // The line's labels side by side, as read.
        for (QQuickItem *child : line->childItems())
            if (child->isVisible() && child->objectName() != QLatin1String("reviewMark"))
                shown += child->property("text").toString();
        // The texts of the line's visible direct children are joined without a separator, so any
        // gap between them must be in the labels themselves. A child without a text property adds
        // an empty string.
        lines << shown;
    }
    return lines;
}

// Opens the result route with an already parsed result as its argument; the calendar opens the
// same path with an attempt id instead. The returned controller is null if the route made another
// type, and it lasts only as long as the route is open.
kp::QuizResultController *openResult(Fixture &f, const Json &json)
{
    f.router->open(QStringLiteral("/quiz-result"), QVariant::fromValue(kp::QuizResult::fromJson(json)));
    return qobject_cast<kp::QuizResultController *>(f.router->currentController());
}

// The number reads as alpha, red, green, blue: FF, 16, 185, 129. QColor drops the alpha of such a
// number and makes the colour opaque.
const QColor kGreen(0xFF10B981u);
const QColor kRed(0xFFEF4444u);

} // namespace

// Each test builds its own Fixture first and its Screen after it. Locals are destroyed in reverse
// order, so the window and page go before the router and controller they are bound to. Keep that
// order in new tests.
class TestResultScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before every test function and every data row. It is needed because looks() changes the
    // language and theme on shared instances, while the other tests compare English text.
    void init() { kp::test::resetLook(); }

    void everyReviewForm();
    void publishedSummary();
    void withheldSummary();
    void meritRows();
    void calendarHeadingsAndButtons();
    void looks_data();
    void looks();
};

// Compares each card's lines with the row of the same index in the table, then looks closer at
// single cards. Row 4 shows a gap in an ordering answer: the empty slot keeps its number as "2. ",
// and the correct order follows. Row 7 keeps its tags as typed characters.
void TestResultScreens::everyReviewForm()
{
    Fixture f;
    auto *c = openResult(f, fixture("review.json"));
    QVERIFY(c);
    Screen s(QStringLiteral("assessment/QuizResultPage.qml"), c, {900, 4000});
    const QList<QStringList> expected = {
        {"Your answer: Revenue", "Accepted: Equity / Owner's equity"},
        {"Your answer: debit"},
        {"Your answer: —", "Accepted: "},
        {"Your order", "1. Journal", "2. Ledger"},
        {"Your order", "1. Receivables", "2. ", "3. Cash", "Correct order", "1. Cash", "2. Receivables",
         "3. Buildings"},
        {"[check_circle] Rent → Expense", "[cancel] Unearned → Equity  (correct: Liability)",
         "[cancel] Retained → —  (correct: Equity)"},
        {"[cancel] Rent → —  (correct: Expense)"},
        {"Your answer: <i>Matching</i> principle"},
        {"Your answer: —"},
        {"[check_circle] Inventory", "[check_circle] Receivables", "[cancel] Equipment",
         "[radio_button_unchecked] Goodwill"},
        {"[check_circle] Balance sheet", "[radio_button_unchecked] Income statement"},
        {"Your answer: Cash"},
    };
    // The index is the failure message, so a missing card is named before its lines are read.
    for (int i = 0; i < expected.size(); ++i) {
        QQuickItem *card = s.item(QStringLiteral("review-%1").arg(i));
        QVERIFY2(card && card->isVisible(), qPrintable(QString::number(i)));
        QCOMPARE(shownLines(s, card), expected.at(i));
    }
    // Twelve rows cover review-0 to review-11, so a card with index 12 would be one too many.
    QVERIFY(!s.item(QStringLiteral("review-12")));
    // Verdicts, numbers and base texts; the explanation only where sent.
    QQuickItem *first = s.item(QStringLiteral("review-0"));
    // Item names count from 0 and the numbers shown count from 1: review-0 reads "1." and review-8
    // reads "9.".
    QCOMPARE(s.text(first, QStringLiteral("reviewQuestion")), QStringLiteral("1. Fill wrong"));
    QCOMPARE(s.item(first, QStringLiteral("reviewVerdict"))->property("name").toString(), QStringLiteral("cancel"));
    QVERIFY(s.item(first, QStringLiteral("reviewExplanation"))->isVisible());
    QQuickItem *second = s.item(QStringLiteral("review-1"));
    QCOMPARE(s.item(second, QStringLiteral("reviewVerdict"))->property("name").toString(),
             QStringLiteral("check_circle"));
    // The explanation item exists on this card too and is only hidden, so the test reads its
    // visibility, not its absence.
    QVERIFY(!s.item(second, QStringLiteral("reviewExplanation"))->isVisible());
    QCOMPARE(s.text(s.item(QStringLiteral("review-8")), QStringLiteral("reviewQuestion")), QStringLiteral("9. Essay"));
    // The tones: a right fill-in in green, a wrong one in red, each as the theme shows it.
    const auto tone = [&](int card) {
        // Compares the colour channels instead of an exact value, so the theme may use its own
        // shade as long as green or red is the stronger.
        return s.item(s.item(QStringLiteral("review-%1").arg(card)), QStringLiteral("reviewLineText"))
            ->property("color")
            .value<QColor>();
    };
    QVERIFY(tone(1).green() > tone(1).red());
    QVERIFY(tone(0).red() > tone(0).green());
    QCOMPARE(notPlain(s.page), QStringList());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
}

void TestResultScreens::publishedSummary()
{
    Fixture f;
    auto *c = openResult(f, fixture("review.json"));
    Screen s(QStringLiteral("assessment/QuizResultPage.qml"), c);
    // 7 of 10 marks would be 70%, so the 62% shows that the percent is not worked out from the
    // marks line.
    QCOMPARE(s.text(s.page, QStringLiteral("resultPercent")), QStringLiteral("62%"));
    QCOMPARE(s.text(s.page, QStringLiteral("resultVerdict")), QStringLiteral("Passed 🎉"));
    QCOMPARE(s.text(s.page, QStringLiteral("resultMarks")), QStringLiteral("7 / 10 marks · pass mark 60%"));
    QVERIFY(s.item(QStringLiteral("resultIntegrity"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("resultPublish"))->isVisible());
    QQuickItem *standing = s.item(QStringLiteral("resultStanding"));
    QVERIFY(standing && standing->isVisible());
    QCOMPARE(s.text(standing, QStringLiteral("standingRank")), QStringLiteral("57 of 240"));
    // This agrees with the rank: 57 of 240 leaves 183 learners behind, and 183 / 240 is 76.25%,
    // shown without the fraction.
    QCOMPARE(s.item(standing, QStringLiteral("standingPercentile"))->property("label").toString(),
             QStringLiteral("Better than 76%"));
    QCOMPARE(s.item(standing, QStringLiteral("standingTop"))->property("value").toString(), QStringLiteral("9.25"));
    // A whole number is shown without decimals, while the top mark beside it keeps both of its
    // own.
    QCOMPARE(s.item(standing, QStringLiteral("standingAverage"))->property("value").toString(), QStringLiteral("6"));
    QVERIFY(s.item(standing, QStringLiteral("standingFirstAttemptNote"))->isVisible());
    QVERIFY(s.item(QStringLiteral("resultMeritList"))->isVisible());
    QQuickItem *subjects = s.item(QStringLiteral("resultSubjects"));
    QVERIFY(subjects->isVisible());
    QVERIFY(s.item(subjects, QStringLiteral("subjectTip"))->isVisible()); // the first scored 59
    QCOMPARE(s.item(s.item(subjects, QStringLiteral("subject-0")), QStringLiteral("subjectBar"))
                 ->property("color")
                 .value<QColor>(),
             QColor(0xFFF59E0Bu));
    QCOMPARE(s.item(s.item(subjects, QStringLiteral("subject-1")), QStringLiteral("subjectBar"))
                 ->property("color")
                 .value<QColor>(),
             kGreen);

    // The reply has to be in place before the click, since the click opens the merit route for
    // quiz 9.
    f.server().on("GET", "/api/v1/quizzes/9/merit", Reply::ok(Json{{"top", Json::array()}}));
    s.click(s.item(QStringLiteral("resultMeritList")));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/merit-list"));
    QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(9)));
    QCOMPARE(notPlain(s.page), QStringList());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
}

// Reuses the payload of the published case, where the percent, verdict and marks are shown, and
// turns off only the publishing flag for them. Their absence here therefore comes from the flag
// and not from missing data.
void TestResultScreens::withheldSummary()
{
    Fixture f;
    Json j = fixture("review.json");
    j["results_published"] = false;
    // One subject is still sent, so the hidden section below is not just the result of an empty
    // list.
    j["subjects"] = Json::array({Json{{"subject", "General"}, {"score", 10}}});
    j.erase("standing");
    // Keeps only the first review entry, which must stay visible although the marks are withheld.
    j["review"] = Json::array({j["review"][0]});
    auto *c = openResult(f, j);
    Screen s(QStringLiteral("assessment/QuizResultPage.qml"), c);
    QVERIFY(!s.item(QStringLiteral("resultPercent"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("resultVerdict"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("resultMarks"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("resultIntegrity"))->isVisible());
    QCOMPARE(s.text(s.page, QStringLiteral("resultPublish")), QStringLiteral("Results will be published later."));
    // The server's title as it is, tags and all.
    QCOMPARE(s.text(s.page, QStringLiteral("resultQuizTitle")), QStringLiteral("Ledgers <b>midterm</b>"));
    QCOMPARE(s.item(QStringLiteral("resultQuizTitle"))->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(!s.item(QStringLiteral("resultStanding"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("resultSubjects"))->isVisible());
    QVERIFY(s.item(QStringLiteral("review-0"))->isVisible()); // what the server sent
    QCOMPARE(notPlain(s.page), QStringList());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
    // The route closes and its controller with it (this page, held by the
    // test, stays behind without one).
    s.click(s.item(QStringLiteral("resultBack")));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

void TestResultScreens::meritRows()
{
    Fixture f;
    Json top = Json::array();
    // Marks fall by a quarter from 9.75 to 7.5 and times rise from 101 to 110 seconds. Quarters
    // are exact in binary, so the text can be compared exactly.
    for (int i = 1; i <= 10; ++i)
        top.push_back({{"rank", i},
                       {"student_id", 3000 + i},
                       {"name", "Learner <" + std::to_string(i) + ">"},
                       {"obtained_marks", 10 - i * 0.25},
                       {"total_marks", 10},
                       {"seconds", 100 + i}});
    // The learner is ranked 57, outside the ten in "top", and is sent apart in "me" without
    // "seconds". The page must add that entry as an eleventh row.
    f.server().on(
        "GET", "/api/v1/quizzes/721/merit",
        Reply::ok(Json{
            {"quiz", {{"title", "Midterm"}}},
            {"top", top},
            {"me",
             {{"rank", 57}, {"student_id", 1001}, {"name", "Sara"}, {"obtained_marks", 6}, {"total_marks", 10}}}}));
    kp::test::holdReplies(f.server()); // shown before its data lands
    f.router->open(QStringLiteral("/merit-list"), QVariant::fromValue(qint64(721)));
    auto *merit = qobject_cast<kp::MeritController *>(f.router->currentController());
    Screen s(QStringLiteral("assessment/MeritListPage.qml"), merit);
    // The page is built before the reply arrives, so the test waits for the last expected row,
    // index 10, before it reads any of them.
    QVERIFY(Fixture::waitFor([&] { return s.item(QStringLiteral("meritRow-10")) != nullptr; }));
    QVERIFY(!s.item(QStringLiteral("meritRow-11")));
    QQuickItem *mine = s.item(QStringLiteral("meritRow-10"));
    QCOMPARE(s.text(mine, QStringLiteral("meritRank")), QStringLiteral("57"));
    QVERIFY(s.item(mine, QStringLiteral("meritRowTint"))->isVisible());
    QVERIFY(s.item(mine, QStringLiteral("meritYou"))->isVisible());
    QCOMPARE(s.text(mine, QStringLiteral("meritMarks")), QStringLiteral("6/10"));
    // No time was sent for the learner, so a dash stands there instead of 0:00.
    QCOMPARE(s.text(mine, QStringLiteral("meritTime")), QStringLiteral("—"));
    QQuickItem *first = s.item(QStringLiteral("meritRow-0"));
    QVERIFY(!s.item(first, QStringLiteral("meritRowTint"))->isVisible());
    QVERIFY(!s.item(first, QStringLiteral("meritYou"))->isVisible());
    // Read as markup, "<1>" could be taken for a tag; the name must come through with its
    // brackets.
    QCOMPARE(s.text(first, QStringLiteral("meritName")), QStringLiteral("Learner <1>"));
    QCOMPARE(s.text(first, QStringLiteral("meritMarks")), QStringLiteral("9.75/10"));
    // 101 seconds is one minute and 41 seconds.
    QCOMPARE(s.text(first, QStringLiteral("meritTime")), QStringLiteral("1:41"));
    QVERIFY(!s.item(QStringLiteral("meritStanding"))->isVisible());
    QCOMPARE(notPlain(s.page), QStringList());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
}

// One live and one past exam are enough to show both headings and the different buttons. Only the
// past one carries an attempt id and a merit list.
void TestResultScreens::calendarHeadingsAndButtons()
{
    Fixture f;
    f.server().on("GET", "/api/v1/exams/calendar",
                  Reply::ok(Json{{"live", Json::array({Json{{"id", 21}, {"title", "Live one"}, {"status", "open"}}})},
                                 {"past", Json::array({Json{{"id", 27},
                                                            {"title", "Old one"},
                                                            {"status", "ended"},
                                                            {"first_attempt_id", 7005},
                                                            {"merit_list", true}}})}}));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::ExamCalendarController>(QStringLiteral("/exam-calendar"));
    Screen s(QStringLiteral("assessment/ExamCalendarPage.qml"), c);
    QQuickItem *live = s.item(QStringLiteral("exam-21"));
    QQuickItem *past = s.item(QStringLiteral("exam-27"));
    QVERIFY(live && past);
    QStringList headings;
    QQuickItem *list = s.item(QStringLiteral("calendarList"));
    // The list's delegates are children of its contentItem, not of the list itself.
    const auto contents = list->property("contentItem").value<QQuickItem *>();
    QList<QQuickItem *> found = contents->childItems();
    // Child order need not be the order on screen, so the delegates are sorted from top to bottom
    // before their headings are read.
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    // Headings live inside the delegates, so a delegate whose heading is hidden or absent adds
    // nothing.
    for (QQuickItem *delegate : found)
        if (QQuickItem *heading = findItem(delegate, QStringLiteral("calendarHeading"));
            heading && heading->isVisible())
            headings << heading->property("text").toString();
    QCOMPARE(headings, (QStringList{"Live now", "Recent results"}));
    QVERIFY(s.item(live, QStringLiteral("examStart"))->isVisible());
    QVERIFY(!s.item(live, QStringLiteral("examResults"))->isVisible());
    QVERIFY(!s.item(past, QStringLiteral("examStart"))->isVisible());
    QVERIFY(s.item(past, QStringLiteral("examMerit"))->isVisible());
    QCOMPARE(s.item(past, QStringLiteral("examResults"))->property("label").toString(), QStringLiteral("View results"));
    s.click(s.item(past, QStringLiteral("examResults")));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/quiz-result"));
    // The argument is the first attempt's id, 7005, and not the exam's id, 27.
    QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(7005)));
    QCOMPARE(notPlain(s.page), QStringList());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
}

// Qt Test calls this before looks() because of the _data suffix. The rows must supply the language
// and theme columns that looks() fetches by name.
void TestResultScreens::looks_data()
{
    kp::test::addLookRows();
}

void TestResultScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Language and theme are set before the controller and page are made, so both start out in the
    // look being tested.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    auto *c = openResult(f, fixture("review.json"));
    Screen s(QStringLiteral("assessment/QuizResultPage.qml"), c, {900, 4200});
    s.shoot(QStringLiteral("review_%1_%2").arg(language, theme));
    // Checked for each row, so a QML warning that appears in only one language or theme still
    // fails.
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
}

// Supplies main() and the application object the window needs. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestResultScreens)
#include "tst_result_screens.moc"
