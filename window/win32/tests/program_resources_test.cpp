// What Explorer, the taskbar and the loader read from the two shipped
// programs, read back from the built files: the version block of each,
// and zelvo-code.exe's manifest (zelvo.exe's is checked in exe_test).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Relative to the test's working directory, with Windows' separators.
std::wstring windows_path(const wchar_t* path) {
  std::wstring result(path);
  std::replace(result.begin(), result.end(), L'/', L'\\');
  return result;
}

std::wstring file_name(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

class VersionBlock {
 public:
  explicit VersionBlock(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return;
    block_.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block_.data())) block_.clear();
  }

  bool empty() const { return block_.empty(); }

  template <typename Value>
  const Value* find(const std::wstring& path, UINT* length = nullptr) const {
    void* value = nullptr;
    UINT size = 0;
    if (block_.empty() || !VerQueryValueW(block_.data(), path.c_str(), &value, &size)) return nullptr;
    if (length) *length = size;
    return static_cast<const Value*>(value);
  }

  std::wstring text(const wchar_t* name) const {
    const auto* value = find<wchar_t>(std::wstring(L"\\StringFileInfo\\080404B0\\") + name);
    return value ? std::wstring(value) : L"(missing)";
  }

 private:
  std::vector<BYTE> block_;
};

struct Program {
  const wchar_t* path;
  const wchar_t* description;
  const wchar_t* internal_name;
};

// The window's own values (version 1.00, product and internal name Zelvo)
// and what both programs share: the maker, the licence, the product.
const Program programs[] = {
    {ZELVO_EXE_PATH, L"Zelvo频率代码计算器", L"Zelvo"},
    {ZELVO_CODE_EXE_PATH, L"Zelvo 频率代码命令行工具", L"zelvo-code"},
};

TEST(ProgramResources, EachProgramHasAFullChineseVersionBlockOfVersion100) {
  for (const Program& program : programs) {
    const std::wstring path = windows_path(program.path);
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    const VersionBlock block(path);
    ASSERT_FALSE(block.empty());

    const auto* fixed = block.find<VS_FIXEDFILEINFO>(L"\\");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    UINT length = 0;
    const auto* translation = block.find<WORD>(L"\\VarFileInfo\\Translation", &length);
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 1200);

    EXPECT_EQ(block.text(L"FileDescription"), program.description);
    EXPECT_EQ(block.text(L"CompanyName"), L"Zelvo 工作室");
    EXPECT_EQ(block.text(L"FileVersion"), L"1.00");
    EXPECT_EQ(block.text(L"InternalName"), program.internal_name);
    EXPECT_EQ(block.text(L"LegalCopyright"), L"版权所有 © 2026 Zelvo，以 MIT 许可证发布");
    EXPECT_EQ(block.text(L"OriginalFilename"), file_name(path));
    EXPECT_EQ(block.text(L"ProductName"), L"Zelvo");
    EXPECT_EQ(block.text(L"ProductVersion"), L"1.00");
  }
}

// What QueryActCtxW gives for CompatibilityInformationInActivationContext
// on Windows 10 1903 and later, and on Wine: each element also carries a
// maximum version tested, which the toolchain's headers leave out.
struct CompatibilityElement {
  GUID id;
  DWORD type;
  ULONGLONG max_version_tested;
};
struct CompatibilityInformation {
  DWORD count;
  CompatibilityElement elements[16];
};

// The console tool asks for no elevation and names Windows 7, 8, 8.1 and
// 10 (which 11 shares) as the systems it is written for.
TEST(ProgramResources, ConsoleToolsManifestIsAsInvokerForWindows7To11) {
  const std::wstring path = windows_path(ZELVO_CODE_EXE_PATH);
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path.c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level{};
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &run_level,
                           sizeof run_level, nullptr));
  EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(run_level.UiAccess, 0u);

  CompatibilityInformation compatibility{};
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, &compatibility,
                           sizeof compatibility, nullptr))
      << GetLastError();
  ASSERT_LE(compatibility.count, std::size(compatibility.elements));
  std::vector<GUID> systems;
  for (DWORD i = 0; i < compatibility.count; ++i) {
    if (compatibility.elements[i].type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
      systems.push_back(compatibility.elements[i].id);
    }
  }
  const GUID expected[] = {
      {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},  // Windows 7
      {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},  // Windows 8
      {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},  // Windows 8.1
      {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},  // Windows 10 and 11
  };
  EXPECT_EQ(systems.size(), std::size(expected));
  for (const GUID& system : expected) {
    EXPECT_NE(std::find_if(systems.begin(), systems.end(), [&](const GUID& g) { return IsEqualGUID(g, system); }),
              systems.end())
        << std::hex << system.Data1;
  }
  ReleaseActCtx(context);
}

}  // namespace
