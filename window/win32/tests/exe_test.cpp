// zelvo.exe as a user starts it: its window opens at the screen's dpi and
// closing it ends the program with status 0; its manifest and icon.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zelvo/win32/wide_text.hpp"

namespace {

using zelvo::win32::window_text;

// Relative to the test's working directory, the build's test directory,
// with the separators Windows' loader wants.
template <typename Char>
std::basic_string<Char> windows_path(const Char* path) {
  std::basic_string<Char> result(path);
  std::replace(result.begin(), result.end(), Char('/'), Char('\\'));
  return result;
}
const std::wstring exe_path_text = windows_path(ZELVO_EXE_PATH);
const wchar_t* const exe_path = exe_path_text.c_str();
const std::wstring failing_allocation_path_text = windows_path(ZELVO_FAILING_ALLOCATION_PATH);
const std::string icon_path_text = windows_path(ZELVO_ICON_PATH);
const char* const icon_path = icon_path_text.c_str();

// The screen's dpi as Wine reads it when a program starts; put back after.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) ==
           ERROR_SUCCESS;
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  ~ScreenDpi() {
    if (had_) {
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

struct Search {
  DWORD process;
  const wchar_t* window_class;
  HWND found;
};

BOOL CALLBACK find_window(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<Search*>(search_address);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  if (process != search->process || std::wstring(name) != search->window_class || !IsWindowVisible(window)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// A program, started as from a shortcut, until a window of that class is up:
// zelvo.exe's own by default.
class Program {
 public:
  explicit Program(const wchar_t* path = exe_path, const wchar_t* window_class = L"Zelvo") {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + std::wstring(path) + L"\"";
    started_ = CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &info_) != 0;
    if (!started_) return;
    WaitForInputIdle(info_.hProcess, 20000);
    for (int i = 0; i < 400 && !window_; ++i) {
      Search search{info_.dwProcessId, window_class, nullptr};
      EnumWindows(find_window, reinterpret_cast<LPARAM>(&search));
      window_ = search.found;
      if (!window_) Sleep(50);
    }
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return started_; }
  HWND window() const { return window_; }

  // Clicks the close box and waits for the program to end; its exit code,
  // or -1 when it does not end.
  long close() {
    PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(info_.hProcess, 20000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

TEST(Program, OpensItsWindowAndClosingItEndsWithStatusZero) {
  Program program;
  ASSERT_TRUE(program.started()) << "cannot start " << GetLastError();
  ASSERT_NE(program.window(), nullptr);
  EXPECT_EQ(window_text(program.window()), L"Zelvo频率代码计算器");
  EXPECT_EQ(program.close(), 0);
}

BOOL CALLBACK collect_text(HWND child, LPARAM texts) {
  reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(window_text(child));
  return TRUE;
}

// Built without exceptions, the program cannot be ended by one: where
// memory runs out, it says so in a message box of its own and ends with
// status 2 once that is closed, whether or not its window is up. The
// program is built with an allocator that fails every request from the
// given size on.
TEST(Program, RunningOutOfMemoryEndsInAMessageBoxAndStatusTwo) {
  for (const wchar_t* failing_size : {L"0", L"64"}) {
    SCOPED_TRACE(std::string("requests of ") + std::string(failing_size, failing_size + wcslen(failing_size)) +
                 " bytes and more fail");
    SetEnvironmentVariableW(L"ZELVO_TEST_FAILING_NEW", failing_size);
    Program program(failing_allocation_path_text.c_str(), L"#32770");
    SetEnvironmentVariableW(L"ZELVO_TEST_FAILING_NEW", nullptr);
    ASSERT_TRUE(program.started()) << "cannot start " << GetLastError();
    ASSERT_NE(program.window(), nullptr) << "no message box";
    EXPECT_EQ(window_text(program.window()), L"Zelvo频率代码计算器");
    std::vector<std::wstring> texts;
    EnumChildWindows(program.window(), collect_text, reinterpret_cast<LPARAM>(&texts));
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"内存不足，Zelvo 无法继续运行。"), texts.end());
    EXPECT_EQ(program.close(), 2);
  }
}

TEST(Program, ClientAreaFollowsTheScreenDpi) {
  struct Case {
    DWORD dpi;
    LONG width;
    LONG height;
  };
  for (const Case c : {Case{96, 312, 143}, Case{144, 468, 215}}) {
    SCOPED_TRACE(c.dpi);
    ScreenDpi screen(c.dpi);
    Program program;
    ASSERT_NE(program.window(), nullptr);
    RECT client{};
    GetClientRect(program.window(), &client);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    EXPECT_EQ(program.close(), 0);
  }
}

// Where a loaded module's file lies, in lower case.
std::wstring module_path(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return towlower(c); });
  return lower;
}

// What Windows reads from the exe's manifest: dpi awareness, no elevation,
// and the version 6 common controls. This test program has no manifest of
// its own, so the only way to version 6 is through the exe's.
TEST(Program, ManifestMakesItDpiAwareAsInvokerWithVersion6Controls) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = exe_path;
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();

  // Each screen's own dpi: per-monitor v2, v1 where Windows has no v2, and
  // the system's dpi on systems that know neither.
  wchar_t setting[64] = {};
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxSettingsW(0, context, nullptr, L"dpiAware", setting, 64, &written));
  EXPECT_EQ(_wcsicmp(setting, L"true/pm"), 0) << setting;
  ASSERT_TRUE(QueryActCtxSettingsW(0, context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                   L"dpiAwareness", setting, 64, &written));
  EXPECT_EQ(std::wstring(setting), L"PerMonitorV2, PerMonitor");

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level{};
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &run_level,
                           sizeof run_level, nullptr));
  EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);

  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context, &cookie));
  HMODULE controls = LoadLibraryW(L"comctl32.dll");
  DeactivateActCtx(0, cookie);
  ASSERT_NE(controls, nullptr);
  // Version 6 is the side-by-side assembly, never the system folder's copy.
  const std::wstring path = module_path(controls);
  EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::wstring::npos)
      << std::string(path.begin(), path.end());
  FreeLibrary(controls);
  ReleaseActCtx(context);
}

