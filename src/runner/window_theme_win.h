#pragma once
// The title bar follows the user's light or dark app theme. Free of Qt.
#ifdef _WIN32
#include <optional>

namespace kp::runner::win {

inline constexpr const wchar_t *kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// "AppsUseLightTheme" of the current user; nothing when missing or not a DWORD.
std::optional<unsigned long> ReadAppsUseLightTheme();
// Dark exactly when the value is 0.
bool DarkTitleBarFor(unsigned long appsUseLightTheme);

// Sets the window's dark-mode attribute from the user's setting; leaves the
// title bar alone when the setting cannot be read.
void ApplySystemTheme(void *hwnd);

// Places the native window in physical pixels, without activating it or
// changing its stacking.
void PlaceNativeWindow(void *hwnd, int x, int y, int width, int height);

// Cloaks (true) or uncloaks the window through the desktop compositor: a
// cloaked window is mapped and draws, but nothing of it is on screen. False
// when the compositor refused.
bool SetCloaked(void *hwnd, bool cloaked);

// Whether a native message (an MSG*) announces a theme/colour change, and
// for which window.
bool IsThemeChangeMessage(const void *message, void **hwnd);

} // namespace kp::runner::win
#endif
