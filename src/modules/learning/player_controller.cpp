/*
 * Drives the lesson player. load() fetches the course, fills the lists and picks a lesson; open()
 * fetches that lesson and its notes; media() works out what to show from the lesson, the loading
 * mark and a saved copy. m_currentLessonId is the lesson asked for, m_currentLesson the one last
 * received, so the two differ while a fetch runs. Tickets from m_opens let the latest open() win.
 * Watch reports collect in m_watch and are flushed before another lesson opens and when the player
 * ends. Timed renewals fetch the lesson again and can end the player.
 */
#include "modules/learning/player_controller.h"

#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "core/utils/fmt.h"
#include "data/models/json_readers.h"
#include "framework/overlays.h"
#include "framework/qml_types.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/quiz_opening.h"
#include "platform/wake_lock.h"
#include "services/auth_service.h"
#include "services/download_service.h"
#include "services/viewing_mode.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// Read as UTF-8 because some of the texts hold characters beyond ASCII, such as the middle dot.
QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// A snackbar: a heading over its line, dropped unless `from` is on top.
void notice(QObject *from, const char *title, const char *text, bool isError = false)
{
    if (Overlays *overlays = ServiceRegistry::find<Overlays>())
        overlays->showNotice(phrase(title), phrase(text), isError, from);
}

// 401 to 404 end the player. 400, 500 or an error without any status do not, and renew() then
// tries again later.
bool endsThePlayer(const ApiException &e)
{
    const std::optional<int> &status = e.statusCode();
    return status && *status >= 401 && *status <= 404;
}

} // namespace

Controller *makePlayerController(const Route &)
{
    return new PlayerController;
}

// The first case that fits wins, so the order of the tests is the order of preference. The key is
// a letter for the medium plus the lesson's id: lesson 12 is "v12" as a stream and "o12" as a
// saved copy, so a change of medium changes the key even within one lesson.
LessonMedia LessonMedia::choose(const std::optional<Lesson> &lesson, bool lessonLoading, bool hasLessons,
                                const std::optional<QString> &savedPath)
{
    LessonMedia m;
    // Tested first because during a change of lesson m_currentLesson still holds the previous one,
    // whose media must not be shown for the new.
    if (lessonLoading) {
        m.kind = QStringLiteral("loading");
        return m;
    }
    if (!lesson) {
        m.kind = QStringLiteral("banner");
        m.icon = hasLessons ? QStringLiteral("article") : QStringLiteral("quiz");
        return m;
    }
    const QString id = QString::number(lesson->id);
    const std::optional<LessonVideo> &video = lesson->video;
    const QString scorm = lesson->scormLaunchUrl.value_or(QString());
    // A scorm lesson without a launch address is not an error here; it goes on to the cases below.
    if (lesson->lessonType == QLatin1String("scorm") && !scorm.isEmpty()) {
        m.kind = QStringLiteral("scorm");
        m.key = QLatin1Char('s') + id;
        m.source = scorm;
        return m;
    }
    // A saved copy wins over the network, except for PDFs.
    if (savedPath && lesson->lessonType != QLatin1String("pdf") && !(video && video->kind == QLatin1String("pdf"))) {
        m.kind = QStringLiteral("video");
        m.key = QLatin1Char('o') + id;
        m.source = *savedPath;
        m.isFile = true;
        return m;
    }
    if (video && video->isDirect) {
        m.kind = QStringLiteral("video");
        m.key = QLatin1Char('v') + id;
        m.source = video->url;
        m.hls = video->hls;
        return m;
    }
    if (video && video->kind == QLatin1String("pdf")) {
        m.kind = QStringLiteral("pdf");
        m.key = QLatin1Char('p') + id;
        m.source = video->url;
        return m;
    }
    // The embed address is preferred to the plain one. If both are missing or empty, the lesson's
    // file is tried next.
    const QString address = video ? (video->embedUrl ? *video->embedUrl : video->url) : QString();
    if (!address.isEmpty()) {
        // The address is hashed into the key, so a renewed address changes the key although the
        // lesson is the same. The other kinds have only the id in theirs.
        m.kind = QStringLiteral("embed");
        // Seeded, so a key reads the same in every run.
        m.key = QLatin1Char('e') + id + QLatin1Char('-') + QString::number(qHash(address, 0));
        m.source = address;
        return m;
    }
    const QString file = lesson->fileUrl.value_or(QString());
    // A PDF lesson may have its document as the lesson's file rather than as a video entry; the
    // key takes the same form either way.
    if (lesson->lessonType == QLatin1String("pdf") && !file.isEmpty()) {
        m.kind = QStringLiteral("pdf");
        m.key = QLatin1Char('p') + id;
        m.source = file;
        return m;
    }
    // Reached by lessons with nothing to play or open, so only an icon is chosen.
    m.kind = QStringLiteral("banner");
    m.icon = lesson->lessonType == QLatin1String("audio") ? QStringLiteral("headphones") : QStringLiteral("article");
    return m;
}

