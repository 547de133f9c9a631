#pragma once
// "/player": the lesson player of one enrolled course. It loads the course's
// outline (sections with their lessons and quizzes, the course's quizzes and
// assignments, the progress counters, the certificate), opens one lesson at
// a time with its notes, marks lessons complete and moves on, toggles the
// bookmark, keeps the notes, refreshes the open lesson before its embedded
// link expires and sends the learner's watch position.
//
// Only the latest open counts: a lesson or notes reply that lands after a
// later open began is dropped, and the loading mark follows the latest open.
// A renewal the server refuses (401 to 404) ends this player's own route:
// at once while it is on top, else when it next comes to the top, so a quiz
// or a sheet opened above it is never popped instead.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/models/learning.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "modules/learning/link_renewal.h"
#include "modules/learning/player_notes.h"
#include "modules/learning/watch_report.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJSValue>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantMap>

#include <optional>

namespace kp {

// What the top of the player shows for a lesson, first rule first.
struct LessonMedia {
    // "loading", "banner", "scorm", "video", "pdf" or "embed".
    QString kind;
    // A new key builds a fresh view: the lesson and, for embedded video, its
    // address (a renewed address rebuilds the player). Empty for the frames
    // that hold no lesson.
    QString key;
    QString source; // the address to play or open
    bool hls = false;
    QString icon;        // the banner's glyph
    bool isFile = false; // source is a saved copy on this device

    // `savedPath`: the lesson's offline copy, when one is saved.
    static LessonMedia choose(const std::optional<Lesson> &lesson, bool lessonLoading, bool hasLessons,
                              const std::optional<QString> &savedPath = std::nullopt);
    QVariantMap toVariant() const;
};

class PlayerController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The last failed load's text; empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The Course; null until a load succeeds.
    Q_PROPERTY(QVariant course READ courseVariant NOTIFY courseChanged)
    // Section rows; each section's lessons carry their completion marks.
    Q_PROPERTY(kp::RecordListModelBase *sections READ sectionsModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *quizzes READ quizzesModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *assignments READ assignmentsModel CONSTANT)
    // The open lesson's Note rows, newest added first.
    Q_PROPERTY(kp::RecordListModelBase *notes READ notesModel CONSTANT)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int completedLessons READ completedLessons NOTIFY progressChanged)
    Q_PROPERTY(int totalLessons READ totalLessons NOTIFY progressChanged)
    // The certificate record (a map); null while none is earned.
    Q_PROPERTY(QVariant certificate READ certificateVariant NOTIFY certificateChanged)
    // The lesson last asked to open; null before any.
    Q_PROPERTY(QVariant currentLessonId READ currentLessonIdVariant NOTIFY currentLessonIdChanged)
    // The open Lesson; null while none is open.
    Q_PROPERTY(QVariant currentLesson READ currentLessonVariant NOTIFY currentLessonChanged)
    Q_PROPERTY(bool lessonLoading READ isLessonLoading NOTIFY lessonLoadingChanged)
    Q_PROPERTY(bool completing READ isCompleting NOTIFY completingChanged)
    // 0 Lesson, 1 Curriculum, 2 Notes, 3 More.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    // The one media view of this player, whichever layout holds it.
    Q_PROPERTY(QString mediaKey READ mediaKey CONSTANT)
    // What the media view shows for the open lesson (see LessonMedia).
    Q_PROPERTY(QVariantMap media READ mediaVariant NOTIFY mediaChanged)
    // The academy runs live classes.
    Q_PROPERTY(bool liveClasses READ liveClasses NOTIFY liveClassesChanged)
    // A review is on its way; more presses are ignored.
    Q_PROPERTY(bool reviewing READ isReviewing NOTIFY reviewingChanged)
    // The open lesson's offline copy: "" (no button), "running", "saved" or
    // "absent"; while running, the fraction received (0 while unknown).
    Q_PROPERTY(QString offlineState READ offlineState NOTIFY offlineChanged)
    Q_PROPERTY(double offlineProgress READ offlineProgress NOTIFY offlineChanged)
