/*
 * Keeps one course's sections and lessons for a screen and sends each edit to the server. A load
 * or a reorder brings back a whole course, which replaces the held one and emits courseChanged, so
 * the rows are rebuilt from it. Edits that start with a question wait for the answer and then go
 * through one shared path that calls the server, reloads and shows a toast; a move skips that
 * path, since its answer already is the new tree. Loads and moves draw tickets from the same
 * generation, and a counter of running changes makes up the busy state. The coroutines may resume
 * after the held course was replaced, so what they need from it is copied before they wait.
 */
#include "modules/instructor/curriculum_controller.h"

#include "core/widgets/ui.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/instructor/lesson_editor.h"
#include "modules/instructor/readiness_sheet.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace kp {

namespace {

// The lookup runs at each call, so the text follows the language in force at that moment.
QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

QString sheetUrl(const char *name)
{
    return QStringLiteral("qrc:/KavimPlus/modules/instructor/") + QLatin1String(name);
}

// A word with its first letter in upper case and the rest in lower case.
QString capitalised(const QString &word)
{
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1).toLower();
}

} // namespace

namespace curriculum {

// Works on a copy and gives back the whole new tree, so a refused move leaves the caller's list
// untouched. With sections A [1, 2] and B [3], lesson 2 moved by +1 leaves its section's end and
// gives A [1], B [2, 3]; lesson 3 moved by -1 gives A [1, 2, 3], B []. An emptied section stays in
// the tree.
std::optional<QList<BuilderSection>> moved(const QList<BuilderSection> &tree, qint64 sectionId,
                                           std::optional<qint64> lessonId, int step)
{
    // The code below relies on a single step: a larger one could jump over a section or land at
    // the wrong end of it.
    if (step != -1 && step != 1)
        return std::nullopt;
    QList<BuilderSection> copy = tree;
    qsizetype i = -1;
    for (qsizetype k = 0; k < copy.size(); ++k)
        if (copy.at(k).id == sectionId)
            i = k;
    if (i < 0)
        return std::nullopt;
    // The neighbouring section: the target when a section moves, and the one a lesson crosses into
    // when it leaves its own.
    const qsizetype t = i + step;
    if (!lessonId) {
        if (t < 0 || t >= copy.size())
            return std::nullopt;
        copy.move(i, t);
        return copy;
    }
    // A non-const index detaches the shared list, so edits through this reference reach the copy
    // and not the caller's tree.
    QList<BuilderLesson> &lessons = copy[i].lessons;
    qsizetype j = -1;
    for (qsizetype k = 0; k < lessons.size(); ++k)
        if (lessons.at(k).id == *lessonId)
            j = k;
    if (j < 0)
        return std::nullopt;
    // Still inside its own section, the lesson just changes places with its neighbour.
    if (j + step >= 0 && j + step < lessons.size()) {
        lessons.move(j, j + step);
        return copy;
    }
    if (t < 0 || t >= copy.size())
        return std::nullopt;
    // Going up, the lesson lands after the last one of the section before; going down, ahead of
    // the first one of the section after. Either way it moves by one visible row.
    const BuilderLesson lesson = lessons.takeAt(j);
    if (step < 0)
        copy[t].lessons.append(lesson);
    else
        copy[t].lessons.prepend(lesson);
    return copy;
}

} // namespace curriculum

// Counts a change from its start to its end, whatever ends it; the
// controller may be gone by then.
struct ChangeScope {
    // Made at the top of a change inside a coroutine, it lives in the coroutine's frame, so an
    // early co_return, an exception or the frame's destruction all end the count.
    explicit ChangeScope(CurriculumController *c) : controller(c) { c->beginChange(); }
    ~ChangeScope()
    {
        if (controller)
            controller->endChange();
    }
    // A copy would call endChange a second time for one beginChange and bring the count down too
    // early.
    ChangeScope(const ChangeScope &) = delete;
    ChangeScope &operator=(const ChangeScope &) = delete;
    QPointer<CurriculumController> controller;
};

Controller *makeCurriculumController(const Route &)
{
    // Made without a parent, so the caller takes ownership. The route isn't read here; onInit
    // takes the course id from the arguments.
    return new CurriculumController;
}

