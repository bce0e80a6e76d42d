// zelvo-code.exe writes to the console in UTF-8 and leaves the console's
// code page as it found it, however it ends: codes written, an entry
// refused, a usage error, a write that fails, memory running out, abort.
// The test has a console of its own, which the tool shares.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::wstring windows_path(const wchar_t* path) {
  std::wstring result(path);
  std::replace(result.begin(), result.end(), L'/', L'\\');
  return result;
}

class Console : public ::testing::Test {
 protected:
  // Not the console (if any) that the test was started from.
  static void SetUpTestSuite() {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
  }
};

class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  void close() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_;
};

HANDLE inheritable_nul(DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

// One run of a program in this console, with the given standard handles.
class ToolRun {
 public:
  ToolRun(const wchar_t* program, const std::wstring& arguments, HANDLE in, HANDLE out, HANDLE err,
      const wchar_t* failing_new = nullptr) {
    SetEnvironmentVariableW(L"ZELVO_TEST_FAILING_NEW", failing_new);
    const std::wstring path = windows_path(program);
    std::wstring command = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    started_ = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                              &info_) != 0;
    SetEnvironmentVariableW(L"ZELVO_TEST_FAILING_NEW", nullptr);
  }
  ~ToolRun() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  bool started() const { return started_; }
  bool running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
  // The exit code; -1 when it does not end in time.
  long wait() {
    if (WaitForSingleObject(info_.hProcess, 30000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

struct Ending {
  const char* name;
  const wchar_t* program;
  const wchar_t* arguments;
  const wchar_t* failing_new;  // for the program with the failing allocator
  bool reader_gone;            // standard output a pipe whose reader has closed
  long status;
};

const Ending endings[] = {
    {"codes written", ZELVO_CODE_EXE_PATH, L"430000 430000", nullptr, false, 0},
    {"an entry refused", ZELVO_CODE_EXE_PATH, L"399999 430000", nullptr, false, 1},
    {"a usage error", ZELVO_CODE_EXE_PATH, L"", nullptr, false, 2},
    {"a write that fails", ZELVO_CODE_EXE_PATH, L"table", nullptr, true, 2},
    {"memory running out", ZELVO_FAILING_NEW_EXE_PATH, L"table", L"4096", false, 2},
    {"out of memory at start", ZELVO_FAILING_NEW_EXE_PATH, L"table", L"0", false, 2},
    {"abort at start", ZELVO_FAILING_NEW_EXE_PATH, L"table", L"abort", false, 3},
};

TEST_F(Console, EveryEndingLeavesTheConsolesCodePageAsItWas) {
  for (const UINT before : {936u, 437u}) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(ending.name) + " from code page " + std::to_string(before));
      ASSERT_TRUE(SetConsoleOutputCP(before));
      Handle in(inheritable_nul(GENERIC_READ));
      Handle err(inheritable_nul(GENERIC_WRITE));
      Handle out;
      if (ending.reader_gone) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        Handle reader;
        ASSERT_TRUE(CreatePipe(reader.out(), out.out(), &inherit, 0));
      } else {
        *out.out() = inheritable_nul(GENERIC_WRITE);
      }
      ToolRun run(ending.program, ending.arguments, in.get(), out.get(), err.get(), ending.failing_new);
      ASSERT_TRUE(run.started()) << GetLastError();
      EXPECT_EQ(run.wait(), ending.status);
      EXPECT_EQ(GetConsoleOutputCP(), before);
    }
  }
}

// While it runs, the console is in UTF-8; a list read from a pipe keeps it
// running until the pipe is closed.
TEST_F(Console, TheConsoleIsInUtf8WhileTheToolRuns) {
  ASSERT_TRUE(SetConsoleOutputCP(936));
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle list_reader;
  Handle list_writer;
  ASSERT_TRUE(CreatePipe(list_reader.out(), list_writer.out(), &inherit, 0));
  SetHandleInformation(list_writer.get(), HANDLE_FLAG_INHERIT, 0);
  Handle out(inheritable_nul(GENERIC_WRITE));
  ToolRun run(ZELVO_CODE_EXE_PATH, L"csv -", list_reader.get(), out.get(), out.get());
  ASSERT_TRUE(run.started()) << GetLastError();
  list_reader.close();

  UINT during = 0;
  for (int i = 0; i < 300 && run.running() && (during = GetConsoleOutputCP()) != CP_UTF8; ++i) Sleep(20);
  EXPECT_EQ(during, static_cast<UINT>(CP_UTF8));
  EXPECT_TRUE(run.running());
  list_writer.close();
  EXPECT_EQ(run.wait(), 2);  // an empty list has no header
  EXPECT_EQ(GetConsoleOutputCP(), 936u);
}

}  // namespace
