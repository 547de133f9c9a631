// The Windows-only pure functions of the runner, run under Wine by
// scripts/windows-tests. Prints one line per failed case and a closing
// "N passed, N failed"; the exit code is the number of failures (capped).
#include "platform/user_sid_win.h"
#include "platform/wake_lock_win.h"
#include "runner/console_win.h"
#include "runner/link_scheme_win.h"
#include "runner/registry_win.h"
#include "runner/text_win.h"
#include "runner/window_placement.h"
#include "runner/window_theme_win.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace kp::runner::win;

namespace {
// Both counters are changed only in check() and read only in wmain, which prints them and turns
// g_failed into the exit code.
int g_passed = 0;
int g_failed = 0;

// A failed case is counted and the run goes on, so check() protects nothing that follows it.
// Callers test an optional or a size themselves before using the value, as in "v && *v == 0" or
// "if (args.size() == 3)".
void check(bool ok, const char *name)
{
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAIL: %s\n", name);
    }
}

std::string hex(const std::string &s)
{
    std::string out;
    char buf[4];
    // The loop variable must be unsigned: where plain char is signed, byte c3 would widen to
    // ffffffc3 and the four-character buffer would keep only "fff". Two digits and the terminator
    // fit.
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// Counts one case however it ends. On a mismatch both texts are shown as hex, so that non-ASCII
// bytes, or an empty result, can be told apart whatever the console's code page does to them.
void checkEq(const std::string &got, const std::string &want, const char *name)
{
    check(got == want, name);
    if (got != want)
        std::printf("      got %s want %s\n", hex(got).c_str(), hex(want).c_str());
}

// Scratch key for the registry cases. modelText() and linkScheme() work in subkeys of it, so the
// single RegDeleteTreeW at the end of wmain removes what they wrote too.
const wchar_t kTestKey[] = L"Software\\KavimPlusWineTest";

// Stores exactly the characters in data and adds no terminator, which lets a case control the NULs
// in the value: a seven-character "ACME" with three NULs is written as 14 bytes, and an empty text
// as none. The key is created when missing, parents included, and a value of the same name is
// replaced, its type as well.
void setString(const wchar_t *key, const wchar_t *name, const std::wstring &data, DWORD type = REG_SZ)
{
    HKEY h;
    RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    RegSetValueExW(h, name, 0, type, reinterpret_cast<const BYTE *>(data.data()),
                   static_cast<DWORD>(data.size() * sizeof(wchar_t)));
    RegCloseKey(h);
}

void setDword(const wchar_t *key, const wchar_t *name, DWORD value)
{
    HKEY h;
    RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
    RegCloseKey(h);
}

// Opens the key instead of creating it, so removing a value from an absent key does nothing and
// leaves no empty key behind.
void removeValue(const wchar_t *key, const wchar_t *name)
{
    HKEY h;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &h) == ERROR_SUCCESS) {
        RegDeleteValueW(h, name);
        RegCloseKey(h);
    }
}