CurriculumController::CurriculumController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &CurriculumController::loadingChanged, &CurriculumController::errorChanged);
    // The rows carry translated text in "meta", so a new language has to make the bindings read
    // them again, though the course itself is the same.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, &CurriculumController::courseChanged);
}

void CurriculumController::onInit()
{
    // A missing or non-integer argument becomes 0, which shares the error path with negative ids.
    m_id = routeargs::integer(arguments()).value_or(0);
    if (m_id <= 0) {
        // Nothing names a course: nothing to ask the server.
        m_load.setError(phrase("This course could not be opened."));
        // No load starts on this path, so nothing else would end the loading state.
        m_load.setLoading(false);
        return;
    }
    launch(load());
}

QCoro::Task<> CurriculumController::load()
{
    // Taken before the request goes out, so a later load or move makes this one's answer outdated
    // and setCourse isn't reached with it.
    const Generation::Ticket ticket = m_tree.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        BuilderCourse course = co_await kp::guard(this, ticket, m_repository.course(m_id));
        setCourse(std::move(course));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

// Replaces the whole course, so pointers got from section() are invalid afterwards.
void CurriculumController::setCourse(BuilderCourse course)
{
    m_course = std::move(course);
    emit courseChanged();
}

// Changes may overlap, so busyChanged is emitted only on the step from 0 to 1. The count is raised
// before the signal, so a listener reading isBusy() sees the new value. Each call needs one
// endChange, which ChangeScope sees to.
void CurriculumController::beginChange()
{
    if (m_changes++ == 0)
        emit busyChanged();
}

void CurriculumController::endChange()
{
    if (--m_changes == 0)
        emit busyChanged();
}

// The pointer leads into m_course and lasts until the next setCourse. Don't keep it across a
// co_await; copy what is needed first.
const BuilderSection *CurriculumController::section(qint64 id) const
{
    if (!m_course)
        return nullptr;
    for (const BuilderSection &s : m_course->sections)
        if (s.id == id)
            return &s;
    return nullptr;
}

QVariantList CurriculumController::sections() const
{
    QVariantList out;
    if (!m_course)
        return out;
    const QList<BuilderSection> &tree = m_course->sections;
    for (qsizetype i = 0; i < tree.size(); ++i) {
        const BuilderSection &s = tree.at(i);
        QVariantList lessons;
        for (qsizetype j = 0; j < s.lessons.size(); ++j) {
            const BuilderLesson &l = s.lessons.at(j);
            // The flags follow the same rule as curriculum::moved: a lesson at its section's edge
            // can still move if there is a section beyond. The first lesson of the second section
            // (i = 1, j = 0) can go up; the first lesson of the first section cannot.
            lessons.append(QVariantMap{
                {QStringLiteral("id"), l.id},
                {QStringLiteral("title"), l.title},
                {QStringLiteral("kind"), l.lessonType},
                {QStringLiteral("meta"), lessonMeta(l)},
                {QStringLiteral("canUp"), i > 0 || j > 0},
                {QStringLiteral("canDown"), i < tree.size() - 1 || j < s.lessons.size() - 1},
            });
        }
        out.append(QVariantMap{
            {QStringLiteral("id"), s.id},
            {QStringLiteral("title"), s.title},
            {QStringLiteral("number"), int(i + 1)},
            {QStringLiteral("lessonCount"), int(s.lessons.size())},
            {QStringLiteral("canUp"), i > 0},
            {QStringLiteral("canDown"), i < tree.size() - 1},
            {QStringLiteral("lessons"), lessons},
        });
    }
    return out;
}

// The capitalised word is the translation key, so "pending" and "PENDING" both look up "Pending".
QString CurriculumController::statusLabel(const QString &status)
{
    return kp::tr(capitalised(status));
}

QString CurriculumController::kindIcon(const QString &kind)
{
    return lessonIcon(kind);
}

// Parts that don't apply are left out with their separator: a "pdf" lesson of duration 0 with a
// preview reads "Pdf · Free preview" before translation.
QString CurriculumController::lessonMeta(const BuilderLesson &lesson)
{
    QStringList parts{kp::tr(capitalised(lesson.lessonType))};
    if (lesson.duration > 0)
        parts.append(kp::tr(QStringLiteral("@m min"), {{QStringLiteral("m"), lesson.duration}}));
    if (lesson.isPreview)
        parts.append(phrase("Free preview"));
    return parts.join(QStringLiteral(" · "));
}

// Both arguments are taken by value, as the coroutine outlives the call that started it. The scope
// spans the reload too, so the screen stays busy until load() is through, and the toast comes
// after that. An empty done text means no toast.
QCoro::Task<> CurriculumController::run(std::function<QCoro::Task<Json>()> action, QString done)
{
    ChangeScope change(this);
    auto call = [this, action]() -> QCoro::Task<> { co_await kp::guard(this, action()); };
    const bool sent = co_await runAction(Flag{}, std::move(call));
    if (!sent)
        co_return; // refused: the tree from before the change stays
    co_await load();
    if (!done.isEmpty())
        showToast(done);
}

QCoro::Task<> CurriculumController::moveRow(qint64 sectionId, qint64 lessonId, int step)
{
    // Nothing is awaited between this check and the ChangeScope below, so two quick moves can't
    // both pass it.
    if (!m_course || isBusy())
        co_return;
    // Lesson 0 stands for the section itself, which moved() expects as an empty optional.
    std::optional<QList<BuilderSection>> tree = curriculum::moved(
        m_course->sections, sectionId, lessonId ? std::optional<qint64>(lessonId) : std::nullopt, step);
    if (!tree)
        co_return;
    ChangeScope change(this);
    // Shares the generation with load(), so a load begun before this move can't put its older tree
    // over the reordered one.
    const Generation::Ticket ticket = m_tree.next();
    auto send = [this, ticket, sections = std::move(*tree)]() -> QCoro::Task<> {
        BuilderCourse answer = co_await kp::guard(this, ticket, m_repository.reorder(m_id, sections));
        setCourse(std::move(answer));
    };
    co_await runAction(Flag{}, ticket, std::move(send));
}

QCoro::Task<std::optional<QString>> CurriculumController::askText(const QString &title, const QString &hint,
                                                                  const QString &initial)
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return std::nullopt;
    const QVariantMap properties{
        {QStringLiteral("title"), title}, {QStringLiteral("hint"), hint}, {QStringLiteral("initial"), initial}};
    const QUrl sheet(sheetUrl("SectionTitleSheet.qml"));
    const QVariant answer = co_await kp::guard(this, overlays->bottomSheet(sheet, properties, this));
    // Surrounding spaces are dropped, and a blank text counts as a cancel: "  Basics " gives
    // "Basics", while "   " gives nothing. Callers therefore never send an empty title.
    const QString text = answer.isValid() ? answer.toString().trimmed() : QString();
    if (text.isEmpty())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<bool> CurriculumController::confirm(const QString &message)
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return false;
    const QStringList buttons{phrase("Cancel"), phrase("Delete")};
    const int choice = co_await kp::guard(this, overlays->dialog(QString(), message, buttons, this));
    // The index of "Delete" in the buttons above; any other result counts as no. Changing the
    // order of the buttons means changing this number.
    co_return choice == 1;
}

