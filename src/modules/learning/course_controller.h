#pragma once
// "/course": one course of the catalogue, loaded in full by its slug, with
// the learner's enrolment, cart and wishlist flags for it and every action
// of the course screen (enrol, cart, buy now, wishlist, share, a question to
// the instructor, the ways into lessons and quizzes).
//
// The flags start from the course record the route was opened with (a card
// or a tile knows them already) and every successful load overwrites them;
// the actions then change them locally. When the signed-in user changes
// while the screen is open (a sign-in asked for by an action), the course
// loads again so the flags are that learner's; a reply to an older load is
// dropped.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/repositories/catalog_repository.h"
#include "data/repositories/commerce_repository.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace kp {

class AuthService;

class CourseController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The loaded CourseDetail; null until the first load succeeds.
    Q_PROPERTY(QVariant course READ courseVariant NOTIFY courseChanged)
    Q_PROPERTY(bool hasCourse READ hasCourse NOTIFY courseChanged)
    // Until the first load ends; later loads keep the course on screen.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The last load's error text; empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The last load found no such course (no slug, or the academy has none):
    // asking again would not help.
    Q_PROPERTY(bool notFound READ isNotFound NOTIFY errorChanged)
    // The course's title, from the record the route was opened with until
    // the course itself has loaded.
    Q_PROPERTY(QString title READ title NOTIFY courseChanged)
    // An enrol, cart or buy request is running.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool wishlisted READ isWishlisted NOTIFY wishlistedChanged)
    Q_PROPERTY(bool inCart READ isInCart NOTIFY inCartChanged)
    Q_PROPERTY(bool enrolled READ isEnrolled NOTIFY enrolledChanged)
    Q_PROPERTY(bool academy READ isAcademy NOTIFY sessionChanged)
    // What the action bar offers: "" (nothing loaded), "activate" (academy,
    // not enrolled), "learn" (enrolled), "free" (enrol for free) or "paid"
    // (cart and buy now).
    Q_PROPERTY(QString actionMode READ actionMode NOTIFY actionModeChanged)
    // "Continue learning" rather than "Start learning".
    Q_PROPERTY(bool continues READ continues NOTIFY courseChanged)
    // The course is part of at least one membership plan.
    Q_PROPERTY(bool inMembership READ inMembership NOTIFY courseChanged)
    // The question button: not enrolled, an instructor, the module on, and
    // the instructor is not the one looking (a guest qualifies).
    Q_PROPERTY(bool canAskInstructor READ canAskInstructor NOTIFY askChanged)
    // The instructor profile's title, else "Instructor" (translated).
    Q_PROPERTY(QString instructorTitle READ instructorTitle NOTIFY courseChanged)
    // Shares of the delivered reviews per star, 5 stars first; all 0 when the
    // course counts no reviews.
    Q_PROPERTY(QVariantList ratingShares READ ratingShares NOTIFY courseChanged)
    // The curriculum: Section rows (each section's lessons through
    // lessonsOf), the course's QuizStub rows, and the other lists of the page.
    Q_PROPERTY(kp::RecordListModelBase *sections READ sectionsModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *quizzes READ quizzesModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *reviews READ reviewsModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *instructors READ instructorsModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *related READ relatedModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *faqs READ faqsModel CONSTANT)
