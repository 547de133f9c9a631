#pragma once
// "/lesson": the free preview of one lesson for a visitor who has not
// enrolled. The argument is the lesson id (an integer, or its text); the
// lesson loads once, with no retry: leaving and reopening loads again.
#include "data/models/course.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class LessonPreviewController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(qint64 lessonId READ lessonId CONSTANT)
    // The loaded Lesson, null until it arrives.
    Q_PROPERTY(QVariant lesson READ lessonVariant NOTIFY lessonChanged)
    // The lesson's title, empty until it arrives.
    Q_PROPERTY(QString title READ title NOTIFY lessonChanged)
    // The address the embedded player shows: the video's embed address when
    // the record has one (even an empty one), else its plain address.
    // Empty: no player.
    Q_PROPERTY(QString embedUrl READ embedUrlText NOTIFY lessonChanged)
    // The lesson type as a phrase to translate ("Video", "Pdf").
    Q_PROPERTY(QString typePhrase READ typePhrase NOTIFY lessonChanged)
    Q_PROPERTY(int duration READ duration NOTIFY lessonChanged)
    // The lesson's HTML, empty when it has none.
    Q_PROPERTY(QString content READ content NOTIFY lessonChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The load's error text; empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    using Controller::Controller;

    qint64 lessonId() const { return m_lessonId; }
    const std::optional<Lesson> &lesson() const { return m_lesson; }
    QVariant lessonVariant() const { return m_lesson ? QVariant::fromValue(*m_lesson) : QVariant(); }
    QString title() const { return m_lesson ? m_lesson->title : QString(); }
    const std::optional<QString> &embedUrl() const { return m_embedUrl; }
    QString embedUrlText() const { return m_embedUrl.value_or(QString()); }
    QString typePhrase() const;
    // Minutes.
    int duration() const { return m_lesson ? int(m_lesson->duration) : 0; }
    QString content() const { return m_lesson ? m_lesson->content.value_or(QString()) : QString(); }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }

    // The player's address of a lesson (see embedUrl); none without a video.
    static std::optional<QString> embedAddress(const Lesson &lesson);

    // "Enroll to unlock all lessons": back to the course, where enrolment is.
    Q_INVOKABLE void backToCourse();

    QCoro::Task<> load();

signals:
    void lessonChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;
    // A reply that cannot be read: the screen's own text, not a toast.
    void onFailure(const std::exception &failure) override;

private:
    LearningRepository m_repository;
    qint64 m_lessonId = 0;
    std::optional<Lesson> m_lesson;
    std::optional<QString> m_embedUrl;
    bool m_loading = true;
    std::optional<QString> m_error;
};

Controller *makeLessonPreviewController(const Route &route);

} // namespace kp
