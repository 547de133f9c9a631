/*
 * Loads one course by slug and drives the course screen's actions on it. onInit settles the slug,
 * takes the first flags from the opening record and launches load, which hands the reply to adopt;
 * adopt refills the list models, the flags and m_course, then emits courseChanged. Nearly every
 * action tests m_course first, and the ones needing an account go through requireLogin. A change
 * of user id in the auth service launches load again, so the flags follow the learner. Questions
 * typed by guests wait in a process-wide table until resumeQuestion reopens the sheet with them or
 * a send succeeds.
 */
#include "modules/learning/course_controller.h"

#include "core/network/api_exception.h"
#include "core/network/runtime_settings.h"
#include "core/widgets/ui.h"
#include "framework/overlays.h"
#include "framework/qml_types.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/quiz_opening.h"
#include "services/auth_service.h"

#include <QUrl>

#include <algorithm>

namespace kp {

namespace {

// Counted after trimming, in QString's UTF-16 units: "  why  " counts as 3 and is refused.
constexpr int kQuestionMinimum = 5;

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// A guest's question by course id, from the Send that opened sign-in until
// the question goes out. It outlives the screen: signing in lands in the
// shell, and the course opened again picks it up.
QHash<qint64, QString> &pendingQuestions()
{
    // Built on the first call and kept in memory until the process ends. Inserting for a course id
    // that is already there replaces the older text.
    static QHash<qint64, QString> questions;
    return questions;
}

} // namespace

// The route is ignored here; onInit reads its arguments and parameters.
Controller *makeCourseController(const Route &)
{
    return new CourseController;
}

CourseController::CourseController(QObject *parent) : Controller(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    if (!m_auth)
        return;
    // Records the current user before the connection below exists, so the first userChanged has a
    // correct id to compare with.
    noteUser();
    connect(m_auth, &AuthService::userChanged, this, [this] {
        // The old id has to be read before noteUser overwrites it, or the comparison below could
        // never see a change. A sign-in goes from no id to an id and a sign-out the other way;
        // both count as changes.
        const std::optional<qint64> before = m_userId;
        noteUser();
        emit askChanged();
        // A renewed record of the same learner changes no flags.
        if (before != m_userId && isInitialized() && !isClosed())
            launch(load());
    });
    // The academy setting and the modules are read live from the service, so a new configuration
    // needs only these signals and no reload.
    connect(m_auth, &AuthService::configChanged, this, [this] {
        emit sessionChanged();
        emit actionModeChanged();
        emit askChanged();
    });
    // actionMode and canAskInstructor are computed from both the course and the enrolled flag, so
    // a change of either has to announce both properties; otherwise bindings would keep the old
    // answer.
    connect(this, &CourseController::courseChanged, this, &CourseController::actionModeChanged);
    connect(this, &CourseController::enrolledChanged, this, &CourseController::actionModeChanged);
    connect(this, &CourseController::courseChanged, this, &CourseController::askChanged);
    connect(this, &CourseController::enrolledChanged, this, &CourseController::askChanged);
}

CourseController::~CourseController() = default;

void CourseController::noteUser()
{
    m_userId = m_auth && m_auth->user() ? std::optional<qint64>(m_auth->user()->id) : std::nullopt;
}

// The slug comes from the route parameter first, then from the course record, then from a plain
// string argument. With none of these it stays empty, and load reports the course as not found
// without a request.
void CourseController::onInit()
{
    const QVariant &arguments = route().arguments;
    m_argumentCourse = routeargs::record<Course>(arguments);
    if (route().parameters.contains(QStringLiteral("slug")))
        m_slug = parameter(QStringLiteral("slug"));
    else if (m_argumentCourse)
        m_slug = m_argumentCourse->slug;
    else if (arguments.metaType().id() == QMetaType::QString)
        m_slug = arguments.toString();
    // A flag the record leaves unset counts as false until the first load brings the real one.
    if (m_argumentCourse) {
        setWishlisted(m_argumentCourse->isWishlisted.value_or(false));
        setInCart(m_argumentCourse->inCart.value_or(false));
        setEnrolled(m_argumentCourse->isEnrolled.value_or(false));
    }
    // Either event can come last: the course may arrive while another screen covers this one, or
    // this screen may become current after the course has loaded. resumeQuestion checks both
    // conditions itself, so an early call does nothing.
    connect(this, &Controller::currentRouteChanged, this, &CourseController::resumeQuestion);
    connect(this, &CourseController::courseChanged, this, &CourseController::resumeQuestion);
    launch(load());
}

QJSValue CourseController::launchForQml(QCoro::Task<> task)
{
    return kp::launchForQml(this, std::move(task));
}

QCoro::Task<> CourseController::load()
{
    // Each load takes a new ticket, and the guard below is given it so that a reply to an earlier
    // load is not adopted over a newer one.
    const Generation::Ticket ticket = m_loads.next();
    // The real flag is passed only while m_loading is still true from the start. Later loads get
    // an empty Flag, so the screen keeps showing the course while it is refreshed.
    const Flag loading = m_loading ? flag(m_loading, &CourseController::loadingChanged) : Flag{};
    const ErrorText error = errorField(m_error, &CourseController::errorChanged);
    // Set before the error it qualifies, which emits the change for both.
    m_notFound = m_slug.isEmpty();
    if (m_slug.isEmpty()) {
        // Nothing to ask the server for.
        error.set(phrase("Course not found"));
        loading.set(false);
        co_return;
    }
    // A lambda coroutine reads its captures from the closure object, not from its own frame, so
    // the closure must live until the coroutine ends. That is why it is handed over to runLoad, as
    // the actions below do with runAction.
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        try {
            CourseDetail detail = co_await kp::guard(this, ticket, m_catalog.course(m_slug));
            adopt(std::move(detail));
        } catch (const ApiException &e) {
            // Assigned on each ApiException, so a 404 sets it and a later failure of another kind
            // clears it. The rethrow leaves the error text to runLoad, and this flag is already
            // right when errorChanged goes out.
            m_notFound = e.statusCode() == 404;
            throw;
        }
    };
    co_await runLoad(loading, error, std::move(fetch));
}

