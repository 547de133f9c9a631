/*
 * Turns fixture files into routes of an AcademyServer. Entries gather in m_entries through add()
 * and loadManifest(); install() then registers one handler per entry, and each handler calls
 * serve() when a request comes. Entries added after install() do not reach the server until it is
 * called again.
 */
#include "academy_server/fixture_router.h"

#include <QDir>
#include <QFile>

namespace kp::academy {

FixtureRouter::FixtureRouter(QString folder) : m_folder(std::move(folder)) {}

void FixtureRouter::add(const QByteArray &method, const QString &path, const QString &file, int status)
{
    m_entries.append({method.toUpper(), path, file, status});
}

bool FixtureRouter::loadManifest(const QString &name)
{
    QFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto manifest = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_array())
        return false;
    // Collected apart and joined only after the loop, so one bad route leaves m_entries as it was.
    QList<Entry> entries;
    for (const auto &route : manifest) {
        // value() throws on anything but an object, so is_object() has to come first.
        if (!route.is_object() || !route.value("method", nlohmann::ordered_json()).is_string()
            || !route.value("path", nlohmann::ordered_json()).is_string()
            || !route.value("file", nlohmann::ordered_json()).is_string())
            return false;
        entries.append({QByteArray::fromStdString(route["method"].get<std::string>()).toUpper(),
                        QString::fromStdString(route["path"].get<std::string>()),
                        QString::fromStdString(route["file"].get<std::string>()), route.value("status", 200)});
    }
    m_entries += entries;
    return true;
}

Reply FixtureRouter::serve(const QString &name, int status) const
{
    QFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return Reply::json({{"success", false}, {"message", "fixture missing: " + name.toStdString()}}, 500);
    const QByteArray bytes = file.readAll();
    const auto value = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // A file that is not JSON goes out unchanged as plain text, with the same status.
    if (value.is_discarded())
        return Reply::text(bytes, status);
    return Reply::json(value, status);
}

void FixtureRouter::install(AcademyServer &server) const
{
    for (const Entry &entry : m_entries) {
        // The handler keeps its own copy of the router, so the router may be destroyed before the
        // server.
        const FixtureRouter self = *this;
        server.on(entry.method, entry.path,
                  [self, file = entry.file, status = entry.status](const Request &) { return self.serve(file, status); });
    }
}

} // namespace kp::academy
