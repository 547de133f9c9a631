/*
 * Builds an address from the academy's host in the current runtime settings.
 */
#include "modules/common/academy_page.h"

#include "core/network/runtime_settings.h"

#include <QUrl>

namespace kp {

QString academyPage(const QString &path)
{
    const QUrl academy = RuntimeSettings::current().academy;
    QString host = academy.host();
    // QUrl gives -1 when no port is set, so ":" is added only for an explicit one.
    if (academy.port() > 0)
        host += QLatin1Char(':') + QString::number(academy.port());
    return QStringLiteral("https://") + host + path;
}

} // namespace kp
