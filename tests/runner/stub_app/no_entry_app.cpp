// A library that loads but lacks the app's entry point. Its own file: a copy
// of a library the runner already links, loaded a second time under another
// name, would define every one of its globals twice.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int kavimplus_stub_without_entry()
{
    return 0;
}
