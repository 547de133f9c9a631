// The route table's invariants (every route opens a built-in screen, every
// binding makes its controller), the routes' argument rules, and how routes
// opened through the table get, share and give up their controllers.
#include "app_fixture.h"

#include "data/models/community.h"
#include "data/models/course.h"
#include "data/models/gradebook.h"
#include "data/models/live_tutoring.h"
#include "data/models/payment_return.h"
#include "data/models/store.h"
#include "data/models/student_progress.h"
#include "framework/route_args.h"
#include "modules/assessment/assignment_controller.h"
#include "modules/assessment/gradebook_controller.h"
#include "modules/assessment/grades_controller.h"
#include "modules/assessment/merit_controller.h"
#include "modules/assessment/progress_controllers.h"
#include "modules/assessment/quiz_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/two_factor_controller.h"
#include "modules/commerce/bundles_controller.h"
#include "modules/commerce/orders_controller.h"
#include "modules/commerce/pay_order_controller.h"
#include "modules/commerce/payment_result_controller.h"
#include "modules/commerce/payment_web_controller.h"
#include "modules/commerce/store_controller.h"
#include "modules/commerce/store_product_controller.h"
#include "modules/common/placeholder_controller.h"
#include "modules/common/placeholder_readings.h"
#include "modules/common/web_view_controller.h"
#include "modules/community/bookings_controller.h"
#include "modules/community/conversation_controller.h"
#include "modules/community/course_chat_controller.h"
#include "modules/community/forums_controller.h"
#include "modules/community/topic_controller.h"
#include "modules/community/tutor_detail_controller.h"
#include "modules/community/tutors_controller.h"
#include "modules/discovery/blog_controller.h"
#include "modules/discovery/event_controller.h"
#include "modules/discovery/explore_controller.h"
#include "modules/discovery/instructor_controller.h"
#include "modules/discovery/path_controller.h"
#include "modules/instructor/course_editor_controller.h"
#include "modules/instructor/curriculum_controller.h"
#include "modules/learning/bookmarks_controller.h"
#include "modules/learning/course_controller.h"
#include "modules/learning/downloads_controller.h"
#include "modules/learning/lesson_preview_controller.h"
#include "modules/learning/my_learning_controller.h"
#include "modules/learning/notes_controller.h"
#include "modules/learning/player_controller.h"
#include "modules/shell/shell_controller.h"

#include <QPointer>
#include <QtTest>

using kp::AppPages;
using kp::Route;
using routes_test::AppFixture;

namespace {

// Builds a Route without a router, so the tests can hand it straight to a table binding or to a
// placeholder's rule. The full name, the split path and parameters and the raw argument all sit
// side by side in the result.
Route routeOf(const QString &name, const QVariant &argument)
{
    Route r;
    r.id = 1;
    r.name = name;
    // Fills path and parameters through the two pointers: "/player?lesson=7" leaves "/player" in
    // path and lesson 7 in parameters, while name keeps the whole text. readingOf() picks its
    // branch by path, so it needs the query cut off.
    Route::splitName(name, &r.path, &r.parameters);
    r.arguments = argument;
    return r;
}

// Counts only these five types as numbers. A truth value falls to the default and is not a number
// here, which lets sameValue() keep true apart from 1. A float or a short would also come out as
// false.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Same kind (none, number, text, truth value) and same text form.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Both an invalid variant and one holding a null pointer count as none. An empty string is
    // still a value, so a row that expects "" does not match a reading of none, and the other way
    // round.
    const bool aNone = !a.isValid() || a.isNull();
    const bool bNone = !b.isValid() || b.isNull();
    // If either side is none, the other must be none too. Settling this first keeps a missing
    // value away from the text comparison, where textForm() writes nothing as "null" and would
    // match the text "null".
    if (aNone || bNone)
        return aNone == bNone;
    // The kinds are compared before the text because the number 42 and the text "42" have the same
    // text form. Width does not matter, so int 42 equals qint64 42, but double 42.0 still differs
    // from 42 because its text is "42.0".
    if (isNumber(a) != isNumber(b) || (a.metaType().id() == QMetaType::Bool) != (b.metaType().id() == QMetaType::Bool))
        return false;
    return kp::routeargs::textForm(a) == kp::routeargs::textForm(b);
}

// Used for failure messages. The type name is part of the output because two values can print
// alike and still differ in kind, as the text 42 and the integer 42 do.
QString show(const QVariant &v)
{
    return v.isValid() ? QStringLiteral("%1 (%2)").arg(kp::routeargs::textForm(v), v.typeName())
                       : QStringLiteral("none");
}

// Wraps a record in a variant under its own type, the form in which a route argument carries a
// course, an order or a card. T has to be a type that QVariant can hold.
template <typename T> QVariant rec(T value)
{
    return QVariant::fromValue(value);
}