void textConversion()
{
    checkEq(WideToUtf8(nullptr), "", "WideToUtf8 null");
    checkEq(WideToUtf8(L""), "", "WideToUtf8 empty");
    checkEq(WideToUtf8(L"abc"), "abc", "WideToUtf8 ascii");
    checkEq(WideToUtf8(L"\u00e9"), "\xc3\xa9", "WideToUtf8 e-acute");
    checkEq(WideToUtf8(L"\u0643\u0627\u0641"), "\xd9\x83\xd8\xa7\xd9\x81", "WideToUtf8 arabic");
    // The pair is spelled as two UTF-16 units: D83D and DE00 combine to U+1F600, which takes the
    // four bytes f0 9f 98 80. Converting each half by itself could not give this result.
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    checkEq(WideToUtf8(pair), "\xf0\x9f\x98\x80", "WideToUtf8 surrogate pair");
    // One unpaired unit empties the whole result, the good "a" and "b" included; nothing is
    // replaced or skipped. The other direction differs: Utf8ToWide puts U+FFFD in place of the bad
    // byte and keeps the rest.
    const wchar_t loneHigh[] = {L'a', 0xD83D, L'b', 0};
    checkEq(WideToUtf8(loneHigh), "", "WideToUtf8 unpaired high surrogate");
    const wchar_t loneLow[] = {0xDE00, 0};
    checkEq(WideToUtf8(loneLow), "", "WideToUtf8 unpaired low surrogate");

    // The limit counts UTF-16 units, not bytes. One text goes over it and is cut, the next meets
    // it exactly and must come through whole.
    std::wstring longText(40000, L'x');
    check(WideToUtf8(longText.c_str()) == std::string(32767, 'x'), "WideToUtf8 40000 units -> first 32767");
    std::wstring exact(32767, L'y');
    check(WideToUtf8(exact.c_str()).size() == 32767, "WideToUtf8 exactly 32767 units");
    // A pair straddling the cut is dropped whole rather than failing the text.
    std::wstring straddle(32766, L'z');
    // The high half lands as unit 32767, the last one kept, and the low half as unit 32768, just
    // past the cut. Keeping the high half alone would make the text malformed and so empty; the
    // expected result is the 32766 letters before it.
    straddle += wchar_t(0xD83D);
    straddle += wchar_t(0xDE00);
    straddle += L"tail";
    check(WideToUtf8(straddle.c_str()) == std::string(32766, 'z'), "WideToUtf8 cut before a split pair");

    check(Utf8ToWide("\xc3\xa9") == L"\u00e9", "Utf8ToWide e-acute");
    // The literal is split after \xff because a hex escape takes every hex digit that follows, and
    // "b" is one.
    check(Utf8ToWide("a\xff"
                     "b")
              == L"a\ufffd"
                 L"b",
          "Utf8ToWide invalid byte -> U+FFFD");
    check(Utf8ToWide("").empty(), "Utf8ToWide empty");
}

void argumentSplitting()
{
    auto args = ArgumentsFromCommandLine(L"C:\\KavimPlus\\KavimPlus.exe one \"two words\"");
    check(args.size() == 2, "two arguments after the program name");
    if (args.size() == 2) {
        checkEq(args[0], "one", "first argument");
        checkEq(args[1], "two words", "quoted argument keeps its blank, loses its quotes");
    }
    const wchar_t withLone[] = {L'p', L' ', L'a', L' ', 0xD800, L' ', L'c', 0};
    args = ArgumentsFromCommandLine(withLone);
    check(args.size() == 3, "unpaired surrogate keeps the count");
    if (args.size() == 3) {
        checkEq(args[0], "a", "argument before the bad one");
        checkEq(args[1], "", "bad argument is empty");
        checkEq(args[2], "c", "argument after the bad one");
    }
    check(ArgumentsFromCommandLine(L"prog.exe").empty(), "program name only");
    check(ArgumentsFromCommandLine(nullptr).empty(), "null command line");
    args = ArgumentsFromCommandLine(L"prog.exe kavimplus://payment?status=ok\u0026payment=12 \"\"");
    check(args.size() == 2 && args[0] == "kavimplus://payment?status=ok&payment=12" && args[1].empty(),
          "link argument and empty quoted argument");
}

// argv serves only to recognise how the program was started; the values checked come from
// CommandLineArgumentsUtf8(), which leaves out the program name, hence three. Started without
// --expect, it prints a note and counts neither a pass nor a failure.
void processArguments(int argc, wchar_t **argv)
{
    // scripts/windows-tests starts this program with: --expect "two words" é
    const auto args = CommandLineArgumentsUtf8();
    if (argc < 2 || std::wstring(argv[1]) != L"--expect") {
        std::printf("note: started without --expect; process arguments not checked\n");
        return;
    }
    check(args.size() == 3, "process arguments counted");
    if (args.size() == 3) {
        checkEq(args[0], "--expect", "process argument 1");
        checkEq(args[1], "two words", "process argument 2");
        checkEq(args[2], "\xc3\xa9", "process argument 3 (UTF-8)");
    }
}