public:
    explicit PlayerController(QObject *parent = nullptr);
    ~PlayerController() override;

    // Set once from the route.
    qint64 courseId() const;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    const std::optional<Course> &course() const { return m_course; }
    QVariant courseVariant() const { return m_course ? QVariant::fromValue(*m_course) : QVariant(); }
    const QList<Section> &sections() const { return m_sections.rows(); }
    const QList<QuizStub> &quizzes() const { return m_quizzes.rows(); }
    const QList<AssignmentStub> &assignments() const { return m_assignments.rows(); }
    const QList<Note> &notes() const { return m_notes.rows(); }
    RecordListModelBase *sectionsModel() { return &m_sections; }
    RecordListModelBase *quizzesModel() { return &m_quizzes; }
    RecordListModelBase *assignmentsModel() { return &m_assignments; }
    RecordListModelBase *notesModel() { return m_notes.model(); }
    int progress() const { return m_progress; }
    int completedLessons() const { return m_completedLessons; }
    int totalLessons() const { return m_totalLessons; }
    const std::optional<QVariantMap> &certificate() const { return m_certificate; }
    QVariant certificateVariant() const { return m_certificate ? QVariant(*m_certificate) : QVariant(); }
    const std::optional<qint64> &currentLessonId() const { return m_currentLessonId; }
    QVariant currentLessonIdVariant() const
    {
        return m_currentLessonId ? QVariant::fromValue(*m_currentLessonId) : QVariant();
    }
    const std::optional<Lesson> &currentLesson() const { return m_currentLesson; }
    QVariant currentLessonVariant() const
    {
        return m_currentLesson ? QVariant::fromValue(*m_currentLesson) : QVariant();
    }
    bool isLessonLoading() const { return m_lessonLoading; }
    bool isCompleting() const { return m_completing; }
    int tab() const { return m_tab; }
    void setTab(int tab) { setIfChanged(m_tab, tab, &PlayerController::tabChanged); }

    // Every lesson, section by section, in order.
    QList<Lesson> allLessons() const;

    QString mediaKey() const { return m_mediaKey; }
    LessonMedia media() const;
    QVariantMap mediaVariant() const { return media().toVariant(); }
    bool liveClasses() const;
    bool isReviewing() const { return m_reviewing; }
    QString offlineState() const;
    double offlineProgress() const;
    // The file a lesson's offline copy is made from: the video's download
    // address, else a direct video's address, else the lesson's file.
    static QString offlineAddress(const Lesson &lesson);

    // The lines of the More tab and the curriculum (already translated).
    // A quiz: "@used attempts · pass @score%", used with "/max" when there is
    // a maximum, then " · best @score%" when there is a best.
    static QString quizAttemptsLine(const QuizStub &quiz);
    // A quiz row of the curriculum: its schedule note, else its best, else
    // its minutes and pass mark.
    static QString quizRowLine(const QuizStub &quiz);
    // An assignment: graded, awaiting review, due or not submitted.
    static QString assignmentLine(const AssignmentStub &assignment);
    Q_INVOKABLE QString quizAttemptsLine(const QVariant &quiz) const;
    Q_INVOKABLE QString quizRowLine(const QVariant &quiz) const;
    Q_INVOKABLE QString quizNote(const QVariant &quiz) const;
    Q_INVOKABLE QString assignmentLine(const QVariant &assignment) const;

    // The learner's review of the course; an empty text sends "Great course!".
    // True once the server took it.
    QCoro::Task<bool> review(int rating, QString text);

    // The pending renewal's delay in seconds; none while none is pending.
    std::optional<int> pendingRenewalSeconds() const { return m_renewal.pendingSeconds(); }

    QCoro::Task<> load(std::optional<qint64> initialLesson = std::nullopt);
    QCoro::Task<> open(qint64 lessonId);
    QCoro::Task<> complete();
    QCoro::Task<> toggleBookmark();
    QCoro::Task<> addNote(QString text);
    QCoro::Task<> editNote(Note note, QString text);
    QCoro::Task<> deleteNote(Note note);
    // The timer's step: fetches the open lesson again. Public so tests need
    // not wait the delay out.
    QCoro::Task<> renew();
    // The offline button: saves the open lesson, cancels its download under
    // way, or deletes its saved copy, each with its snackbar.
    QCoro::Task<> saveOffline();
    void cancelOffline();
    QCoro::Task<> removeOffline();

    // The playing video's report: the position and the seconds really
    // watched of `lessonId` (see WatchReport).
    Q_INVOKABLE void reportWatch(qint64 lessonId, qint64 position, double watchedSeconds);
    // Sends a held report, if any, and clears it.
    Q_INVOKABLE void flushWatch();

    Q_INVOKABLE QJSValue reload();
    Q_INVOKABLE void openLesson(qint64 lessonId) { launch(open(lessonId)); }
    Q_INVOKABLE void pressOffline();
    Q_INVOKABLE void runComplete() { launch(complete()); }
    Q_INVOKABLE void runToggleBookmark() { launch(toggleBookmark()); }
    Q_INVOKABLE QJSValue runAddNote(const QString &text);
    Q_INVOKABLE QJSValue runEditNote(const QVariant &note, const QString &text);
    Q_INVOKABLE QJSValue runDeleteNote(const QVariant &note);
    Q_INVOKABLE void submitReview(int rating, const QString &text) { launch(review(rating, text)); }
    Q_INVOKABLE void openReviewSheet();
    Q_INVOKABLE void openQuiz(const QVariant &quiz);
    // "/course-chat", "/certificates", "/live-classes" (this course's id as
    // the argument for the chat) and "/assignment" with `id`.
    Q_INVOKABLE void openRoute(const QString &route, const QVariant &id = {});

