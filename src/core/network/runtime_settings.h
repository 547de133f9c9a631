#pragma once
// The settings fixed at start: which academy the client talks to and the
// application key it presents. Each has a built-in default, overridden by the
// environment, which the command line overrides in turn:
//   --academy=URL   / KAVIMPLUS_ACADEMY   (scheme://host[:port])
//   --app-key=KEY   / KAVIMPLUS_APP_KEY
// https is required unless the host is a loopback address.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kp {

struct RuntimeSettings {
    QUrl academy;   // scheme://host[:port], no path
    QString appKey; // never logged

    // academy + "/api/v1"
    QUrl apiBase() const;

    // Resolves the settings from arguments, environment and the built-in
    // defaults. Gives the empty text and fills `out` on success, otherwise a
    // message to print before exiting.
    static QString resolve(const QStringList &arguments, const QProcessEnvironment &environment,
                           const QString &defaultAcademy, const QString &defaultAppKey, RuntimeSettings *out);

    // The process's settings: load() resolves them from the real command
    // line, environment and build-time defaults and installs them.
    static QString load(const QStringList &arguments);
    static const RuntimeSettings &current();
    static void setCurrent(const RuntimeSettings &settings);

    // Parses and checks one academy address; the empty text when it is usable.
    static QString checkAcademy(const QString &text, QUrl *out);
    static bool isLoopbackHost(const QString &host);
};

} // namespace kp