void CourseController::adopt(CourseDetail detail)
{
    // The lesson lists first, kept and refilled in place: a section row the
    // reset below makes (or one already shown) finds its lessons current.
    while (m_lessons.size() > detail.sections.size())
        delete m_lessons.takeLast();
    // Going from 3 sections to 5 refills three models and appends two; going from 5 to 3 has
    // deleted the last two above. Index i here must match row i of m_sections, since lessonsOf
    // looks lessons up by that index.
    for (qsizetype i = 0; i < detail.sections.size(); ++i) {
        if (i == m_lessons.size())
            m_lessons.append(new RecordListModel<Lesson>(this));
        m_lessons.at(i)->reset(detail.sections.at(i).lessons);
    }
    m_sections.reset(detail.sections);
    m_quizzes.reset(detail.quizzes);
    m_reviews.reset(detail.reviews);
    m_instructors.reset(detail.instructors);
    m_related.reset(detail.related);
    m_faqs.reset(detail.faqs);
    setWishlisted(detail.isWishlisted.value_or(false));
    setInCart(detail.inCart.value_or(false));
    // The flags are set before courseChanged because that signal runs resumeQuestion, which asks
    // canAskInstructor and so reads m_enrolled. With the order turned round, it would decide on
    // the previous learner's enrolment.
    setEnrolled(detail.isEnrolled.value_or(false));
    // The move comes last, as everything above still reads from detail.
    m_course = std::move(detail);
    emit courseChanged();
}

RecordListModelBase *CourseController::lessonsOf(int index) const
{
    return index >= 0 && index < m_lessons.size() ? m_lessons.at(index) : nullptr;
}

void CourseController::setEnrolled(bool value)
{
    setIfChanged(m_enrolled, value, &CourseController::enrolledChanged);
}
void CourseController::setInCart(bool value)
{
    setIfChanged(m_inCart, value, &CourseController::inCartChanged);
}
void CourseController::setWishlisted(bool value)
{
    setIfChanged(m_wishlisted, value, &CourseController::wishlistedChanged);
}

QString CourseController::title() const
{
    if (m_course)
        return m_course->title;
    return m_argumentCourse ? m_argumentCourse->title : QString();
}

// Without an auth service the app is treated as an academy, so actionMode gives "activate" and not
// a price or a cart.
bool CourseController::isAcademy() const
{
    return !m_auth || m_auth->isAcademy();
}