void registryStrings()
{
    // Clears what an interrupted run may have left, so that the missing-value case below does not
    // depend on earlier runs.
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    setString(kTestKey, L"Guid", L"4c4c4544-0042-3510-8048-b4c04f4e3332");
    // The length is given because a std::wstring built from the bare literal would stop at the
    // first NUL and store plain "ACME", leaving nothing to trim.
    setString(kTestKey, L"TrailingNuls", std::wstring(L"ACME\0\0\0", 7));
    setString(kTestKey, L"OnlyNuls", std::wstring(L"\0\0\0", 3));
    setString(kTestKey, L"Empty", L"");
    setString(kTestKey, L"Blanks", L"  Acme  ");
    setString(kTestKey, L"Accent", L"Soci\u00e9t\u00e9");
    setDword(kTestKey, L"Number", 7);

    auto v = ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"Guid");
    check(v && *v == L"4c4c4544-0042-3510-8048-b4c04f4e3332" && v->size() == 36, "GUID of 36 characters unchanged");
    v = ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"TrailingNuls");
    check(v && *v == L"ACME", "trailing NULs removed");
    check(!ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"OnlyNuls"), "only NULs counts as missing");
    check(!ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"Empty"), "empty value counts as missing");
    v = ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"Blanks");
    check(v && *v == L"  Acme  ", "blanks at either end kept");
    v = ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"Accent");
    check(v && WideToUtf8(v->c_str()) == "Soci\xc3\xa9t\xc3\xa9", "non-ASCII value reaches UTF-8 intact");
    check(!ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"Number"), "DWORD is not a string");
    check(!ReadRegistryString(HKEY_CURRENT_USER, kTestKey, L"Missing"), "missing value");
    check(!ReadRegistryString(HKEY_CURRENT_USER, L"Software\\KavimPlusNoSuchKey", L"Guid"), "missing key");
}

// The steps build on each other: no values, product only, maker and product, then maker only. Each
// check relies on the writes and the removal before it, so they cannot be reordered.
void modelText()
{
    const std::wstring bios = std::wstring(kTestKey) + L"\\BIOS";
    RegDeleteTreeW(HKEY_CURRENT_USER, bios.c_str());
    check(!DeviceModelText(HKEY_CURRENT_USER, bios.c_str()), "model: both missing -> nothing");
    setString(bios.c_str(), L"SystemProductName", L"XPS 13");
    auto m = DeviceModelText(HKEY_CURRENT_USER, bios.c_str());
    check(m && *m == L"XPS 13", "model: product only, no leading blank");
    setString(bios.c_str(), L"SystemManufacturer", L"Dell Inc.");
    m = DeviceModelText(HKEY_CURRENT_USER, bios.c_str());
    check(m && *m == L"Dell Inc. XPS 13", "model: maker blank product");
    removeValue(bios.c_str(), L"SystemProductName");
    m = DeviceModelText(HKEY_CURRENT_USER, bios.c_str());
    check(m && *m == L"Dell Inc.", "model: maker only, no trailing blank");

    check(JoinModelText(std::wstring(L"A"), std::wstring(L"B")) == std::optional<std::wstring>(L"A B"), "join both");
    check(!JoinModelText(std::nullopt, std::nullopt), "join none");
    check(TrimTrailingNuls(std::wstring(L"x\0", 2)) == std::optional<std::wstring>(L"x"), "trim one NUL");
    check(!TrimTrailingNuls(std::wstring()), "trim empty");
    // The real machine values: whatever Wine has, no crash and no empty text.
    const auto guid = MachineGuidUtf8();
    check(!guid || !guid->empty(), "MachineGuid is a text or nothing");
    const auto model = DeviceModelTextUtf8();
    check(!model || !model->empty(), "device model is a text or nothing");
}

