#pragma once
// Saved lessons: the list of lesson files kept for offline use, stored under
// the container key "downloads" (a JSON list, newest first). At start-up only
// the list is read; whether each file is still on disk is checked afterwards,
// a slice at a time, and the records of missing files leave the list shown
// (the stored list is not rewritten for that). It is exposed read-only. An academy that forbids offline
// copies gets them removed from disk (enforcePolicy).
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <nlohmann/json.hpp>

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

class DownloadService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList saved READ savedVariant NOTIFY savedChanged)
    Q_PROPERTY(bool filesChecked READ filesChecked NOTIFY filesCheckedChanged)
public:
    static constexpr const char *kStoreKey = "downloads";
    // Files looked at per turn of the event loop by the background check.
    static constexpr qsizetype kCheckSlice = 256;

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
    // The background check of the files has gone through the whole list.
    bool filesChecked() const { return m_filesChecked; }

signals:
    void savedChanged();
    void filesCheckedChanged();

private:
    void load();
    void startFileCheck();
    void checkFiles(quint64 generation);

    KeyValueStore *m_box = nullptr;
    QList<DownloadedLesson> m_saved;
    quint64 m_checkGeneration = 0;
    qsizetype m_checkAt = 0;
    QList<qsizetype> m_missing;
    bool m_filesChecked = false;
};

} // namespace kp