// The order decides: an enrolled learner gets "learn" even in an academy, and an academy gets
// "activate" even for a free course.
QString CourseController::actionMode() const
{
    if (!m_course)
        return {};
    if (m_enrolled)
        return QStringLiteral("learn");
    if (isAcademy())
        return QStringLiteral("activate");
    return m_course->isFree ? QStringLiteral("free") : QStringLiteral("paid");
}

bool CourseController::continues() const
{
    // Missing progress counts as 0, and progress below 1 still reads as not started.
    return m_course && m_course->progress.value_or(0) >= 1;
}

bool CourseController::inMembership() const
{
    return m_course && !m_course->membershipPlans.isEmpty();
}

bool CourseController::canAskInstructor() const
{
    if (!m_course || m_enrolled || !m_course->instructor || !m_auth
        || !m_auth->module(QStringLiteral("ask_instructor")))
        return false;
    // A guest has no id to compare and may ask; askInstructor then opens the sign-in.
    return !m_userId || *m_userId != m_course->instructor->id;
}

QString CourseController::instructorTitle() const
{
    if (m_course && m_course->instructorProfile && m_course->instructorProfile->title
        && !m_course->instructorProfile->title->isEmpty())
        return *m_course->instructorProfile->title;
    return phrase("Instructor");
}

// The shares divide by the reviews delivered with the course, not by reviewsCount, which may be
// larger. Four delivered reviews of 5, 5, 4 and 1 stars give 0.5, 0.25, 0, 0, 0.25.
QVariantList CourseController::ratingShares() const
{
    QVariantList shares;
    const qsizetype delivered = m_course ? m_course->reviews.size() : 0;
    for (int stars = 5; stars >= 1; --stars) {
        if (!m_course || m_course->reviewsCount == 0) {
            shares << 0.0;
            continue;
        }
        const auto count = std::count_if(m_course->reviews.cbegin(), m_course->reviews.cend(),
                                         [stars](const Review &r) { return r.rating == stars; });
        // When the course counts reviews but none were delivered, the divisor is 1 and the share
        // 0; 0.0 / 0.0 would give NaN.
        shares << double(count) / double(std::max<qsizetype>(delivered, 1));
    }
    return shares;
}

std::optional<qint64> CourseController::courseId() const
{
    return m_course ? std::optional<qint64>(m_course->id) : std::nullopt;
}

// Navigation goes through routerIfCurrent and is dropped when that gives no router, so a late
// reply does not open a screen from here.
void CourseController::go(const QString &route, const QVariant &arguments, const QVariantMap &parameters)
{
    if (Router *r = routerIfCurrent())
        r->open(route, arguments, parameters);
}

void CourseController::openPlayer(std::optional<qint64> lessonId)
{
    if (!m_course)
        return;
    QVariantMap parameters;
    if (lessonId)
        parameters.insert(QStringLiteral("lesson"), QString::number(*lessonId));
    // The course id travels as the route's argument and the lesson id as a text parameter, left
    // out when no particular lesson is wanted.
    go(QStringLiteral("/player"), QVariant::fromValue(m_course->id), parameters);
}

// Launched on the auth service and not on this controller, which is what lets it go on after the
// screen closes.
void CourseController::refreshSession()
{
    // The shell's counters; nobody waits for it, and it outlives this screen.
    if (AuthService *auth = m_auth)
        kp::launch(auth, auth->refresh());
}

QCoro::Task<> CourseController::primaryAction()
{
    if (!m_course)
        co_return;
    if (m_enrolled) {
        openPlayer();
        co_return;
    }
    // When requireLogin answers false the action ends here. The new user's id then triggers a
    // load, so the next tap works with that learner's flags.
    if (!m_auth || !m_auth->requireLogin(phrase("Sign in to enroll")))
        co_return;
    // Copied before the request, because a load finishing during the wait can replace m_course.
    const qint64 id = m_course->id;
    if (m_course->isFree) {
        auto enroll = [this, id]() -> QCoro::Task<> {
            // A refused request throws here, so the flag, the toast and the player follow only an
            // enrolment the server accepted.
            co_await kp::guard(this, m_learning.enroll(id));
            setEnrolled(true);
            showToast(phrase("Enrolled! Start learning now."));
            openPlayer();
        };
        co_await runAction(flag(m_busy, &CourseController::busyChanged), std::move(enroll));
    } else if (m_inCart) {
        go(QStringLiteral("/cart"));
    } else {
        auto add = [this, id]() -> QCoro::Task<> {
            co_await kp::guard(this, m_commerce.addCourse(id));
            setInCart(true);
            refreshSession();
            showToast(phrase("Added to cart"));
        };
        co_await runAction(flag(m_busy, &CourseController::busyChanged), std::move(add));
    }
}

