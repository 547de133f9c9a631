/*
 * Fetches the home reply, turns each section into a HomeBlock and swaps the finished list into
 * m_sections. Taps on a section come back as indexes, which block() checks before a route is
 * opened. The account getters keep no copy: they ask AuthService at each call, so sessionChanged
 * is what makes QML read them again. A load ends by starting the account refresh and the checklist
 * without waiting for either.
 */
#include "modules/home/home_controller.h"

#include "core/network/api_exception.h"
#include "framework/qml_types.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/account_watch.h"
#include "modules/home/getting_started_controller.h"
#include "services/auth_service.h"
#include "services/settings_service.h"

namespace kp {

namespace {
AuthService *auth()
{
    return ServiceRegistry::find<AuthService>();
}
} // namespace

HomeController::HomeController(QObject *parent)
    : Controller(parent), m_gettingStarted(new GettingStartedController(this)), m_sections(this)
{
    // The checklist counts as current whenever the home tab does.
    m_gettingStarted->setHost(this);
    // showsError also depends on the number of sections, so a change of the count has to announce
    // it too.
    connect(&m_sections, &RecordListModelBase::countChanged, this, &HomeController::errorChanged);
}

HomeController::~HomeController() = default;

void HomeController::onInit()
{
    m_gettingStarted->initialize();
    // The first callback takes the changed account and reloads the checklist; the second makes the
    // greeting and the module switches read again.
    followAccount(
        this, auth(), [this](std::optional<qint64>) { launch(m_gettingStarted->load()); },
        [this] { emit sessionChanged(); });
    if (auto *settings = ServiceRegistry::find<SettingsService>())
        connect(settings, &SettingsService::localeChanged, this, [this] { launch(load()); });
    launch(load());
}

QCoro::Task<> HomeController::load()
{
    // The ticket is taken before the first suspension, so a later load() makes this one stale even
    // while its request is running.
    const Generation::Ticket ticket = m_loads.next();
    bool refused = false;
    auto fetch = [this, ticket, &refused]() -> QCoro::Task<> {
        QList<HomeSection> reply;
        try {
            reply = co_await kp::guard(this, ticket, m_repository.home());
        } catch (const ApiException &) {
            // Notes that the request ended in an ApiException, then rethrows so that runLoad can
            // still set the error text.
            refused = true;
            throw;
        }
        // The blocks are built in full before the reset, so the old rows stay until the new ones
        // are complete.
        QList<HomeBlock> blocks;
        blocks.reserve(reply.size());
        for (const HomeSection &section : reply)
            blocks.append(HomeBlock::from(section));
        m_sections.reset(std::move(blocks));
        emit errorChanged();
    };
    // `loading` only ever goes from true to false: a reload keeps the
    // sections on screen until its reply replaces them.
    const auto settle = [this] { setIfChanged(m_loading, false, &HomeController::loadingChanged); };
    bool ok = false;
    try {
        // The empty Flag leaves m_loading to settle(), so a reload does not raise it again.
        ok = co_await runLoad(Flag{}, errorField(m_error, &HomeController::errorChanged), std::move(fetch));
    } catch (const Abandoned &) {
        // An abandoned load must neither touch m_loading nor start the follow-up calls below.
        throw;
    } catch (...) {
        settle();
        throw;
    }
    settle();
    // An ApiException still lets the account and the checklist refresh; a load that failed in
    // another way stops here.
    if (ok || refused) {
        if (AuthService *a = auth())
            kp::launch(a, a->refresh());
        launch(m_gettingStarted->load());
    }
}

QJSValue HomeController::refresh()
{
    return launchForQml(this, load());
}

QString HomeController::firstWord(const QString &name)
{
    // " Ana Maria " gives "Ana". Trimming comes first, or the leading space would yield an empty
    // word.
    const QString trimmed = name.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    return space < 0 ? trimmed : trimmed.left(space);
}

bool HomeController::isSignedIn() const
{
    return signedInId(auth()).has_value();
}

QString HomeController::userName() const
{
    AuthService *a = auth();
    return a && a->user() ? a->user()->name : QString();
}

QString HomeController::avatar() const
{
    AuthService *a = auth();
    return a && a->user() ? a->user()->avatarText() : QString();
}

QString HomeController::siteName() const
{
    // A missing service, a config not yet there and an empty name all end in the same fallback.
    AuthService *a = auth();
    if (!a || !a->config())
        return QStringLiteral("Kavim Plus");
    const QString name = a->config()->siteName();
    return name.isEmpty() ? QStringLiteral("Kavim Plus") : name;
}

bool HomeController::showsBrand() const
{
    AuthService *a = auth();
    return a && !a->user() && a->config() && !a->config()->logoUrl().isEmpty();
}

QVariant HomeController::config() const
{
    AuthService *a = auth();
    return a ? a->configVariant() : QVariant();
}

bool HomeController::isAcademy() const
{
    AuthService *a = auth();
    // Without the service this answers true, while tutorsOn() and storeOn() answer false.
    return !a || a->isAcademy();
}

bool HomeController::tutorsOn() const
{
    AuthService *a = auth();
    return a && a->module(QStringLiteral("find_tutor"));
}

bool HomeController::storeOn() const
{
    AuthService *a = auth();
    return a && a->module(QStringLiteral("store"));
}

void HomeController::open(const QString &route, const QVariant &arguments, const QVariantMap &parameters)
{
    // Without a current router the tap is dropped.
    if (Router *r = routerIfCurrent())
        r->open(route, arguments, parameters);
}

// Null for an index outside the list. The pointer refers to a row of m_sections, so use it before
// the next reset and do not keep it.
const HomeBlock *HomeController::block(int section) const
{
    if (section < 0 || section >= m_sections.count())
        return nullptr;
    return &m_sections.at(section);
}

void HomeController::openSearch()
{
    open(QStringLiteral("/search"));
}

void HomeController::activateCourse()
{
    AuthService *a = auth();
    if (a && a->requireLogin(kp::tr(QStringLiteral("Sign in to activate a course"))))
        open(QStringLiteral("/activate"));
}

void HomeController::openTutors()
{
    open(QStringLiteral("/tutors"));
}
void HomeController::openStore()
{
    open(QStringLiteral("/store"));
}

void HomeController::openAction(int section)
{
    const HomeBlock *b = block(section);
    if (!b || b->actionRoute.isEmpty())
        return;
    // An empty map is not passed on: "categories" opens its route with no argument, while
    // "free_courses" hands over sort=newest and price=free.
    if (b->actionArguments.isEmpty())
        open(b->actionRoute);
    else
        open(b->actionRoute, b->actionArguments);
}

// Each branch must unpack the type that readItems() stored for that kind, since QVariant::value()
// gives a default record, with an empty slug, on a mismatch. Kinds without a branch, such as
// testimonials, ignore the tap.
void HomeController::openItem(int section, int item)
{
    const HomeBlock *b = block(section);
    if (!b || item < 0 || item >= b->items.size())
        return;
    const QVariant &v = b->items.at(item);
    const QString &type = b->type;
    if (type == QLatin1String("categories")) {
        const auto c = v.value<Category>();
        open(QStringLiteral("/explore"),
             QVariantMap{{QStringLiteral("category"), c.slug}, {QStringLiteral("title"), c.name}});
    } else if (type == QLatin1String("instructors")) {
        open(QStringLiteral("/instructors/detail"), v.toMap().value(QStringLiteral("id")));
    } else if (type == QLatin1String("learning_paths")) {
        open(QStringLiteral("/path"), v.value<LearningPath>().slug);
    } else if (type == QLatin1String("bundles")) {
        open(QStringLiteral("/bundle"), v.value<Bundle>().slug);
    } else if (type == QLatin1String("blog")) {
        open(QStringLiteral("/blog/post"), v.value<BlogPost>().slug);
    } else if (type == QLatin1String("events")) {
        open(QStringLiteral("/event"), v.value<EventItem>().slug);
    } else if (type == QLatin1String("membership")) {
        open(QStringLiteral("/membership"));
    }
}

void HomeController::openFeatured(int section)
{
    const HomeBlock *b = block(section);
    if (!b)
        return;
    const QVariant featured = b->extra.value(QStringLiteral("featured"));
    // A hero without a featured course holds an invalid QVariant, and other kinds have no such
    // key; both stop here.
    if (featured.metaType() != QMetaType::fromType<Course>())
        return;
    const auto course = featured.value<Course>();
    open(QStringLiteral("/course"), featured, QVariantMap{{QStringLiteral("slug"), course.slug}});
}

void HomeController::openRegister()
{
    open(QStringLiteral("/register"));
}

void HomeController::openVideo(int section)
{
    const HomeBlock *b = block(section);
    if (!b || b->type != QLatin1String("video"))
        return;
    const QString title = b->title.value_or(QString());
    // A missing title becomes "Video", but an empty title the server did send is kept.
    open(QStringLiteral("/webview"),
         QVariantMap{{QStringLiteral("url"), b->extra.value(QStringLiteral("url"))},
                     {QStringLiteral("title"), b->title ? title : kp::tr(QStringLiteral("Video"))}});
}

} // namespace kp
