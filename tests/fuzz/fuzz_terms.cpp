// Any bytes as an academy's terms for a language, as they arrive and as they
// come back from the cache: a table laid over the built-in one, never a crash.
#include "fuzz/fuzz_support.h"

#include "core/i18n/app_translations.h"
#include "core/storage/key_value_store.h"
#include "core/utils/bounded_json.h"

#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using kp::AppTranslations;
    kp::fuzz::app();
    static QTemporaryDir dir;
    kp::KeyValueStore::setDataDirectory(dir.path());

    const auto *text = reinterpret_cast<const char *>(data);
    // Terms reach the table through the reply or the store, both read with
    // the nesting limit.
    nlohmann::ordered_json value;
    if (kp::json::parse(text, text + size, value) != kp::json::ParseResult::Ok)
        return 0;

    const AppTranslations::Table base = {{QStringLiteral("Sign in"), QStringLiteral("تسجيل الدخول")},
                                         {QStringLiteral("Cart"), QStringLiteral("السلة")}};
    const AppTranslations::Table layered = AppTranslations::layer(base, value);
    // Laying terms over never loses a phrase of the base.
    for (auto it = base.constBegin(); it != base.constEnd(); ++it)
        if (!layered.contains(it.key()) || layered.value(it.key()).isEmpty())
            std::abort();

    // The cached record as a torn or older file may hold it: the value itself,
    // or the value as its terms.
    auto *cache = kp::KeyValueStore::open(QStringLiteral("brevant"));
    for (const auto &record : {value, nlohmann::ordered_json{{"version", value}, {"terms", value}}}) {
        cache->write(AppTranslations::cacheKey(QStringLiteral("ar")), record);
        (void)AppTranslations::cachedTerms(QStringLiteral("ar"));
    }
    cache->remove(AppTranslations::cacheKey(QStringLiteral("ar")));
    return 0;
}
