/*
 * Loads a forum topic by the slug in the route's argument, then posts replies and saves edits to
 * it. The replies are held twice, in m_topic and in the list model m_replies, so each change to
 * them has to reach both. A load replaces both through hold(), while send() and editReply() change
 * one entry in each. Server calls are awaited through kp::guard, and m_topic is tested again after
 * the await before it is used.
 */
#include "modules/community/topic_controller.h"

#include "framework/route_args.h"
#include "framework/translation_table.h"
#include "modules/community/post_form.h"

#include <algorithm>

namespace kp {

Controller *makeTopicController(const Route &)
{
    return new TopicController;
}

void TopicController::onInit()
{
    // The slug is the argument's text; no argument at all names no topic
    // (its text form would be "null").
    const QVariant &argument = route().arguments;
    if (argument.isValid() && !argument.isNull())
        m_slug = routeargs::textForm(argument).trimmed();
    // Without a slug nothing is fetched: the error stands from the start, and load() returns early
    // too, so a later reload leaves it in place.
    if (m_slug.isEmpty()) {
        m_error = kp::tr(QStringLiteral("This topic could not be opened."));
        m_loading = false;
        return;
    }
    launch(load());
}

void TopicController::setReplyText(const QString &text)
{
    setIfChanged(m_replyText, text, &TopicController::replyTextChanged);
    // Text of blanks only counts as no draft, the same trimmed test by which send() refuses to
    // post.
    holdDraft(QStringLiteral("reply"), !text.trimmed().isEmpty());
}

void TopicController::hold(Topic topic)
{
    // The rows are copied out before the topic is moved from. The model is also filled before
    // topicChanged goes out, so whoever handles that signal finds the new replies in the list.
    m_replies.reset(topic.replies);
    setTopic(std::move(topic));
}

void TopicController::setTopic(Topic topic)
{
    m_topic = std::move(topic);
    emit topicChanged();
}

QCoro::Task<> TopicController::load()
{
    if (m_slug.isEmpty())
        co_return;
    const Generation::Ticket ticket = m_replies.nextLoad();
    // Takes the loading flag only while m_loading is still true, as it is at the start. A reload
    // after it has dropped passes an empty Flag and does not raise loading again.
    const Flag loading = m_loading ? flag(m_loading, &TopicController::loadingChanged) : Flag{};
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        Topic topic = co_await kp::guard(this, ticket, m_repository.topic(m_slug));
        hold(std::move(topic));
    };
    co_await runLoad(loading, errorField(m_error, &TopicController::errorChanged), std::move(fetch));
}

QCoro::Task<> TopicController::send()
{
    const QString text = m_replyText.trimmed();
    // A second send while one is on its way, blank text, a topic not yet loaded and a closed one
    // all end here without a request.
    if (m_sending || text.isEmpty() || !m_topic || m_topic->isClosed())
        co_return;
    auto post = [this, text]() -> QCoro::Task<> {
        Answer answer = co_await kp::guard(this, m_repository.reply(m_slug, text));
        if (m_topic) {
            QList<Answer> replies = m_topic->replies;
            // A reload meanwhile may already hold it.
            const bool held =
                std::any_of(replies.cbegin(), replies.cend(), [&answer](const Answer &a) { return a.id == answer.id; });
            // If replies 4 and 5 were held and the answer is 6, both copies gain 6 and the count
            // rises by one. If a reload has already brought 6, nothing is added, so it is neither
            // listed nor counted twice.
            if (!held) {
                replies.append(answer);
                setTopic(m_topic->copyWith({.replies = replies, .repliesCount = m_topic->repliesCount + 1}));
                m_replies.appendPage({answer}, false);
            }
        }
        // Reached only when the guarded call returned; a call that throws skips it and the typed
        // text stays. Going through the setter also drops the held draft.
        setReplyText(QString());
    };
    co_await runAction(flag(m_sending, &TopicController::sendingChanged), std::move(post));
}

void TopicController::openTopicEditor()
{
    if (!m_topic || !m_topic->canEdit)
        return;
    auto save = [this](QString title, QString content) { return editTopic(std::move(title), std::move(content)); };
    launch(showPostSheet(
        new PostForm(PostForm::EditTopic, m_topic->title, m_topic->contentText(), std::move(save), this), this));
}

void TopicController::openReplyEditor(qint64 replyId)
{
    if (!m_topic)
        return;
    // Looks the reply up by id, since rows move when the list is reloaded. An id no longer in the
    // list gives a negative row and opens nothing.
    const qsizetype at = m_replies.indexWhere([replyId](const Answer &a) { return a.id == replyId; });
    if (at < 0 || !m_replies.at(at).canEdit)
        return;
    // The sheet hands back a title and a text; a reply has no title, so the first is ignored.
    auto save = [this, replyId](QString, QString text) { return editReply(replyId, std::move(text)); };
    launch(showPostSheet(new PostForm(PostForm::EditReply, QString(), m_replies.at(at).reply, std::move(save), this),
                         this));
}

QCoro::Task<bool> TopicController::editReply(qint64 replyId, QString text)
{
    text = text.trimmed();
    if (!m_topic || text.isEmpty())
        co_return false;
    auto save = [this, replyId, text]() -> QCoro::Task<> {
        Answer saved = co_await kp::guard(this, m_repository.updateReply(replyId, text));
        if (m_topic) {
            QList<Answer> replies = m_topic->replies;
            for (Answer &a : replies)
                if (a.id == replyId)
                    a = saved;
            // Puts the saved reply in the topic's own list and then in the model's row; with only
            // one of them changed the two would disagree until the next load.
            setTopic(m_topic->copyWith({.replies = replies}));
            const qsizetype row = m_replies.indexWhere([replyId](const Answer &a) { return a.id == replyId; });
            m_replies.replace(row, saved);
        }
        showToast(kp::tr(QStringLiteral("Reply updated.")));
    };
    // The empty Flag leaves m_sending alone, so saving an edit does not block the reply bar.
    co_return co_await runAction(Flag{}, std::move(save));
}

QCoro::Task<bool> TopicController::editTopic(QString title, QString content)
{
    title = title.trimmed();
    content = content.trimmed();
    if (!m_topic || title.isEmpty() || content.isEmpty())
        co_return false;
    auto save = [this, title, content]() -> QCoro::Task<> {
        Topic saved = co_await kp::guard(this, m_repository.updateTopic(m_slug, title, content));
        // Only the texts: replies, counts, status and rights stay as held.
        if (m_topic)
            setTopic(m_topic->copyWith({.content = saved.contentText(), .title = saved.title}));
        showToast(kp::tr(QStringLiteral("Topic updated.")));
    };
    co_return co_await runAction(Flag{}, std::move(save));
}

} // namespace kp
