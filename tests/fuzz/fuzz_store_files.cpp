// Any bytes as the container's main file and its backup (split at the first
// NUL byte), as a crash or another program may leave them: the container
// opens with an object, the stored user and configuration read as a record
// or as none, and nothing throws.
#include "fuzz/fuzz_support.h"

#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "core/utils/bounded_json.h"
#include "data/models/misc.h"
#include "data/models/user.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

nlohmann::ordered_json parsedObject(QByteArrayView bytes)
{
    // Read as the container reads its files: nesting past the limit is damage.
    nlohmann::ordered_json value;
    const auto result = kp::json::parse(bytes.begin(), bytes.end(), value);
    return result != kp::json::ParseResult::Ok || !value.is_object() ? nlohmann::ordered_json() : value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kp::fuzz::app();
    static QTemporaryDir dir;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArrayView main = split < 0 ? input : input.first(split);

    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    kp::KeyValueStore::setDataDirectory(dir.path());
    kp::AppStorage::resetForTests();
    writeFile(QDir(dir.path()).filePath(QStringLiteral("brevant.gs")), main);
    if (split >= 0)
        writeFile(QDir(dir.path()).filePath(QStringLiteral("brevant.bak")), input.sliced(split + 1));

    kp::AppStorage storage;
    const auto &contents = storage.container()->contents();
    if (!contents.is_object())
        std::abort();
    // A readable main file is taken as it is.
    if (const auto expected = parsedObject(main); expected.is_object() && contents != expected)
        std::abort();

    (void)storage.locale();
    (void)storage.currency();
    (void)storage.themeMode();
    (void)storage.onboardingDone();
    (void)storage.deviceToken();
    (void)storage.recentSearches();
    // As the session service reads them back at start.
    if (const auto user = storage.user()) {
        try {
            (void)kp::AppUser::fromJson(*user);
        } catch (const kp::FormatError &) {
        }
    }
    if (const auto config = storage.config()) {
        const kp::AppConfigData view(*config);
        (void)view.appName();
        (void)view.primaryColor();
        (void)view.logo();
        (void)view.offlineDownloadsAllowed();
        try {
            (void)view.currencies();
        } catch (const kp::FormatError &) {
        }
    }
    kp::AppStorage::resetForTests();
    return 0;
}