QCoro::Task<> CourseController::buyNow()
{
    if (!m_course || m_enrolled || m_course->isFree)
        co_return;
    if (!m_auth || !m_auth->requireLogin(phrase("Sign in to buy")))
        co_return;
    const qint64 id = m_course->id;
    // A course already in the cart goes straight to checkout. Otherwise a failed add throws before
    // the navigation, so checkout does not open without the course.
    auto buy = [this, id]() -> QCoro::Task<> {
        if (!m_inCart) {
            co_await kp::guard(this, m_commerce.addCourse(id));
            setInCart(true);
        }
        go(QStringLiteral("/checkout"));
    };
    co_await runAction(flag(m_busy, &CourseController::busyChanged), std::move(buy));
}

QCoro::Task<> CourseController::toggleWishlist()
{
    if (!m_course)
        co_return;
    if (!m_auth || !m_auth->requireLogin(phrase("Sign in to save courses")))
        co_return;
    const qint64 id = m_course->id;
    // Nothing is changed ahead of the answer, so a refusal needs no rollback. The empty Flag
    // leaves busy alone, as busy stands for enrol, cart and buy requests.
    auto toggle = [this, id]() -> QCoro::Task<> {
        // The server's new state, not our guess of it.
        const bool now = co_await kp::guard(this, m_commerce.toggleWishlist(id));
        setWishlisted(now);
        refreshSession();
    };
    auto refused = [this](const ApiException &e) { showToast(e.message(), true); };
    co_await runAction(Flag{}, std::move(toggle), std::move(refused));
}

QString CourseController::shareText() const
{
    // The loaded course is preferred, with the opening record used until it arrives. The cast
    // gives both branches of the conditional the same pointer type.
    const Course *shared =
        m_course ? static_cast<const Course *>(&*m_course) : (m_argumentCourse ? &*m_argumentCourse : nullptr);
    if (!shared)
        return {};
    const QString host = RuntimeSettings::current().academy.host();
    // Percent-encoding keeps the slug one path segment: "a b" becomes "a%20b", and a slash would
    // become "%2F". The result is plain ASCII, so fromLatin1 loses nothing.
    const QString path = QStringLiteral("/courses/") + QString::fromLatin1(QUrl::toPercentEncoding(shared->slug));
    return shared->title + QStringLiteral(" \u2014 https://") + host + path;
}

void CourseController::share()
{
    const QString text = shareText();
    if (text.isEmpty())
        return;
    if (!Ui::share(text))
        showToast(phrase("Something went wrong"), true);
}

// Answers true only when the server took the question. A guest's text is stored as typed; trimming
// and the length check apply once the sender is signed in.
QCoro::Task<bool> CourseController::askInstructor(QString text)
{
    if (!m_course)
        co_return false;
    if (!m_auth)
        co_return false;
    if (!m_auth->isLoggedIn()) {
        // The sheet goes with the screen the sign-in covers; the text waits.
        pendingQuestions().insert(m_course->id, text);
        m_auth->requireLogin(phrase("Sign in to ask the instructor"));
        co_return false;
    }
    const QString question = text.trimmed();
    if (question.size() < kQuestionMinimum) {
        showToast(phrase("Write a little more so the instructor can help"), true);
        co_return false;
    }
    const qint64 id = m_course->id;
    const QString name = m_course->instructor ? m_course->instructor->name : QString();
    auto send = [this, id, question, name]() -> QCoro::Task<> {
        co_await kp::guard(this, m_learning.askInstructor(id, question));
        // Runs only after the request succeeded, so a failed send leaves a waiting text in place.
        pendingQuestions().remove(id);
        const QString who = name.isEmpty() ? phrase("The instructor") : name;
        // Inside a QObject subclass a bare tr would find QObject::tr, so the table's function is
        // named in full.
        showToast(kp::tr(QStringLiteral("Sent! @name will reply in your messages."), {{QStringLiteral("name"), who}}));
    };
    const bool sent = co_await runAction(Flag{}, std::move(send));
    co_return sent;
}

