#include "support/accessible_texts.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QTextDocumentFragment>

#include <functional>

namespace kp::test {

namespace {

// Compared as a listener hears it: markup gone, runs of blanks one space,
// no object placeholders (inline images).
QString heard(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    return text.simplified();
}

QString plain(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// Qt::TextFormat of a Text or TextEdit.
bool rich(const QQuickItem *item, const QString &text)
{
    const int format = item->property("textFormat").toInt();
    return format == Qt::RichText || format == 4 /* Text.StyledText */
           || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// The text the item draws, as read; empty for what is no text a person reads.
QString drawnText(const QQuickItem *item)
{
    const bool text = item->inherits("QQuickText");
    const bool edit = item->inherits("QQuickTextEdit");
    if (!text && !edit && !item->inherits("QQuickTextInput"))
        return {};
    if (item->inherits("QQuickTextInput") && item->property("echoMode").toInt() != 0)
        return {}; // a password's dots
    const QString shown = item->property("text").toString();
    return heard((text || edit) && rich(item, shown) ? plain(shown) : shown);
}

// Accessible.ignored on the item: its attached object is one of its children.
bool ignored(const QQuickItem *item)
{
    for (const QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("ignored").toBool();
    return false;
}

void collect(QAccessibleInterface *node, QSet<QString> &out, int depth)
{
    if (!node || !node->isValid() || depth > 200)
        return;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        const QString said = heard(node->text(kind));
        if (!said.isEmpty())
            out.insert(said);
    }
    if (QAccessibleTextInterface *text = node->textInterface()) {
        const QString said = heard(text->text(0, text->characterCount()));
        if (!said.isEmpty())
            out.insert(said);
    }
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out, depth + 1);
}

// A node that speaks for its parts (a price with its list price, an avatar
// named after its person) carries the text of what it holds. A control
// unnamed in process (Qt names it from its text only while a platform
// screen reader is on) speaks its own text.
bool spokenByAncestor(QQuickItem *item, const QString &text)
{
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(up);
        const QString name = node ? heard(node->text(QAccessible::Name)) : QString();
        if (name.isEmpty() && up->inherits("QQuickAbstractButton"))
            return heard(up->property("text").toString()) == text;
        if (node)
            return name.contains(text);
    }
    return false;
}

void noEvents(QAccessibleEvent *)
{}

} // namespace

void activateAccessibility()
{
    static const bool once = [] {
        QAccessible::installUpdateHandler(&noEvents);
        QAccessible::setActive(true);
        return true;
    }();
    Q_UNUSED(once);
}

QStringList unreachedTexts(QQuickWindow *window)
{
    QSet<QString> said;
    collect(QAccessible::queryAccessibleInterface(window), said, 0);
    QStringList unreached;
    const std::function<void(QQuickItem *, qreal)> walk = [&](QQuickItem *item, qreal opacity) {
        opacity *= item->opacity();
        if (!item->isVisible() || opacity <= 0)
            return;
        // A tool tip is hover help for a control that carries its own name;
        // it shows wherever the mouse was left.
        if (item->parent() && item->parent()->inherits("QQuickToolTip"))
            return;
        // An ignored item leaves the tree; what it holds stays in it.
        const QString text = ignored(item) ? QString() : drawnText(item);
        if (!text.isEmpty() && !said.contains(text) && !spokenByAncestor(item, text)) {
            const QQmlContext *context = qmlContext(item);
            unreached << (context ? context->baseUrl().fileName()
                                  : QString::fromLatin1(item->metaObject()->className()))
                             + QStringLiteral(": ") + text;
        }
        for (QQuickItem *child : item->childItems())
            walk(child, opacity);
    };
    walk(window->contentItem(), 1.0);
    return unreached;
}

} // namespace kp::test
