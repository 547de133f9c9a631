#include "framework/translation_table.h"

#include <algorithm>

namespace kp {

TranslationTable *TranslationTable::instance()
{
    static TranslationTable table;
    return &table;
}

void TranslationTable::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    ++m_revision;
    emit changed();
}

void TranslationTable::setTable(const QString &language, const QHash<QString, QString> &table)
{
    m_tables.insert(language, table);
    ++m_revision;
    emit changed();
}

void TranslationTable::forceUpdate()
{
    ++m_revision;
    emit changed();
}

QString TranslationTable::translate(const QString &phrase, const QVariantMap &params) const
{
    const auto table = m_tables.constFind(m_language);
    QString text = phrase;
    if (table != m_tables.constEnd()) {
        const auto it = table->constFind(phrase);
        if (it != table->constEnd() && !it->isEmpty())
            text = *it;
    }
    if (params.isEmpty())
        return text;
    // Longest names first so "@count" never eats into "@countTotal".
    QStringList names = params.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : names)
        text.replace(QLatin1Char('@') + name, params.value(name).toString());
    return text;
}

QString tr(const QString &phrase, const QVariantMap &params)
{
    return TranslationTable::instance()->translate(phrase, params);
}

} // namespace kp