QVariantMap LessonMedia::toVariant() const
{
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("key"), key},   {QStringLiteral("source"), source},
            {QStringLiteral("hls"), hls},   {QStringLiteral("icon"), icon}, {QStringLiteral("isFile"), isFile}};
}

PlayerController::PlayerController(QObject *parent) : Controller(parent)
{
    // Counts the players made in this run, so two that exist at once have different keys, such as
    // playerMedia1 and playerMedia2.
    static quint64 players = 0;
    m_mediaKey = QStringLiteral("playerMedia") + QString::number(++players);
    // media() is computed on each read and not stored, so every input needs a connection that
    // passes its change on as mediaChanged. Whoever adds an input to LessonMedia::choose has to
    // add its signal here.
    connect(this, &PlayerController::currentLessonChanged, this, &PlayerController::mediaChanged);
    connect(this, &PlayerController::lessonLoadingChanged, this, &PlayerController::mediaChanged);
    // Without a lesson the icon depends on whether the course has lessons at all.
    connect(&m_sections, &QAbstractItemModel::modelReset, this, &PlayerController::mediaChanged);
    if (auto *auth = ServiceRegistry::find<AuthService>()) {
        connect(auth, &AuthService::configChanged, this, &PlayerController::liveClassesChanged);
        // Offline copies may have been switched off or on.
        connect(auth, &AuthService::configChanged, this, &PlayerController::mediaChanged);
        connect(auth, &AuthService::configChanged, this, &PlayerController::offlineChanged);
    }
    if (auto *downloads = ServiceRegistry::find<DownloadService>()) {
        connect(downloads, &DownloadService::savedChanged, this, &PlayerController::mediaChanged);
        connect(downloads, &DownloadService::savedChanged, this, &PlayerController::offlineChanged);
        connect(downloads, &DownloadService::progressChanged, this, &PlayerController::offlineChanged);
    }
    connect(this, &PlayerController::currentLessonChanged, this, &PlayerController::offlineChanged);
    connect(&m_renewal, &LinkRenewal::due, this, [this] { launch(renew()); });
    // Completes an end that endPlayer() had to put off because another route was on top.
    connect(this, &Controller::currentRouteChanged, this, [this] {
        if (!m_endPending || !isCurrentRoute())
            return;
        // Not from inside the router's own change.
        QTimer::singleShot(0, this, [this] {
            // Checked again, since before this queued call runs the player may have been closed or
            // covered by another route.
            if (!m_endPending || !isCurrentRoute())
                return;
            m_endPending = false;
            showToast(m_endMessage, true);
            if (Router *r = routerIfCurrent())
                r->back();
        });
    });
}

PlayerController::~PlayerController() = default;

qint64 PlayerController::courseId() const
{
    // The assertion speaks only in debug builds; in others an unset id reads as 0.
    Q_ASSERT_X(m_courseId.has_value(), "PlayerController", "courseId read before the route set it");
    return m_courseId.value_or(0);
}

