#pragma once
// "/course-chat": the learner's chat with the instructor of one course. A
// poll asks for the messages after the newest one the server has listed,
// once the thread is known; a course without a thread gets one with its
// first message.
//
// The held messages are the server's list (from the load and the polls, in
// its order) followed by the learner's sends it has not listed yet. A poll
// asks after the newest listed, not after the learner's own newest, so a
// reply stored just before a send is still fetched; what it answers goes in
// after the listed ones, each id once, and a send it lists takes its place
// there.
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
    explicit CourseChatController(QObject *parent = nullptr);

    qint64 courseId() const { return m_courseId; }
    std::optional<qint64> threadId() const { return m_threadId; }
    QString instructorName() const { return m_instructorName.value_or(QString()); }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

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
    // Takes a poll's answer (what the server lists after lastListed).
    void mergeListed(const QList<ChatMessage> &received);

    qint64 m_courseId = 0;
    // How many held messages, from the first, the server has listed.
    qsizetype m_listed = 0;
    std::optional<qint64> m_threadId;
    std::optional<QString> m_instructorName;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeCourseChatController(const Route &route);

} // namespace kp