#pragma pack(push, 2)
struct GroupIconEntry {  // one entry of an RT_GROUP_ICON resource
  BYTE width, height, colours, reserved;
  WORD planes, bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The exe carries the very pictures of window/icon/zelvo.ico, its 32 x 32
// one first, and Windows loads the icon at each size it holds.
TEST(Program, IconIsTheProjectsIconAndLoads) {
  HMODULE module = LoadLibraryExW(exe_path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);

  std::ifstream file(icon_path, std::ios::binary);
  ASSERT_TRUE(file) << icon_path;
  const std::string ico{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GE(ico.size(), 6u);
  WORD frames = 0;
  std::memcpy(&frames, ico.data() + 4, 2);
  ASSERT_GE(ico.size(), 6u + 16u * frames);

  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* header = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
  const WORD count = *reinterpret_cast<const WORD*>(header + 4);
  ASSERT_EQ(count, frames);
  ASSERT_EQ(count, 4);
  for (WORD i = 0; i < count; ++i) {
    GroupIconEntry entry{};
    std::memcpy(&entry, header + 6 + i * sizeof entry, sizeof entry);
    // The .ico's entry of the same place: its size and colours, and its bytes.
    const char* in_ico = ico.data() + 6 + 16 * i;
    EXPECT_EQ(entry.width, static_cast<BYTE>(in_ico[0]));
    EXPECT_EQ(entry.height, static_cast<BYTE>(in_ico[1]));
    EXPECT_EQ(entry.colours, 16);
    if (i == 0) {
      EXPECT_EQ(entry.width, 32);
      EXPECT_EQ(entry.height, 32);
    }
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));  // RT_ICON
    ASSERT_NE(image, nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, image)));
    const std::string in_exe(bytes, SizeofResource(module, image));
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::memcpy(&size, in_ico + 8, 4);
    std::memcpy(&offset, in_ico + 12, 4);
    ASSERT_LE(std::uint64_t{offset} + size, ico.size());
    EXPECT_EQ(in_exe, ico.substr(offset, size)) << "frame " << i;
  }

  for (const int size : {16, 32, 48, 256}) {
    auto* icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, size);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(module);
}

}  // namespace
