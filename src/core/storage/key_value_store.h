#pragma once
// A persistent key-value container: all keys of one container are one JSON
// object in "<name>.gs" in the data folder, with a backup "<name>.bak" beside
// it. Reads and writes work on memory; the files follow shortly after a change
// (and at once on flush, on quit and on destruction). Both files are replaced
// atomically, and a main file that cannot be read falls back to the backup.
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <nlohmann/json.hpp>

namespace kp {

class KeyValueStore : public QObject {
    Q_OBJECT
public:
    // The shared container of that name, opened on first use and kept for the
    // rest of the process.
    static KeyValueStore *open(const QString &name = QStringLiteral("brevant"));

    // Where the containers live: KAVIMPLUS_DATA_DIR when set, else the user's
    // documents folder. setDataDirectory (tests, tools) takes precedence.
    static QString dataDirectory();
    static void setDataDirectory(const QString &path);

    // Flushes and drops every open container (the end of the run; tests),
    // so the next open reads the files again.
    static void closeAll();

    QString name() const { return m_name; }
    QString filePath() const;
    QString backupPath() const;

    bool contains(const QString &key) const;
    // null when the key is missing.
    nlohmann::ordered_json read(const QString &key) const;
    // Writing the value a key already holds is no change (nothing is written).
    void write(const QString &key, nlohmann::ordered_json value);
    void remove(const QString &key);
    const nlohmann::ordered_json &contents() const { return m_data; }

    // Writes the files now when there are unsaved changes; false when the
    // write failed (the changes stay pending and are tried again later).
    bool flush();
    bool hasPendingChanges() const { return m_dirty; }

    // How long a change waits before it is written; further changes within
    // that time join the same write.
    static constexpr std::chrono::milliseconds kWriteDelay{200};

    ~KeyValueStore() override;

signals:
    void flushed();

private:
    explicit KeyValueStore(QString name, QObject *parent = nullptr);
    void load();
    void scheduleWrite();

    QString m_name;
    nlohmann::ordered_json m_data = nlohmann::ordered_json::object();
    QTimer m_timer;
    bool m_dirty = false;
};

} // namespace kp
