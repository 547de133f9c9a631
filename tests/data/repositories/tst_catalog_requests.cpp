// The catalogue calls on the wire and what they read from the reply.
#include "data/repositories/catalog_repository.h"
#include "support/request_shape.h"

#include <QtTest>

using kp::CatalogRepository;
using kp::Json;
using reqshape::Case;

namespace {

// Builds the rows of the request table. A row holds a name, a coroutine that makes the call and
// flattens what it read into text, the expected method, path, query and body, the reply data, and
// the expected text. The text "fail" marks replies the call must reject. A body of std::nullopt
// stands for a request without one, which also holds for the event registration although it is a
// POST.
QList<Case> cases()
{
    // The row lambdas capture this object by value through [=], so they don't refer to a local
    // that ends with cases(). A lambda coroutine reads its captures from the closure, not from its
    // own frame, so the row must stay alive until its task has finished.
    const CatalogRepository repo;
    // Works on any list whose elements have an id, so courses, bundles, events and instructors
    // share it. Ids 1 and 2 give "1,2"; an empty list gives an empty text.
    const auto ids = [](const auto &list) {
        QStringList out;
        for (const auto &x : list)
            out << QString::number(x.id);
        return out.join(QLatin1Char(','));
    };
    // Puts the items text before current page, last page and total, as in "1,2;1/3/5". Chained
    // arg() calls would also replace a %2 found inside items; lists of ids hold digits and commas,
    // so the markers stay intact.
    const auto pageText = [](const auto &page, const QString &items) {
        return QStringLiteral("%1;%2/%3/%4")
            .arg(items)
            .arg(page.pagination.currentPage)
            .arg(page.pagination.lastPage)
            .arg(page.pagination.total);
    };
    // The second course has no title and must still be read, so the ids come out as "1,2". The
    // three pagination numbers differ from each other, so a mix-up between them would show in the
    // text.
    const Json paged = Json::parse(
        R"({"data":[{"id":1,"title":"A"},{"id":2}],"pagination":{"current_page":1,"last_page":3,"total":5}})");

    // How strict the reading is depends on the type: a course id sent as the text "1" fails the
    // whole page, while a bundle id sent as the text "2" is read as 2. Null data mostly yields
    // defaults, but a list where an object is due, or the reverse, is a failure.
    return {
        {"home reads the sections",
         [=]() -> QCoro::Task<QString> {
             // The size check comes before s[0], because indexing an empty list is not allowed.
             // For the two sections in this reply the text is "2:hero".
             const auto s = co_await repo.home();
             co_return QString::number(s.size()) + ":" + (s.isEmpty() ? QString() : s[0].type);
         },
         "GET", "/home", "", std::nullopt, Json::parse(R"({"sections":[{"type":"hero"},{"type":"courses"}]})"),
         "2:hero"},
        {"home with null sections is empty",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.home()).size()); }, "GET", "/home",
         "", std::nullopt, Json::parse(R"({"sections":null})"), "0"},
        {"home sections as an object fail",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.home()).size()); }, "GET", "/home",
         "", std::nullopt, Json::parse(R"({"sections":{}})"), "fail"},
        {"home data as a list fails",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.home()).size()); }, "GET", "/home",
         "", std::nullopt, Json::parse(R"([{"type":"hero"}])"), "fail"},
        {"home items as an object fail the reply",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.home()).size()); }, "GET", "/home",
         "", std::nullopt, Json::parse(R"({"sections":[{"items":{}}]})"), "fail"},
        {"courses send the query as given, in order",
         [=]() -> QCoro::Task<QString> {
             // The keys are deliberately not in alphabetical order. The expected query starts with
             // page and has category after sort, so it holds only if the object keeps insertion
             // order and the call walks it in that order. Numbers and the boolean go out as plain
             // text: 2, 12 and true.
             Json q = Json::object();
             q["page"] = 2;
             q["per_page"] = 12;
             q["sort"] = "newest";
             q["category"] = "tax law";
             q["featured"] = true;
             const auto page = co_await repo.courses(q);
             co_return pageText(page, ids(page.items));
         },
         "GET", "/courses", "page=2&per_page=12&sort=newest&category=tax law&featured=true", std::nullopt, paged,
         "1,2;1/3/5"},
        {"courses without data are an empty page",
         [=]() -> QCoro::Task<QString> {
             // Called without a query object, so the query must be empty. Null data still gives
             // usable pagination: page 1 of 1 with a total of 0, hence ";1/1/0".
             const auto page = co_await repo.courses();
             co_return pageText(page, ids(page.items));
         },
         "GET", "/courses", "", std::nullopt, Json(), ";1/1/0"},
        {"a strict course field fails the page",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.courses()).items.size()); }, "GET",
         "/courses", "", std::nullopt, Json::parse(R"({"data":[{"id":"1"}]})"), "fail"},
        {"categories",
         [=]() -> QCoro::Task<QString> {
             // Reads c[0] without a check, so the reply of this row must keep at least one
             // category.
             const auto c = co_await repo.categories();
             co_return QString::number(c.size()) + ":" + c[0].name;
         },
         "GET", "/categories", "", std::nullopt, Json::parse(R"([{"id":1,"name":"Tax"}])"), "1:Tax"},
        {"categories as an object fail",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.categories()).size()); }, "GET",
         "/categories", "", std::nullopt, Json::parse(R"({"id":1})"), "fail"},
        {"search",
         [=]() -> QCoro::Task<QString> {
             // The ampersand in the search text must arrive as %26, since a plain one would end
             // the value of q and start a new parameter. The result is raw JSON, so dump() must
             // give back the reply data unchanged.
             co_return QString::fromStdString((co_await repo.search(QStringLiteral("vat & tax"))).dump());
         },
         "GET", "/search", "q=vat %26 tax", std::nullopt, Json::parse(R"({"courses":[]})"), R"({"courses":[]})"},
        {"search without data is an empty object",
         [=]() -> QCoro::Task<QString> {
             // Null data is turned into an empty object, so the dump is "{}" and not "null", and
             // code that looks up keys in the result still has an object to work on.
             co_return QString::fromStdString((co_await repo.search(QStringLiteral("x"))).dump());
         },
         "GET", "/search", "q=x", std::nullopt, Json(), "{}"},
        {"course by an ordinary slug",
         [=]() -> QCoro::Task<QString> {
             // Letters and hyphens need no escaping, so this slug appears in the path as it was
             // given.
             const auto d = co_await repo.course(QStringLiteral("intro-to-vat"));
             co_return QString::number(d.id) + ":" + d.title;
         },
         "GET", "/courses/intro-to-vat", "", std::nullopt, Json::parse(R"({"id":5,"title":"VAT"})"), "5:VAT"},
        {"course slug stays one segment",
         [=]() -> QCoro::Task<QString> {
             // The slashes, question mark, equals sign and hash are all escaped, so the text stays
             // one path segment and the query stays empty. The dots remain as they are here
             // because they are part of a longer segment; a slug of nothing but dots is sent
             // differently, as the next row shows.
             co_return QString::number((co_await repo.course(QStringLiteral("../../admin?x=1#y"))).id);
         },
         "GET", "/courses/..%2F..%2Fadmin%3Fx%3D1%23y", "", std::nullopt, Json::parse(R"({"id":1})"), "1"},
        {"course slug of dots cannot climb",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.course(QStringLiteral(".."))).id); },
         "GET", "/courses/%252E%252E", "", std::nullopt, Json(), "0"},
        {"course without data has every default",
         [=]() -> QCoro::Task<QString> {
             // Null data gives a default course with id 0 and no sections, hence "0:0". An empty
             // list as data is not treated the same way: the row after this one expects it to
             // fail.
             const auto d = co_await repo.course(QStringLiteral("x"));
             co_return QString::number(d.id) + ":" + QString::number(d.sections.size());
         },
         "GET", "/courses/x", "", std::nullopt, Json(), "0:0"},
        {"course data as a list fails",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.course(QStringLiteral("x"))).id); },
         "GET", "/courses/x", "", std::nullopt, Json::array(), "fail"},
        {"blog page",
         [=]() -> QCoro::Task<QString> {
             // The post in the reply has a title but no id, and no pagination comes with it;
             // neither gap fails the page. items[0] needs the reply to keep one entry.
             const auto page = co_await repo.blog(3);
             co_return QString::number(page.items.size()) + ":" + page.items[0].title;
         },
         "GET", "/blog", "page=3", std::nullopt, Json::parse(R"({"data":[{"title":"P"}]})"), "1:P"},
        {"blog defaults to page 1",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.blog()).items.size()); }, "GET",
         "/blog", "page=1", std::nullopt, Json(), "0"},
        {"post by slug",
         [=]() -> QCoro::Task<QString> { co_return (co_await repo.post(QStringLiteral("new rules"))).title; }, "GET",
         "/blog/new%20rules", "", std::nullopt, Json::parse(R"({"title":"Rules"})"), "Rules"},
        {"bundles", [=]() -> QCoro::Task<QString> { co_return ids(co_await repo.bundles()); }, "GET", "/bundles", "",
         std::nullopt, Json::parse(R"([{"id":1},{"id":"2"}])"), "1,2"},
        {"bundle by slug",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.bundle(QStringLiteral("pro"))).id); },
         "GET", "/bundles/pro", "", std::nullopt, Json::parse(R"({"id":3})"), "3"},
        {"upcoming events", [=]() -> QCoro::Task<QString> { co_return ids((co_await repo.events(true)).items); }, "GET",
         "/events", "page=1&upcoming=true", std::nullopt, Json::parse(R"({"data":[{"id":4}]})"), "4"},
        {"past events", [=]() -> QCoro::Task<QString> { co_return ids((co_await repo.events(false)).items); }, "GET",
         "/events", "page=1&upcoming=false", std::nullopt, Json(), ""},
        {"event by slug",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.event(QStringLiteral("expo"))).id); },
         "GET", "/events/expo", "", std::nullopt, Json::parse(R"({"id":9})"), "9"},
        {"register for an event without a body",
         [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.registerEvent(9)).dump()); },
         "POST", "/events/9/register", "", std::nullopt, Json::parse(R"({"registered":true})"),
         R"({"registered":true})"},
        {"instructors page",
         [=]() -> QCoro::Task<QString> {
             // The page number passed in goes to the query, and the single entry supplies both
             // halves of "4:N".
             const auto page = co_await repo.instructors(2);
             co_return ids(page.items) + ":" + page.items[0].name;
         },
         "GET", "/instructors", "page=2", std::nullopt, Json::parse(R"({"data":[{"id":4,"name":"N"}]})"), "4:N"},
        {"instructor profile",
         [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.instructor(4)).dump()); },
         "GET", "/instructors/4", "", std::nullopt, Json::parse(R"({"id":4,"courses":[]})"),
         R"({"id":4,"courses":[]})"},
        {"membership plans",
         [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.membershipPlans()).dump()); },
         "GET", "/membership-plans", "", std::nullopt, Json::parse(R"({"plans":[],"current":null})"),
         R"({"plans":[],"current":null})"},
        {"paths always page 1",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.paths()).items.size()); }, "GET",
         "/learning-paths", "page=1", std::nullopt, Json::parse(R"({"data":[{"title":"P"}]})"), "1"},
        {"path by slug",
         [=]() -> QCoro::Task<QString> { co_return (co_await repo.path(QString::fromUtf8("مسار"))).title; }, "GET",
         "/learning-paths/%D9%85%D8%B3%D8%A7%D8%B1", "", std::nullopt, Json::parse(R"({"title":"T"})"), "T"},
    };
}

} // namespace

// The base class supplies the academy test server and runRow(); this class adds the table and one
// case that needs its own HTTP status.
class TestCatalogRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with requests() through the _data suffix, so both must be renamed
    // together.
    void requests_data() { reqshape::addRows(cases()); }
    // Runs once per row and builds the table again each time, so cases() must return the same rows
    // on every call.
    void requests() { runRow(cases()); }

    void serverFailurePassesAsApiException()
    {
        // Taken by reference, because the changes below must reach the server that the repository
        // talks to.
        auto &server = academy->server();
        // Routes are removed first so that the fallback is what answers the request, whatever its
        // path.
        server.clearRoutes();
        server.setFallback([](const kp::academy::Request &) {
            return kp::academy::Reply::json(
                Json::parse(R"({"success":false,"message":"Payment needed","data":{"url":"u"}})"), 402);
        });
        // The default-made repository is a temporary that lasts until the end of this full
        // statement, which covers the whole wait for the failure.
        const auto e = kp::test::awaitFailure<kp::ApiException>(CatalogRepository().registerEvent(3));
        // Compared as an optional, so an exception that carries no status fails here as well as
        // one with another number.
        QCOMPARE(e.statusCode(), std::optional<int>(402));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogRequests)
#include "tst_catalog_requests.moc"
