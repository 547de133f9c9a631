/*
 * Looks up phrases in the current language's table and fills in their parameters. A plural lookup
 * first tries a key made of the plural phrase and the count's category, then takes the same path
 * as a plain phrase. Whatever changes the language or a table raises the revision before it emits
 * changed(), so a binding that reads the revision during the signal already sees the new number.
 */
#include "framework/translation_table.h"

#include "framework/bidi_text.h"

#include <algorithm>
#include <cmath>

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

void TranslationTable::setTables(const QHash<QString, QHash<QString, QString>> &tables)
{
    // The revision and the signal wait until the whole loop is done, so no listener sees some
    // languages replaced and others still old.
    for (auto it = tables.constBegin(); it != tables.constEnd(); ++it)
        m_tables.insert(it.key(), it.value());
    ++m_revision;
    emit changed();
}

bool TranslationTable::isRightToLeft(const QString &language)
{
    // "ar-EG" and "ar_EG" count as their language.
    const QString code = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    // Hebrew stands here twice: "iw" is its older code, which some systems still give instead of
    // "he".
    static const QStringList rtl = {QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"),
                                    QStringLiteral("iw"), QStringLiteral("ps"), QStringLiteral("ur")};
    return rtl.contains(code);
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
        // An empty translation counts as missing, so an unfilled table row shows the phrase and
        // not a blank.
        if (it != table->constEnd() && !it->isEmpty())
            text = *it;
    }
    return fill(text, params);
}

QString TranslationTable::fill(const QString &text, const QVariantMap &params) const
{
    if (params.isEmpty())
        return text;
    // One pass, longest name first at each "@": "@count" never eats into
    // "@countTotal", and a value that itself holds "@name" stays as given.
    QStringList names = params.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const bool rtl = isRightToLeft(m_language);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('@')) {
            const QStringView rest = QStringView(text).mid(i + 1);
            // An empty name is a prefix of every text: without the check it would match at each
            // "@" and swallow it.
            auto match = std::find_if(names.cbegin(), names.cend(),
                                      [&](const QString &name) { return !name.isEmpty() && rest.startsWith(name); });
            if (match != names.cend()) {
                // A text that reads against the phrase keeps to its own
                // place in it: its neutral ends cannot wander across ours.
                const QVariant value = params.value(*match);
                const QString shown = value.toString();
                out += value.metaType() == QMetaType::fromType<QString>() && bidi::readsAgainst(shown, rtl)
                           ? bidi::isolate(shown)
                           : shown;
                // Skips the "@" and the name in the source text. The inserted value is already in
                // the output and is not scanned again.
                i += 1 + match->size();
                continue;
            }
        }
        // An "@" that no parameter claims also ends up here and stays in the text as written.
        out += text.at(i);
        ++i;
    }
    return out;
}

QString TranslationTable::pluralCategory(const QString &language, double count)
{
    const QString code = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    // Below 9.0e15, just under 2 to the power of 53, a whole double is exact and fits qint64. NaN
    // and the infinities fail this test, so they never reach the cast below.
    const bool whole = std::trunc(count) == count && std::abs(count) < 9.0e15;
    if (code != QLatin1String("ar"))
        return count == 1 ? QStringLiteral("one") : QStringLiteral("other");
    // Arabic: by the whole count and its last two digits; fractions and
    // negative counts are other.
    if (!whole || count < 0)
        return QStringLiteral("other");
    const qint64 n = qint64(count);
    // Zero, one and two are matched on the whole count, few and many on the tail. So 103 has tail
    // 3 and is few, 111 has tail 11 and is many, while 100, 101 and 102 match nothing and end as
    // other.
    const qint64 tail = n % 100;
    if (n == 0)
        return QStringLiteral("zero");
    if (n == 1)
        return QStringLiteral("one");
    if (n == 2)
        return QStringLiteral("two");
    if (tail >= 3 && tail <= 10)
        return QStringLiteral("few");
    if (tail >= 11)
        return QStringLiteral("many");
    return QStringLiteral("other");
}

QString TranslationTable::translatePlural(double count, const QString &singular, const QString &plural,
                                          const QVariantMap &params) const
{
    QVariantMap all = params;
    // A whole count shows without a decimal or an exponent (1000000, not 1e+06).
    if (!all.contains(QStringLiteral("count")))
        all.insert(QStringLiteral("count"),
                   std::trunc(count) == count && std::abs(count) < 9.0e15 ? QVariant(qint64(count)) : QVariant(count));
    // The form of the count's category ("@n topics|few"), else the singular
    // for one and the plural for every other count.
    const QString category = pluralCategory(m_language, count);
    const QString phrase = category == QLatin1String("one") ? singular : plural;
    const auto table = m_tables.constFind(m_language);
    if (table != m_tables.constEnd() && category != QLatin1String("other")) {
        // For 3 in Arabic with the plural "@count lessons" the key is "@count lessons|few". The
        // plural phrase is the base even for the category one. When the form is absent or empty,
        // the phrase chosen above is translated as usual.
        const auto form = table->constFind(plural + QLatin1Char('|') + category);
        if (form != table->constEnd() && !form->isEmpty())
            return fill(*form, all);
    }
    return translate(phrase, all);
}

QString tr(const QString &phrase, const QVariantMap &params)
{
    return TranslationTable::instance()->translate(phrase, params);
}

QString trPlural(double count, const QString &singular, const QString &plural, const QVariantMap &params)
{
    return TranslationTable::instance()->translatePlural(count, singular, plural, params);
}

} // namespace kp
