/*
 * Builds one phrase table per language from the asset files and the terms cached in the local
 * store, and hands them to the framework's table. load() creates the object, install() publishes
 * its tables, and refresh() later replaces a single language when the fetch brings new terms. The
 * untouched asset tables are kept in m_base beside the layered ones in m_keys, since each refresh
 * starts again from them.
 */
#include "core/i18n/app_translations.h"

#include "core/storage/key_value_store.h"
#include "framework/translation_table.h"

#include <QFile>

namespace kp {

namespace {

using Json = nlohmann::ordered_json;

QString &assetFolderOverride()
{
    static QString folder;
    return folder;
}

// A key of an object; null when it is missing or the value is no object.
const Json &member(const Json &object, const char *key)
{
    // The result refers either to this shared null or into `object`, so it must not be used after
    // `object` is gone.
    static const Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

} // namespace

const QStringList &AppTranslations::builtInCodes()
{
    static const QStringList codes = {QStringLiteral("bn"), QStringLiteral("ar")};
    return codes;
}

AppTranslations::AppTranslations(Tables base, Tables keys, QObject *parent)
    : QObject(parent), m_base(std::move(base)), m_keys(std::move(keys))
{}

void AppTranslations::setAssetFolder(const QString &folder)
{
    assetFolderOverride() = folder;
}

QString AppTranslations::assetFolder()
{
    const QString &folder = assetFolderOverride();
    return folder.isEmpty() ? QStringLiteral(":/assets/i18n") : folder;
}

KeyValueStore *AppTranslations::cache()
{
    return KeyValueStore::open(QStringLiteral("brevant"));
}

AppTranslations::Table AppTranslations::tableFrom(const Json &object)
{
    Table table;
    if (!object.is_object())
        return table;
    // A text is stored without its JSON quotes; a number 3 becomes "3".
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(QString::fromStdString(it.key()),
                     QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump()));
    return table;
}

AppTranslations::Table AppTranslations::readAsset(const QString &code)
{
    QFile file(assetFolder() + QLatin1Char('/') + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return {};
    return tableFrom(value);
}

AppTranslations::Table AppTranslations::layer(const Table &base, const Json &terms)
{
    return layer(base, tableFrom(terms));
}

AppTranslations::Table AppTranslations::layer(const Table &base, const Table &terms)
{
    Table out = base;
    for (auto it = terms.constBegin(); it != terms.constEnd(); ++it) {
        // With "Save" translated in the base, a term "Save" = "Save" or "Save" = "" would undo the
        // translation, so both are skipped. "New" = "New" is stored when the base lacks "New".
        if (it.value().isEmpty())
            continue;
        if (it.value() == it.key() && base.contains(it.key()))
            continue;
        out.insert(it.key(), it.value());
    }
    return out;
}

AppTranslations::Table AppTranslations::cachedTerms(const QString &locale)
{
    const Json record = cache()->read(cacheKey(locale));
    if (!record.is_object())
        return {};
    const Json &terms = member(record, "terms");
    return terms.is_object() ? tableFrom(terms) : Table{};
}

QCoro::Task<AppTranslations *> AppTranslations::load(QObject *parent)
{
    Tables base;
    for (const QString &code : builtInCodes())
        base.insert(code, readAsset(code));
    // Starting from a copy gives the built-in languages a table even when nothing is cached for
    // them.
    Tables keys = base;

    const Json &contents = cache()->contents();
    for (auto it = contents.begin(); it != contents.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (!key.startsWith(QLatin1String("i18n_")))
            continue;
        // Drops the five characters of "i18n_": "i18n_fr" gives "fr". A language without an asset
        // has an empty base, so its table holds the cached terms alone.
        const QString code = key.mid(5);
        keys.insert(code, layer(base.value(code), cachedTerms(code)));
    }
    co_return new AppTranslations(std::move(base), std::move(keys), parent);
}

void AppTranslations::install() const
{
    TranslationTable::instance()->setTables(m_keys);
}

QCoro::Task<> AppTranslations::refresh(QString locale)
{
    try {
        if (!m_fetch || locale.isEmpty())
            co_return;
        // A copy, so that setTermsFetch() called during the wait cannot destroy the function being
        // run. The object itself must stay alive until the reply, as its tables are used
        // afterwards.
        const TermsFetch fetch = m_fetch;
        const std::optional<ServerTerms> reply =
            co_await fetch(locale, member(cache()->read(cacheKey(locale)), "version"));
        // Leaves before anything is written, so the cache and the tables in use are unchanged.
        if (!reply || reply->unchanged || !reply->terms.is_object())
            co_return;
        const Json &table = reply->terms;
        Json record = Json::object();
        // Kept as sent, because the next refresh hands it back to the fetch as the cached version.
        record["version"] = reply->version;
        record["terms"] = table;
        cache()->write(cacheKey(locale), std::move(record));

        // Laid over the built-in table alone: earlier server terms are dropped.
        const Table layered = layer(m_base.value(locale), table);
        m_keys.insert(locale, layered);
        TranslationTable::instance()->setTable(locale, layered);
        // Must follow setTable(), or the texts would re-evaluate against the old table.
        TranslationTable::instance()->forceUpdate();
    } catch (...) {
        // A background refresh: the tables in use stay as they were.
    }
}

} // namespace kp
