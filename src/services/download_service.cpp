/*
 * Keeps lesson files for offline use in one folder, with a list of records in m_saved that is
 * mirrored in a key-value store. load() fills the list, and checkFiles() then drops rows whose
 * file is missing, a slice at a time. download() shares one LessonTransfer among callers who ask
 * for the same lesson, while transfer() fetches the file and saves its record. Code that changes
 * m_saved must restart a check still under way, because the check works by row number. Lookups and
 * new downloads first ask offlineAllowed().
 */
#include "services/download_service.h"

#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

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
    // A value above the qint64 maximum becomes that maximum instead of turning negative in the
    // cast.
    if (it->is_number_unsigned())
        return qint64(
            std::min<std::uint64_t>(it->get<std::uint64_t>(), std::uint64_t(std::numeric_limits<qint64>::max())));
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        // 3.9 gives 3 and -3.9 gives -3; NaN and infinity give 0. The clamp stays just inside the
        // qint64 range of about 9.22e18, because converting a double outside it is undefined.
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
    // The text that toJson() writes has no zone offset, so Qt reads it as local time, matching the
    // toLocalTime() there. A missing or unreadable date becomes the present moment.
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
    // Newest first, the order transfer() keeps by prepending; records with equal times stay in
    // their stored order.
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
    // Each queued slice carries the generation it was started for, so raising the number makes
    // slices of an earlier pass return at once.
    ++m_checkGeneration;
    m_checkAt = 0;
    m_missing.clear();
    m_filesChecked = false;
    QTimer::singleShot(0, this, [this, generation = m_checkGeneration] { checkFiles(generation); });
}

void DownloadService::restartFileCheck()
{
    // The rows a pass under way counted have moved: it starts again.
    if (!m_filesChecked)
        startFileCheck();
}

void DownloadService::checkFiles(quint64 generation)
{
    if (generation != m_checkGeneration)
        return; // the list changed meanwhile; a newer pass runs
    // A slice per turn of the event loop: a long list never holds up the UI.
    const qsizetype end = std::min(m_checkAt + kCheckSlice, m_saved.size());
    // m_checkAt carries the position from slice to slice, so m_missing collects row numbers in
    // ascending order. The compaction below depends on that order.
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
        // Both lists are walked once: with rows A, B, C, D and missing rows 1 and 3, next moves on
        // at B and D, and A and C are kept.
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
    // Refuses only when a configuration is there and says so; with no AuthService, or before any
    // configuration, downloads are allowed.
    const auto *auth = ServiceRegistry::find<AuthService>();
    return !auth || !auth->config() || auth->config()->offlineDownloadsAllowed();
}

QString DownloadService::lessonsFolder()
{
    return QDir(KeyValueStore::dataDirectory()).filePath(QStringLiteral("lessons"));
}

