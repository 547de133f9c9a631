#pragma once
// Serves JSON files from a fixtures folder for a method and path. Routes come
// from add() or from a manifest "routes.json" in the folder:
//   [{"method": "GET", "path": "/api/v1/config", "file": "config.json", "status": 200}]
// Files are read at each request, so a fixture edited while a server runs
// is served as it is now.
#include "academy_server/academy_server.h"

#include <QString>

namespace kp::academy {

class FixtureRouter {
public:
    explicit FixtureRouter(QString folder);

    QString folder() const { return m_folder; }
    void add(const QByteArray &method, const QString &path, const QString &file, int status = 200);
    // Reads the manifest; false (and nothing added) when it is missing or malformed.
    bool loadManifest(const QString &name = QStringLiteral("routes.json"));
    // The reply for a fixture file: its JSON, or a 500 naming the missing file.
    Reply serve(const QString &file, int status = 200) const;
    // Registers every route on the server.
    void install(AcademyServer &server) const;

private:
    struct Entry {
        QByteArray method;
        QString path;
        QString file;
        int status;
    };
    QString m_folder;
    QList<Entry> m_entries;
};

} // namespace kp::academy