void PlayerController::onInit()
{
    Q_ASSERT_X(!m_courseId.has_value(), "PlayerController", "courseId set twice");
    // Set before load(), which reads the id through courseId().
    m_courseId = routeargs::id(arguments());
    const std::optional<qint64> initial = routeargs::parseInteger(parameter(QStringLiteral("lesson")));
    launch(load(initial));
    // The screen stays on while the player is open, whatever plays.
    WakeLock::instance()->hold(this);
    if (auto *viewing = ServiceRegistry::find<ViewingMode>())
        viewing->enter();
}

void PlayerController::onClose()
{
    m_renewal.stop();
    // Cleared so that an end already queued finds nothing to do.
    m_endPending = false;
    // Sends what was reported up to now; reportWatch() takes nothing more once the controller is
    // closed.
    flushWatch();
    // Gives back the hold taken in onInit(), as exit() below answers enter().
    WakeLock::instance()->release(this);
    if (auto *viewing = ServiceRegistry::find<ViewingMode>())
        viewing->exit();
}

QList<Lesson> PlayerController::allLessons() const
{
    // Lessons come section by section, in the order of the lists. load() relies on this when it
    // falls back to the first lesson.
    QList<Lesson> all;
    for (const Section &section : m_sections.rows())
        all.append(section.lessons);
    return all;
}

LessonMedia PlayerController::media() const
{
    const QList<Lesson> lessons = allLessons();
    // Looked up on each call, so a copy saved or removed meanwhile shows as soon as savedChanged
    // is passed on.
    std::optional<QString> saved;
    if (m_currentLesson)
        if (const DownloadService *downloads = ServiceRegistry::find<DownloadService>())
            saved = downloads->pathFor(m_currentLesson->id);
    return LessonMedia::choose(m_currentLesson, m_lessonLoading, !lessons.isEmpty(), saved);
}

// Prefers the address meant for downloads, then a direct video, then the lesson's file. A video
// that can only be embedded, in a lesson without a file, yields an empty address, and
// offlineState() then offers nothing.
QString PlayerController::offlineAddress(const Lesson &lesson)
{
    if (lesson.video) {
        if (lesson.video->downloadUrl && !lesson.video->downloadUrl->isEmpty())
            return *lesson.video->downloadUrl;
        if (lesson.video->isDirect && !lesson.video->url.isEmpty())
            return lesson.video->url;
    }
    return lesson.fileUrl.value_or(QString());
}

// Empty means that no copy can be offered: no service, no lesson, copies not allowed, a locked
// lesson or no address. A running download is tested before a saved copy, so it shows as running
// even if a copy is there.
QString PlayerController::offlineState() const
{
    const DownloadService *downloads = ServiceRegistry::find<DownloadService>();
    if (!downloads || !m_currentLesson || !DownloadService::offlineAllowed() || !m_currentLesson->unlocked
        || offlineAddress(*m_currentLesson).isEmpty())
        return QString();
    if (downloads->isDownloading(m_currentLesson->id))
        return QStringLiteral("running");
    return downloads->has(m_currentLesson->id) ? QStringLiteral("saved") : QStringLiteral("absent");
}

double PlayerController::offlineProgress() const
{
    const DownloadService *downloads = ServiceRegistry::find<DownloadService>();
    if (!downloads || !m_currentLesson)
        return 0.0;
    return downloads->progressOf(m_currentLesson->id).value_or(0.0);
}

void PlayerController::pressOffline()
{
    // Acts on the state as it is now. An empty state matches no branch, so the press does nothing.
    const QString state = offlineState();
    if (state == QLatin1String("running"))
        cancelOffline();
    else if (state == QLatin1String("saved"))
        launch(removeOffline());
    else if (state == QLatin1String("absent"))
        launch(saveOffline());
}

QCoro::Task<> PlayerController::saveOffline()
{
    auto *downloads = ServiceRegistry::find<DownloadService>();
    if (!downloads || !m_currentLesson)
        co_return;
    // These copies live in the coroutine until the download ends, whichever lesson is opened
    // meanwhile.
    const Lesson lesson = *m_currentLesson;
    const QString courseTitle = m_course ? m_course->title : QString();
    bool saved = false;
    try {
        QCoro::Task<DownloadedLesson> saving = downloads->download(courseId(), courseTitle, lesson.lessonType,
                                                                   lesson.id, lesson.title, offlineAddress(lesson));
        co_await kp::guard(this, std::move(saving));
        saved = true;
    } catch (const Abandoned &) {
        // Has to pass through: swallowed by the handler below, it would lead on to the failure
        // notice.
        throw;
    } catch (...) {
        // Any failure, a cancel too, says the same.
    }
    if (saved)
        notice(this, "Saved", "This lesson now plays without a connection.");
    else
        notice(this, "Download failed", "Check your connection and try again.", true);
}