void theme()
{
    check(DarkTitleBarFor(0), "AppsUseLightTheme 0 -> dark");
    check(!DarkTitleBarFor(1), "AppsUseLightTheme 1 -> light");
    setDword(kPersonalizeKey, L"AppsUseLightTheme", 0);
    auto v = ReadAppsUseLightTheme();
    check(v && *v == 0, "theme value 0 read");
    setDword(kPersonalizeKey, L"AppsUseLightTheme", 1);
    v = ReadAppsUseLightTheme();
    check(v && *v == 1, "theme value 1 read");
    // Replaces the DWORD with the text "0" under the same name. A reader that ignored the type or
    // converted the text could still return a number here; the result must be no value.
    setString(kPersonalizeKey, L"AppsUseLightTheme", L"0");
    check(!ReadAppsUseLightTheme(), "theme value of the wrong type is ignored");
    removeValue(kPersonalizeKey, L"AppsUseLightTheme");
    check(!ReadAppsUseLightTheme(), "theme value missing");
    ApplySystemTheme(nullptr); // no window: nothing happens

    MSG msg{};
    msg.message = WM_DWMCOLORIZATIONCOLORCHANGED;
    // The handle belongs to no real window. It is only compared, to show that the message's window
    // is handed back through the second parameter.
    msg.hwnd = reinterpret_cast<HWND>(0x1234);
    void *hwnd = nullptr;
    check(IsThemeChangeMessage(&msg, &hwnd) && hwnd == msg.hwnd, "colourisation message recognised");
    msg.message = WM_SIZE;
    check(!IsThemeChangeMessage(&msg, &hwnd), "other message ignored");
}

// The executable's resources (kavimplus.rc is linked into this program).
std::wstring versionString(const std::vector<BYTE> &block, const wchar_t *name)
{
    // Looks only in the string table with this language and code page key; if the resource is
    // built under another one, every text comes back empty and the checks on them fail. The
    // pointer found lies inside block, so the text is copied before it is returned.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    void *data = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &data, &size) || size == 0)
        return {};
    return std::wstring(static_cast<const wchar_t *>(data));
}

void resources()
{
    check(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)) != nullptr, "icon 101 present");
    HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (group) {
        const BYTE *dir = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, group)));
        // The group directory starts with a 6-byte header whose word at offset 4 is the image
        // count. Entries of 14 bytes follow, with the bit depth at offset 6 of each: for i = 2 it
        // is read at 6 + 28 + 6 = 40. A null dir gives a count of 0 and skips the loop.
        const int count = dir ? *reinterpret_cast<const WORD *>(dir + 4) : 0;
        check(count == 10, "icon group has ten images");
        int depth4 = 0, depth8 = 0, depth32 = 0;
        for (int i = 0; dir && i < count; ++i) {
            const WORD bits = *reinterpret_cast<const WORD *>(dir + 6 + i * 14 + 6);
            depth4 += bits == 4;
            depth8 += bits == 8;
            depth32 += bits == 32;
        }
        check(depth4 == 3 && depth8 == 3 && depth32 == 4, "icon depths: three 4-bit, three 8-bit, four 32-bit");
    } else {
        check(false, "icon group 101 found");
    }
    check(FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr, "manifest resource present");

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(self, &handle);
    std::vector<BYTE> block(size);
    check(size > 0 && GetFileVersionInfoW(self, 0, size, block.data()), "version block present");
    // With no version block there is nothing to query, so the remaining cases are left out and the
    // run shows just the one failure above.
    if (size == 0)
        return;
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT len = 0;
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &len) && fixed) {
        // Each DWORD packs two 16-bit parts, the high one first: 0x00020000 is 2.0 and 0x00000008
        // is 0.8, together 2.0.0.8. The text form checked further down writes the same version as
        // 2.0.0+8, so both change together.
        check(fixed->dwFileVersionMS == 0x00020000 && fixed->dwFileVersionLS == 0x00000008, "file version 2.0.0.8");
        check(fixed->dwProductVersionMS == 0x00020000 && fixed->dwProductVersionLS == 0x00000008,
              "product version 2.0.0.8");
        check(fixed->dwFileType == VFT_APP, "file type application");
    } else {
        check(false, "fixed version info");
    }
    check(versionString(block, L"FileVersion") == L"2.0.0+8", "FileVersion text 2.0.0+8");
    check(versionString(block, L"ProductName") == L"KavimPlus", "ProductName");
    check(versionString(block, L"FileDescription") == L"KavimPlus", "FileDescription");
    check(versionString(block, L"InternalName") == L"KavimPlus", "InternalName");
    check(versionString(block, L"OriginalFilename") == L"KavimPlus.exe", "OriginalFilename");
    check(versionString(block, L"CompanyName") == L"com.kavimplus", "CompanyName");
}

