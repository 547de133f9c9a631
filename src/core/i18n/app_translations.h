#pragma once
// The phrase tables every shown text goes through. Each built-in language has
// a table in the assets; the academy publishes its own terms per language,
// which are cached in the local container ("i18n_<code>": {version, terms})
// and laid over the built-in table. The framework's TranslationTable reads the
// layered tables. Asking the academy is the services layer's: it hands in
// the fetch (setTermsFetch).
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace kp {

class KeyValueStore;

class AppTranslations : public QObject {
    Q_OBJECT
public:
    using Table = QHash<QString, QString>;
    using Tables = QHash<QString, Table>;

    // What the academy answered for one language.
    struct ServerTerms {
        bool unchanged = false;         // the cached version is still current
        nlohmann::ordered_json version; // as the server sent it
        nlohmann::ordered_json terms;   // phrase -> text, in the server's order
    };
    // Asks the academy for a language's terms, sending back the version of
    // the cached ones (null for none). None for a reply that cannot be used;
    // may throw.
    using TermsFetch =
        std::function<QCoro::Task<std::optional<ServerTerms>>(QString locale, nlohmann::ordered_json cachedVersion)>;

    // The built-in languages, in loading order.
    static const QStringList &builtInCodes();

    // Reads the assets and the cached server terms. Never fails: an asset that
    // cannot be read gives its language an empty table.
    static QCoro::Task<AppTranslations *> load(QObject *parent = nullptr);

    // Fetches the academy's terms for one language and, when they changed,
    // caches them, rebuilds that language's table and makes every shown text
    // re-evaluate. Never fails; a failure, or no fetch handed in, leaves
    // everything as it was.
    QCoro::Task<> refresh(QString locale);
    void setTermsFetch(TermsFetch fetch) { m_fetch = std::move(fetch); }

    // Hands every layered table to the framework's translation table.
    void install() const;

    const Tables &base() const { return m_base; }
    const Tables &keys() const { return m_keys; }

    // A copy of `base` with `terms` laid over it: an empty text is skipped, a
    // text equal to its phrase is skipped where the base has that phrase.
    static Table layer(const Table &base, const nlohmann::ordered_json &terms);
    static Table layer(const Table &base, const Table &terms);

    static QString cacheKey(const QString &locale) { return QStringLiteral("i18n_") + locale; }
    // The terms cached for a language, or an empty table.
    static Table cachedTerms(const QString &locale);

    // Keys and values of a JSON object: texts as they are, anything else
    // (never in our tables) as its JSON; empty for anything not an object.
    static Table tableFrom(const nlohmann::ordered_json &object);

    // Where the built-in assets are read from: ":/assets/i18n" unless a test
    // points it elsewhere ("" restores the default).
    static void setAssetFolder(const QString &folder);
    static QString assetFolder();

private:
    AppTranslations(Tables base, Tables keys, QObject *parent);
    static KeyValueStore *cache();
    static Table readAsset(const QString &code);

    Tables m_base;
    Tables m_keys;
    TermsFetch m_fetch;
};

} // namespace kp