public:
    explicit CourseController(QObject *parent = nullptr);
    ~CourseController() override;

    const std::optional<CourseDetail> &course() const { return m_course; }
    QVariant courseVariant() const { return m_course ? QVariant::fromValue(*m_course) : QVariant(); }
    bool hasCourse() const { return m_course.has_value(); }
    const std::optional<Course> &argumentCourse() const { return m_argumentCourse; }
    const QString &slug() const { return m_slug; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool isNotFound() const { return m_error.has_value() && m_notFound; }
    QString title() const;
    bool isBusy() const { return m_busy; }
    bool isWishlisted() const { return m_wishlisted; }
    bool isInCart() const { return m_inCart; }
    bool isEnrolled() const { return m_enrolled; }
    bool isAcademy() const;
    QString actionMode() const;
    bool continues() const;
    bool inMembership() const;
    bool canAskInstructor() const;
    QString instructorTitle() const;
    QVariantList ratingShares() const;

    RecordListModelBase *sectionsModel() { return &m_sections; }
    RecordListModelBase *quizzesModel() { return &m_quizzes; }
    RecordListModelBase *reviewsModel() { return &m_reviews; }
    RecordListModelBase *instructorsModel() { return &m_instructors; }
    RecordListModelBase *relatedModel() { return &m_related; }
    RecordListModelBase *faqsModel() { return &m_faqs; }
    // The lessons of section `index` (Lesson rows); null out of range.
    Q_INVOKABLE kp::RecordListModelBase *lessonsOf(int index) const;

    // The share text: title, " — " and the course's address on the academy's
    // web host. Empty when there is no course to share.
    QString shareText() const;

    Q_INVOKABLE QJSValue reload() { return launchForQml(load()); }
    Q_INVOKABLE void runPrimaryAction() { launch(primaryAction()); }
    Q_INVOKABLE void runBuyNow() { launch(buyNow()); }
    Q_INVOKABLE void runToggleWishlist() { launch(toggleWishlist()); }
    Q_INVOKABLE void share();
    // The question sheet's send; the promise resolves when it ends, and
    // questionSent follows a question the server took.
    Q_INVOKABLE QJSValue sendQuestion(const QString &text);
    // The sheet, empty; with `draft`, holding that text.
    Q_INVOKABLE void openQuestionSheet();
    void openQuestionSheet(const QString &draft);
    // The question a guest typed before Send opened sign-in, waiting for
    // this course's screen to be shown again; empty for none.
    QString pendingQuestion() const;
    // A curriculum lesson: the player at that lesson for an enrolled learner,
    // else the free preview of a preview lesson; nothing for a locked one.
    Q_INVOKABLE void openLesson(qint64 lessonId, bool isPreview);
    // A curriculum quiz (a QuizStub), when the learner may open it.
    Q_INVOKABLE void openQuiz(const QVariant &quiz);
    // The curriculum line under a QuizStub: questions, minutes, the pass mark
    // and the schedule note, those that apply, joined by " · ".
    Q_INVOKABLE QString quizMeta(const QVariant &quiz) const;
    static QString quizMeta(const QuizStub &quiz);
    Q_INVOKABLE void openInstructor(qint64 id);
    Q_INVOKABLE void openRoute(const QString &route);
    Q_INVOKABLE void back();

    QCoro::Task<> load();
    QCoro::Task<> primaryAction();
    QCoro::Task<> buyNow();
    QCoro::Task<> toggleWishlist();
    QCoro::Task<bool> askInstructor(QString text);

signals:
    void courseChanged();
    void loadingChanged();
    void errorChanged();
    void busyChanged();
    void wishlistedChanged();
    void inCartChanged();
    void enrolledChanged();
    void sessionChanged();
    void actionModeChanged();
    void askChanged();
    void questionSent();

protected:
    void onInit() override;

private:
    QJSValue launchForQml(QCoro::Task<> task);
    QCoro::Task<> ask(QString text);
    // Reopens the sheet with a question typed before a sign-in, once this
    // screen shows the course again.
    void resumeQuestion();
    void adopt(CourseDetail detail);
    void setEnrolled(bool value);
    void setInCart(bool value);
    void setWishlisted(bool value);
    void go(const QString &route, const QVariant &arguments = {}, const QVariantMap &parameters = {});
    void openPlayer(std::optional<qint64> lessonId = std::nullopt);
    void refreshSession();
    void noteUser();
    std::optional<qint64> courseId() const;

    CatalogRepository m_catalog;
    CommerceRepository m_commerce;
    LearningRepository m_learning;
    QPointer<AuthService> m_auth;
    std::optional<CourseDetail> m_course;
    std::optional<Course> m_argumentCourse;
    QString m_slug;
    std::optional<qint64> m_userId; // the signed-in user the flags belong to
    Generation m_loads;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_notFound = false;
    bool m_busy = false;
    bool m_wishlisted = false;
    bool m_inCart = false;
    bool m_enrolled = false;
    RecordListModel<Section> m_sections{this};
    QList<RecordListModel<Lesson> *> m_lessons;
    RecordListModel<QuizStub> m_quizzes{this};
    RecordListModel<Review> m_reviews{this};
    RecordListModel<CourseInstructor> m_instructors{this};
    RecordListModel<Course> m_related{this};
    RecordListModel<Faq> m_faqs{this};
};

Controller *makeCourseController(const Route &route);

} // namespace kp
