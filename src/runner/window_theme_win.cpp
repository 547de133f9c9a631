/*
 * Applies the user's theme to a native title bar, and places and cloaks native windows.
 * ApplySystemTheme reads the registry setting and hands it to the desktop compositor, and
 * IsThemeChangeMessage recognises the message after which that is worth repeating. Handles and
 * messages pass as void pointers, which keeps windows.h out of the header.
 */
#ifdef _WIN32
#include "runner/window_theme_win.h"

// windows.h first: the other Windows headers rely on what it declares.
#include <windows.h>

#include <dwmapi.h>

#ifndef DWMWA_CLOAK
// For SDK headers that do not declare the attribute.
#define DWMWA_CLOAK 13
#endif
#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace kp::runner::win {

std::optional<unsigned long> ReadAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool DarkTitleBarFor(unsigned long appsUseLightTheme)
{
    return appsUseLightTheme == 0;
}

void ApplySystemTheme(void *hwnd)
{
    const auto light = ReadAppsUseLightTheme();
    if (!light || !hwnd)
        return;
    // The compositor expects a BOOL and its size; a C++ bool is smaller.
    const BOOL dark = DarkTitleBarFor(*light) ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(hwnd), DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}

void PlaceNativeWindow(void *hwnd, int x, int y, int width, int height)
{
    // A null insert-after handle alone would mean the top of the stack; SWP_NOZORDER makes the
    // call ignore it.
    if (hwnd)
        SetWindowPos(static_cast<HWND>(hwnd), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SetCloaked(void *hwnd, bool cloaked)
{
    if (!hwnd)
        return false;
    const BOOL value = cloaked ? TRUE : FALSE;
    return SUCCEEDED(DwmSetWindowAttribute(static_cast<HWND>(hwnd), DWMWA_CLOAK, &value, sizeof(value)));
}

bool IsThemeChangeMessage(const void *message, void **hwnd)
{
    const MSG *msg = static_cast<const MSG *>(message);
    if (!msg || msg->message != WM_DWMCOLORIZATIONCOLORCHANGED)
        return false;
    // Written only on a match; a caller that needs just the answer may pass null.
    if (hwnd)
        *hwnd = msg->hwnd;
    return true;
}

} // namespace kp::runner::win
#endif
