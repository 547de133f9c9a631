/*
 * Keeps the catalogue's filters as fields and turns them into course requests. Route arguments, a
 * category chip, a reset or a cleared search change the fields, announce them and launch load(),
 * which reads page 1 through the course model; scrolling reaches the same page reader through
 * nextPage(). The setters used by the filter sheet stop at the signal, so a later load sends their
 * values. Categories are loaded separately and supply the titles as well as the chips. The
 * instance may be shared between routes, so applyArguments() compares the fields with what it last
 * applied before it changes them.
 */
#include "modules/discovery/explore_controller.h"

#include "core/network/api_exception.h"
#include "core/theme/bv_context.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"
#include "services/auth_service.h"
#include "services/settings_service.h"

#include <QStringList>

namespace kp {

Controller *makeExploreController(const Route &route)
{
    if (auto *shared = ServiceRegistry::find<ExploreController>()) {
        // Already running: its init step has passed, so the route's filters
        // are handed over here.
        shared->applyArguments(route.arguments);
        return shared;
    }
    return new ExploreController;
}

ExploreController::ExploreController(QObject *parent) : Controller(parent)
{
    m_load.setLoading(true); // until the first page has landed
    m_load.forward(this, &ExploreController::loadingChanged, &ExploreController::errorChanged);
    connect(&m_courses, &RecordListModelBase::loadingMoreChanged, this, &ExploreController::loadingMoreChanged);
    m_courses.setPageReader(this, [this](int page) { return readPage(page); });
    m_courses.onFetchNext([this] { nextPage(); });
}

QString ExploreController::signature(const QVariantMap &map)
{
    QStringList parts;
    // A QVariantMap is walked in key order, so equal entries give equal text however they were
    // inserted: sort "newest" and q "art" give "q=art&sort=newest".
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        parts << it.key() + QLatin1Char('=') + routeargs::textForm(it.value());
    return parts.join(QLatin1Char('&'));
}

void ExploreController::onInit()
{
    applyArguments(route().arguments);
    launch(loadCategories());
    if (auto *settings = ServiceRegistry::find<SettingsService>())
        connect(settings, &SettingsService::localeChanged, this, [this] {
            launch(loadCategories());
            launch(load());
        });
    if (auto *auth = ServiceRegistry::find<AuthService>())
        connect(auth, &AuthService::configChanged, this, &ExploreController::modeChanged);
    // With route entries, applyArguments() above has already launched a load; without this test
    // the first page would be requested twice.
    if (!m_appliedSignature)
        launch(load());
}

bool ExploreController::isAcademy() const
{
    // The service is looked up on each call, and a missing one reads as false here and in
    // isStoreOn().
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth && auth->isAcademy();
}

bool ExploreController::isStoreOn() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth && auth->module(QStringLiteral("store"));
}

int ExploreController::gridColumns(qreal width)
{
    return BvContext::fitColumnsIn(8, width - 40, 240);
}

qreal ExploreController::cellWidth(qreal width)
{
    const int columns = gridColumns(width);
    // The 40 must match the one in gridColumns(). With 3 columns at width 1000, the cells share
    // 1000 - 40 - 24 = 936 and are 312 wide.
    return (width - 40 - (columns - 1) * 12) / columns;
}

qreal ExploreController::cellHeight(qreal width, bool academy)
{
    // A cell 312 wide has a 195 high upper part, which makes it 321 high in academy mode and 345
    // otherwise.
    return cellWidth(width) * 0.625 + (academy ? 126 : 150);
}

void ExploreController::openFilters()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(this));
    // Choices are written as they are made; the sheet's answer is not needed.
    kp::launch(this, overlays->bottomSheet(QUrl(QStringLiteral("qrc:/KavimPlus/modules/discovery/FilterSheet.qml")),
                                           properties, this));
}