QCoro::Task<> CurriculumController::askAndAddSection()
{
    const QString heading = phrase("New section");
    const QString hint = phrase("e.g. Getting started");
    const std::optional<QString> title = co_await askText(heading, hint, QString());
    if (!title)
        co_return;
    const qint64 id = m_id;
    std::function<QCoro::Task<Json>()> add = [this, id, t = *title] { return m_repository.addSection(id, t); };
    const QString done = phrase("Section added.");
    co_await run(std::move(add), done);
}

QCoro::Task<> CurriculumController::askAndRenameSection(qint64 sectionId)
{
    const BuilderSection *s = section(sectionId);
    // Copied before the sheet opens, since a reload meanwhile could replace the section. The
    // current title serves as both the hint and the initial text.
    const QString current = s ? s->title : QString();
    const QString heading = phrase("Rename section");
    const std::optional<QString> title = co_await askText(heading, current, current);
    if (!title)
        co_return;
    std::function<QCoro::Task<Json>()> rename = [this, sectionId, t = *title] {
        return m_repository.renameSection(sectionId, t);
    };
    const QString noToast;
    co_await run(std::move(rename), noToast);
}

QCoro::Task<> CurriculumController::confirmAndDeleteSection(qint64 sectionId)
{
    const BuilderSection *s = section(sectionId);
    if (!s)
        co_return;
    // The message is built before the wait, while the section pointer is still valid; after it
    // only the id is used.
    const QString message = kp::tr(QStringLiteral("Delete \"@t\" and its @n lessons?"),
                                   {{QStringLiteral("t"), s->title}, {QStringLiteral("n"), int(s->lessons.size())}});
    if (!co_await confirm(message))
        co_return;
    std::function<QCoro::Task<Json>()> remove = [this, sectionId] { return m_repository.deleteSection(sectionId); };
    const QString done = phrase("Section deleted.");
    co_await run(std::move(remove), done);
}

