/*
 * Converts text between UTF-16 and UTF-8 and splits a command line into UTF-8 arguments. Each
 * conversion calls the system twice, first to measure and then to fill a string of exactly that
 * size, and a failure of either call gives an empty text.
 */
#ifdef _WIN32
#include "runner/text_win.h"

// windows.h first: the other Windows headers rely on what it declares.
#include <windows.h>

#include <shellapi.h>

namespace kp::runner::win {

std::string WideToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    std::size_t length = 0;
    // Stops at the NUL or at the limit. If the text goes on at the limit and unit 32766 is a high
    // surrogate, 32766 units are converted, so the pair is left out whole.
    while (length < kMaxConvertedUnits && text[length] != L'\0')
        ++length;
    // Do not cut between the halves of a surrogate pair.
    if (length == kMaxConvertedUnits && text[length] != L'\0' && text[length - 1] >= 0xD800
        && text[length - 1] <= 0xDBFF)
        --length;
    if (length == 0)
        return {};
    const int wideLength = static_cast<int>(length);
    // The explicit length keeps the terminator out of the count. WC_ERR_INVALID_CHARS turns an
    // unpaired surrogate into a failure instead of a replacement character.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, out.data(), bytes, nullptr, nullptr) == 0)
        return {};
    return out;
}

std::wstring Utf8ToWide(std::string_view text)
{
    // The system call treats a length of 0 as an error.
    if (text.empty())
        return {};
    const int inLength = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), inLength, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, text.data(), inLength, out.data(), units) == 0)
        return {};
    return out;
}

std::vector<std::string> ArgumentsFromCommandLine(const wchar_t *commandLine)
{
    std::vector<std::string> arguments;
    if (!commandLine)
        return arguments;
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(commandLine, &count);
    if (!argv)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(WideToUtf8(argv[i]));
    // The pointers and their strings are one allocation, so one call frees them, after the loop
    // has copied the texts.
    LocalFree(argv);
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    return ArgumentsFromCommandLine(GetCommandLineW());
}

} // namespace kp::runner::win
#endif
