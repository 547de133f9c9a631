#include "modules/discovery/explore_controller.h"

#include "core/network/api_exception.h"
#include "core/theme/bv_context.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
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

QString ExploreController::signature(const QVariantMap &map)
{
    QStringList parts;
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
    if (!m_appliedSignature)
        launch(load());
}

bool ExploreController::isAcademy() const
{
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
    return (width - 40 - (columns - 1) * 12) / columns;
}

qreal ExploreController::cellHeight(qreal width, bool academy)
{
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
    if (applied == m_appliedSignature)
        return;
    m_appliedSignature = applied;
    const auto text = [&map](const char *key) { return routeargs::mapText(map, QLatin1String(key)); };
    m_category = text("category");
    m_title = text("title");
    m_sort = text("sort").value_or(QStringLiteral("newest"));
    m_price = text("price");
    m_type = text("type");
    m_featured = text("featured") == QStringLiteral("1");
    m_q = text("q");
    emit filtersChanged();
    setPagination(Pagination{});
    if (m_category && !hasCategory(*m_category))
        launch(loadCategories());
    launch(load());
}

Json ExploreController::query() const
{
    Json query = Json::object();
    query["page"] = 1;
    query["per_page"] = kPerPage;
    query["sort"] = m_sort.toStdString();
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
    if (m_q && !m_q->isEmpty())
        query["q"] = m_q->toStdString();
    return query;
}

int ExploreController::activeFilters() const
{
    int count = 0;
    for (const auto *set : {&m_price, &m_type, &m_level})
        count += set->has_value() ? 1 : 0;
    count += m_rating ? 1 : 0;
    count += m_featured ? 1 : 0;
    count += m_sort != QLatin1String("newest") ? 1 : 0;
    return count;
}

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
    setRating(rating.isValid() && !rating.isNull() && ok ? std::optional<double>(value) : std::nullopt);
}

void ExploreController::setLoadingMore(bool value)
{
    setIfChanged(m_loadingMore, value, &ExploreController::loadingMoreChanged);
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
        const qsizetype row = m_categories.indexWhere([&slug](const Category &c) { return c.slug == slug; });
        if (row >= 0)
            title = m_categories.at(row).name;
        else
            launch(loadCategories());
    }
    if (chosen != m_category || title != m_title) {
        m_category = chosen;
        m_title = title;
        emit filtersChanged();
    }
    launch(load());
}

void ExploreController::reset()
{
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
    const Generation::Ticket ticket = m_courses.nextLoad();
    setLoadingMore(false); // a next page on its way belongs to the list being replaced
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        Paged<Course> page = co_await kp::guard(this, ticket, m_repository.courses(query()));
        m_courses.reset(std::move(page.items), page.pagination.hasMore());
        setPagination(page.pagination);
    };
    co_await runLoad(flag(m_loading, &ExploreController::loadingChanged),
                     errorField(m_error, &ExploreController::errorChanged), std::move(fetch));
}

QCoro::Task<> ExploreController::loadMore()
{
    if (m_loadingMore || !m_pagination.hasMore())
        co_return;
    const Generation::Ticket ticket = m_courses.generation().current();
    setLoadingMore(true);
    Json next = query();
    next["page"] = m_pagination.currentPage + 1;
    std::optional<Paged<Course>> page;
    try {
        page.emplace(co_await kp::guard(this, ticket, m_repository.courses(std::move(next))));
    } catch (const Abandoned &) {
        throw;
    } catch (const ApiException &e) {
        showToast(e.message(), true);
    } catch (...) {
        describeFailure(std::current_exception(), ErrorUse::Action, "ExploreController::loadMore");
        showToast(kp::tr(QStringLiteral("Network error")), true);
    }
    // The rows and the paging first: the grid may ask again the moment the
    // flag drops.
    if (page) {
        m_courses.appendPage(std::move(page->items), page->pagination.hasMore());
        setPagination(page->pagination);
    }
    setLoadingMore(false);
}

QCoro::Task<> ExploreController::loadCategories()
{
    const Generation::Ticket ticket = m_categories.nextLoad();
    try {
        QList<Category> list = co_await kp::guard(this, ticket, m_repository.categories());
        m_categories.reset(std::move(list));
    } catch (const Abandoned &) {
        throw;
    } catch (...) {
        // The row keeps the chips it has.
        describeFailure(std::current_exception(), ErrorUse::Load, "ExploreController::loadCategories");
    }
}

QCoro::Task<> ExploreController::reloadAll()
{
    co_await loadCategories();
    co_await load();
}

} // namespace kp