void PlayerController::cancelOffline()
{
    auto *downloads = ServiceRegistry::find<DownloadService>();
    if (downloads && m_currentLesson)
        downloads->cancel(m_currentLesson->id);
}

QCoro::Task<> PlayerController::removeOffline()
{
    auto *downloads = ServiceRegistry::find<DownloadService>();
    if (!downloads || !m_currentLesson)
        co_return;
    // When the service reports that nothing was removed, no notice appears.
    if (downloads->remove(m_currentLesson->id))
        notice(this, "Removed", "The offline copy was deleted.");
}

bool PlayerController::liveClasses() const
{
    const AuthService *auth = ServiceRegistry::find<AuthService>();
    // Without the service the answer is no, so live classes stay hidden until it says otherwise.
    return auth && auth->module(QStringLiteral("live_class"));
}

QString PlayerController::quizAttemptsLine(const QuizStub &quiz)
{
    QString used = QString::number(quiz.attemptsUsed);
    // A maximum below 1 is left out: 2 used of 3 reads "2/3", 2 used with a maximum of 0 reads
    // "2".
    if (quiz.maxAttempts >= 1)
        used += QLatin1Char('/') + QString::number(quiz.maxAttempts);
    QString line = kp::tr(QStringLiteral("@used attempts \u00b7 pass @score%"),
                          {{QStringLiteral("used"), used}, {QStringLiteral("score"), qRound64(quiz.passingScore)}});
    // Added only once there is a result. With a best of 84.6 the line ends in "best 85%".
    if (quiz.bestPercentage)
        line += QStringLiteral(" \u00b7 ")
                + kp::tr(QStringLiteral("best @score%"), {{QStringLiteral("score"), qRound64(*quiz.bestPercentage)}});
    return line;
}

// One line with room for one fact: a note on the schedule comes first, then the best result, and
// only without either the length and pass mark.
QString PlayerController::quizRowLine(const QuizStub &quiz)
{
    if (const std::optional<QString> note = kp::quizScheduleNote(quiz))
        return *note;
    if (quiz.bestPercentage)
        return kp::tr(QStringLiteral("Best @score%"), {{QStringLiteral("score"), qRound64(*quiz.bestPercentage)}});
    return kp::tr(
        QStringLiteral("@minutes min \u00b7 pass @score%"),
        {{QStringLiteral("minutes"), quiz.durationMinutes}, {QStringLiteral("score"), qRound64(quiz.passingScore)}});
}

// The submission's status outranks the due date, which therefore shows only while nothing is
// submitted or reviewed. Work reviewed without marks reads "-/20" for a maximum of 20.
QString PlayerController::assignmentLine(const AssignmentStub &assignment)
{
    const QString status = assignment.submissionStatus.value_or(QString());
    if (status == QLatin1String("reviewed")) {
        const QString marks =
            assignment.marksObtained ? QString::number(qRound64(*assignment.marksObtained)) : QStringLiteral("-");
        return kp::tr(QStringLiteral("Graded: @marks/@max"),
                      {{QStringLiteral("marks"), marks}, {QStringLiteral("max"), assignment.maxMarks}});
    }
    if (status == QLatin1String("submitted"))
        return phrase("Submitted \u00b7 awaiting review");
    if (assignment.dueDate)
        return kp::tr(QStringLiteral("Due @date"),
                      {{QStringLiteral("date"), Fmt::date(assignment.dueDate->toLocalTime())}});
    return phrase("Not submitted");
}