// The four calls are all the combinations of the two flags. The second flag, the debugger, matters
// only when the first, the parent console, is false.
void console()
{
    check(ChooseConsole(true, true) == ConsoleChoice::Parent, "parent console wins");
    check(ChooseConsole(true, false) == ConsoleChoice::Parent, "parent console without debugger");
    check(ChooseConsole(false, true) == ConsoleChoice::OwnConsole, "debugger without parent -> own console");
    check(ChooseConsole(false, false) == ConsoleChoice::None, "no parent, no debugger -> none");
}
} // namespace

// The link scheme under a throw-away classes key: written once, read back
// as the shell reads it, left alone when nothing changed, rewritten when the
// executable moved; an empty path writes nothing.
void linkScheme()
{
    const std::wstring classes = std::wstring(kTestKey) + L"\\Classes";
    const std::wstring command = classes + L"\\kavimplus\\shell\\open\\command";
    const std::wstring first = L"C:\\Program Files\\KavimPlus\\KavimPlus.exe";
    const std::wstring moved = L"D:\\Apps\\Kavim Plus\\KavimPlus.exe";
    RegDeleteTreeW(HKEY_CURRENT_USER, classes.c_str());

    // Both parts need their quotes: without them the blank in "Program Files" would end the
    // program name early.
    check(SchemeCommandLine(first) == L"\"C:\\Program Files\\KavimPlus\\KavimPlus.exe\" \"%1\"",
          "scheme command: program and link, each quoted");
    check(RegisterLinkScheme(HKEY_CURRENT_USER, classes.c_str(), kLinkScheme, first) == SchemeRegistration::Written,
          "scheme: first registration writes");
    // A null value name reads the key's default value. Comparing the optional itself means a
    // missing value fails the case without being dereferenced.
    check(ReadRegistryString(HKEY_CURRENT_USER, command.c_str(), nullptr) == SchemeCommandLine(first),
          "scheme: open command reads back");
    check(ReadRegistryString(HKEY_CURRENT_USER, (classes + L"\\kavimplus").c_str(), nullptr)
              == std::wstring(L"URL:KavimPlus"),
          "scheme: described as a URL scheme");
    // With no buffers this asks only whether the value exists and is a string. ReadRegistryString
    // would not do here, as it reports an empty text as missing.
    check(RegGetValueW(HKEY_CURRENT_USER, (classes + L"\\kavimplus").c_str(), L"URL Protocol", RRF_RT_REG_SZ, nullptr,
                       nullptr, nullptr)
              == ERROR_SUCCESS,
          "scheme: marked as a URL protocol");
    check(RegisterLinkScheme(HKEY_CURRENT_USER, classes.c_str(), kLinkScheme, first) == SchemeRegistration::Unchanged,
          "scheme: same executable, nothing written");
    check(RegisterLinkScheme(HKEY_CURRENT_USER, classes.c_str(), kLinkScheme, moved) == SchemeRegistration::Written,
          "scheme: moved executable rewrites");
    check(ReadRegistryString(HKEY_CURRENT_USER, command.c_str(), nullptr) == SchemeCommandLine(moved),
          "scheme: command follows the move");
    check(RegisterLinkScheme(HKEY_CURRENT_USER, classes.c_str(), kLinkScheme, L"") == SchemeRegistration::Failed,
          "scheme: no executable, no registration");
    check(ReadRegistryString(HKEY_CURRENT_USER, command.c_str(), nullptr) == SchemeCommandLine(moved),
          "scheme: a failed registration leaves the last one");
    const std::wstring self = CurrentExecutablePath();
    // The size test must come first: for a shorter path, size() - 4 would wrap to a huge position
    // and substr would throw.
    check(self.size() > 4 && self.substr(self.size() - 4) == L".exe", "current executable path");
}