QCoro::Task<> CurriculumController::confirmAndDeleteLesson(qint64 lessonId)
{
    // The row passes just a lesson id, so the title is searched for across the sections.
    QString title;
    if (m_course)
        for (const BuilderSection &s : m_course->sections)
            for (const BuilderLesson &l : s.lessons)
                if (l.id == lessonId)
                    title = l.title;
    if (title.isNull())
        co_return;
    const QString message = kp::tr(QStringLiteral("Delete lesson \"@t\"?"), {{QStringLiteral("t"), title}});
    if (!co_await confirm(message))
        co_return;
    std::function<QCoro::Task<Json>()> remove = [this, lessonId] { return m_repository.deleteLesson(lessonId); };
    const QString done = phrase("Lesson deleted.");
    co_await run(std::move(remove), done);
}

QCoro::Task<> CurriculumController::openLesson(qint64 sectionId, qint64 lessonId)
{
    const BuilderSection *s = section(sectionId);
    if (!s)
        co_return;
    // Stays empty for lesson 0, which opens the editor on a new lesson.
    std::optional<BuilderLesson> lesson;
    if (lessonId) {
        const auto found = std::find_if(s->lessons.begin(), s->lessons.end(),
                                        [lessonId](const BuilderLesson &l) { return l.id == lessonId; });
        if (found == s->lessons.end())
            co_return; // the row is gone from the tree meanwhile
        lesson = *found;
    }
    // The editor gets its own copy, because the tree behind the pointer may be replaced while it
    // is open.
    const BuilderSection held = *s;
    const bool saved = co_await kp::guard(this, openLessonEditor(this, held, lesson));
    if (saved)
        co_await load();
}

QCoro::Task<> CurriculumController::readinessThen(bool publish)
{
    if (!m_course)
        co_return;
    const QString label = publish                                   ? phrase("Publish")
                          : m_course->approvalStatus == u"rejected" ? phrase("Resubmit for Review")
                                                                    : phrase("Submit for Review");
    // Copied for the same reason: the sheet shows the readiness that came with the course as held
    // now.
    const CourseReadiness report = m_course->readiness;
    const bool goOn = co_await kp::guard(this, askReadiness(this, report, label));
    if (!goOn)
        co_return;
    const qint64 id = m_id;
    // Both outcomes share the readiness question and the run() path; just the call and the texts
    // differ.
    std::function<QCoro::Task<Json>()> send;
    if (publish)
        send = [this, id] { return m_instructor.publish(id); };
    else
        send = [this, id] { return m_instructor.submitForReview(id); };
    const QString done =
        publish ? phrase("Your course is published and visible to students.") : phrase("Course submitted for review.");
    co_await run(std::move(send), done);
}

QCoro::Task<> CurriculumController::editDetails()
{
    Router *r = routerIfCurrent();
    if (!r)
        co_return;
    const QString editor = QStringLiteral("/instructor/course-editor");
    const QVariant argument(m_id);
    // Resumes once the editor is closed. Leaving it without a result gives an invalid variant,
    // which reads as false, so the tree is not reloaded.
    const QVariant saved = co_await kp::guard(this, r->openForResult(editor, argument));
    if (saved.toBool())
        co_await load();
}

void CurriculumController::openWebsite() const
{
    if (m_course && !m_course->webCurriculumUrl.isEmpty())
        Ui::openLink(m_course->webCurriculumUrl);
}

} // namespace kp