// This and the overloads below take the record as QML holds it; a value that is no such record
// gives an empty line.
QString PlayerController::quizAttemptsLine(const QVariant &quiz) const
{
    const auto stub = routeargs::record<QuizStub>(quiz);
    return stub ? quizAttemptsLine(*stub) : QString();
}

QString PlayerController::quizRowLine(const QVariant &quiz) const
{
    const auto stub = routeargs::record<QuizStub>(quiz);
    return stub ? quizRowLine(*stub) : QString();
}

QString PlayerController::quizNote(const QVariant &quiz) const
{
    const auto stub = routeargs::record<QuizStub>(quiz);
    return stub ? kp::quizScheduleNote(*stub).value_or(QString()) : QString();
}

QString PlayerController::assignmentLine(const QVariant &assignment) const
{
    const auto stub = routeargs::record<AssignmentStub>(assignment);
    return stub ? assignmentLine(*stub) : QString();
}

QCoro::Task<bool> PlayerController::review(int rating, QString text)
{
    // A second press while the first review is on its way sends nothing; the flag passed to
    // runAction marks that time.
    if (m_reviewing)
        co_return false;
    QString body = text.trimmed();
    if (body.isEmpty())
        body = phrase("Great course!");
    const qint64 id = courseId();
    // Keeps the rating within 1 to 5: 0 is sent as 1, 7 as 5.
    const int stars = std::clamp(rating, 1, 5);
    auto send = [this, id, stars, body]() -> QCoro::Task<Review> {
        co_return co_await kp::guard(this, m_repository.review(id, stars, body));
    };
    auto refused = [this](const ApiException &e) { showToast(e.firstError(), true); };
    const std::optional<Review> sent =
        co_await runAction(flag(m_reviewing, &PlayerController::reviewingChanged), std::move(send), std::move(refused));
    // No value means that the review was not accepted; the caller gets false and reviewSent stays
    // out.
    if (!sent)
        co_return false;
    emit reviewSent();
    showToast(sent->isPending() ? phrase("Thanks! Your review will appear once it is approved.")
                                : phrase("Thanks for your review!"));
    co_return true;
}

void PlayerController::openReviewSheet()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    // A late press must not raise the sheet over another route.
    if (!overlays || !isCurrentRoute())
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(this));
    // The sheet closes itself once the review is in.
    kp::launch(this, overlays->bottomSheet(QUrl(QStringLiteral("qrc:/KavimPlus/modules/learning/ReviewSheet.qml")),
                                           properties, this));
}

void PlayerController::openQuiz(const QVariant &quiz)
{
    const auto stub = routeargs::record<QuizStub>(quiz);
    if (stub && isCurrentRoute())
        kp::openQuiz(this, *stub);
}

// Only the routes named here open; any other name is ignored. The chat takes this player's own
// course and disregards `id`, while an assignment needs it.
void PlayerController::openRoute(const QString &route, const QVariant &id)
{
    Router *r = routerIfCurrent();
    if (!r)
        return;
    if (route == QLatin1String("/course-chat"))
        r->open(route, QVariant::fromValue(courseId()));
    else if (route == QLatin1String("/assignment"))
        r->open(route, QVariant::fromValue(id.toLongLong()));
    else if (route == QLatin1String("/certificates") || route == QLatin1String("/live-classes"))
        r->open(route);
}

QJSValue PlayerController::launchForQml(QCoro::Task<> task)
{
    return kp::launchForQml(this, std::move(task));
}

QJSValue PlayerController::reload()
{
    // Passes no lesson, so the one the server names as current is opened, which need not be the
    // one on screen.
    return launchForQml(load());
}