void ExploreController::applyArguments(const QVariant &arguments)
{
    const QVariantMap map = routeargs::map(arguments);
    if (map.isEmpty())
        return;
    const QString applied = signature(map);
    // Both tests are needed. If a route set a price and the user then picked another, the
    // signature still matches but the fields do not, so the route is applied again. Before the
    // first call m_appliedSignature holds no value and matches nothing.
    if (applied == m_appliedSignature && argumentFilters() == m_appliedFilters)
        return;
    m_appliedSignature = applied;
    const auto text = [&map](const char *key) { return routeargs::mapText(map, QLatin1String(key)); };
    // These assignments replace rather than merge: a filter for which the map gives no text is
    // cleared, and sort falls back to "newest".
    m_category = text("category");
    m_title = text("title");
    m_sort = text("sort").value_or(QStringLiteral("newest"));
    m_price = text("price");
    m_type = text("type");
    m_featured = text("featured") == QStringLiteral("1");
    m_q = text("q");
    m_appliedFilters = argumentFilters();
    emit filtersChanged();
    // The total shown belongs to the previous filters, so it is dropped before the new load
    // answers.
    setPagination(Pagination{});
    // A category that is not among the loaded chips makes the list be fetched again.
    if (m_category && !hasCategory(*m_category))
        launch(loadCategories());
    launch(load());
}

Json ExploreController::query() const
{
    Json query = Json::object();
    // This is a starting value; readPage() writes the page it was asked for over it.
    query["page"] = 1;
    query["per_page"] = kPerPage;
    query["sort"] = m_sort.toStdString();
    // A filter that is not set leaves its key out altogether instead of sending null.
    const auto put = [&query](const char *key, const std::optional<QString> &value) {
        if (value)
            query[key] = value->toStdString();
    };
    put("category", m_category);
    put("price", m_price);
    put("type", m_type);
    put("level", m_level);
    if (m_rating)
        query["rating"] = *m_rating; // a decimal: 4.0, never 4
    if (m_featured)
        query["featured"] = 1;
    // An empty search text is left out too, which put() would not do, since it only looks at
    // whether a value is present.
    if (m_q && !m_q->isEmpty())
        query["q"] = m_q->toStdString();
    return query;
}

int ExploreController::activeFilters() const
{
    // The highest count is 6. The category and the search text are not counted; a price, a rating
    // and a sort other than "newest" give 3.
    int count = 0;
    for (const auto *set : {&m_price, &m_type, &m_level})
        count += set->has_value() ? 1 : 0;
    count += m_rating ? 1 : 0;
    count += m_featured ? 1 : 0;
    count += m_sort != QLatin1String("newest") ? 1 : 0;
    return count;
}

// This setter and the ones after it emit filtersChanged only if the value differs, and none of
// them loads.
void ExploreController::setSort(const QString &sort)
{
    setFilter(m_sort, sort);
}
void ExploreController::setPrice(std::optional<QString> price)
{
    setFilter(m_price, price);
}
void ExploreController::setType(std::optional<QString> type)
{
    setFilter(m_type, type);
}
void ExploreController::setLevel(std::optional<QString> level)
{
    setFilter(m_level, level);
}
void ExploreController::setRating(std::optional<double> rating)
{
    setFilter(m_rating, rating);
}
void ExploreController::setFeatured(bool featured)
{
    setFilter(m_featured, featured);
}

void ExploreController::setRatingVariant(const QVariant &rating)
{
    bool ok = false;
    const double value = rating.toDouble(&ok);
    // Undefined, null and text that is no number all clear the rating, while "4.5" sets 4.5.
    setRating(rating.isValid() && !rating.isNull() && ok ? std::optional<double>(value) : std::nullopt);
}

void ExploreController::setPagination(const Pagination &pagination)
{
    setIfChanged(m_pagination, pagination, &ExploreController::paginationChanged);
}

bool ExploreController::hasCategory(const QString &slug) const
{
    return m_categories.indexWhere([&slug](const Category &c) { return c.slug == slug; }) >= 0;
}