signals:
    void loadingChanged();
    void errorChanged();
    void courseChanged();
    void progressChanged();
    void certificateChanged();
    void currentLessonIdChanged();
    void currentLessonChanged();
    void lessonLoadingChanged();
    void completingChanged();
    void tabChanged();
    // Only when the open lesson's marks changed in place.
    void sectionsChanged();
    void mediaChanged();
    void liveClassesChanged();
    void reviewingChanged();
    void offlineChanged();
    // The server took the review: its sheet closes.
    void reviewSent();
    // A note the server refused, for its field to take back.
    void noteRefused(const QString &text);

protected:
    friend class PlayerNotes;
    void onInit() override;
    void onClose() override;

private:
    void scheduleRenewal();
    // With the academy out of reach: the saved copy of that lesson (else of
    // any lesson of this course) under its saved titles. False without one.
    bool showSavedCopy(std::optional<qint64> lessonId);
    void endPlayer(const QString &message);
    void markCompletedInSections(qint64 lessonId);
    QJSValue launchForQml(QCoro::Task<> task);

    LearningRepository m_repository;
    std::optional<qint64> m_courseId;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<Course> m_course;
    RecordListModel<Section> m_sections{this};
    RecordListModel<QuizStub> m_quizzes{this};
    RecordListModel<AssignmentStub> m_assignments{this};
    int m_progress = 0;
    int m_completedLessons = 0;
    int m_totalLessons = 0;
    std::optional<QVariantMap> m_certificate;
    std::optional<qint64> m_currentLessonId;
    std::optional<Lesson> m_currentLesson;
    bool m_lessonLoading = false;
    bool m_completing = false;
    int m_tab = 0;
    QString m_mediaKey;
    bool m_reviewing = false;
    PlayerNotes m_notes{*this, m_repository};
    Generation m_opens; // each open takes a ticket; only the latest lands
    LinkRenewal m_renewal{this};
    bool m_endPending = false; // refused renewal, waiting to be on top
    QString m_endMessage;
    WatchReport m_watch{this};
};

Controller *makePlayerController(const Route &route);

} // namespace kp
