// The quiz screen in a real window over its controller: every input type
// pressed and typed into, the palette, the confirmation's counts, the
// badges and the question direction. QML warnings fail the test. With
// KP_SHOT_DIR set, the inputs, the palette and the two-language quiz are
// saved as PNGs in Arabic and English, light and dark.
#include "quiz_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace quiz_test;

namespace {

using kp::test::findItem;

// The quiz screen; each click waits for a drawn frame first.
class Screen : public kp::test::ScreenHarness {
public:
    // Zero-argument sizing gives a 900 by 900 window; looks() passes shorter ones for its
    // pictures.
    explicit Screen(QObject *controller, QSize size = {900, 900})
        : ScreenHarness(QStringLiteral("assessment/QuizPage.qml"), controller, size)
    {
        frameBeforeClick = true;
    }

    // A missing label reads as "<missing>", so a comparison fails with a readable message instead
    // of dereferencing null.
    QString text(QQuickItem *label) { return label ? label->property("text").toString() : QStringLiteral("<missing>"); }
};

// The quiz route with its replies held: the next Screen shows it before the
// quiz lands. After any locale or stored-language step, which they would stall.
kp::QuizController *openHeld(Fixture &f, qint64 id = 701)
{
    // Held before the route opens, because opening it is what asks for the quiz.
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/quiz"), id);
    // Null when the route's controller is of another type, which is why callers verify the result
    // before building a Screen on it.
    return qobject_cast<kp::QuizController *>(f.router->currentController());
}

// Eight questions whose ids run 1 to 8 at indexes 0 to 7. Controller calls take the id, while
// setIndex() and the palette cells take the index, so question 5 is index 4. The last three carry
// no options and fall to the free-text field.
Json everyInput()
{
    Json matching = question(
        5, "matching",
        Json::array({option(51, "Balance sheet"), option(52, "Income statement"), option(53, "Cash flow")}), 3);
    // The matches reuse the option ids in another order (52, 53, 51), so a test can tell a match's
    // id from its position in the list.
    matching["matches"] = Json::array({option(52, "Performance"), option(53, "Cash"), option(51, "Position")});
    return Json::array(
        {question(1, "mcq", Json::array({option(11, "Assets"), option(12, "Equity")})),
         question(2, "multiple", Json::array({option(21, "Cash"), option(22, "Van"), option(23, "Stock")}), 2),
         question(3, "fill_blank", Json::array({option(31, "income")})),
         question(4, "ordering",
                  Json::array({option(41, "Journal"), option(42, "Ledger"), option(43, "Trial balance")})),
         matching, question(6, "essay"), question(7, "multiple"), question(8, "ordering")});
}

} // namespace

// The tests share no quiz: each builds its own Fixture, serves a quiz, opens the route and puts a
// Screen over the controller. What does carry over is the application-wide look, which init()
// resets.
class TestQuizScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Qt Test runs this before each test function and each data row, so the language and theme set
    // by one looks() row do not reach the next.
    void init() { kp::test::resetLook(); }

    void everyInputType();
    void paletteAndConfirmation();
    void badges();
    void questionDirectionFollowsTheQuestionLanguage();
    void oneQuestionQuiz();
    void unavailableAsksAgain();
    void looks_data();
    void looks();
};