namespace {

enum class Deletion { Deleted, Absent, Outside };

// The list is a plain file anyone may edit: only what lies in our own
// folder, links resolved, is ever deleted. Throws when a file there cannot
// be examined or deleted.
Deletion deleteLessonFile(const QString &path)
{
    namespace fs = std::filesystem;
    if (path.isEmpty())
        return Deletion::Absent;
    std::error_code rootError;
    // If the folder cannot be resolved, for example because it does not exist, rootError makes
    // relative empty below, so an existing file is reported as Outside and is not deleted.
    const fs::path root = fs::canonical(fs::path(DownloadService::lessonsFolder().toStdU16String()), rootError);
    const fs::path file = fs::path(path.toStdU16String());
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw std::runtime_error("cannot examine " + path.toStdString() + ": " + error.message());
    if (!fs::exists(status))
        return Deletion::Absent;
    const fs::path real = fs::canonical(file, error);
    if (error == std::errc::no_such_file_or_directory)
        return Deletion::Absent; // a link to nothing
    if (error)
        throw std::runtime_error("cannot examine " + path.toStdString() + ": " + error.message());
    // Under a root of /data/lessons, /data/lessons/lesson_7.mp4 becomes lesson_7.mp4 and is
    // accepted, while /data/notes.txt becomes ../notes.txt and is Outside. The root itself gives
    // "." and is refused as well.
    const fs::path relative = rootError ? fs::path() : real.lexically_relative(root);
    if (relative.empty() || relative == fs::path(".") || *relative.begin() == fs::path(".."))
        return Deletion::Outside;
    if (!fs::is_regular_file(fs::status(real, error)))
        throw std::runtime_error("cannot delete " + path.toStdString() + ": not a file");
    // remove() gives false without an error when the file vanished in the meantime; that counts as
    // deleted. For a link it is the resolved file that goes, not the link.
    if (!fs::remove(real, error) && error)
        throw std::runtime_error("cannot delete " + path.toStdString() + ": " + error.message());
    return Deletion::Deleted;
}

// A lesson's own file name, as download() makes it.
bool isLessonFileName(const QString &name)
{
    // The ending must agree with what extensionFor() returns, a dot and one to four letters or
    // digits: lesson_42.mp4 matches, lesson_42.mp4.part does not.
    static const QRegularExpression pattern(QStringLiteral("^lesson_[0-9]+\\.[A-Za-z0-9]{1,4}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

QCoro::Task<> DownloadService::enforcePolicy()
{
    if (offlineAllowed() || m_saved.isEmpty())
        co_return;
    int dropped = 0;
    // A deletion that throws leaves the coroutine before the list is cleared, so the records
    // survive and a later call can try again; files already deleted then count as Absent.
    for (const DownloadedLesson &lesson : std::as_const(m_saved))
        if (deleteLessonFile(lesson.path) == Deletion::Outside)
            ++dropped;
    if (dropped > 0)
        qCWarning(lcDownloads) << "left" << dropped << "saved entries outside the lessons folder in place";
    m_saved.clear();
    ++m_checkGeneration; // a pass under way has nothing left to check
    persist();
    emit savedChanged();
}

QString DownloadService::extensionFor(const QString &url, const QString &kind)
{
    // Only the path's last segment: a dot in the host or an earlier folder
    // says nothing about the file.
    const QString last = QUrl(url).path().section(QLatin1Char('/'), -1);
    static const QRegularExpression tail(QStringLiteral("(\\.[A-Za-z0-9]{1,4})$"));
    const QRegularExpressionMatch match = tail.match(last);
    // A last segment of "clip.MP4" gives ".mp4". One that is nothing but ".mp4" has no name before
    // the dot, and "notes.backup" has too long an ending; both fall back to the kind.
    if (match.hasMatch() && match.capturedStart(1) > 0)
        return match.captured(1).toLower();
    if (kind == QLatin1String("audio"))
        return QStringLiteral(".mp3");
    if (kind == QLatin1String("pdf"))
        return QStringLiteral(".pdf");
    return QStringLiteral(".mp4");
}

int DownloadService::sweepTemporaries()
{
    int deleted = 0;
    try {
        const QDir folder(lessonsFolder());
        if (!folder.exists())
            return 0;
        const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &info : files) {
            if (isLessonFileName(info.fileName()) || info.isSymLink())
                continue;
            if (QFile::remove(info.absoluteFilePath()))
                ++deleted;
        }
    } catch (...) {
    }
    return deleted;
}

std::optional<DownloadedLesson> DownloadService::find(qint64 lessonId) const
{
    if (!offlineAllowed())
        return std::nullopt;
    // The file is looked for again on each call, since the pass of checkFiles() may be unfinished
    // or the file may have gone after it.
    for (const DownloadedLesson &lesson : m_saved)
        if (lesson.lessonId == lessonId && lesson.exists())
            return lesson;
    return std::nullopt;
}

std::optional<QString> DownloadService::pathFor(qint64 lessonId) const
{
    const std::optional<DownloadedLesson> lesson = find(lessonId);
    if (!lesson)
        return std::nullopt;
    return lesson->path;
}

std::optional<double> DownloadService::progressOf(qint64 lessonId) const
{
    const auto it = m_progress.constFind(lessonId);
    if (it == m_progress.constEnd())
        return std::nullopt;
    return *it;
}

void DownloadService::setProgress(qint64 lessonId, double fraction)
{
    const auto it = m_progress.find(lessonId);
    if (it != m_progress.end() && *it == fraction)
        return;
    m_progress.insert(lessonId, fraction);
    emit progressChanged();
}

QCoro::Task<DownloadedLesson> DownloadService::download(qint64 courseId, QString courseTitle, QString kind,
                                                        qint64 lessonId, QString title, QString url)
{
    if (!offlineAllowed())
        throw OfflineNotAllowed();
    if (const std::optional<DownloadedLesson> saved = find(lessonId))
        co_return *saved;
    // The local shared_ptr keeps the transfer alive while waiting, even after the starter has
    // taken it out of m_running. done is tested first because finished is emitted once, and a wait
    // begun after it would not end.
    if (const std::shared_ptr<LessonTransfer> running = m_running.value(lessonId)) {
        // A second press joins the download under way.
        if (!running->done)
            co_await qCoro(running.get(), &LessonTransfer::finished);
        if (running->failure)
            std::rethrow_exception(running->failure);
        co_return *running->result;
    }
    auto running = std::make_shared<LessonTransfer>();
    m_running.insert(lessonId, running);
    // Set before anything is awaited: the lesson shows as under way at once.
    setProgress(lessonId, 0.0);
    DownloadedLesson record;
    record.lessonId = lessonId;
    record.courseId = courseId;
    record.title = title;
    record.courseTitle = courseTitle;
    record.kind = kind;
    QPointer<DownloadService> self(this);
    try {
        record = co_await transfer(running, std::move(record), std::move(url));
        running->result = record;
    } catch (...) {
        // Kept rather than rethrown at once, so the cleanup below runs and those who joined get
        // the same exception.
        running->failure = std::current_exception();
    }
    // The result or the failure must be in place before done is set and finished is emitted,
    // because joiners read them as soon as they wake.
    running->done = true;
    // From here on members may be touched only if the service still exists; running and record
    // live in the coroutine frame.
    if (!self) {
        // Shut down meanwhile: only those who joined are told.
        emit running->finished();
        throw std::runtime_error("the download service has gone");
    }
    // Both entries go before finished is emitted, so a joiner that asks again after a failure
    // starts a new transfer instead of finding this one.
    if (m_running.value(lessonId) == running)
        m_running.remove(lessonId);
    if (m_progress.remove(lessonId) > 0)
        emit progressChanged();
    emit running->finished();
    if (running->failure)
        std::rethrow_exception(running->failure);
    co_return record;
}

QCoro::Task<DownloadedLesson> DownloadService::transfer(std::shared_ptr<LessonTransfer> running,
                                                        DownloadedLesson record, QString url)
{
    auto *client = ServiceRegistry::find<ApiClient>();
    if (!client)
        throw std::runtime_error("no HTTP client to download with");
    const QString folder = lessonsFolder();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the lessons folder");
    const QString target = QDir(folder).filePath(QStringLiteral("lesson_") + QString::number(record.lessonId)
                                                 + extensionFor(url, record.kind));
    const qint64 lessonId = record.lessonId;
    QPointer<DownloadService> self(this);
    ApiClient::Progress progress = [self, lessonId](qint64 received, qint64 total) {
        // Without a known total the fraction stays at 0.0. The contains test keeps a late report
        // from bringing back an entry that download() has removed. 25 of 100 bytes gives 0.25, and
        // the clamp holds a count beyond the total at 1.0.
        if (self && total > 0 && self->m_progress.contains(lessonId))
            self->setProgress(lessonId, std::clamp(double(received) / double(total), 0.0, 1.0));
    };
    DownloadOptions options;
    options.receiveTimeout = kReceiveTimeout;
    options.followRedirects = true;
    // Statuses of 400 and above are not accepted, so that an error page is not saved as a lesson.
    options.acceptStatus = [](int status) { return status < 400; };
    // A failed or cancelled transfer leaves nothing under the target's name.
    co_await client->download(url, target, std::move(progress), running->token, std::move(options));
    if (!self)
        throw std::runtime_error("the download service has gone");
    record.path = target;
    record.bytes = QFileInfo(target).size();
    record.downloadedAt = QDateTime::currentDateTime();
    // A new copy replaces every older record of the lesson, stale ones too.
    m_saved.removeIf([lessonId](const DownloadedLesson &lesson) { return lesson.lessonId == lessonId; });
    m_saved.prepend(record);
    persist();
    emit savedChanged();
    restartFileCheck();
    co_return record;
}

void DownloadService::cancel(qint64 lessonId)
{
    // Only signals the token, which everyone who joined shares; download() clears m_running and
    // m_progress when the transfer ends. Without a transfer under way nothing happens.
    if (const std::shared_ptr<LessonTransfer> running = m_running.value(lessonId))
        running->token.cancel();
}

bool DownloadService::remove(qint64 lessonId)
{
    bool complete = true;
    bool any = false;
    // A file outside the lessons folder is no failure: it stays on disk and its record goes. One
    // failed deletion keeps every record of the lesson, so that remove() can be called again.
    for (const DownloadedLesson &lesson : std::as_const(m_saved)) {
        if (lesson.lessonId != lessonId)
            continue;
        any = true;
        try {
            deleteLessonFile(lesson.path);
        } catch (const std::exception &e) {
            qCWarning(lcDownloads) << e.what();
            complete = false;
        }
    }
    if (!any || !complete)
        return complete;
    m_saved.removeIf([lessonId](const DownloadedLesson &lesson) { return lesson.lessonId == lessonId; });
    persist();
    emit savedChanged();
    restartFileCheck();
    return true;
}

bool DownloadService::clear()
{
    if (m_saved.isEmpty())
        return true;
    QList<DownloadedLesson> kept;
    // Records whose file could not be deleted are kept and written back, so the result is true
    // only when the list ended up empty.
    for (const DownloadedLesson &lesson : std::as_const(m_saved)) {
        try {
            deleteLessonFile(lesson.path);
        } catch (const std::exception &e) {
            qCWarning(lcDownloads) << e.what();
            kept.append(lesson);
        }
    }
    m_saved = std::move(kept);
    persist();
    emit savedChanged();
    restartFileCheck();
    return m_saved.isEmpty();
}

qint64 DownloadService::totalBytes() const
{
    // Adds the recorded sizes without looking at the disk; a record counts until it leaves
    // m_saved, even if its file has already gone.
    qint64 total = 0;
    for (const DownloadedLesson &lesson : m_saved)
        total += lesson.bytes;
    return total;
}

void DownloadService::persist()
{
    if (!m_box)
        return;
    // The whole list is rewritten each time, so m_saved must already hold the change when this is
    // called.
    Json list = Json::array();
    for (const DownloadedLesson &lesson : std::as_const(m_saved))
        list.push_back(lesson.toJson());
    m_box->write(QString::fromLatin1(kStoreKey), list);
}

QVariantMap DownloadService::progressVariant() const
{
    QVariantMap out;
    // QVariantMap has text keys, so lesson 42 at half way is found under "42" with the value 0.5.
    for (auto it = m_progress.constBegin(); it != m_progress.constEnd(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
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
