#pragma once
// Registry reads of the device information channel. Free of Qt so they
// build and are tested with mingw-w64 under Wine.
#ifdef _WIN32
#include <windows.h>

#include <optional>
#include <string>

namespace kp::runner::win {

inline constexpr const wchar_t *kCryptographyKey = L"SOFTWARE\\Microsoft\\Cryptography";
inline constexpr const wchar_t *kBiosKey = L"HARDWARE\\DESCRIPTION\\System\\BIOS";

// A string value, without its trailing NULs; nothing when it is missing,
// not a string, unreadable or empty. Blanks are kept.
std::optional<std::wstring> ReadRegistryString(HKEY root, const wchar_t *key, const wchar_t *value);

// Removes every trailing NUL unit; nothing when none is left.
std::optional<std::wstring> TrimTrailingNuls(std::wstring text);

// Maker and product joined by one blank, either alone, or nothing.
std::optional<std::wstring> JoinModelText(const std::optional<std::wstring> &maker,
                                          const std::optional<std::wstring> &product);

// The model text from "SystemManufacturer" and "SystemProductName" under a key.
std::optional<std::wstring> DeviceModelText(HKEY root = HKEY_LOCAL_MACHINE, const wchar_t *key = kBiosKey);

// What the channel answers, as UTF-8.
std::optional<std::string> MachineGuidUtf8();
std::optional<std::string> DeviceModelTextUtf8();

} // namespace kp::runner::win
#endif
