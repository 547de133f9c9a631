#pragma once
// The "kavimplus://" link scheme, registered for the current user so that a
// link opened in the browser (a payment's return) starts KavimPlus with the
// link as its argument. Free of Qt so it builds and is tested with mingw-w64
// under Wine.
#ifdef _WIN32
#include <windows.h>

#include <string>

namespace kp::runner::win {

inline constexpr const wchar_t *kLinkScheme = L"kavimplus";
// The current user's classes; writing there needs no elevation.
inline constexpr const wchar_t *kUserClassesKey = L"Software\\Classes";

enum class SchemeRegistration { Unchanged, Written, Failed };

// The command the shell runs for a link: the program, then the link.
std::wstring SchemeCommandLine(const std::wstring &executable);

// Makes <classes>\<scheme> a URL scheme whose open command runs
// `executable` with the link. Unchanged when it already names that
// executable; rewritten when the executable has moved.
SchemeRegistration RegisterLinkScheme(HKEY root, const wchar_t *classesKey, const wchar_t *scheme,
                                      const std::wstring &executable);

// The running executable's path (empty when it cannot be read).
std::wstring CurrentExecutablePath();

// The runner's first-instance step: registers the scheme for this user.
SchemeRegistration RegisterLinkSchemeForCurrentUser();

} // namespace kp::runner::win
#endif
