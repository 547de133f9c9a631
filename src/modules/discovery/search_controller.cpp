#include "modules/discovery/search_controller.h"

#include "core/network/api_exception.h"
#include "core/storage/app_storage.h"
#include "framework/router.h"
#include "framework/service_registry.h"

#include <QLoggingCategory>
#include <QTimer>

namespace kp {

namespace {

class QtDebounceTimer : public DebounceTimer {
public:
    QtDebounceTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto run = std::move(m_run);
            m_run = nullptr;
            if (run)
                run();
        });
    }
    void start(int milliseconds, std::function<void()> run) override
    {
        m_run = std::move(run);
        m_timer.start(milliseconds);
    }
    void cancel() override
    {
        m_timer.stop();
        m_run = nullptr;
    }
    bool isPending() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_run;
};

// A list of records; an absent or non-list value reads as none.
template <typename T> QList<T> readEach(const Json &value)
{
    QList<T> out;
    if (!value.is_array())
        return out;
    for (const Json &element : value)
        out.append(T::fromJson(element));
    return out;
}

} // namespace

Controller *makeSearchController(const Route &)
{
    return new SearchController;
}

SearchController::SearchController(QObject *parent)
    : Controller(parent),
      m_courses(this),
      m_instructors(this),
      m_categories(this),
      m_debounce(std::make_unique<QtDebounceTimer>())
{}

SearchController::~SearchController() = default;

void SearchController::setDebounceTimer(std::unique_ptr<DebounceTimer> timer)
{
    if (m_debounce)
        m_debounce->cancel();
    m_debounce = std::move(timer);
}

void SearchController::onInit()
{
    if (auto *storage = ServiceRegistry::find<AppStorage>())
        m_recent = storage->recentSearches();
    emit recentChanged();
}

void SearchController::onClose()
{
    if (m_debounce)
        m_debounce->cancel();
    m_searches.invalidate();
}

void SearchController::setLoading(bool on)
{
    setIfChanged(m_loading, on, &SearchController::loadingChanged);
}

void SearchController::supersede()
{
    if (m_debounce)
        m_debounce->cancel();
    m_searches.invalidate();
}

void SearchController::onChanged(const QString &text)
{
    setIfChanged(m_query, text, &SearchController::queryChanged);
    supersede();
    if (text.trimmed().size() > 1) {
        // A search is on its way from this edit on, so the screen waits
        // instead of saying "Nothing found"; the search this edit schedules
        // is the one that clears `loading`.
        setLoading(true);
        QPointer<SearchController> self(this);
        m_debounce->start(kDebounceMs, [self, text] {
            if (self)
                self->launch(self->search(text));
        });
        return;
    }
    m_courses.reset({});
    m_instructors.reset({});
    m_categories.reset({});
    setLoading(false);
}

QCoro::Task<> SearchController::search(QString text)
{
    const Generation::Ticket ticket = m_searches.next();
    auto fetch = [this, ticket, text]() -> QCoro::Task<> {
        const Json data = co_await kp::guard(this, ticket, m_repository.search(text.trimmed()));
        // Read and shown one list at a time: a list that does not read
        // leaves itself and the ones after it as they were.
        m_courses.reset(Course::list(data.contains("courses") ? data["courses"] : Json()));
        m_instructors.reset(readEach<AppUser>(data.contains("instructors") ? data["instructors"] : Json()));
        m_categories.reset(readEach<Category>(data.contains("categories") ? data["categories"] : Json()));
    };
    // Suggestions fail quietly: the earlier results stay (a reply that does
    // not read is logged). A newer search owns the lists and the flag.
    const ErrorWording quiet = ErrorWording::quietly();
    co_await runAction(flag(m_loading, &SearchController::loadingChanged), ticket, std::move(fetch), quiet);
}

void SearchController::submit(const QString &text)
{
    const QString term = text.trimmed();
    if (term.isEmpty())
        return;
    // The catalogue takes the query over: nothing in flight lands here.
    supersede();
    setLoading(false);
    // The write belongs to the store: it outlives this route.
    if (auto *storage = ServiceRegistry::find<AppStorage>())
        kp::launch(storage, storage->addRecentSearch(term));
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/explore"),
                QVariantMap{{QStringLiteral("q"), term},
                            {QStringLiteral("title"), QStringLiteral("\u201C") + term + QStringLiteral("\u201D")}});
}

void SearchController::openCategory(int row)
{
    if (row < 0 || row >= m_categories.count())
        return;
    const Category &category = m_categories.at(row);
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/explore"),
                QVariantMap{{QStringLiteral("category"), category.slug}, {QStringLiteral("title"), category.name}});
}

void SearchController::openInstructor(int row)
{
    if (row < 0 || row >= m_instructors.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/instructors/detail"), QVariant::fromValue(m_instructors.at(row).id));
}

void SearchController::onFailure(const std::exception &)
{}

} // namespace kp
