#include "core/storage/key_value_store.h"

#include "core/utils/bounded_json.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

Q_LOGGING_CATEGORY(lcStore, "kp.storage")

namespace kp {

namespace {

QString g_dataDir;
QHash<QString, KeyValueStore *> &containers()
{
    static QHash<QString, KeyValueStore *> all;
    return all;
}

enum class FileState { Missing, Unreadable, Ok };

struct Parsed {
    FileState state = FileState::Missing;
    nlohmann::ordered_json value;
};

Parsed readObject(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::Unreadable, {}};
    const QByteArray bytes = file.readAll();
    // Nested past what we ever write: damaged, like a torn file.
    nlohmann::ordered_json value;
    if (json::parse(bytes.constData(), bytes.constData() + bytes.size(), value) != json::ParseResult::Ok
        || !value.is_object())
        return {FileState::Unreadable, {}};
    return {FileState::Ok, std::move(value)};
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A file we could not read is kept aside rather than overwritten, so nothing
// is lost without a trace.
void keepAside(const QString &path)
{
    if (!QFile::exists(path))
        return;
    const QString aside = path + QStringLiteral(".corrupt-")
                          + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    if (QFile::copy(path, aside))
        qCWarning(lcStore) << "unreadable store file kept as" << aside;
}

} // namespace

KeyValueStore *KeyValueStore::open(const QString &name)
{
    auto &all = containers();
    if (auto *existing = all.value(name))
        return existing;
    auto *store = new KeyValueStore(name);
    all.insert(name, store);
    return store;
}

QString KeyValueStore::dataDirectory()
{
    if (!g_dataDir.isEmpty())
        return g_dataDir;
    const QString fromEnv = qEnvironmentVariable("KAVIMPLUS_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void KeyValueStore::setDataDirectory(const QString &path)
{
    g_dataDir = path;
}

void KeyValueStore::closeAll()
{
    auto all = std::exchange(containers(), {});
    qDeleteAll(all);
}

KeyValueStore::KeyValueStore(QString name, QObject *parent) : QObject(parent), m_name(std::move(name))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelay);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!flush())
            scheduleWrite(); // try again; memory still holds every change
    });
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
    load();
}

KeyValueStore::~KeyValueStore()
{
    flush();
    if (containers().value(m_name) == this)
        containers().remove(m_name);
}

QString KeyValueStore::filePath() const
{
    return QDir(dataDirectory()).filePath(m_name + QStringLiteral(".gs"));
}

QString KeyValueStore::backupPath() const
{
    return QDir(dataDirectory()).filePath(m_name + QStringLiteral(".bak"));
}

void KeyValueStore::load()
{
    const Parsed main = readObject(filePath());
    if (main.state == FileState::Ok) {
        m_data = main.value;
        return;
    }
    const Parsed backup = readObject(backupPath());
    if (main.state == FileState::Unreadable)
        keepAside(filePath());
    if (backup.state == FileState::Ok) {
        if (main.state == FileState::Unreadable)
            qCWarning(lcStore) << "store" << m_name << "restored from its backup";
        m_data = backup.value;
        // Repair the main file from the backup right away.
        if (main.state == FileState::Unreadable) {
            m_dirty = true;
            scheduleWrite();
        }
        return;
    }
    if (backup.state == FileState::Unreadable) {
        keepAside(backupPath());
        qCWarning(lcStore) << "store" << m_name << "and its backup are unreadable; starting empty";
    }
    m_data = nlohmann::ordered_json::object();
}

bool KeyValueStore::contains(const QString &key) const
{
    return m_data.contains(key.toStdString());
}

nlohmann::ordered_json KeyValueStore::read(const QString &key) const
{
    const auto it = m_data.find(key.toStdString());
    return it == m_data.end() ? nlohmann::ordered_json() : *it;
}

void KeyValueStore::write(const QString &key, nlohmann::ordered_json value)
{
    // The same value again changes nothing, so nothing is written.
    nlohmann::ordered_json &slot = m_data[key.toStdString()];
    if (slot == value && !slot.is_null())
        return;
    slot = std::move(value);
    m_dirty = true;
    scheduleWrite();
}

void KeyValueStore::remove(const QString &key)
{
    if (m_data.erase(key.toStdString()) == 0)
        return;
    m_dirty = true;
    scheduleWrite();
}

void KeyValueStore::scheduleWrite()
{
    if (!m_timer.isActive())
        m_timer.start();
}

bool KeyValueStore::flush()
{
    if (!m_dirty)
        return true;
    const QString dir = dataDirectory();
    if (!QDir().mkpath(dir)) {
        qCWarning(lcStore) << "cannot create the data folder" << dir;
        return false;
    }
    const std::string text = m_data.dump();
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    // Main file first: while it is replaced the backup still holds the
    // previous contents, and each file is swapped in whole.
    if (!writeAtomically(filePath(), bytes)) {
        qCWarning(lcStore) << "cannot write" << filePath();
        return false;
    }
    if (!writeAtomically(backupPath(), bytes))
        qCWarning(lcStore) << "cannot write" << backupPath();
    m_dirty = false;
    m_timer.stop();
    emit flushed();
    return true;
}

} // namespace kp
