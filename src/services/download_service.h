#pragma once
// Saved lessons: the list of lesson files kept for offline use, stored under
// the container key "downloads" (a JSON list, newest first). At start-up only
// the list is read; whether each file is still on disk is checked afterwards,
// a slice at a time, and the records of missing files leave the list shown
// (the stored list is not rewritten for that). Lessons are saved one file
// each, "lesson_<id><ext>" in the lessons folder, and deleted one or all at a
// time; an academy that forbids offline copies gets them removed from disk
// (enforcePolicy). Only files inside the lessons folder are ever deleted.
#include "core/network/api_client.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace kp {

class AppStorage;
class KeyValueStore;

struct DownloadedLesson {
    Q_GADGET
    Q_PROPERTY(qint64 lessonId MEMBER lessonId CONSTANT)
    Q_PROPERTY(qint64 courseId MEMBER courseId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString courseTitle MEMBER courseTitle CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(qint64 bytes MEMBER bytes CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QDateTime downloadedAt MEMBER downloadedAt CONSTANT)
public:
    qint64 lessonId = 0;
    qint64 courseId = 0;
    QString title;
    QString courseTitle;
    QString path;
    qint64 bytes = 0;
    QString kind = QStringLiteral("video");
    QDateTime downloadedAt;

    // Missing keys take their defaults; an unreadable date is the time of reading.
    static DownloadedLesson fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
    // Whether the file is on disk now.
    Q_INVOKABLE bool exists() const;
};

// The failure of a download the academy's configuration forbids.
class OfflineNotAllowed : public std::exception {
public:
    const char *what() const noexcept override { return "offline_downloads_disabled"; }
};

// One running download; those who join it wait for `finished`.
class LessonTransfer : public QObject {
    Q_OBJECT
public:
    CancelToken token;
    std::optional<DownloadedLesson> result;
    std::exception_ptr failure;
    bool done = false;
signals:
    void finished();
};

class DownloadService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList saved READ savedVariant NOTIFY savedChanged)
    Q_PROPERTY(bool filesChecked READ filesChecked NOTIFY filesCheckedChanged)
    // Lesson id (as text) -> fraction from 0 to 1, while its download runs.
    Q_PROPERTY(QVariantMap progress READ progressVariant NOTIFY progressChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY savedChanged)
public:
    static constexpr const char *kStoreKey = "downloads";
    // Files looked at per turn of the event loop by the background check.
    static constexpr qsizetype kCheckSlice = 256;
    static constexpr std::chrono::seconds kReceiveTimeout{1800};

    // Finds AppStorage in the service registry and uses its container.
    explicit DownloadService(QObject *parent = nullptr);
    explicit DownloadService(KeyValueStore *box, QObject *parent = nullptr);

    // The init step, at registration: reads the saved list.
    void onInit();

    // Whether the academy's configuration lets lessons be kept offline: yes
    // without a session service or a configuration.
    static bool offlineAllowed();
    // Where lesson files are kept: "lessons" in the data folder.
    static QString lessonsFolder();
    // The extension of a lesson's file, dot included: from the last segment
    // of the address's path when it has one of one to four letters or
    // digits, else the kind's own (".mp3", ".pdf", else ".mp4").
    static QString extensionFor(const QString &url, const QString &kind);
    // Deletes what a run that was stopped mid-download left in the lessons
    // folder (every plain file that is not a lesson's own name). Gives the
    // number deleted; never fails.
    static int sweepTemporaries();

    // A saved lesson whose file is present; none while offline copies are
    // forbidden.
    std::optional<DownloadedLesson> find(qint64 lessonId) const;
    Q_INVOKABLE bool has(qint64 lessonId) const { return find(lessonId).has_value(); }
    std::optional<QString> pathFor(qint64 lessonId) const;
    Q_INVOKABLE QString pathOf(qint64 lessonId) const { return pathFor(lessonId).value_or(QString()); }

    // Saves the lesson's file and gives its record; a lesson already saved
    // is given at once, and a lesson being downloaded is joined, not fetched
    // twice. Fails with OfflineNotAllowed or the client's failure; nothing is
    // kept then.
    QCoro::Task<DownloadedLesson> download(qint64 courseId, QString courseTitle, QString kind, qint64 lessonId,
                                           QString title, QString url);
    bool isDownloading(qint64 lessonId) const { return m_running.contains(lessonId); }
    // The fraction of a running download, none when it does not run.
    std::optional<double> progressOf(qint64 lessonId) const;
    // Stops the download of that lesson, if one runs.
    Q_INVOKABLE void cancel(qint64 lessonId);
    // Deletes a lesson's file and drops its records, also those whose file
    // is gone. False when a file could not be deleted (the list stays).
    Q_INVOKABLE bool remove(qint64 lessonId);
    // Deletes every saved lesson. False when a file could not be deleted;
    // the records of those deleted are gone all the same.
    Q_INVOKABLE bool clear();
    qint64 totalBytes() const;
    // When offline copies are forbidden: deletes the file of every saved
    // lesson, one after another, then stores the empty list. Only regular
    // files inside the lessons folder are deleted; entries that lead
    // elsewhere are dropped from the list and their files left alone. A file that
    // cannot be examined or deleted ends it with that failure; files deleted
    // before stay deleted and the list stays as it was.
    QCoro::Task<> enforcePolicy();

    // Newest download first; once filesChecked, only lessons whose file was
    // found (a lesson about to be used is checked again with exists()).
    const QList<DownloadedLesson> &saved() const { return m_saved; }
    QVariantList savedVariant() const;
    QVariantMap progressVariant() const;
    // The background check of the files has gone through the whole list.
    bool filesChecked() const { return m_filesChecked; }

signals:
    void savedChanged();
    void filesCheckedChanged();
    void progressChanged();

private:
    QCoro::Task<DownloadedLesson> transfer(std::shared_ptr<LessonTransfer> running, DownloadedLesson record,
                                           QString url);
    void setProgress(qint64 lessonId, double fraction);
    void persist();
    void load();
    void startFileCheck();
    void restartFileCheck();
    void checkFiles(quint64 generation);

    KeyValueStore *m_box = nullptr;
    QList<DownloadedLesson> m_saved;
    QHash<qint64, std::shared_ptr<LessonTransfer>> m_running;
    QHash<qint64, double> m_progress;
    quint64 m_checkGeneration = 0;
    qsizetype m_checkAt = 0;
    QList<qsizetype> m_missing;
    bool m_filesChecked = false;
};

} // namespace kp
