#pragma once
// The application's start, behind the library's exported entry point:
// run-time settings, the text fonts, the root view at "/" (the splash alone)
// and, after its first frame, the icon fonts, the window icon, the rest of the
// root (the overlays), the stores, translations, the permanent services, then
// the background starts (push, deep links, the translation refresh of the
// stored language, the PDF viewer's sweep).
#include <QStringList>
#include <QVariant>

namespace kp {

class Engine;

// 0 once the root view is up; non-zero (after printing why) when the app
// cannot start. `arguments` are the command line after the program name.
int runApp(Engine *engine, const QStringList &arguments);

// The end of the run, after the engine and its window are gone (nothing
// reads a service any more): unsets the session hooks, deletes the
// permanent services, the last registered first, and writes the stores out.
void shutdownApp();

// Opens a route by name on the app's router (tools); 0 when nothing opened.
int openRoute(const QString &name, const QVariant &argument = {});

} // namespace kp
