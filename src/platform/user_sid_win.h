#pragma once
// Who runs this process on Windows, for names only this user may share.
// Free of Qt so it builds and is tested with mingw-w64 under Wine.
#ifdef _WIN32
#include <optional>
#include <string>

namespace kp::platform::win {

// The SID of the process token's user as text ("S-1-5-21-..."); none when
// the token cannot be read. Unlike USERNAME, no other process can change it.
std::optional<std::wstring> CurrentUserSid();

} // namespace kp::platform::win
#endif
