#include "core/i18n/app_translations.h"

#include "core/network/api_client.h"
#include "core/storage/key_value_store.h"
#include "data/models/misc.h"
#include "data/repositories/repositories.h"
#include "framework/service_registry.h"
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

// The version to send back: what the server gave, as text. A server that
// numbers its versions gets the number's digits back, so a numeric version
// never stops later refreshes.
std::optional<QString> cachedVersion(const Json &record)
{
    if (!record.is_object())
        return std::nullopt;
    const Json &version = lenient::field(record, "version");
    if (version.is_string() || version.is_number())
        return textForm(version);
    return std::nullopt;
}

} // namespace

const QStringList &AppTranslations::builtInCodes()
{
    static const QStringList codes = {QStringLiteral("bn"), QStringLiteral("ar")};
    return codes;
}

AppTranslations::AppTranslations(Tables base, Tables keys, QObject *parent)
    : QObject(parent), m_base(std::move(base)), m_keys(std::move(keys))
{
}

void AppTranslations::setAssetFolder(const QString &folder) { assetFolderOverride() = folder; }

QString AppTranslations::assetFolder()
{
    const QString &folder = assetFolderOverride();
    return folder.isEmpty() ? QStringLiteral(":/assets/i18n") : folder;
}

KeyValueStore *AppTranslations::cache() { return KeyValueStore::open(QStringLiteral("brevant")); }

AppTranslations::Table AppTranslations::tableFrom(const Json &object)
{
    Table table;
    if (!object.is_object())
        return table;
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(QString::fromStdString(it.key()), textForm(it.value()));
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
    Table out = base;
    if (!terms.is_object())
        return out;
    for (auto it = terms.begin(); it != terms.end(); ++it) {
        const QString phrase = QString::fromStdString(it.key());
        const QString text = textForm(it.value());
        if (text.isEmpty())
            continue;
        if (text == phrase && base.contains(phrase))
            continue;
        out.insert(phrase, text);
    }
    return out;
}

AppTranslations::Table AppTranslations::layer(const Table &base, const Table &terms)
{
    Table out = base;
    for (auto it = terms.constBegin(); it != terms.constEnd(); ++it) {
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
    const Json &terms = lenient::field(record, "terms");
    return terms.is_object() ? tableFrom(terms) : Table{};
}

QCoro::Task<AppTranslations *> AppTranslations::load(QObject *parent)
{
    Tables base;
    for (const QString &code : builtInCodes())
        base.insert(code, readAsset(code));
    Tables keys = base;

    const Json &contents = cache()->contents();
    for (auto it = contents.begin(); it != contents.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (!key.startsWith(QLatin1String("i18n_")))
            continue;
        const QString code = key.mid(5);
        keys.insert(code, layer(base.value(code), cachedTerms(code)));
    }
    co_return new AppTranslations(std::move(base), std::move(keys), parent);
}

void AppTranslations::install() const { TranslationTable::instance()->setTables(m_keys); }

QCoro::Task<> AppTranslations::refresh(QString locale)
{
    try {
        auto *client = ServiceRegistry::find<ApiClient>();
        if (!client || locale.isEmpty())
            co_return;
        Json query = Json::object();
        if (const auto version = cachedVersion(cache()->read(cacheKey(locale))))
            query["version"] = version->toStdString();
        const QString path = QStringLiteral("/translations/") + repo::segment(locale);
        const Json reply = co_await client->get(path, std::move(query));
        if (!reply.is_object())
            co_return;
        const Json &unchanged = lenient::field(reply, "unchanged");
        if (unchanged.is_boolean() && unchanged.get<bool>())
            co_return;
        const Json &terms = lenient::field(reply, "terms");
        if (!terms.is_object())
            co_return;

        // Text form throughout, so what is cached reads back the same.
        Json table = Json::object();
        for (auto it = terms.begin(); it != terms.end(); ++it)
            table[it.key()] = textForm(it.value()).toStdString();
        Json record = Json::object();
        record["version"] = lenient::field(reply, "version");
        record["terms"] = table;
        cache()->write(cacheKey(locale), std::move(record));

        // Laid over the built-in table alone: earlier server terms are dropped.
        const Table layered = layer(m_base.value(locale), table);
        m_keys.insert(locale, layered);
        TranslationTable::instance()->setTable(locale, layered);
        TranslationTable::instance()->forceUpdate();
    } catch (...) {
        // A background refresh: the tables in use stay as they were.
    }
}

} // namespace kp