// An empty optional turns into an invalid variant, while an optional holding an empty string stays
// a text. sameValue() then tells "not given" from "given but empty".
QVariant opt(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// What a route's rule reads: the controller of a built feature reads its own
// argument (opened through the real table); the others read by the rule
// their placeholder binding hands in.
QVariantMap readingOf(const QString &name, const QVariant &argument)
{
    // From here the path decides which branch reads the argument. Each branch makes an application
    // fixture of its own, opens the route, casts the current controller to the expected class and
    // copies what it read into a map before the fixture is destroyed. No row can therefore see
    // state left by another.
    const Route route = routeOf(name, argument);
    if (route.path == QLatin1String("/login")) {
        AppFixture f;
        // Opens the bare path, so parameters in the name would be lost here. Only the branches for
        // "/my-results/detail" and "/player" open the full name; a row with a query for another
        // built route needs its branch changed to do so as well.
        f.router->open(route.path, argument);
        auto *login = qobject_cast<kp::LoginController *>(f.router->currentController());
        return login ? QVariantMap{{"message", opt(login->routeMessage())}} : QVariantMap();
    }
    if (route.path == QLatin1String("/webview")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *web = qobject_cast<kp::WebViewController *>(f.router->currentController());
        if (!web)
            return {};
        // url() and title() are plain strings, so an absent value shows up as an empty one. It is
        // mapped to none, which is what the row with a null url expects.
        const auto textOrNone = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        return QVariantMap{{"url", textOrNone(web->url())}, {"title", textOrNone(web->title())}};
    }
    if (route.path == QLatin1String("/assignment")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *assignment = qobject_cast<kp::AssignmentController *>(f.router->currentController());
        return assignment ? QVariantMap{{"assignmentId", assignment->assignmentId()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/my-results/detail")) {
        AppFixture f;
        // The full name is opened, not the path, because the id may come from the query, as in
        // "/my-results/detail?id=9".
        f.router->open(name, argument);
        auto *result = qobject_cast<kp::ResultDetailController *>(f.router->currentController());
        // hasResult is read straight after open(), with no wait for the server. It therefore tells
        // whether the argument itself brought the record: true for a MyResult, false for a bare id
        // such as 17.
        return result ? QVariantMap{{"id", result->resultId()}, {"hasResult", result->hasResult()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/instructor/gradebook")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *book = qobject_cast<kp::InstructorGradebookController *>(f.router->currentController());
        if (!book)
            return {};
        // The id comes from the course record the controller holds. With no record the reading is
        // none, not 0, unlike the curriculum branch below, which passes on courseId() as it is and
        // gets 0 when no course is named.
        return QVariantMap{{"courseId", book->course() ? QVariant(book->course()->id) : QVariant()}};
    }
    if (route.path == QLatin1String("/instructor/curriculum")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *builder = qobject_cast<kp::CurriculumController *>(f.router->currentController());
        return builder ? QVariantMap{{"courseId", builder->courseId()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/instructor/progress/detail")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *detail = qobject_cast<kp::StudentProgressDetailController *>(f.router->currentController());
        return detail ? QVariantMap{{"id", detail->enrolmentId()}, {"hasRow", detail->hasRow()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/instructor/course-editor")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *editor = qobject_cast<kp::CourseEditorController *>(f.router->currentController());
        if (!editor)
            return {};
        // An empty optional means the editor starts a new course, so none is a proper result here
        // and not a failed reading.
        const std::optional<qint64> id = editor->editId();
        return QVariantMap{{"courseId", id ? QVariant(*id) : QVariant()}};
    }
    if (route.path == QLatin1String("/lesson")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *preview = qobject_cast<kp::LessonPreviewController *>(f.router->currentController());
        return preview ? QVariantMap{{"lessonId", preview->lessonId()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/conversation") || route.path == QLatin1String("/course-chat")) {
        AppFixture f;
        f.router->open(route.path, argument);
        // This branch serves two paths. qobject_cast gives null for a controller of another class,
        // so the cast that succeeds tells which route was opened; if neither does, the empty map
        // below fails the row. The branches for "/forum", "/quiz" and "/payment-web" work the same
        // way.
        if (auto *c = qobject_cast<kp::ConversationController *>(f.router->currentController()))
            return QVariantMap{{"conversationId", c->conversationId()},
                               {"title", c->title().isEmpty() ? QVariant() : QVariant(c->title())}};
        if (auto *c = qobject_cast<kp::CourseChatController *>(f.router->currentController()))
            return QVariantMap{{"courseId", c->courseId()}};
        return {};
    }
    if (route.path == QLatin1String("/forum") || route.path == QLatin1String("/topic")) {
        AppFixture f;
        f.router->open(route.path, argument);
        const auto textOrNone = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        // The forum slug is taken from the forum record, so it is none when the route brought no
        // record, even if its argument was a text. The topic slug below is the controller's own
        // string, with empty mapped to none.
        if (auto *c = qobject_cast<kp::TopicsController *>(f.router->currentController()))
            return QVariantMap{{"slug", c->forum() ? QVariant(c->forum()->slug) : QVariant()}};
        if (auto *c = qobject_cast<kp::TopicController *>(f.router->currentController()))
            return QVariantMap{{"slug", textOrNone(c->slug())}};
        return {};
    }
    if (route.path == QLatin1String("/blog/post")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *post = qobject_cast<kp::BlogPostController *>(f.router->currentController());
        // The slug is passed on unchanged, so a post opened without an argument reads as the empty
        // text and not as none. The event, bundle, path and store product branches do the same,
        // and their "nothing" rows expect "".
        return post ? QVariantMap{{"slug", post->slug()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/event")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *event = qobject_cast<kp::EventDetailController *>(f.router->currentController());
        return event ? QVariantMap{{"slug", event->slug()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/bundle")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *bundle = qobject_cast<kp::BundleDetailController *>(f.router->currentController());
        return bundle ? QVariantMap{{"slug", bundle->slug()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/path")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *path = qobject_cast<kp::PathDetailController *>(f.router->currentController());
        return path ? QVariantMap{{"slug", path->slug()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/tutors")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *tutors = qobject_cast<kp::TutorsController *>(f.router->currentController());
        // Turns an empty search text into none, so a search left out and an empty one read alike
        // on this route.
        const auto textOrNone = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        return tutors ? QVariantMap{{"q", textOrNone(tutors->search())}} : QVariantMap();
    }
    if (route.path == QLatin1String("/store")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *store = qobject_cast<kp::StoreController *>(f.router->currentController());
        return store ? QVariantMap{{"type", opt(store->type())}} : QVariantMap();
    }
    if (route.path == QLatin1String("/store/product")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *product = qobject_cast<kp::StoreProductController *>(f.router->currentController());
        return product ? QVariantMap{{"slug", product->slug()}, {"hasProduct", product->hasProduct()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/bookings")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *bookings = qobject_cast<kp::BookingsController *>(f.router->currentController());
        if (!bookings)
            return {};
        // The instructor is optional on this screen: "abc" or no argument gives none. The tutor
        // and instructor profile branches below return a plain id instead, where the same input
        // gives 0.
        const std::optional<qint64> id = bookings->instructorId();
        return QVariantMap{{"instructorId", id ? QVariant(*id) : QVariant()}};
    }
    if (route.path == QLatin1String("/tutors/detail")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *tutor = qobject_cast<kp::TutorDetailController *>(f.router->currentController());
        return tutor ? QVariantMap{{"tutorId", tutor->tutorId()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/instructors/detail")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *profile = qobject_cast<kp::InstructorProfileController *>(f.router->currentController());
        return profile ? QVariantMap{{"instructorId", profile->instructorId()}} : QVariantMap();
    }
    if (route.path == QLatin1String("/explore")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *own = qobject_cast<kp::ExploreController *>(f.router->currentController());
        if (!own)
            return {};
        const kp::ExploreController &explore = *own;
        // Inside this branch the lambda hides the file's own opt() and gives the same results.
        // Sort and featured are passed without it because they have a value even when the route
        // names none, such as "newest" for sort.
        const auto opt = [](const std::optional<QString> &t) { return t ? QVariant(*t) : QVariant(); };
        return QVariantMap{{"category", opt(explore.category())},
                           {"title", opt(explore.title())},
                           {"sort", explore.sort()},
                           {"price", opt(explore.price())},
                           {"type", opt(explore.type())},
                           {"featured", explore.isFeatured()},
                           {"q", opt(explore.q())}};
    }
    if (route.path == QLatin1String("/player")) {
        AppFixture f;
        // A course without lessons: only the route's lesson opens one.
        f.server().on("GET", "/api/v1/courses/3/player",
                      kp::academy::Reply::ok(
                          kp::Json{{"course", {{"id", 3}, {"title", "Tax"}}}, {"sections", kp::Json::array()}}));
        // Opened by full name so that "?lesson=7" reaches the controller. The canned reply for
        // course 3 is set up before this call, so it is in place when the player asks for its
        // course.
        f.router->open(route.name, argument);
        auto *player = qobject_cast<kp::PlayerController *>(f.router->currentController());
        if (!player)
            return {};
        // Only course 3 has a canned reply, so only that one is waited for; ids such as 42 or 0
        // are read at once. If the course does not arrive in time, the empty map makes the row
        // fail instead of reading a lesson too early.
        if (player->courseId() == 3 && !AppFixture::waitFor([&] { return player->courseVariant().isValid(); }))
            return {};
        return QVariantMap{{"courseId", player->courseId()}, {"lesson", player->currentLessonIdVariant()}};
    }
    if (route.path == QLatin1String("/quiz") || route.path == QLatin1String("/merit-list")) {
        AppFixture f;
        f.router->open(route.path, argument);
        if (auto *quiz = qobject_cast<kp::QuizController *>(f.router->currentController()))
            return QVariantMap{{"quizId", quiz->quizId()}};
        if (auto *merit = qobject_cast<kp::MeritController *>(f.router->currentController()))
            return QVariantMap{{"quizId", merit->quizId()}};
        return {};
    }
    if (route.path == QLatin1String("/payment-result")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *result = qobject_cast<kp::PaymentResultController *>(f.router->currentController());
        if (!result)
            return {};
        const auto id = result->paymentId();
        // The state is given in every case, while the payment id may be none. Keeping both in one
        // map lets separate rows check each of them for the same argument.
        return QVariantMap{{"state", result->state()}, {"paymentId", id ? QVariant(*id) : QVariant()}};
    }
    if (route.path == QLatin1String("/payment-web") || route.path == QLatin1String("/pay-order")) {
        AppFixture f;
        f.router->open(route.path, argument);
        const auto optId = [](std::optional<qint64> id) { return id ? QVariant(*id) : QVariant(); };
        if (auto *web = qobject_cast<kp::PaymentWebController *>(f.router->currentController()))
            return QVariantMap{{"url", web->url()}, {"paymentId", optId(web->paymentId())}};
        // The order id comes from the record the controller was given. A bare number such as 41 is
        // no record, so order() is null and the reading is none. The "/order" branch follows the
        // same rule.
        if (auto *pay = qobject_cast<kp::PayOrderController *>(f.router->currentController()))
            return QVariantMap{{"orderId", pay->order() ? QVariant(qint64(pay->order()->id)) : QVariant()}};
        return {};
    }
    if (route.path == QLatin1String("/order")) {
        AppFixture f;
        f.router->open(route.path, argument);
        auto *detail = qobject_cast<kp::OrderDetailController *>(f.router->currentController());
        if (!detail)
            return {};
        return QVariantMap{{"orderId", detail->order() ? QVariant(qint64(detail->order()->id)) : QVariant()}};
    }
    // Routes without a branch above end here. No screen is opened: the placeholder's rule is
    // called directly with the hand-made route, parameters included. A path that has no rule gives
    // an empty map, which readingRules() reports as a failure.
    const kp::placeholders::Reading read = kp::placeholders::readingFor(route.path);
    return read ? read(route) : QVariantMap();
}

// Makes a course with just a slug and an id; the other fields keep their defaults. Where two
// courses are made with the default id 1, only the slug can tell them apart.
kp::Course course(const QString &slug, qint64 id = 1)
{
    kp::Course c;
    c.slug = slug;
    c.id = id;
    return c;
}

} // namespace

// QtTest runs each private slot as a test of its own, and a slot whose name ends in _data supplies
// the rows for the slot named before that ending. Tests that need a running application make their
// own AppFixture, so none relies on the order of the slots.
class TestRouteTable : public QObject {
    Q_OBJECT
private slots:
    void invariants()
    {
        // Held by reference, not copied: the last check of this test compares addresses, and a
        // copy would make it fail.
        const auto &pages = AppPages::pages();
        QVERIFY(!pages.isEmpty());
        QCOMPARE(pages.first().name, QStringLiteral("/"));
        QSet<QString> names;
        for (const auto &p : pages) {
            // Table names are bare paths. A query belongs to the route that is opened, not to the
            // table, so a '?' in a name here would keep lookups by path from finding the page.
            QVERIFY2(p.name.startsWith(QLatin1Char('/')) && !p.name.contains(QLatin1Char('?')), qPrintable(p.name));
            // Checked before the insert below, since after it the set would contain every name and
            // the check would fail at once.
            QVERIFY2(!names.contains(p.name), qPrintable(p.name + " twice"));
            names.insert(p.name);
            // Every route opens a screen that is built in.
            QVERIFY2(p.screen.isValid() && p.screen.scheme() == QLatin1String("qrc"), qPrintable(p.name));
            QVERIFY2(QFile::exists(QLatin1Char(':') + p.screen.path()), qPrintable(p.screen.toString()));
        }
        // Built once: the same list each time.
        QCOMPARE(&AppPages::pages(), &pages);
    }

    // Every binding makes a controller; a placeholder's carries its route's rule.
    void everyBindingMakesItsController()
    {
        AppFixture f;
        for (const auto &p : AppPages::pages()) {
            if (!p.binding)
                continue;
            // No argument is given, so this loop also requires that each binding can make its
            // controller for a route opened with nothing.
            const Route route = routeOf(p.name, QVariant());
            kp::Controller *controller = p.binding(route);
            QVERIFY2(controller, qPrintable(p.name));
            // The catalogue and the player run their own logic behind the placeholder screen.
            const bool ownLogic = p.name == QLatin1String("/explore") || p.name == QLatin1String("/player");
            if (p.screen.path().endsWith(QLatin1String("/PlaceholderPage.qml")) && !ownLogic)
                QVERIFY2(qobject_cast<kp::PlaceholderController *>(controller), qPrintable(p.name));
            // A controller made by calling the binding directly has no route to own it, so it is
            // deleted here. A permanent one is shared and stays, since other code may still find
            // it through the registry.
            if (!controller->isPermanent())
                delete controller;
        }
        // Every route opens through the table, each with its own name.
        for (const auto &p : AppPages::pages()) {
            if (p.name == QLatin1String("/"))
                continue; // the splash screen leads on by itself
            // Each page is opened on a cleared stack, so neither the page before it nor a growing
            // depth can affect the result.
            f.router->clearAndOpen(p.name);
            QCOMPARE(f.router->currentPath(), p.name);
            // Compares two yes-or-no answers: a page with a binding must end up with a controller,
            // and a page without one must have none.
            QCOMPARE(bool(f.router->currentController()), bool(p.binding));
        }
    }

    void readingRules_data()
    {
        // One row checks one value: name may carry a query, argument is the raw route argument,
        // and key picks an entry of the map from readingOf(). A route that reads several values
        // takes several rows, each of which opens it anew.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");

        // An invalid variant serves both as the argument "nothing" and as the expected "no value".
        // It is not the same as zero, and the rows below differ on purpose in which of the two
        // they expect.
        const QVariant none;
        const QVariant n42 = qint64(42);
        const QVariant zero = qint64(0);
        // These routes share one id rule, checked with five rows each: text 42 and integer 42 give
        // 42, while "abc", nothing and "4.5" give 0.
        for (const char *path :
             {"/player", "/quiz", "/assignment", "/course-chat", "/lesson", "/tutors/detail", "/instructors/detail"}) {
            // The last branch stands for "/instructors/detail" without naming it. A path added to
            // the list above without a branch here would be looked up under "instructorId" and,
            // unless its reading has that key, fail in readingRules().
            const QString key = QString::fromLatin1(path) == "/player" || QString::fromLatin1(path) == "/course-chat"
                                    ? QStringLiteral("courseId")
                                : QString::fromLatin1(path) == "/quiz"          ? QStringLiteral("quizId")
                                : QString::fromLatin1(path) == "/assignment"    ? QStringLiteral("assignmentId")
                                : QString::fromLatin1(path) == "/lesson"        ? QStringLiteral("lessonId")
                                : QString::fromLatin1(path) == "/tutors/detail" ? QStringLiteral("tutorId")
                                                                                : QStringLiteral("instructorId");
            QTest::addRow("%s text 42", path) << path << QVariant("42") << key << n42;
            QTest::addRow("%s integer 42", path) << path << QVariant(42) << key << n42;
            QTest::addRow("%s text abc", path) << path << QVariant("abc") << key << zero;
            QTest::addRow("%s nothing", path) << path << none << key << zero;
            // Text with a decimal point is refused as a whole and gives 0; it is not cut down to
            // 4.
            QTest::addRow("%s decimal text", path) << path << QVariant("4.5") << key << zero;
        }
        // A double without a fraction is taken as an id, so 42.0 gives 42. The next row shows how
        // strict the text side is: a leading space is not trimmed, and " 42" gives 0.
        QTest::newRow("id from a whole JS number") << "/quiz" << QVariant(42.0) << "quizId" << n42;
        QTest::newRow("id text with spaces") << "/quiz" << QVariant(" 42") << "quizId" << zero;

        // Two sources meet in these rows: the argument 3 names the course and the query names the
        // lesson. A lesson that is not a number is dropped and reads as none, the same as when it
        // is absent.
        QTest::newRow("player lesson param") << "/player?lesson=7" << QVariant(3) << "lesson" << QVariant(qint64(7));
        QTest::newRow("player lesson not a number") << "/player?lesson=x" << QVariant(3) << "lesson" << none;
        QTest::newRow("player lesson absent") << "/player" << QVariant(3) << "lesson" << none;

        QTest::newRow("bookings text 7") << "/bookings" << QVariant("7") << "instructorId" << QVariant(qint64(7));
        QTest::newRow("bookings integer 7") << "/bookings" << QVariant(7) << "instructorId" << QVariant(qint64(7));
        QTest::newRow("bookings abc") << "/bookings" << QVariant("abc") << "instructorId" << none;
        QTest::newRow("bookings nothing") << "/bookings" << none << "instructorId" << none;

        // "pending" is where the screen starts when it knows nothing better. That covers no
        // argument and also the status word "paid", which is not one it accepts: the state "paid"
        // is reached by the status "success" together with the app's confirmation.
        QTest::newRow("payment nothing") << "/payment-result" << none << "state" << QVariant("pending");
        QTest::newRow("payment no id") << "/payment-result" << none << "paymentId" << none;
        QTest::newRow("payment paid word")
            << "/payment-result" << QVariant(QVariantMap{{"status", "paid"}}) << "state" << QVariant("pending");
        // A caller's "success" is a claim: only the app's own confirmation starts as paid.
        QTest::newRow("payment success") << "/payment-result" << QVariant(QVariantMap{{"status", "success"}}) << "state"
                                         << QVariant("pending");
        kp::PaymentReturn confirmed;
        confirmed.status = QStringLiteral("success");
        confirmed.confirmedInApp = true;
        QTest::newRow("payment success confirmed")
            << "/payment-result" << confirmed.toArgument() << "state" << QVariant("paid");
        // A cancellation is taken from the caller's map without confirmation, unlike "success" and
        // "refund_due", which both stay at "pending" until the app has confirmed them.
        QTest::newRow("payment cancelled")
            << "/payment-result" << QVariant(QVariantMap{{"status", "cancelled"}}) << "state" << QVariant("cancelled");
        QTest::newRow("payment refund due")
            << "/payment-result" << QVariant(QVariantMap{{"status", "refund_due"}}) << "state" << QVariant("pending");
        // The same object is used again with another status. The earlier row is not affected,
        // because toArgument() was called when that row was added. confirmedInApp is still true
        // from above.
        confirmed.status = QStringLiteral("refund_due");
        QTest::newRow("payment refund due confirmed")
            << "/payment-result" << confirmed.toArgument() << "state" << QVariant("refund_due");
        QTest::newRow("payment id") << "/payment-result" << QVariant(QVariantMap{{"payment_id", 12}}) << "paymentId"
                                    << QVariant(qint64(12));

        QTest::newRow("payment page") << "/payment-web"
                                      << QVariant(QVariantMap{{"url", "https://pay.example/s/1"}, {"payment_id", 7}})
                                      << "url" << QVariant("https://pay.example/s/1");
        QTest::newRow("payment page id") << "/payment-web" << QVariant(QVariantMap{{"payment_id", 7}}) << "paymentId"
                                         << QVariant(qint64(7));
        // On this route the payment id must be a number. The text "7" gives none, although "/quiz"
        // and others would read the text "42" as 42.
        QTest::newRow("payment page id as text")
            << "/payment-web" << QVariant(QVariantMap{{"payment_id", "7"}}) << "paymentId" << none;
        kp::Order order;
        order.id = 41;
        QTest::newRow("pay order record") << "/pay-order" << rec(order) << "orderId" << QVariant(qint64(41));
        QTest::newRow("pay order not a record") << "/pay-order" << QVariant(41) << "orderId" << none;
        QTest::newRow("order record") << "/order" << rec(order) << "orderId" << QVariant(qint64(41));
        QTest::newRow("order not a record") << "/order" << QVariant(41) << "orderId" << none;
        QTest::newRow("order nothing") << "/order" << none << "orderId" << none;

        // This group fixes the order in which a result's id is looked for. A record wins over the
        // query (3, not 9), the query wins over a plain argument (9, not 11), and the argument
        // counts when there is no query (11). With none of them the id is 0.
        kp::MyResult result;
        result.id = 3;
        QTest::newRow("result record over param")
            << "/my-results/detail?id=9" << rec(result) << "id" << QVariant(qint64(3));
        QTest::newRow("result param") << "/my-results/detail?id=9" << QVariant(11) << "id" << QVariant(qint64(9));
        QTest::newRow("result argument text") << "/my-results/detail" << QVariant("11") << "id" << QVariant(qint64(11));
        QTest::newRow("result nothing") << "/my-results/detail" << none << "id" << zero;
        QTest::newRow("result argument integer")
            << "/my-results/detail" << QVariant(qint64(17)) << "id" << QVariant(qint64(17));
        QTest::newRow("result record shown at once")
            << "/my-results/detail" << rec(result) << "hasResult" << QVariant(true);
        QTest::newRow("result id waits for its load")
            << "/my-results/detail" << QVariant(17) << "hasResult" << QVariant(false);

        // The type of the argument decides here: integer 12 opens course 12 for editing, while the
        // text "12" counts as no id and starts a new course.
        QTest::newRow("editor text 12 is new") << "/instructor/course-editor" << QVariant("12") << "courseId" << none;
        QTest::newRow("editor integer edits")
            << "/instructor/course-editor" << QVariant(12) << "courseId" << QVariant(qint64(12));
        // Stricter than "/quiz", though both read a quizId: here the text "5" gives 0 and only the
        // integer gives 5.
        QTest::newRow("merit list text") << "/merit-list" << QVariant("5") << "quizId" << zero;
        QTest::newRow("merit list integer") << "/merit-list" << QVariant(5) << "quizId" << QVariant(qint64(5));

        kp::ProgressRow row;
        row.id = 4;
        QTest::newRow("progress row") << "/instructor/progress/detail" << rec(row) << "id" << QVariant(qint64(4));
        // A number with a fraction is cut, not rounded: 7.9 gives 7. This differs from the text
        // "4.5" on the shared id routes, which gives 0.
        QTest::newRow("progress number") << "/instructor/progress/detail" << QVariant(7.9) << "id"
                                         << QVariant(qint64(7));
        QTest::newRow("progress nothing") << "/instructor/progress/detail" << none << "id" << zero;
        QTest::newRow("progress text") << "/instructor/progress/detail" << QVariant("42") << "id" << n42;
        QTest::newRow("progress row carried")
            << "/instructor/progress/detail" << rec(row) << "hasRow" << QVariant(true);
        QTest::newRow("progress id alone")
            << "/instructor/progress/detail" << QVariant(4) << "hasRow" << QVariant(false);

        // The product route takes either a whole record, whose slug is read and which can be shown
        // at once, or a plain text, which is the slug itself and still needs a load. hasProduct
        // tells the two apart.
        kp::StoreProduct product;
        product.slug = QStringLiteral("ledger-book");
        QTest::newRow("product record") << "/store/product" << rec(product) << "slug" << QVariant("ledger-book");
        QTest::newRow("product text") << "/store/product" << QVariant("abc") << "slug" << QVariant("abc");
        QTest::newRow("product nothing") << "/store/product" << none << "slug" << QVariant("");
        QTest::newRow("product record shown at once")
            << "/store/product" << rec(product) << "hasProduct" << QVariant(true);
        QTest::newRow("product slug waits for its load")
            << "/store/product" << QVariant("abc") << "hasProduct" << QVariant(false);

        // A card gives the conversation both its id and its title. A plain id such as "9" carries
        // no title, and readingOf() turns the empty title into none.
        kp::ConversationCard card;
        card.id = 8;
        card.title = QStringLiteral("Cost accounting");
        QTest::newRow("conversation card id")
            << "/conversation" << rec(card) << "conversationId" << QVariant(qint64(8));
        QTest::newRow("conversation card title")
            << "/conversation" << rec(card) << "title" << QVariant("Cost accounting");
        QTest::newRow("conversation text id")
            << "/conversation" << QVariant("9") << "conversationId" << QVariant(qint64(9));
        QTest::newRow("conversation text id, no title") << "/conversation" << QVariant("9") << "title" << none;
        QTest::newRow("conversation abc") << "/conversation" << QVariant("abc") << "conversationId" << zero;

        kp::Tutor tutor;
        tutor.id = 6;
        QTest::newRow("tutor record") << "/tutors/detail" << rec(tutor) << "tutorId" << QVariant(qint64(6));
        QTest::newRow("tutors query") << "/tutors" << QVariant(QVariantMap{{"q", "tax"}}) << "q" << QVariant("tax");
        // A number in the map is read as text, so the expected value is the text "42"; sameValue()
        // would refuse the number 42.
        QTest::newRow("tutors query number") << "/tutors" << QVariant(QVariantMap{{"q", 42}}) << "q" << QVariant("42");
        // A key that is present with a null value counts as not given. Passing it through
        // textForm() would give the text "null" instead.
        QTest::newRow("tutors query null") << "/tutors" << QVariant(QVariantMap{{"q", QVariant()}}) << "q" << none;
        QTest::newRow("tutors nothing") << "/tutors" << none << "q" << none;
        QTest::newRow("store type") << "/store" << QVariant(QVariantMap{{"type", "book"}}) << "type"
                                    << QVariant("book");
        QTest::newRow("store nothing") << "/store" << none << "type" << none;
        QTest::newRow("store type null") << "/store" << QVariant(QVariantMap{{"type", QVariant()}}) << "type" << none;
        // The store reads its type only from a map. A plain text, even one that would be a fitting
        // type, is ignored.
        QTest::newRow("store not a map") << "/store" << QVariant("book") << "type" << none;

        kp::Forum forum;
        forum.slug = QStringLiteral("general");
        QTest::newRow("forum record") << "/forum" << rec(forum) << "slug" << QVariant("general");

        QTest::newRow("forum without its record") << "/forum" << QVariant("general") << "slug" << none;
        QTest::newRow("topic text") << "/topic" << QVariant("vat-101") << "slug" << QVariant("vat-101");
        QTest::newRow("topic integer") << "/topic" << QVariant(12) << "slug" << QVariant("12");
        QTest::newRow("topic nothing") << "/topic" << none << "slug" << none;
        QTest::newRow("text form of an integer") << "/blog/post" << QVariant(12) << "slug" << QVariant("12");
        QTest::newRow("blog post nothing") << "/blog/post" << none << "slug" << QVariant("");
        QTest::newRow("event nothing") << "/event" << none << "slug" << QVariant("");
        QTest::newRow("event text") << "/event" << QVariant("zakat-workshop") << "slug" << QVariant("zakat-workshop");
        // A null pointer held in a variant is treated like no argument and gives the empty slug,
        // not the text "null" that textForm() writes for nothing.
        QTest::newRow("blog post null") << "/blog/post" << QVariant::fromValue(nullptr) << "slug" << QVariant("");
        // The slug is the text form of the number, so the double 12.0 keeps its decimal part and
        // gives "12.0", while the integer 12 on "/blog/post" gives "12".
        QTest::newRow("text form of a decimal") << "/event" << QVariant(12.0) << "slug" << QVariant("12.0");
        QTest::newRow("bundle nothing") << "/bundle" << none << "slug" << QVariant("");
        QTest::newRow("bundle text") << "/bundle" << QVariant("excel-pack") << "slug" << QVariant("excel-pack");
        QTest::newRow("bundle integer") << "/bundle" << QVariant(7) << "slug" << QVariant("7");
        QTest::newRow("path nothing") << "/path" << none << "slug" << QVariant("");
        QTest::newRow("path text") << "/path" << QVariant("tax-specialist") << "slug" << QVariant("tax-specialist");

        QTest::newRow("explore sort default")
            << "/explore" << QVariant(QVariantMap{{"q", "tax"}}) << "sort" << QVariant("newest");
        // Featured is on for 1, given as text or as an integer. The word "true" does not switch it
        // on, so a caller has to send 1.
        QTest::newRow("explore featured 1")
            << "/explore" << QVariant(QVariantMap{{"featured", "1"}}) << "featured" << QVariant(true);
        QTest::newRow("explore featured integer 1")
            << "/explore" << QVariant(QVariantMap{{"featured", 1}}) << "featured" << QVariant(true);
        QTest::newRow("explore featured true")
            << "/explore" << QVariant(QVariantMap{{"featured", "true"}}) << "featured" << QVariant(false);
        QTest::newRow("explore category as text")
            << "/explore" << QVariant(QVariantMap{{"category", 3}}) << "category" << QVariant("3");

        QTest::newRow("login message") << "/login" << QVariant(QVariantMap{{"message", "Sign in"}}) << "message"
                                       << QVariant("Sign in");
        QTest::newRow("login nothing") << "/login" << none << "message" << none;
        QTest::newRow("webview url without value")
            << "/webview" << QVariant(QVariantMap{{"url", QVariant()}, {"title", "P"}}) << "url" << none;
        QTest::newRow("webview title") << "/webview" << QVariant(QVariantMap{{"url", "https://a.b"}, {"title", "P"}})
                                       << "title" << QVariant("P");
        QTest::newRow("gradebook course")
            << "/instructor/gradebook" << rec(course("x", 31)) << "courseId" << QVariant(qint64(31));
        QTest::newRow("gradebook nothing") << "/instructor/gradebook" << none << "courseId" << none;
        QTest::newRow("curriculum 12") << "/instructor/curriculum" << QVariant(12) << "courseId"
                                       << QVariant(qint64(12));
        // Here 0 stands for "no course". The text "12" gives 0 and not 12, so a caller must pass
        // the id as a number; only the integer row above reaches course 12.
        QTest::newRow("curriculum text 12 names none")
            << "/instructor/curriculum" << QVariant("12") << "courseId" << QVariant(qint64(0));
        QTest::newRow("curriculum nothing") << "/instructor/curriculum" << none << "courseId" << QVariant(qint64(0));
    }

    void readingRules()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const QVariantMap reading = readingOf(name, argument);
        // This has to come before the comparison. value() on a missing key gives an invalid
        // variant, which equals an expected none, so a route that opened the wrong controller
        // would otherwise pass every row that expects nothing.
        QVERIFY2(reading.contains(key), qPrintable(key));
        QVERIFY2(sameValue(reading.value(key), expected),
                 qPrintable(show(reading.value(key)) + " != " + show(expected)));
    }

    // A number argument, or none, reads as the same text a record would give it.
    void numbersReadAsRecordsWriteThem_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("text");

        QTest::newRow("integer") << QVariant(qint64(-12)) << "-12";
        // A double keeps its decimal part even when it is whole, so 12.0 and 12 give different
        // texts. The rows below add that the mantissa has a decimal point (1.0e+21), the exponent
        // has at least two digits (e-07) and negative zero keeps its sign.
        QTest::newRow("whole decimal") << QVariant(12.0) << "12.0";
        QTest::newRow("decimal") << QVariant(2.5) << "2.5";
        QTest::newRow("large decimal") << QVariant(1e21) << "1.0e+21";
        QTest::newRow("small decimal") << QVariant(1e-7) << "1.0e-07";
        QTest::newRow("negative zero") << QVariant(-0.0) << "-0.0";
        QTest::newRow("text form of nothing") << QVariant() << "null";
    }
    void numbersReadAsRecordsWriteThem()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, text);
        // The same value goes through two functions, one for variants and one for JSON, and both
        // must give the same text. If they drifted apart, a slug read from a route argument would
        // no longer match the one read from a server record.
        QCOMPARE(kp::routeargs::textForm(argument), text);
        // The JSON value keeps the kind of the argument. Passing 12.0 through toLongLong() would
        // make it the integer 12, and the text would become "12" instead of "12.0".
        const kp::Json asJson = !argument.isValid()                             ? kp::Json(nullptr)
                                : argument.metaType().id() == QMetaType::Double ? kp::Json(argument.toDouble())
                                                                                : kp::Json(argument.toLongLong());
        QCOMPARE(kp::textForm(asJson), text);
    }

    // The two-factor screen reads the e-mail at init; the password it carries
    // is never kept.
    void twoFactorKeepsNoPassword()
    {
        AppFixture f;
        f.router->open("/two-factor", QVariantMap{{"email", "a@b.c"}, {"password", "s3cret"}});
        auto *controller = qobject_cast<kp::TwoFactorController *>(f.router->currentController());
        QVERIFY(controller);
        QCOMPARE(controller->email().value_or(QString()), QStringLiteral("a@b.c"));
        QVERIFY(controller->hasPassword());
        const QMetaObject *meta = controller->metaObject();
        // Goes through every Qt property, inherited ones included since the index starts at 0, and
        // requires that none reads back as the password. hasPassword() above shows that one was
        // handed in, so the loop is not passing merely because the argument got lost.
        for (int i = 0; i < meta->propertyCount(); ++i)
            QVERIFY(meta->property(i).read(controller).toString() != QLatin1String("s3cret"));
    }

    // Opened through the router, a controller reads its own route.
    void openedRoutesReadTheirArguments()
    {
        AppFixture f;
        f.router->open("/instructor/curriculum", 42);
        auto *builder = qobject_cast<kp::CurriculumController *>(f.router->currentController());
        QVERIFY(builder);
        QCOMPARE(builder->courseId(), 42);

        // A second course screen over a first: each its own controller. The
        // first one's name carries its slug, so "/course" differs from it.
        f.router->open("/course", QVariant::fromValue(course("intro")), {{"slug", "intro"}});
        // A QPointer turns null if the controller is deleted, so the check after back() can tell a
        // controller that is still alive from one that is gone.
        QPointer<kp::Controller> first = f.router->currentController();
        f.router->open("/course", QVariant::fromValue(course("intro")), {{"slug", "advanced"}});
        // The curriculum screen and the two course screens make three. The second course was
        // stacked on the first, although both share the path "/course" and an equal record.
        QCOMPARE(f.router->depth(), 3);
        auto *second = qobject_cast<kp::CourseController *>(f.router->currentController());
        QVERIFY(second && second != first);
        // Both screens were given a record with the slug "intro", so this shows that the slug in
        // the route's parameters wins over the one in the record.
        QCOMPARE(second->slug(), QStringLiteral("advanced"));
        f.router->back();
        // Going back must bring up the first controller untouched: not deleted, not closed and
        // still on its own slug. This would fail if the two screens shared one controller.
        QVERIFY(first && !first->isClosed());
        QCOMPARE(qobject_cast<kp::CourseController *>(first.data())->slug(), QStringLiteral("intro"));

        // Every route of the table makes its own controller now (the last
        // routes without one, "/order" and "/downloads", have theirs).
        for (const kp::AppPages::Page &page : kp::AppPages::pages())
            QVERIFY2(page.binding, qPrintable(page.name));

        f.router->open("/downloads");
        QVERIFY(qobject_cast<kp::DownloadsController *>(f.router->currentController()));
    }

    // The learner's shelves open their own screens and controllers; the
    // shell's third tab is My Learning on the run's one controller.
    void learningShelvesOpenTheirOwn()
    {
        AppFixture f;
        f.router->open("/notes");
        QVERIFY(qobject_cast<kp::NotesController *>(f.router->currentController()));
        f.router->open("/bookmarks");
        QVERIFY(qobject_cast<kp::BookmarksController *>(f.router->currentController()));
        f.router->clearAndOpen("/shell");
        auto *shell = qobject_cast<kp::ShellController *>(f.router->currentController());
        QVERIFY(shell);
        QVERIFY(qobject_cast<kp::MyLearningController *>(shell->myLearningController()));
        // Compares pointers, not just types: the shell must hand out the same object that the
        // registry holds, so that other code looking it up works on the same state as the tab.
        QCOMPARE(shell->myLearningController(), kp::ServiceRegistry::find<kp::MyLearningController>());
        QCOMPARE(shell->tabScreens().at(kp::ShellController::LearningTab).path(),
                 QStringLiteral("/KavimPlus/modules/learning/MyLearningPage.qml"));
    }

    void repeatedOpenAndReplace()
    {
        AppFixture f;
        f.router->open("/notifications");
        // open() gives 0 when the same route is already on top. The depth check below confirms
        // that no second copy was stacked.
        QCOMPARE(f.router->open("/notifications"), 0);
        QCOMPARE(f.router->depth(), 1);

        f.router->open("/blog/post", "first");
        QPointer<kp::Controller> first = f.router->currentController();
        // Same name, another argument: the next post replaces this one.
        const int next = f.router->replace("/blog/post", "second");
        QVERIFY(next != 0);
        // "/notifications" lies below and the new post has taken the place of the first, so the
        // depth is still 2. An open() in place of the replace() would have made it 3.
        QCOMPARE(f.router->depth(), 2);
        // The old controller may already be deleted or may only be closed and waiting for
        // deletion; both are accepted. What must not happen is that it is alive and still open.
        QVERIFY(!first || first->isClosed());
        auto *post = qobject_cast<kp::BlogPostController *>(f.router->currentController());
        QVERIFY(post);
        QCOMPARE(post->slug(), QStringLiteral("second"));
        // Same name and argument: nothing happens.
        QCOMPARE(f.router->replace("/blog/post", "second"), 0);
        // The pointer is the same as before, so the repeated replace() neither closed the
        // controller nor made a new one for the same post.
        QCOMPARE(f.router->currentController(), post);
    }

    // What a late reply starts on a route that is covered or gone shows nothing.
    void lateRepliesStayQuiet()
    {
        AppFixture f;
        f.router->open("/quiz", 1);
        QPointer<kp::Controller> quiz = f.router->currentController();
        // A cross-check for the rest of the test: while the route is on top, the toast does
        // appear. Without it, the later checks would also pass if toasts never worked at all. It
        // is hidden again below so that it cannot be mistaken for a later one.
        quiz->showToast("now");
        QVERIFY(f.overlays->isToastVisible());
        f.overlays->hideToast();

        f.router->open("/cart");
        QVERIFY(!quiz->routerIfCurrent());
        quiz->showToast("covered");
        QVERIFY(!f.overlays->isToastVisible());

        f.router->back();
        // Being covered is temporary: once the route is on top again, the controller gets its
        // router back.
        QVERIFY(quiz->routerIfCurrent());
        f.router->replace("/orders");
        // Closed but not yet deleted is the state wanted here, and the pointer check makes sure of
        // it. The code between replace() and the last showToast() does not run the event loop,
        // because a deferred deletion could then remove the controller before it is called.
        QVERIFY(quiz && quiz->isClosed());
        QVERIFY(!quiz->routerIfCurrent());
        quiz->showToast("closed");
        QVERIFY(!f.overlays->isToastVisible());
        // The late toast must not have disturbed the route that took the quiz's place either.
        QCOMPARE(f.router->currentPath(), QStringLiteral("/orders"));
    }

    // "/explore" works on the shell's permanent controller once a shell is up.
    void exploreSharesTheShellController()
    {
        AppFixture f;
        f.router->open("/explore", QVariantMap{{"q", "tax"}});
        QPointer<kp::Controller> own = f.router->currentController();
        // No shell is up yet, so the controller belongs to this one route and is not in the
        // registry. The second half of the test needs this contrast.
        QVERIFY(own && !kp::ServiceRegistry::isRegistered<kp::ExploreController>());
        // The binding applies the route's filters; the screen guesses nothing.
        QCOMPARE(qobject_cast<kp::ExploreController *>(own.data())->q(), QStringLiteral("tax"));
        f.router->back();
        // Waits instead of checking at once, because the controller need not be deleted by the
        // time back() returns.
        QTRY_VERIFY(!own); // owned by its route, gone with it

        f.router->clearAndOpen("/shell");
        auto *shared = kp::ServiceRegistry::find<kp::ExploreController>();
        QVERIFY(shared && shared->isPermanent());
        f.router->open("/explore", QVariantMap{{"q", "tax"}});
        // With a shell up, the binding hands out the registered controller and applies the route's
        // map to it, so the filter shows on the very object that the shell uses.
        QCOMPARE(f.router->currentController(), shared);
        QCOMPARE(shared->q(), QStringLiteral("tax"));
        f.router->back();
        // Carries out any deletion still pending. Without this, a controller wrongly marked for
        // deletion by back() would still be found below and the test would pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(kp::ServiceRegistry::find<kp::ExploreController>(), shared);
        QVERIFY(!shared->isClosed());

        // Equal maps apply once; another map reloads.
        const auto loads = [&] { return f.net.server->requests("GET", "/api/v1/courses").size(); };
        // The shell's own request must be finished before counting starts, or it could be taken
        // for one caused by the calls below.
        QTRY_VERIFY(!shared->isLoading()); // the shell's own first page
        const qsizetype before = loads();
        // Made before the calls to applyArguments(), so that it is already watching when their
        // request goes out.
        kp::test::RepliesSeen replies(f.client, f.net.server.get());
        // The route opened above has already applied this map, so neither of these two calls may
        // load. The empty map after them must not load either. Only the last map, with "audit",
        // starts a request, which makes four calls and one load.
        shared->applyArguments(QVariantMap{{"q", "tax"}});
        shared->applyArguments(QVariantMap{{"q", "tax"}});
        shared->applyArguments(QVariantMap());
        shared->applyArguments(QVariantMap{{"q", "audit"}, {"featured", "1"}});
        QTRY_COMPARE(loads(), before + 1);
        QVERIFY(replies.waitForAll());
        // Counted again after all replies are in. The waiting check above stops as soon as the
        // count is right, so a surplus request sent a moment later would be noticed only here.
        QCOMPARE(loads(), before + 1);
        QCOMPARE(f.net.server->requests("GET", "/api/v1/courses").last().query.queryItemValue("q"),
                 QStringLiteral("audit"));
        QCOMPARE(shared->isFeatured(), true);
        // The last map names no sort, so the default must stand. Together with the featured check,
        // this shows that the whole map was applied and not just its search text.
        QCOMPARE(shared->sort(), QStringLiteral("newest"));
    }
};

// Supplies main(), which creates the application object and runs the tests. The class with
// Q_OBJECT is defined in this .cpp file and not in a header, so the code that moc makes for it has
// to be included below, after the class.
QTEST_MAIN(TestRouteTable)
#include "tst_route_table.moc"