QCoro::Task<> PlayerController::load(std::optional<qint64> initialLesson)
{
    // Only the first load shows the loading state; a reply that cannot be
    // read is the error view with its retry, as a refusal is.
    const Flag loading = m_loading ? flag(m_loading, &PlayerController::loadingChanged) : Flag{};
    auto fetch = [this, initialLesson]() -> QCoro::Task<> {
        Json reply;
        std::exception_ptr unreachable;
        try {
            reply = co_await kp::guard(this, m_repository.player(courseId()));
        } catch (const ApiException &e) {
            // No answer at all (not a refusal): a saved copy can still play.
            if (e.statusCode())
                throw;
            // Kept so that, if no saved copy is found, the original failure is what reaches the
            // error view.
            unreachable = std::current_exception();
        }
        if (unreachable) {
            if (showSavedCopy(initialLesson))
                co_return;
            std::rethrow_exception(unreachable);
        }
        const Json &courseJson = lenient::field(reply, "course");
        if (!courseJson.is_object())
            throw FormatError(QStringLiteral("the player reply has no course"));
        // Course, sections, quizzes and assignments are all read into locals first. If one of them
        // cannot be read, the exception leaves the members as they were instead of mixing old and
        // new.
        Course course = Course::fromJson(courseJson);
        QList<Section> sections = strict::objectList(reply, "sections", &Section::fromJson);
        QList<QuizStub> quizzes = strict::objectList(reply, "quizzes", &QuizStub::fromJson);
        QList<AssignmentStub> assignments = strict::objectList(reply, "assignments", &AssignmentStub::fromJson);
        m_course = std::move(course);
        m_sections.reset(std::move(sections));
        m_quizzes.reset(std::move(quizzes));
        m_assignments.reset(std::move(assignments));
        m_progress = lenient::integer(lenient::field(lenient::field(reply, "enrollment"), "progress"));
        m_completedLessons = lenient::integer(reply, "completed_lessons");
        m_totalLessons = lenient::integer(reply, "total_lessons");
        const std::optional<Json> certificate = lenient::optObject(reply, "certificate");
        m_certificate = certificate ? std::optional<QVariantMap>(toVariant(*certificate).toMap()) : std::nullopt;
        emit courseChanged();
        emit progressChanged();
        emit certificateChanged();

        // The lesson asked for comes first, then the server's current one, then the first of the
        // course.
        std::optional<qint64> toOpen = initialLesson;
        if (!toOpen)
            toOpen = lenient::optLongInteger(reply, "current_lesson_id");
        if (!toOpen) {
            const QList<Lesson> lessons = allLessons();
            if (!lessons.isEmpty())
                toOpen = lessons.first().id;
        }
        // Waited for, so the load is not over until the opening has ended.
        if (toOpen)
            co_await open(*toOpen);
        else if (!m_quizzes.isEmpty())
            setTab(3);
    };
    co_await runLoad(loading, errorField(m_error, &PlayerController::errorChanged), std::move(fetch));
}

// Fills in just enough for a saved lesson to play without a connection. Returns false when there
// is none, and load() then reports its failure.
bool PlayerController::showSavedCopy(std::optional<qint64> lessonId)
{
    const DownloadService *downloads = ServiceRegistry::find<DownloadService>();
    if (!downloads)
        return false;
    std::optional<DownloadedLesson> copy;
    if (lessonId) {
        copy = downloads->find(*lessonId);
        // A copy that belongs to another course does not count, even if its lesson was asked for.
        if (copy && copy->courseId != courseId())
            copy.reset();
    } else {
        // Takes the first record of this course that find() also confirms; a record it does not
        // return is passed over.
        for (const DownloadedLesson &saved : downloads->saved())
            if (saved.courseId == courseId() && (copy = downloads->find(saved.lessonId)))
                break;
    }
    if (!copy)
        return false;
    // Only what the copy's record knows: the course's and the lesson's titles.
    m_course = Course::fromJson(Json{{"id", courseId()}, {"title", copy->courseTitle.toStdString()}});
    // Marked unlocked because offlineState() offers nothing for a locked lesson, and the copy
    // could then not be removed from here.
    Lesson lesson = Lesson::fromJson(Json{{"id", copy->lessonId},
                                          {"title", copy->title.toStdString()},
                                          {"lesson_type", copy->kind.toStdString()},
                                          {"unlocked", true}});
    setIfChanged(m_currentLessonId, std::optional<qint64>(copy->lessonId), &PlayerController::currentLessonIdChanged);
    m_currentLesson = std::move(lesson);
    emit courseChanged();
    emit currentLessonChanged();
    return true;
}

