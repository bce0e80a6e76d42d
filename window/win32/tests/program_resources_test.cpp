// What Explorer and the taskbar read from the two shipped programs, read
// back from the built files: the version block of each.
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

}  // namespace