// Walks the eight questions in order on one screen. Each block relies on the one before having
// left the quiz on the right question, so blocks cannot be reordered or dropped alone.
void TestQuizScreen::everyInputType()
{
    Fixture f;
    // The reply has to be in place before the route opens and asks for it.
    f.serve(quizJson(0, Json::object(), everyInput()));
    kp::QuizController *quiz = openHeld(f);
    QVERIFY(quiz);
    Screen s(quiz);
    // Looks the button up again for each step instead of keeping a pointer across questions.
    const auto next = [&] { s.click(s.shown(QStringLiteral("quizNext"))); };

    // Single choice: the tapped option; tapping it again changes nothing.
    QCOMPARE(s.item(QStringLiteral("quizTypeBadge"))->property("label").toString(), QStringLiteral("MULTIPLE CHOICE"));
    QCOMPARE(s.text(s.item("quizMarks")), QStringLiteral("1 mark"));
    // Option names count from 0, so quizOption1 is the second option, id 12. Answers are keyed by
    // question id and hold option ids.
    s.click(s.shown(QStringLiteral("quizOption1")));
    QCOMPARE(quiz->answers().value(1), Json(12));
    QTRY_VERIFY(s.shown(QStringLiteral("quizOption1"))->property("chosen").toBool());
    s.click(s.shown(QStringLiteral("quizOption1")));
    QCOMPARE(quiz->answers().value(1), Json(12));
    QCOMPARE(s.text(s.item("quizAnsweredCount")), QStringLiteral("1 answered"));

    // Multiple answers: ticked in order, a new list each time, gone when empty.
    next();
    QVERIFY(s.shown(QStringLiteral("quizOption0")));
    s.click(s.shown(QStringLiteral("quizOption2")));
    s.click(s.shown(QStringLiteral("quizOption0")));
    // Options 2 and 0 were clicked in that order, giving 23 before 21: the list follows the
    // clicks, not the order on screen.
    QCOMPARE(quiz->answers().value(2), Json::parse("[23,21]"));
    // Kept to show that unticking 23 below leaves a value read earlier as it was.
    const Json before = quiz->answers().value(2);
    s.click(s.shown(QStringLiteral("quizOption2")));
    QCOMPARE(quiz->answers().value(2), Json::parse("[21]"));
    QCOMPARE(before, Json::parse("[23,21]"));
    s.click(s.shown(QStringLiteral("quizOption0")));
    // Unticking the last option removes the key altogether; an empty list left behind would still
    // make contains() true.
    QVERIFY(!quiz->answers().contains(2));

    // Fill in the blank: stored as typed; a fresh field per question that
    // starts from the stored answer.
    next();
    s.type(Screen::inputOf(s.shown(QStringLiteral("quizFillBlank"))), QStringLiteral("income"));
    QCOMPARE(quiz->answers().value(3), Json("income"));
    // Moves on to the ordering question and back, so the text checked next must come from the
    // stored answer. The next() after it returns to ordering, which has by then been visited twice
    // without a move.
    next();
    s.click(s.shown(QStringLiteral("quizPrevious")));
    QTRY_COMPARE(s.shown(QStringLiteral("quizFillBlank"))->property("text").toString(), QStringLiteral("income"));
    next();

    // Ordering: shown in the server's order, nothing stored until a move.
    QVERIFY(s.shown(QStringLiteral("quizOrderRow2")));
    QVERIFY(!quiz->isAnswered(4));
    // The first row cannot go up and the last of the three cannot go down.
    QVERIFY(!s.shown(QStringLiteral("quizMoveUp0"))->isEnabled());
    QVERIFY(!s.shown(QStringLiteral("quizMoveDown2"))->isEnabled());
    // Row 0 down turns 41,42,43 into 42,41,43. Row 2, still 43, then goes up past 41 and gives
    // 42,43,41. The whole order is stored, not the move.
    s.click(s.shown(QStringLiteral("quizMoveDown0")));
    QCOMPARE(quiz->answers().value(4), Json::parse("[42,41,43]"));
    s.click(s.shown(QStringLiteral("quizMoveUp2")));
    QCOMPARE(quiz->answers().value(4), Json::parse("[42,43,41]"));

    // Matching: a drop-down per item over the question's matches.
    next();
    // Row 1 is the second option, "Income statement" with id 52.
    QQuickItem *pick = s.shown(QStringLiteral("quizMatch1"));
    QVERIFY(pick);
    QCOMPARE(pick->property("displayText").toString(), QStringLiteral("Choose…"));
    // The key press goes to the focused item, so the drop-down needs focus first. Down then picks
    // a match without opening the list.
    pick->forceActiveFocus();
    QTest::keyClick(&s.scene->window, Qt::Key_Down); // the first match
    // The key is the option's id as a string and the value is the match's id. The first match
    // listed is "Performance", also id 52, hence 52 to 52.
    QCOMPARE(quiz->answers().value(5), Json::parse(R"({"52":52})"));
    QTRY_COMPARE(s.shown(QStringLiteral("quizMatch1"))->property("displayText").toString(),
                 QStringLiteral("Performance"));
    QVERIFY(quiz->isAnswered(5)); // one of three is an answer

    // Without options: the three-line field, also for a "multiple" or an
    // "ordering" question that has none.
    for (qint64 id : {6, 7, 8}) {
        // Starting from question 5, the three steps land on 6, 7 and 8, so the typing after the
        // loop goes to question 8.
        next();
        QQuickItem *field = s.shown(QStringLiteral("quizTextAnswer"));
        QVERIFY2(field, qPrintable(QString::number(id)));
        QCOMPARE(field->property("maxLines").toInt(), 3);
    }
    s.type(Screen::inputOf(s.shown(QStringLiteral("quizTextAnswer"))), QStringLiteral("Depreciation"));
    // Stored as a plain string although the question's type is "ordering".
    QCOMPARE(quiz->answers().value(8), Json("Depreciation"));
    // Question 8 is the last one, where Submit is offered.
    QVERIFY(s.shown(QStringLiteral("quizSubmit")));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestQuizScreen::paletteAndConfirmation()
{
    Fixture f;
    f.serve(quizJson(0, Json::object(), everyInput()));
    f.server().on("POST", QStringLiteral("/api/v1/quizzes/701/submit"), Reply::ok(resultJson()));
    kp::QuizController *quiz = openHeld(f);
    QVERIFY(quiz);
    Screen s(quiz);
    // Answers and flags are set through the controller, after the Screen exists, since the quiz
    // has not landed before that.
    quiz->chooseOption(1, 11);
    quiz->toggleReview(1); // answered and flagged: amber wins
    quiz->setTextAnswer(3, QStringLiteral("income"));
    quiz->toggleReview(6); // flagged, not answered
    quiz->setIndex(2);

    s.click(s.item(QStringLiteral("quizPaletteButton")));
    QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), true));
    QVERIFY(s.shown(QStringLiteral("quizPaletteCell7")));
    // A missing cell gives an invalid QColor, which is unequal even to Qt::transparent, so the
    // check for an untouched question cannot pass by accident.
    const auto fill = [&](int i) {
        QQuickItem *cell = s.shown(QStringLiteral("quizPaletteCell%1").arg(i));
        return cell ? cell->property("fill").value<QColor>() : QColor();
    };
    // Cells count from 0: cell 0 is question 1 (answered and flagged), cell 2 is question 3
    // (answered), cell 5 is question 6 (flagged) and cell 1 is question 2 (untouched).
    QCOMPARE(fill(0), kp::BvPalette::of(false).warning);
    QCOMPARE(fill(2), kp::BvPalette::of(false).success);
    QCOMPARE(fill(5), kp::BvPalette::of(false).warning);
    QCOMPARE(fill(1), QColor(Qt::transparent));
    QVERIFY(s.shown(QStringLiteral("quizPaletteCell2"))->property("current").toBool());
    s.shoot(QStringLiteral("quiz_palette_en_light"));

    // Live: an answer given meanwhile turns its square green.
    quiz->chooseOption(1, 12);
    // The flag has to come off as well: with it on, the answered square would stay amber.
    quiz->toggleReview(1);
    QTRY_COMPARE(fill(0), kp::BvPalette::of(false).success);

    // Picking a square jumps to its question and closes the sheet. Index 7 is the last question,
    // which the Submit clicks below depend on.
    s.click(s.shown(QStringLiteral("quizPaletteCell7")));
    QTRY_COMPARE(quiz->index(), 7);
    QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));

    // The confirmation counts what is left and what is flagged.
    s.click(s.shown(QStringLiteral("quizSubmit")));
    QTRY_VERIFY(!f.modal().isEmpty());
    QCOMPARE(f.modal().value("title").toString(), QStringLiteral("Submit quiz?"));
    // Of eight questions, 1 and 3 are answered, which leaves six. Question 1 lost its flag above,
    // so question 6 is the one still marked.
    QCOMPARE(f.modal().value("text").toString(),
             QStringLiteral("6 questions unanswered. Submit anyway?\n1 marked for review."));
    QVERIFY(s.dialogOpened());
    s.click(s.shown(QStringLiteral("overlayDialogButton0"))); // Review: nothing sent
    QTRY_VERIFY(f.modal().isEmpty());
    QVERIFY(s.popupIs(QStringLiteral("overlayDialog"), false));

    for (const auto &q : kp::Quiz::fromJson(quizJson(0, Json::object(), everyInput())).questions)
        quiz->setTextAnswer(q.id, QStringLiteral("x")); // every question answered
    // Question 6 is still flagged from the start of the test, so adding question 2 makes two.
    quiz->toggleReview(2);
    QCOMPARE(quiz->confirmationText(), QStringLiteral("You answered all questions.\n2 marked for review."));
    quiz->toggleReview(2);
    quiz->toggleReview(6);
    // An empty text takes the answer away, leaving one question open. With both flags cleared the
    // second line disappears, and the count of one uses the singular wording.
    quiz->setTextAnswer(8, QString());
    QCOMPARE(quiz->confirmationText(), QStringLiteral("1 question unanswered. Submit anyway?"));

    s.click(s.shown(QStringLiteral("quizSubmit")));
    QTRY_VERIFY(!f.modal().isEmpty());
    QVERIFY(s.dialogOpened());
    s.click(s.shown(QStringLiteral("overlayDialogButton1"))); // Submit
    QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
    // A single submission in the whole test, which also shows that the first dialog's Review
    // button sent nothing.
    QCOMPARE(f.submits().size(), 1);
    // False because the student pressed Submit; neither the clock nor the violation limit ended
    // the quiz.
    QCOMPARE(f.submits().first().json()["auto_submitted"], Json(false));
}