QCoro::Task<> PlayerController::open(qint64 lessonId)
{
    // Before the lesson changes, so that the watched time of the one being left goes out first.
    flushWatch();
    const Generation::Ticket ticket = m_opens.next();
    // The id changes at once and the lesson only with the reply. renew() and complete() compare
    // against the id to learn whether the learner has moved on.
    setIfChanged(m_currentLessonId, std::optional<qint64>(lessonId), &PlayerController::currentLessonIdChanged);
    auto fetch = [this, ticket, lessonId]() -> QCoro::Task<> {
        Lesson lesson = co_await kp::guard(this, ticket, m_repository.lesson(lessonId));
        m_currentLesson = std::move(lesson);
        // Announced before the notes are fetched, so the lesson need not wait for them.
        emit currentLessonChanged();
        const QList<Note> all = co_await kp::guard(this, ticket, m_repository.notes(courseId()));
        m_notes.show(all, lessonId);
        scheduleRenewal();
    };
    // A later open owns the loading mark and what is shown.
    const ErrorWording wording{ErrorUse::Load, QString()};
    co_await runAction(flag(m_lessonLoading, &PlayerController::lessonLoadingChanged), ticket, std::move(fetch),
                       wording);
}

void PlayerController::scheduleRenewal()
{
    std::optional<QString> embed;
    // For a lesson without an embed address `embed` stays empty and is passed on as such, in place
    // of the previous lesson's.
    if (m_currentLesson && m_currentLesson->video)
        embed = m_currentLesson->video->embedUrl;
    m_renewal.schedule(embed, Fmt::now());
}

QCoro::Task<> PlayerController::renew()
{
    if (!m_currentLesson)
        co_return;
    // Fixed before the wait; the reply is used only if this is still the lesson asked for.
    const qint64 id = m_currentLesson->id;
    try {
        Lesson fresh = co_await kp::guard(this, m_repository.lesson(id));
        if (m_currentLessonId == id) {
            // Told even when equal: the media view takes the new address.
            m_currentLesson = std::move(fresh);
            emit currentLessonChanged();
        }
        scheduleRenewal();
    } catch (const ApiException &e) {
        // A 403 ends the player with the server's message, while a 500 or a lost connection only
        // puts the renewal off.
        if (endsThePlayer(e))
            endPlayer(e.message());
        else
            m_renewal.retryLater();
    } catch (const std::exception &) {
        m_renewal.retryLater();
    }
}

void PlayerController::endPlayer(const QString &message)
{
    // Stopped first, so no further renewal falls due while the end waits for the player to be back
    // on top.
    m_renewal.stop();
    flushWatch();
    if (Router *r = routerIfCurrent()) {
        showToast(message, true);
        r->back();
        return;
    }
    // Something is open above the player: end it once it is back on top.
    m_endPending = true;
    m_endMessage = message;
}

// Works on a copy of each section and replaces the row only if a lesson in it changed, so the
// other rows are left alone.
void PlayerController::markCompletedInSections(qint64 lessonId)
{
    for (qsizetype row = 0; row < m_sections.rows().size(); ++row) {
        Section section = m_sections.at(row);
        bool changed = false;
        for (Lesson &lesson : section.lessons) {
            if (lesson.id == lessonId && !lesson.isCompleted) {
                lesson.isCompleted = true;
                changed = true;
            }
        }
        if (changed)
            m_sections.replace(row, std::move(section));
    }
}