// The restored placement at each monitor scale, truncated like every other.
void placement()
{
    struct Row {
        double scale;
        kp::runner::Placement want;
        const char *name;
    };
    // Only the offsets exercise the truncation: 10 * 1.25 = 12.5 must give 12, where rounding
    // would give 13. The sizes come out whole at every scale listed, such as 1280 * 1.75 = 2240.
    const Row rows[] = {
        {1.0, {10, 10, 1280, 720}, "placement at 96 dpi"},
        {1.25, {12, 12, 1600, 900}, "placement at 120 dpi: 12.5 truncated to 12"},
        {1.5, {15, 15, 1920, 1080}, "placement at 144 dpi"},
        {1.75, {17, 17, 2240, 1260}, "placement at 168 dpi: 17.5 truncated to 17"},
    };
    for (const Row &row : rows)
        check(kp::runner::ScaledPlacement({10, 10, 1280, 720}, row.scale) == row.want, row.name);
}

// The wake lock asks for the display and the system while on, and hands
// both back (continuous alone) when off; Windows takes either.
void wakeLock()
{
    using namespace kp::platform::win;
    check(ExecutionStateFor(true) == (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED),
          "wake lock on: display and system");
    check(ExecutionStateFor(false) == ES_CONTINUOUS, "wake lock off: continuous alone");
    // These two calls change the real state of the process. Letting go comes second, so that the
    // cases after it run without the lock.
    check(KeepAwake(true), "wake lock taken");
    check(KeepAwake(false), "wake lock let go");
}

// The instance name's seed: the token user's SID, the same on every ask, and
// not moved by the variables another process may set.
void userSid()
{
    using namespace kp::platform::win;
    const std::optional<std::wstring> sid = CurrentUserSid();
    // rfind limited to position 0 is a prefix test. The size check below then rules out a text
    // that is the bare prefix and nothing more.
    check(sid && sid->rfind(L"S-1-", 0) == 0, "user SID text starts with S-1-");
    check(sid && sid->size() > 4 && sid->find_first_not_of(L"S-0123456789") == std::wstring::npos,
          "user SID text is digits and dashes");
    // Changes the environment of this process only, and nothing sets it back. Two empty results
    // would also compare equal, but then the prefix check above has already failed.
    SetEnvironmentVariableW(L"USERNAME", L"someone-else");
    check(CurrentUserSid() == sid, "user SID unchanged by USERNAME");
}

int wmain(int argc, wchar_t **argv)
{
    textConversion();
    argumentSplitting();
    processArguments(argc, argv);
    registryStrings();
    modelText();
    theme();
    console();
    resources();
    linkScheme();
    placement();
    wakeLock();
    userSid();
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    std::fflush(stdout);
    // Zero means every case passed. The cap keeps a large count from looking like success where
    // only the low byte of an exit status survives: 256 failures would read as 0, but are reported
    // as 100.
    return g_failed > 100 ? 100 : g_failed;
}
