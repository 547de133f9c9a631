/*
 * Writes the registry entries that make the shell start this executable with a clicked link. The
 * current-user entry point passes the running program's path to RegisterLinkScheme, which compares
 * the stored command and marker before writing anything. An empty path from a failed lookup ends
 * there as Failed.
 */
#ifdef _WIN32
#include "runner/link_scheme_win.h"

#include "runner/registry_win.h"

#include <vector>

namespace kp::runner::win {

namespace {

bool writeString(HKEY root, const std::wstring &key, const wchar_t *name, const std::wstring &value)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the closing NUL: "ab" is stored as (2 + 1) * 2 = 6 bytes.
    // A null name sets the key's default value.
    const LONG status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

} // namespace

std::wstring SchemeCommandLine(const std::wstring &executable)
{
    // The quotes keep a path with spaces, and the link put in for %1, one argument each.
    return L"\"" + executable + L"\" \"%1\"";
}

SchemeRegistration RegisterLinkScheme(HKEY root, const wchar_t *classesKey, const wchar_t *scheme,
                                      const std::wstring &executable)
{
    if (executable.empty() || !scheme || !*scheme)
        return SchemeRegistration::Failed;
    const std::wstring base = std::wstring(classesKey) + L"\\" + scheme;
    const std::wstring commandKey = base + L"\\shell\\open\\command";
    const std::wstring command = SchemeCommandLine(executable);
    const auto current = ReadRegistryString(root, commandKey.c_str(), nullptr);
    // "URL Protocol" is set empty: only that it exists matters.
    const bool hasMarker =
        RegGetValueW(root, base.c_str(), L"URL Protocol", RRF_RT_REG_SZ, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    if (current && *current == command && hasMarker)
        return SchemeRegistration::Unchanged;
    // The command goes last: if an earlier write fails while the command is out of date, it stays
    // so and the next call writes everything again.
    const bool ok = writeString(root, base, nullptr, std::wstring(L"URL:KavimPlus"))
                    && writeString(root, base, L"URL Protocol", std::wstring())
                    && writeString(root, base + L"\\DefaultIcon", nullptr, L"\"" + executable + L"\",0")
                    && writeString(root, commandKey, nullptr, command);
    return ok ? SchemeRegistration::Written : SchemeRegistration::Failed;
}

std::wstring CurrentExecutablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A truncated path returns the full buffer size, so only a smaller length is complete. The
        // buffer doubles from 260 up to 33280, the last size tried.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

SchemeRegistration RegisterLinkSchemeForCurrentUser()
{
    return RegisterLinkScheme(HKEY_CURRENT_USER, kUserClassesKey, kLinkScheme, CurrentExecutablePath());
}

} // namespace kp::runner::win
#endif
