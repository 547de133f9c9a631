#pragma once
// "/topic": one forum topic with its replies and the reply bar; its author
// edits the topic, and each reply's author that reply, in a sheet that stays
// open until the server accepts.
#include "core/models/record_list_model.h"
#include "data/models/community.h"
#include "data/repositories/social_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class TopicController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Empty when the route named no topic.
    Q_PROPERTY(QString slug READ slug CONSTANT)
    // The Topic held, or null.
    Q_PROPERTY(QVariant topic READ topicVariant NOTIFY topicChanged)
    Q_PROPERTY(bool hasTopic READ hasTopic NOTIFY topicChanged)
    // The held topic's replies (Answer records), in the order held.
    Q_PROPERTY(kp::RecordListModelBase *replies READ repliesModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool sending READ isSending NOTIFY sendingChanged)
    // The reply bar's text; it lives as long as the route.
    Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY replyTextChanged)
public:
    using Controller::Controller;

    // Empty when the route gave no slug.
    const QString &slug() const { return m_slug; }
    const std::optional<Topic> &topic() const { return m_topic; }
    QVariant topicVariant() const { return m_topic ? QVariant::fromValue(*m_topic) : QVariant(); }
    bool hasTopic() const { return m_topic.has_value(); }
    RecordListModelBase *repliesModel() { return &m_replies; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool isSending() const { return m_sending; }
    QString replyText() const { return m_replyText; }
    void setReplyText(const QString &text);

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void sendReply() { launch(send()); }
    // The sheets: the topic's, and the reply's with that id.
    Q_INVOKABLE void openTopicEditor();
    Q_INVOKABLE void openReplyEditor(qint64 replyId);

    QCoro::Task<> load();
    // Posts the reply bar's trimmed text; it is cleared only once accepted.
    QCoro::Task<> send();
    // Each answers whether the server accepted; a refusal is a red toast
    // and leaves the topic as it was.
    QCoro::Task<bool> editReply(qint64 replyId, QString text);
    QCoro::Task<bool> editTopic(QString title, QString content);

signals:
    void topicChanged();
    void loadingChanged();
    void errorChanged();
    void sendingChanged();
    void replyTextChanged();

protected:
    void onInit() override;

private:
    // A topic read whole: its replies replace the list's.
    void hold(Topic topic);
    // A changed copy of the one held; the reply list is kept in step by hand.
    void setTopic(Topic topic);

    SocialRepository m_repository;
    QString m_slug;
    std::optional<Topic> m_topic;
    RecordListModel<Answer> m_replies{this};
    bool m_loading = true;
    bool m_sending = false;
    std::optional<QString> m_error;
    QString m_replyText;
};

Controller *makeTopicController(const Route &route);

} // namespace kp
