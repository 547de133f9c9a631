/*
 * Reads text values from the registry and turns them into the UTF-8 answers of the device channel.
 * Both answers pass through ReadRegistryString, which asks for the size, reads the value and trims
 * it. A missing value travels up as nullopt, while text that WideToUtf8 cannot convert comes out
 * as an empty string.
 */
#ifdef _WIN32
#include "runner/registry_win.h"

#include "runner/text_win.h"

namespace kp::runner::win {

std::optional<std::wstring> TrimTrailingNuls(std::wstring text)
{
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::wstring> ReadRegistryString(HKEY root, const wchar_t *key, const wchar_t *value)
{
    DWORD size = 0;
    // Without a buffer the call only reports the size in bytes, terminator included.
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return std::nullopt;
    std::wstring buffer(size / sizeof(wchar_t), L'\0');
    if (buffer.empty())
        return std::nullopt;
    // Counted in bytes again: 10 units are 20 bytes on Windows. A value that has grown since the
    // first call no longer fits, so the read fails and gives nothing.
    DWORD read = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, buffer.data(), &read) != ERROR_SUCCESS)
        return std::nullopt;
    return TrimTrailingNuls(std::move(buffer));
}

std::optional<std::wstring> JoinModelText(const std::optional<std::wstring> &maker,
                                          const std::optional<std::wstring> &product)
{
    std::wstring text;
    if (maker)
        text = *maker;
    if (product) {
        // The blank needs text before it, so a missing or empty maker leaves the product without a
        // leading one.
        if (!text.empty())
            text += L' ';
        text += *product;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::wstring> DeviceModelText(HKEY root, const wchar_t *key)
{
    return JoinModelText(ReadRegistryString(root, key, L"SystemManufacturer"),
                         ReadRegistryString(root, key, L"SystemProductName"));
}

std::optional<std::string> MachineGuidUtf8()
{
    const auto id = ReadRegistryString(HKEY_LOCAL_MACHINE, kCryptographyKey, L"MachineGuid");
    if (!id)
        return std::nullopt;
    return WideToUtf8(id->c_str());
}

std::optional<std::string> DeviceModelTextUtf8()
{
    const auto model = DeviceModelText();
    if (!model)
        return std::nullopt;
    return WideToUtf8(model->c_str());
}

} // namespace kp::runner::win
#endif
