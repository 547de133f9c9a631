#pragma once
// Text conversions and argument splitting of the Windows entry. Free of Qt
// so they build and are tested with mingw-w64 under Wine.
#ifdef _WIN32
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kp::runner::win {

// At most this many UTF-16 units of one text are converted.
inline constexpr std::size_t kMaxConvertedUnits = 32767;

// UTF-16 to UTF-8. Null, empty or invalid input (an unpaired surrogate)
// gives an empty text. A longer input is cut to its first 32767 units, one
// less when the cut would split a surrogate pair.
std::string WideToUtf8(const wchar_t *text);
// UTF-8 to UTF-16 over the whole input; invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);

// The arguments after the program name of a command line, as UTF-8; an
// argument that does not convert stays in its place as an empty text.
// A command line that cannot be split gives no arguments.
std::vector<std::string> ArgumentsFromCommandLine(const wchar_t *commandLine);
// The same for this process (GetCommandLineW).
std::vector<std::string> CommandLineArgumentsUtf8();

} // namespace kp::runner::win
#endif
