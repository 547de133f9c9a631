#pragma once
// What one opening of a forum sheet edits (a new topic, a topic, a reply)
// and how it is sent. The sheet (PostSheet.qml) shows the form and hands
// what was typed to submit(); it stays on screen, busy, while the
// controller's save runs, and closes only once the server has accepted, so
// a refusal leaves the typed text in place.
#include "framework/controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>

namespace kp {

class PostForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller that opens the sheet")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString initialTitle READ initialTitle CONSTANT)
    Q_PROPERTY(QString initialContent READ initialContent CONSTANT)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    enum Kind { NewTopic, EditTopic, EditReply };
    Q_ENUM(Kind)

    // Sends the trimmed texts (a reply's text as the content); answers
    // whether the server accepted them.
    using Save = std::function<QCoro::Task<bool>(QString title, QString content)>;

    // `save` belongs to `owner`, the controller that opened the sheet.
    PostForm(Kind kind, QString title, QString content, Save save, QObject *owner);

    Kind kind() const { return m_kind; }
    QString initialTitle() const { return m_initialTitle; }
    QString initialContent() const { return m_initialContent; }
    bool isBusy() const { return m_busy; }

    // The sheet's button. A topic with a blank title or content sends
    // nothing and the sheet stays; a reply left blank or unchanged closes
    // the sheet unsent. Nothing while a send runs.
    Q_INVOKABLE void submit(const QString &title, const QString &content);
    // The same, for C++ callers and tests: ends when the send has.
    QCoro::Task<> send(QString title, QString content);

signals:
    void busyChanged();
    // The sheet closes: the server accepted, or a reply had nothing to send.
    void finished();

private:
    Kind m_kind;
    QString m_initialTitle;
    QString m_initialContent;
    Save m_save;
    bool m_busy = false;
};

// Shows `form` in the forum sheet for `from` (the controller that made it)
// and ends when the sheet has closed; the form goes with it.
QCoro::Task<> showPostSheet(PostForm *form, Controller *from);

} // namespace kp
