/*
 * Converts between a route's full name and its path plus text parameters, decoding on the way in
 * and encoding on the way out.
 */
#include "framework/route.h"

#include <QUrl>

namespace kp {

void Route::splitName(const QString &name, QString *path, QVariantMap *parameters)
{
    const qsizetype q = name.indexOf(QLatin1Char('?'));
    if (path)
        *path = q < 0 ? name : name.left(q);
    if (!parameters || q < 0)
        return;
    // Pairs are cut before decoding, so an encoded separator stays in its value: "a=1%262" gives a
    // = "1&2".
    const QStringList pairs = name.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = QUrl::fromPercentEncoding((eq < 0 ? pair : pair.left(eq)).toUtf8());
        const QString value = eq < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(eq + 1).toUtf8());
        // Adds to the caller's map without clearing it; a repeated key keeps its last value, so
        // "x=1&x=2" leaves "2".
        parameters->insert(key, value);
    }
}

QString Route::joinName(const QString &path, const QVariantMap &parameters)
{
    if (parameters.isEmpty())
        return path;
    QStringList pairs;
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString()));
    return path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

} // namespace kp
