#pragma once
// "/instructor/curriculum": one course's sections and lessons as the server
// holds them. Every change goes to the server at once and the screen shows
// the tree the server answers (or reloads), never a change of its own first.
// One tree change at a time: a move is built from the tree the screen shows,
// so none starts while another change is on its way (its reorder would undo
// that change), and a tree answered for an older request never replaces a
// newer one.
#include "data/models/builder.h"
#include "data/repositories/course_builder_repository.h"
#include "data/repositories/instructor_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace kp {

namespace curriculum {
// The tree after moving a section (no lesson) or one of its lessons a step
// up (-1) or down (+1): a lesson past its section's end goes to the end of
// the section before or the start of the one after. None when the move
// leaves the sections, or names a row the tree no longer holds.
std::optional<QList<BuilderSection>> moved(const QList<BuilderSection> &tree, qint64 sectionId,
                                           std::optional<qint64> lessonId, int step);
} // namespace curriculum

class CurriculumController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(qint64 courseId READ courseId CONSTANT)
    Q_PROPERTY(bool hasCourse READ hasCourse NOTIFY courseChanged)
    // The held BuilderCourse, or undefined.
    Q_PROPERTY(QVariant course READ courseVariant NOTIFY courseChanged)
    // The sections as the screen lists them: {id, title, number, canUp,
    // canDown, lessons: [{id, title, kind, meta, canUp, canDown}]}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY courseChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // A change is on its way to the server.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    explicit CurriculumController(QObject *parent = nullptr);

    qint64 courseId() const { return m_id; }
    bool hasCourse() const { return m_course.has_value(); }
    const std::optional<BuilderCourse> &course() const { return m_course; }
    QVariant courseVariant() const { return m_course ? QVariant::fromValue(*m_course) : QVariant(); }
    QVariantList sections() const;
    bool isLoading() const { return m_load.isLoading(); }
    bool isBusy() const { return m_changes > 0; }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void addSection() { launch(askAndAddSection()); }
    Q_INVOKABLE void renameSection(qint64 sectionId) { launch(askAndRenameSection(sectionId)); }
    Q_INVOKABLE void deleteSection(qint64 sectionId) { launch(confirmAndDeleteSection(sectionId)); }
    Q_INVOKABLE void deleteLesson(qint64 lessonId) { launch(confirmAndDeleteLesson(lessonId)); }
    // The lesson sheet for a lesson of the section, or a new one (lesson 0).
    Q_INVOKABLE void editLesson(qint64 sectionId, qint64 lessonId) { launch(openLesson(sectionId, lessonId)); }
    // A section (lesson 0) or a lesson one step up (-1) or down (+1).
    Q_INVOKABLE void move(qint64 sectionId, qint64 lessonId, int step) { launch(moveRow(sectionId, lessonId, step)); }
    Q_INVOKABLE void submit() { launch(readinessThen(false)); }
    Q_INVOKABLE void publish() { launch(readinessThen(true)); }
    // The course editor; its save reloads the tree.
    Q_INVOKABLE void openDetails() { launch(editDetails()); }
    // The academy's page for what the client does not edit (drip, SCORM, subtitles).
    Q_INVOKABLE void openWebsite() const;

    // "Approved", "Pending", "Draft", ... translated.
    Q_INVOKABLE static QString statusLabel(const QString &status);
    // The icon of a lesson kind ("video", "pdf", ...).
    Q_INVOKABLE static QString kindIcon(const QString &kind);
    // A lesson row's small line: the kind, then "@m min", then "Free preview".
    static QString lessonMeta(const BuilderLesson &lesson);

    QCoro::Task<> load();
    QCoro::Task<> moveRow(qint64 sectionId, qint64 lessonId, int step);

signals:
    void courseChanged();
    void loadingChanged();
    void busyChanged();
    void errorChanged();

protected:
    void onInit() override;

private:
    friend struct ChangeScope;
    QCoro::Task<> askAndAddSection();
    QCoro::Task<> askAndRenameSection(qint64 sectionId);
    QCoro::Task<> confirmAndDeleteSection(qint64 sectionId);
    QCoro::Task<> confirmAndDeleteLesson(qint64 lessonId);
    QCoro::Task<> openLesson(qint64 sectionId, qint64 lessonId);
    QCoro::Task<> readinessThen(bool publish);
    QCoro::Task<> editDetails();
    // One change: the call, then the tree again and the done text; a refusal
    // is toasted and nothing reloads.
    QCoro::Task<> run(std::function<QCoro::Task<Json>()> action, QString done);
    QCoro::Task<std::optional<QString>> askText(const QString &title, const QString &hint, const QString &initial);
    QCoro::Task<bool> confirm(const QString &message);
    void beginChange();
    void endChange();
    void setCourse(BuilderCourse course);
    const BuilderSection *section(qint64 id) const;

    CourseBuilderRepository m_repository;
    InstructorRepository m_instructor;
    qint64 m_id = 0;
    std::optional<BuilderCourse> m_course;
    LoadState m_load{LoadState::FirstLoadOnly};
    // Every request that answers a tree takes a ticket; an older one's tree is dropped.
    Generation m_tree;
    int m_changes = 0;
};

Controller *makeCurriculumController(const Route &route);

} // namespace kp
