/*
 * Checks what a forum sheet hands over, runs the save callback on it and tells the sheet when to
 * close. submit() launches send(), and m_busy covers the time the save is awaited. showPostSheet()
 * keeps the form for as long as the sheet is open and then disposes of it.
 */
#include "modules/community/post_form.h"

#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"

#include <QPointer>
#include <QUrl>

namespace kp {

PostForm::PostForm(Kind kind, QString title, QString content, Save save, QObject *owner)
    : QObject(owner),
      m_kind(kind),
      m_initialTitle(std::move(title)),
      m_initialContent(std::move(content)),
      m_save(std::move(save))
{}

void PostForm::submit(const QString &title, const QString &content)
{
    kp::launch(this, send(title, content));
}

QCoro::Task<> PostForm::send(QString title, QString content)
{
    if (m_busy)
        co_return;
    QString typedTitle = title.trimmed();
    QString typedContent = content.trimmed();
    if (m_kind == EditReply) {
        // Compared with the text the form opened with; no value means there is nothing to send,
        // and the sheet closes as if done.
        const std::optional<QString> edited = Overlays::editedText(m_initialContent, content);
        if (!edited) {
            emit finished();
            co_return;
        }
        typedContent = *edited;
    } else if (typedTitle.isEmpty() || typedContent.isEmpty()) {
        co_return;
    }
    // Set before the await, so a second press meanwhile returns at the top of send().
    m_busy = true;
    emit busyChanged();
    // The save reports its own failure (a red toast) and answers false.
    const bool accepted = co_await kp::guard(this, m_save(std::move(typedTitle), std::move(typedContent)));
    m_busy = false;
    emit busyChanged();
    if (accepted)
        emit finished();
}

QCoro::Task<> showPostSheet(PostForm *form, Controller *from)
{
    // The form is a child of its owner and may be destroyed while the sheet is open; the pointer
    // then turns null and is not deleted twice.
    const QPointer<PostForm> kept(form);
    Overlays *overlays = ServiceRegistry::find<Overlays>();
    if (overlays) {
        QVariantMap properties;
        properties.insert(QStringLiteral("form"), QVariant::fromValue<QObject *>(form));
        const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/community/PostSheet.qml"));
        co_await kp::guard(from, overlays->bottomSheet(sheet, properties, from));
    }
    if (kept)
        kept->deleteLater();
}

} // namespace kp