void TestQuizScreen::badges()
{
    Fixture f;
    f.serve(quizJson(1, proctored()));
    // One violation with two remaining agrees with the limit of three on the badge, which goes
    // from 0/3 to 1/3.
    f.server().on("POST", QStringLiteral("/api/v1/quiz-attempts/555/violation"),
                  Reply::ok({{"violations", 1}, {"remaining", 2}}));
    kp::QuizController *quiz = openHeld(f);
    QVERIFY(quiz);
    Screen s(quiz);
    QQuickItem *timer = s.item(QStringLiteral("quizTimerBadge"));
    QQuickItem *shield = s.item(QStringLiteral("quizViolationBadge"));
    QVERIFY(timer && timer->isVisible() && shield && shield->isVisible());
    QCOMPARE(timer->property("label").toString(), QStringLiteral("01:00"));
    // The boundary: at exactly 01:00 the badge is not yet red, and one second later it is.
    QVERIFY(timer->property("color").value<QColor>() != kp::BvPalette::of(false).danger);
    // Time comes from the fixture's clock, so the test does not wait a real second. tick() is
    // called by hand to make the controller read the new time.
    f.clock.advance(1s);
    quiz->tick();
    QCOMPARE(timer->property("label").toString(), QStringLiteral("00:59"));
    QCOMPARE(timer->property("color").value<QColor>(), kp::BvPalette::of(false).danger);

    QCOMPARE(shield->property("label").toString(), QStringLiteral("0/3"));
    // Muted while nothing is recorded; the first violation turns it to the warning colour.
    QCOMPARE(shield->property("color").value<QColor>(), kp::BvPalette::of(false).muted);
    // The banner, on the first question only.
    QVERIFY(s.shown(QStringLiteral("quizProctoringBanner")));
    QCOMPARE(s.text(s.item("quizProctoringRules")),
             QStringLiteral(
                 "• Leaving the app during the quiz is recorded\n• After 3 violations the quiz submits automatically"));
    // Hiding the app is what counts as leaving the quiz. The checks that follow poll, as the badge
    // and the dialog need not change at once.
    f.lifecycle->setState(kp::AppLifecycle::State::Hidden);
    QTRY_COMPARE(shield->property("label").toString(), QStringLiteral("1/3"));
    QCOMPARE(shield->property("color").value<QColor>(), kp::BvPalette::of(false).warning);
    QTRY_COMPARE(f.modal().value("title").toString(), QStringLiteral("Integrity warning"));
    QVERIFY(s.dialogOpened());
    s.shoot(QStringLiteral("quiz_integrity_warning_en_light"));
    quiz->setIndex(1);
    QTRY_VERIFY(!s.shown(QStringLiteral("quizProctoringBanner")));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestQuizScreen::questionDirectionFollowsTheQuestionLanguage()
{
    Fixture f;
    Json q =
        quizJson(0, Json::object(), Json::array({question(1, "mcq", Json::array({option(11, "A"), option(12, "B")}))}));
    // English gives no direction and Arabic states "rtl".
    q["languages"] = Json::array(
        {Json{{"code", "en"}, {"name", "English"}}, Json{{"code", "ar"}, {"name", "العربية"}, {"direction", "rtl"}}});
    // Translated on purpose only in part: the question and its first option have Arabic text, the
    // second option has none and must fall back to its own "B".
    q["questions"][0]["translations"] = {{"ar", "ما الأصل؟"}};
    q["questions"][0]["options"][0]["translations"] = {{"ar", "نقد"}};
    f.serve(q);
    kp::test::await(f.settings->setLocale(QStringLiteral("en")));
    kp::QuizController *quiz = openHeld(f);
    QVERIFY(quiz);
    Screen s(quiz);
    QCOMPARE(quiz->langText(), QStringLiteral("en"));
    QQuickItem *text = s.item(QStringLiteral("quizQuestionText"));
    QVERIFY(text);
    // The effective alignment is what is drawn after any mirroring, so it shows the real side
    // whatever alignment was asked for.
    QCOMPARE(text->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
    QVERIFY(s.item(QStringLiteral("quizLanguageButton"))->isVisible());
    // Passes when the item has no such property or has it switched off; either way the question
    // text cannot be selected with the mouse.
    QVERIFY(!text->property("selectByMouse").isValid() || !text->property("selectByMouse").toBool());

    // The interface stays English; the Arabic question runs right to left.
    s.click(s.item(QStringLiteral("quizLanguageButton")));
    QTRY_VERIFY(s.shown(QStringLiteral("quizLanguage_ar")));
    s.click(s.shown(QStringLiteral("quizLanguage_ar")));
    QTRY_COMPARE(quiz->langText(), QStringLiteral("ar"));
    QCOMPARE(text->property("text").toString(), QStringLiteral("ما الأصل؟"));
    QCOMPARE(text->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    QCOMPARE(s.shown(QStringLiteral("quizOption0"))->property("text").toString(), QStringLiteral("نقد"));
    QCOMPARE(s.shown(QStringLiteral("quizOption1"))->property("text").toString(), QStringLiteral("B"));
    // The choice is remembered per quiz: the key ends in the quiz id.
    QCOMPARE(f.stored("quiz_lang_701"), Json("ar"));
    QCOMPARE(s.text(s.item("quizPosition")), QStringLiteral("Question 1 of 1"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestQuizScreen::oneQuestionQuiz()
{
    Fixture f;
    // Proctoring is switched on with no limit and no rules, and the time limit is 0.
    Json q = quizJson(0, Json{{"enabled", true}},
                      Json::array({question(1, "true_false", Json::array({option(1, "True"), option(2, "False")}))}));
    f.serve(q);
    kp::QuizController *quiz = openHeld(f);
    QVERIFY(quiz);
    Screen s(quiz);
    // One question needs no palette, one language no language button, and a limit of 0 no timer.
    // item() is used because these exist but are hidden.
    QVERIFY(!s.item(QStringLiteral("quizPaletteButton"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("quizLanguageButton"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("quizTimerBadge"))->isVisible());
    QVERIFY(!s.shown(QStringLiteral("quizPrevious"))->isEnabled());
    // The only question is both first and last: Previous is disabled and Submit is already there.
    QVERIFY(s.shown(QStringLiteral("quizSubmit")));
    // Proctored without rules: the title alone.
    QVERIFY(s.shown(QStringLiteral("quizProctoringBanner")));
    QVERIFY(!s.shown(QStringLiteral("quizProctoringRules")));
    // Without a limit the badge shows the bare count, not "0/3" as in badges().
    QCOMPARE(s.shown(QStringLiteral("quizViolationBadge"))->property("label").toString(), QStringLiteral("0"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The unavailable view's "Try again" asks again, and the quiz shows once the
// academy answers.
void TestQuizScreen::unavailableAsksAgain()
{
    Fixture f;
    const QString path = QStringLiteral("/api/v1/quizzes/701");
    f.server().on("GET", path, Reply::json({{"success", false}, {"message", "The academy is busy."}}, 503));
    kp::QuizController *quiz = openHeld(f);
    QVERIFY(quiz);
    Screen s(quiz);
    QVERIFY(s.shown(QStringLiteral("quizUnavailable")));
    QVERIFY(!quiz->hasQuiz());
    // Taken before the retry, so the later check measures what the button adds, however many
    // requests opening the route made.
    const qsizetype asked = f.server().requests("GET", path).size();

    // The quiz must be served before the click, or the retry would meet the 503 again.
    f.serve(quizJson());
    QQuickItem *again = findItem(s.shown(QStringLiteral("quizUnavailable")), QStringLiteral("emptyAction"));
    QVERIFY(again && again->isVisible());
    s.click(again);
    // Waits for loading to end as well as for the quiz, so the request count and the error text
    // are read once things have settled.
    QVERIFY(QTest::qWaitFor([&] { return quiz->hasQuiz() && !quiz->isLoading(); }));
    // One press makes exactly one new request.
    QCOMPARE(f.server().requests("GET", path).size(), asked + 1);
    QVERIFY(quiz->errorText().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !s.shown(QStringLiteral("quizUnavailable")); }));
    QCOMPARE(s.text(s.shown(QStringLiteral("quizQuestionText"))), QStringLiteral("Question 1"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestQuizScreen::looks_data()
{
    kp::test::addLookRows();
}

// Each input, the palette and the two-language quiz in both languages and
// themes, without a warning.
void TestQuizScreen::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    const QString tag = language + QLatin1Char('_') + theme;
    Fixture f;
    kp::test::await(f.settings->setLocale(language));
    // Set again after the fixture and the locale step, so the row's theme is the one in force when
    // the screen opens.
    kp::AppTheme::instance()->setMode(theme);
    f.serve(quizJson(2, proctored(), everyInput()));
    {
        // The block ends this screen's life before the second one, for quiz 702, is built.
        kp::QuizController *quiz = openHeld(f);
        QVERIFY(quiz);
        Screen s(quiz, {900, 760});
        quiz->chooseOption(1, 12);
        quiz->toggleOption(2, 21);
        quiz->toggleReview(2);
        // Names the pictures for indexes 0 to 5 in the order of everyInput(). Questions 7 and 8
        // are left out as they show the same field as the essay.
        const char *names[] = {"single", "multiple", "fill_blank", "ordering", "matching", "essay"};
        for (int i = 0; i < 6; ++i) {
            quiz->setIndex(i);
            // Index 4 is question 5; this pairs "Balance sheet" with "Position", both id 51, so
            // the picture shows a filled drop-down.
            if (i == 4)
                quiz->setMatch(5, 51, 51);
            // Index 3 is question 4; its first row moves below the second, so the picture shows an
            // order already changed.
            if (i == 3)
                quiz->moveItem(4, 0, 1);
            QTRY_COMPARE(quiz->index(), i);
            s.shoot(QStringLiteral("quiz_%1_%2").arg(QLatin1String(names[i]), tag));
        }
        quiz->openPalette();
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), true));
        s.shoot(QStringLiteral("quiz_palette_%1").arg(tag));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        // The palette is closed before leaving, so that the next modal read is the leave dialog.
        f.overlays->dismiss(f.modal().value("id").toInt());
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));

        // Leaving with answers given asks first.
        QVERIFY(!f.router->back());
        // Compared through kp::tr() because the row's language decides the wording.
        QTRY_COMPARE(f.modal().value("text").toString(),
                     kp::tr(QStringLiteral("Leave the quiz? Your answers will not be submitted.")));
        QVERIFY(s.dialogOpened());
        s.shoot(QStringLiteral("quiz_leave_%1").arg(tag));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        // Button 1 confirms leaving, and the route goes back to home.
        f.overlays->answerDialog(f.modal().value("id").toInt(), 1);
        QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/home"));
    }

    // A quiz in two languages, its questions in the other one.
    Json two = quizJson(
        0, Json::object(),
        Json::array({question(1, "mcq", Json::array({option(11, "Fixed cost"), option(12, "Variable cost")}))}));
    two["title"] = "Cost accounting";
    two["languages"] = Json::array(
        {Json{{"code", "ar"}, {"name", "العربية"}, {"direction", "rtl"}}, Json{{"code", "en"}, {"name", "English"}}});
    two["questions"][0]["translations"] = {{"ar", "أي التكاليف تبقى ثابتة عند زيادة الإنتاج؟"},
                                           {"en", "Which cost stays the same when output rises?"}};
    // The options carry Arabic only; in English they show their own text, which is English
    // already.
    two["questions"][0]["options"][0]["translations"] = {{"ar", "التكلفة الثابتة"}};
    two["questions"][0]["options"][1]["translations"] = {{"ar", "التكلفة المتغيرة"}};
    f.serve(two, 702);
    // The opposite of the interface language: an Arabic row shows English questions and an English
    // row Arabic ones. It is stored and awaited before the route opens, so the quiz comes up in
    // it.
    kp::test::await(
        f.storage->setQuizLanguage(702, language == QLatin1String("ar") ? QStringLiteral("en") : QStringLiteral("ar")));
    // Another id than the first quiz, so the answers and language stored for 701 play no part.
    kp::QuizController *bilingual = openHeld(f, 702);
    QVERIFY(bilingual);
    Screen b(bilingual, {900, 600});
    b.shoot(QStringLiteral("quiz_two_languages_%1").arg(tag));
    QVERIFY2(b.warnings.isEmpty(), qPrintable(b.warnings.join('\n')));
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after it.
QTEST_MAIN(TestQuizScreen)
#include "tst_quiz_screen.moc"
