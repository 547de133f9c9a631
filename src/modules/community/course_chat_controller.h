#pragma once
// "/course-chat": the learner's chat with the instructor of one course. A
// poll asks for the messages after the last one held, once the thread is
// known; a course without a thread gets one with its first message.
#include "modules/community/chat_controller.h"

#include <optional>

namespace kp {

class CourseChatController : public kp::ChatController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString instructorName READ instructorName NOTIFY instructorNameChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    using ChatController::ChatController;

    qint64 courseId() const { return m_courseId; }
    std::optional<qint64> threadId() const { return m_threadId; }
    QString instructorName() const { return m_instructorName.value_or(QString()); }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    QCoro::Task<> load();

signals:
    void instructorNameChanged();
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;
    QCoro::Task<ChatMessage> post(QString text) override;
    QCoro::Task<> poll() override;

private:
    qint64 m_courseId = 0;
    std::optional<qint64> m_threadId;
    std::optional<QString> m_instructorName;
    bool m_loading = true;
    std::optional<QString> m_error;
};

Controller *makeCourseChatController(const Route &route);

} // namespace kp