QJSValue CourseController::sendQuestion(const QString &text)
{
    return launchForQml(ask(text));
}

// The text is taken by value because a coroutine keeps its own copy of such a parameter, whereas a
// reference could dangle after the first suspension.
QCoro::Task<> CourseController::ask(QString text)
{
    const bool sent = co_await askInstructor(std::move(text));
    if (sent)
        emit questionSent();
}

void CourseController::openQuestionSheet()
{
    openQuestionSheet(QString());
}

void CourseController::openQuestionSheet(const QString &draft)
{
    // Opens only over the current route, so a sheet cannot appear on top of some other screen.
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !isCurrentRoute())
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(this));
    properties.insert(QStringLiteral("draft"), draft);
    // The sheet closes itself on a sent question; its answer is not needed.
    kp::launch(this, overlays->bottomSheet(QUrl(QStringLiteral("qrc:/KavimPlus/modules/learning/QuestionSheet.qml")),
                                           properties, this));
}

// Only looks: the text stays in the table until resumeQuestion takes it or a send succeeds.
QString CourseController::pendingQuestion() const
{
    return m_course ? pendingQuestions().value(m_course->id) : QString();
}

// While any of these conditions fails the text stays in the table for a later signal. Once taken
// it is gone, so the next courseChanged does not open a second sheet.
void CourseController::resumeQuestion()
{
    if (!m_course || !isCurrentRoute() || !canAskInstructor())
        return;
    const auto it = pendingQuestions().constFind(m_course->id);
    if (it == pendingQuestions().cend())
        return;
    // Taken: a dismissed sheet lets the text go, as any other sheet's.
    const QString draft = it.value();
    // The draft was copied first, since erasing invalidates the iterator. The entry goes before
    // the sheet opens.
    pendingQuestions().erase(it);
    openQuestionSheet(draft);
}

void CourseController::openLesson(qint64 lessonId, bool isPreview)
{
    // Enrolment is tested first, so an enrolled learner gets the player for preview lessons too.
    if (m_enrolled)
        openPlayer(lessonId);
    else if (isPreview)
        go(QStringLiteral("/lesson"), QVariant::fromValue(lessonId));
}

void CourseController::openQuiz(const QVariant &quiz)
{
    const auto stub = routeargs::record<QuizStub>(quiz);
    // An argument that holds no QuizStub is ignored. A public quiz opens without enrolment, any
    // other needs it.
    if (!stub || !(m_enrolled || stub->isPublic) || !isCurrentRoute())
        return;
    kp::openQuiz(this, *stub);
}

QString CourseController::quizMeta(const QVariant &quiz) const
{
    const auto stub = routeargs::record<QuizStub>(quiz);
    return stub ? quizMeta(*stub) : QString();
}

// Zero questions or minutes are left out, while the pass mark is always there. One question, 20
// minutes and a mark of 59.5 give "1 question · 20 min · pass 60%" in English, followed by the
// schedule note if there is one.
QString CourseController::quizMeta(const QuizStub &quiz)
{
    QStringList parts;
    if (quiz.questionsCount > 0)
        parts << kp::trPlural(double(quiz.questionsCount), QStringLiteral("@count question"),
                              QStringLiteral("@count questions"), {{QStringLiteral("count"), quiz.questionsCount}});
    if (quiz.durationMinutes > 0)
        parts << kp::tr(QStringLiteral("@minutes min"), {{QStringLiteral("minutes"), quiz.durationMinutes}});
    // The pass mark to the nearest whole percent.
    parts << kp::tr(QStringLiteral("pass @score%"), {{QStringLiteral("score"), qRound64(quiz.passingScore)}});
    if (const auto note = kp::quizScheduleNote(quiz))
        parts << *note;
    return parts.join(QStringLiteral(" \u00b7 "));
}

void CourseController::openInstructor(qint64 id)
{
    // Ids of 0 or below name no instructor, so such a tap does nothing.
    if (id > 0)
        go(QStringLiteral("/instructors/detail"), QVariant::fromValue(id));
}

void CourseController::openRoute(const QString &route)
{
    go(route);
}

void CourseController::back()
{
    if (Router *r = routerIfCurrent())
        r->back();
}

} // namespace kp