QCoro::Task<> PlayerController::complete()
{
    if (!m_currentLesson || m_currentLesson->isCompleted)
        co_return;
    const qint64 id = m_currentLesson->id;
    // Read before the wait, since m_currentLesson may be another lesson when the reply comes.
    const std::optional<qint64> next = m_currentLesson->nextLessonId;
    auto send = [this, id]() -> QCoro::Task<Json> {
        co_return co_await kp::guard(this, m_repository.completeLesson(id));
    };
    auto refused = [this](const ApiException &e) { showToast(e.message(), true); };
    const std::optional<Json> reply = co_await runAction(flag(m_completing, &PlayerController::completingChanged),
                                                         std::move(send), std::move(refused));
    if (!reply)
        co_return;
    // If another lesson has been received by now, only its entry in the sections is marked, below.
    if (m_currentLesson && m_currentLesson->id == id)
        m_currentLesson->isCompleted = true;
    markCompletedInSections(id);
    emit sectionsChanged();
    emit currentLessonChanged();
    // A reply without a progress number leaves the old value in place.
    if (const std::optional<lenient::Number> progress = lenient::number(lenient::field(*reply, "progress")))
        m_progress = int(progress->toInt64());
    const QList<Lesson> lessons = allLessons();
    // Counted from the sections, which is why they are marked first: with 3 of 10 done before,
    // this gives 4.
    m_completedLessons =
        int(std::count_if(lessons.cbegin(), lessons.cend(), [](const Lesson &l) { return l.isCompleted; }));
    emit progressChanged();
    if (lenient::flag(*reply, "completed")) {
        showToast(QStringLiteral("\U0001F389 ") + phrase("Course completed! Your certificate is ready."));
        if (!m_certificate) {
            // An empty map already counts as having a certificate, so it shows at once; the load
            // below then brings what the server has.
            m_certificate = QVariantMap();
            emit certificateChanged();
        }
        // Given this id, the load stays on the finished lesson instead of following the server's
        // current one.
        launch(load(id));
    } else if (next && m_currentLessonId == id) {
        // Only while the learner is still on the lesson just completed.
        launch(open(*next));
    }
}

QCoro::Task<> PlayerController::toggleBookmark()
{
    if (!m_currentLesson)
        co_return;
    const qint64 id = m_currentLesson->id;
    auto toggle = [this, id]() -> QCoro::Task<bool> {
        co_return co_await kp::guard(this, m_repository.toggleBookmark(id));
    };
    auto refused = [this](const ApiException &e) { showToast(e.message(), true); };
    const std::optional<bool> now = co_await runAction(Flag{}, std::move(toggle), std::move(refused));
    if (!now)
        co_return;
    // The reply belongs to the lesson it was sent for. If another is shown by now, that one is
    // left alone and only the toast appears.
    if (m_currentLesson && m_currentLesson->id == id) {
        m_currentLesson->isBookmarked = *now;
        emit currentLessonChanged();
    }
    showToast(*now ? phrase("Bookmarked") : phrase("Bookmark removed"));
}

QCoro::Task<> PlayerController::addNote(QString text)
{
    // Without a lesson there is nothing to attach the note to, and the task ends at once.
    if (m_currentLesson)
        co_await m_notes.add(m_currentLesson->id, std::move(text));
}

QCoro::Task<> PlayerController::editNote(Note note, QString text)
{
    return m_notes.edit(std::move(note), std::move(text));
}

QCoro::Task<> PlayerController::deleteNote(Note note)
{
    return m_notes.remove(std::move(note));
}

QJSValue PlayerController::runAddNote(const QString &text)
{
    return launchForQml(addNote(text));
}

QJSValue PlayerController::runEditNote(const QVariant &note, const QString &text)
{
    const std::optional<Note> record = routeargs::record<Note>(note);
    // A value that is no note still gives QML a result to wait on, from a task that does nothing.
    if (!record)
        return launchForQml([]() -> QCoro::Task<> { co_return; }());
    return launchForQml(editNote(*record, text));
}

QJSValue PlayerController::runDeleteNote(const QVariant &note)
{
    const std::optional<Note> record = routeargs::record<Note>(note);
    if (!record)
        return launchForQml([]() -> QCoro::Task<> { co_return; }());
    return launchForQml(deleteNote(*record));
}

void PlayerController::reportWatch(qint64 lessonId, qint64 position, double watchedSeconds)
{
    // A video view may still report while the player closes; such a report is dropped.
    // NativeVideoState passes its running total of seconds, not the amount since its last report.
    if (!isClosed())
        m_watch.report(lessonId, position, watchedSeconds);
}

// Called by open(), endPlayer() and onClose(), the points at which the lesson on screen is left.
void PlayerController::flushWatch()
{
    m_watch.flush();
}

} // namespace kp
