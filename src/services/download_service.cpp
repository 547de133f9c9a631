#include "services/download_service.h"

#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

Q_LOGGING_CATEGORY(lcDownloads, "kp.downloads")

namespace kp {

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers from JSON numbers, decimals truncated; anything else is 0.
qint64 whole(const Json &obj, const char *key)
{
    const auto it = obj.find(key);
    if (it == obj.end())
        return 0;
    if (it->is_number_unsigned())
        return qint64(
            std::min<std::uint64_t>(it->get<std::uint64_t>(), std::uint64_t(std::numeric_limits<qint64>::max())));
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        if (!std::isfinite(value))
            return 0;
        return qint64(std::clamp(value, -9.2e18, 9.2e18));
    }
    return 0;
}

QString text(const Json &obj, const char *key, const QString &fallback = QString())
{
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return fallback;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

DownloadedLesson DownloadedLesson::fromJson(const Json &json)
{
    DownloadedLesson lesson;
    if (!json.is_object()) {
        lesson.downloadedAt = QDateTime::currentDateTime();
        return lesson;
    }
    lesson.lessonId = whole(json, "lesson_id");
    lesson.courseId = whole(json, "course_id");
    lesson.title = text(json, "title");
    lesson.courseTitle = text(json, "course_title");
    lesson.path = text(json, "path");
    lesson.bytes = whole(json, "bytes");
    lesson.kind = text(json, "kind", QStringLiteral("video"));
    const QDateTime at = QDateTime::fromString(text(json, "downloaded_at"), Qt::ISODateWithMs);
    lesson.downloadedAt = at.isValid() ? at : QDateTime::currentDateTime();
    return lesson;
}

Json DownloadedLesson::toJson() const
{
    Json out = Json::object();
    out["lesson_id"] = lessonId;
    out["course_id"] = courseId;
    out["title"] = title.toStdString();
    out["course_title"] = courseTitle.toStdString();
    out["path"] = path.toStdString();
    out["bytes"] = bytes;
    out["kind"] = kind.toStdString();
    out["downloaded_at"] = downloadedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    return out;
}

bool DownloadedLesson::exists() const
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

DownloadService::DownloadService(QObject *parent)
    : DownloadService(ServiceRegistry::isRegistered<AppStorage>() ? ServiceRegistry::find<AppStorage>()->container()
                                                                  : KeyValueStore::open(),
                      parent)
{}

DownloadService::DownloadService(KeyValueStore *box, QObject *parent) : QObject(parent), m_box(box)
{}

void DownloadService::onInit()
{
    load();
}

void DownloadService::load()
{
    QList<DownloadedLesson> list;
    const Json stored = m_box ? m_box->read(QString::fromLatin1(kStoreKey)) : Json();
    if (stored.is_array()) {
        list.reserve(qsizetype(stored.size()));
        // What cannot be read as a record is skipped.
        for (const Json &element : stored)
            if (element.is_object())
                list.append(DownloadedLesson::fromJson(element));
    }
    std::stable_sort(list.begin(), list.end(), [](const DownloadedLesson &a, const DownloadedLesson &b) {
        return a.downloadedAt > b.downloadedAt;
    });
    // The stored list stays as it is: records of missing files go at the next change.
    m_saved = std::move(list);
    emit savedChanged();
    startFileCheck();
}

void DownloadService::startFileCheck()
{
    ++m_checkGeneration;
    m_checkAt = 0;
    m_missing.clear();
    m_filesChecked = false;
    QTimer::singleShot(0, this, [this, generation = m_checkGeneration] { checkFiles(generation); });
}

void DownloadService::checkFiles(quint64 generation)
{
    if (generation != m_checkGeneration)
        return; // the list changed meanwhile; a newer pass runs
    // A slice per turn of the event loop: a long list never holds up the UI.
    const qsizetype end = std::min(m_checkAt + kCheckSlice, m_saved.size());
    for (; m_checkAt < end; ++m_checkAt)
        if (!m_saved.at(m_checkAt).exists())
            m_missing.append(m_checkAt);
    if (m_checkAt < m_saved.size()) {
        QTimer::singleShot(0, this, [this, generation] { checkFiles(generation); });
        return;
    }
    if (!m_missing.isEmpty()) {
        QList<DownloadedLesson> kept;
        kept.reserve(m_saved.size() - m_missing.size());
        qsizetype next = 0;
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            if (next < m_missing.size() && m_missing.at(next) == i)
                ++next;
            else
                kept.append(std::move(m_saved[i]));
        }
        m_saved = std::move(kept);
        m_missing.clear();
        emit savedChanged();
    }
    m_filesChecked = true;
    emit filesCheckedChanged();
}

bool DownloadService::offlineAllowed()
{
    const auto *auth = ServiceRegistry::find<AuthService>();
    return !auth || !auth->config() || auth->config()->offlineDownloadsAllowed();
}

QString DownloadService::lessonsFolder()
{
    return QDir(KeyValueStore::dataDirectory()).filePath(QStringLiteral("lessons"));
}

QCoro::Task<> DownloadService::enforcePolicy()
{
    if (offlineAllowed() || m_saved.isEmpty())
        co_return;
    namespace fs = std::filesystem;
    // The list is a plain file anyone may edit: only what lies in our own
    // folder, links resolved, is ever deleted. Other entries are dropped.
    std::error_code rootError;
    const fs::path root = fs::canonical(fs::path(lessonsFolder().toStdU16String()), rootError);
    const auto inside = [&root, &rootError](const fs::path &real) {
        if (rootError)
            return false;
        const fs::path relative = real.lexically_relative(root);
        return !relative.empty() && relative != fs::path(".") && *relative.begin() != fs::path("..");
    };
    int dropped = 0;
    for (const DownloadedLesson &lesson : std::as_const(m_saved)) {
        if (lesson.path.isEmpty())
            continue;
        const fs::path file = fs::path(lesson.path.toStdU16String());
        std::error_code error;
        const fs::file_status status = fs::symlink_status(file, error);
        if (error && error != std::errc::no_such_file_or_directory)
            throw std::runtime_error("cannot examine " + lesson.path.toStdString() + ": " + error.message());
        if (!fs::exists(status))
            continue;
        const fs::path real = fs::canonical(file, error);
        if (error == std::errc::no_such_file_or_directory)
            continue; // a link to nothing
        if (error)
            throw std::runtime_error("cannot examine " + lesson.path.toStdString() + ": " + error.message());
        if (!inside(real)) {
            ++dropped;
            continue;
        }
        if (!fs::is_regular_file(fs::status(real, error)))
            throw std::runtime_error("cannot delete " + lesson.path.toStdString() + ": not a file");
        if (!fs::remove(real, error) && error)
            throw std::runtime_error("cannot delete " + lesson.path.toStdString() + ": " + error.message());
    }
    if (dropped > 0)
        qCWarning(lcDownloads) << "left" << dropped << "saved entries outside the lessons folder in place";
    m_saved.clear();
    ++m_checkGeneration; // a pass under way has nothing left to check
    if (m_box)
        m_box->write(QString::fromLatin1(kStoreKey), Json::array());
    emit savedChanged();
}

QVariantList DownloadService::savedVariant() const
{
    QVariantList out;
    out.reserve(m_saved.size());
    for (const DownloadedLesson &lesson : m_saved)
        out.append(QVariant::fromValue(lesson));
    return out;
}

} // namespace kp