void ExploreController::selectCategory(const QString &slug)
{
    const std::optional<QString> chosen = noneIfEmpty(slug);
    std::optional<QString> title;
    if (chosen) {
        // The title comes from the loaded chips. A slug they lack leaves the title empty and has
        // the categories fetched again.
        const qsizetype row = m_categories.indexWhere([&slug](const Category &c) { return c.slug == slug; });
        if (row >= 0)
            title = m_categories.at(row).name;
        else
            launch(loadCategories());
    }
    // Choosing the chip already selected emits nothing, yet the load below still runs.
    if (chosen != m_category || title != m_title) {
        m_category = chosen;
        m_title = title;
        emit filtersChanged();
    }
    launch(load());
}

QString ExploreController::argumentFilters() const
{
    // The "=" tells an empty value from none: empty text gives "=", no value gives nothing.
    // Category "art" alone with the default sort gives "=art&&newest&&&&". Level and rating are
    // absent because routes do not set them.
    const auto part = [](const std::optional<QString> &value) { return value ? QLatin1Char('=') + *value : QString(); };
    return QStringList{part(m_category), part(m_title), m_sort,
                       part(m_price),    part(m_type),  m_featured ? QStringLiteral("1") : QString(),
                       part(m_q)}
        .join(QLatin1Char('&'));
}

// This neither emits nor loads; clearQuery() and reset() do both once their changes are complete.
bool ExploreController::dropQuery()
{
    if (!m_q)
        return false;
    m_q.reset();
    // The title named the search, unless a category's name has replaced it.
    std::optional<QString> title;
    if (m_category) {
        const qsizetype row = m_categories.indexWhere([this](const Category &c) { return c.slug == *m_category; });
        // If the category is not among the loaded ones, the present title is kept, as there is no
        // name to replace it with.
        title = row >= 0 ? std::optional<QString>(m_categories.at(row).name) : m_title;
    }
    m_title = title;
    return true;
}

void ExploreController::clearQuery()
{
    if (!dropQuery())
        return;
    emit filtersChanged();
    launch(load());
}

void ExploreController::reset()
{
    dropQuery();
    // The fields are cleared directly, not through the setters, so bindings see one signal after
    // the last change and no half-reset state.
    m_price.reset();
    m_type.reset();
    m_level.reset();
    m_rating.reset();
    m_featured = false;
    m_sort = QStringLiteral("newest");
    emit filtersChanged();
    launch(load());
}

QCoro::Task<> ExploreController::load()
{
    // Supersedes every reply in flight, a next page's included.
    const Generation::Ticket ticket = m_courses.nextLoad();
    auto fetch = [this, ticket] { return m_courses.readFirstPage(ticket); };
    // The rows and the loading state are given the same ticket, so both follow the same load.
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<RecordPage<Course>> ExploreController::readPage(int page)
{
    Json asked = query();
    asked["page"] = page;
    Paged<Course> paged = co_await m_repository.courses(std::move(asked));
    // recordPage gets the address of m_pagination and so goes round setPagination(); the callback
    // is what sends the signal.
    co_return recordPage(std::move(paged), &m_pagination, [this] { emit paginationChanged(); });
}

QCoro::Task<> ExploreController::loadMore()
{
    // A failure is a red toast; the courses shown stay and scrolling asks again.
    auto next = [this] { return m_courses.loadNextPage(); };
    const ErrorWording wording{ErrorUse::Load, kp::tr(QStringLiteral("Network error"))};
    // No flag is passed because loadingMore is read from the course model itself.
    co_await runAction(Flag{}, std::move(next), wording);
}

QCoro::Task<> ExploreController::loadCategories()
{
    // The row keeps the chips it has when this fails.
    const Generation::Ticket ticket = m_categories.nextLoad();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        QList<Category> list = co_await kp::guard(this, ticket, m_repository.categories());
        m_categories.reset(std::move(list));
    };
    const ErrorWording quiet = ErrorWording::quietly();
    co_await runAction(Flag{}, ticket, std::move(fetch), quiet);
}

QCoro::Task<> ExploreController::reloadAll()
{
    // The two requests run one after the other: the courses are asked for only when the category
    // load has finished.
    co_await loadCategories();
    co_await load();
}

} // namespace kp
