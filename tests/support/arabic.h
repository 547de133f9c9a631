#pragma once
// The application's own Arabic table (assets/i18n/ar.json), for screen tests
// that show a screen in Arabic.
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace kp::test {

inline QHash<QString, QString> arabicTable()
{
    QFile file(QStringLiteral(":/assets/i18n/ar.json"));
    QHash<QString, QString> table;
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

} // namespace kp::test
