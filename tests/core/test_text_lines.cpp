// Text files read by lines for the imports: the lines and their encoding as the toolkit's text
// file gives them, lines asked for out of order, and the files refused (no text, refused from
// the first part, too large for the memory left) without the program running out of memory.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "AddressSanitizer.h"
#include "TestPaths.h"
#include "kr_core/KR_TextFile.h"

namespace {

class TextLines : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& l_sPath : m_vFiles) std::remove(l_sPath.c_str());
  }
  std::string Write(const std::string& p_sBytes) {
    const std::string l_sPath = wxFileName::CreateTempFileName(wxT("korvel-lines")).utf8_string();
    std::ofstream(l_sPath, std::ios::binary) << p_sBytes;
    m_vFiles.push_back(l_sPath);
    return l_sPath;
  }
  std::vector<std::string> m_vFiles;
};

TEST_F(TextLines, LinesAndEncodingsAreTheToolkitTextFiles) {
  std::string l_sMany;
  for (int i = 0; i < 300; ++i) l_sMany += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  const std::pair<const char*, std::string> l_aCases[] = {
      {"empty", ""},
      {"one line without an end", "abc"},
      {"ends of every kind", "a\nb\r\nc\rd\n\n\r\n\re"},
      {"an end at the end", "a\nb\n"},
      {"a lone carriage return at the end", "a\r"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFp \xC3\xA4 1\nq\n"},
      {"UTF-8 without", "p \xC3\xA4\xE2\x82\xAC 1\r\nq"},
      {"Latin-1 (no valid UTF-8)", "p \xE4 1\nq \xC3\xA4\n"},
      {"UTF-16 with its mark", std::string("\xFF\xFE" "a\0\n\0\xE4\0\r\0\n\0b\0", 14)},
      {"more lines than a mark's step", l_sMany},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    const std::string l_sPath = Write(l_rCase.second);
    wxTextFile l_cOracle;
    ASSERT_TRUE(l_cOracle.Open(wxString::FromUTF8(l_sPath)));
    KR_TextLines l_cLines;
    wxString l_sReason;
    ASSERT_TRUE(l_cLines.Open(wxString::FromUTF8(l_sPath), &l_sReason)) << l_sReason;
    ASSERT_EQ(l_cOracle.GetLineCount(), l_cLines.GetLineCount());
    for (size_t l_n = 0; l_n < l_cOracle.GetLineCount(); ++l_n) EXPECT_EQ(l_cOracle.GetLine(l_n), l_cLines.GetLine(l_n)) << l_n;
    // Backwards and in jumps, as a reader that looks back asks.
    for (size_t l_n = l_cOracle.GetLineCount(); l_n-- > 0;) EXPECT_EQ(l_cOracle.GetLine(l_n), l_cLines.GetLine(l_n)) << l_n;
    for (size_t l_n = 0; l_n < l_cOracle.GetLineCount(); l_n += 97)
      EXPECT_EQ(l_cOracle.GetLine(l_n / 2), l_cLines.GetLine(l_n / 2)) << l_n;
    EXPECT_EQ(wxString(), l_cLines.GetLine(l_cOracle.GetLineCount()));
  }
}

TEST_F(TextLines, FilesThatAreNoTextOrAreRefusedByTheirHeadAreNotRead) {
  const std::string l_sNul = Write(std::string(size_t(8) << 20, '\0'));
  const std::string l_sLateNul = Write(std::string(5000, 'x') + std::string(10, '\0'));
  const std::string l_sText = Write("first line\nsecond\n" + std::string(10000, 'y'));
  KR_TextLines l_cLines;
  wxString l_sReason;
  EXPECT_FALSE(l_cLines.Open(wxString::FromUTF8(l_sNul), &l_sReason));
  EXPECT_EQ(wxT("The file ") + wxString::FromUTF8(l_sNul) + wxT(" is not read: it holds no text."), l_sReason);
  EXPECT_EQ(0u, l_cLines.GetLineCount());
  // A NUL beyond the first part is no reason to refuse a file.
  EXPECT_TRUE(l_cLines.Open(wxString::FromUTF8(l_sLateNul), &l_sReason));
  // The head check sees the first part only and refuses before the rest is read.
  bool l_bWhole = true;
  std::string l_sSeen;
  auto l_fnRefuse = [&](const std::string& p_sHead, bool p_bWhole, wxString* p_psReason) {
    l_sSeen = p_sHead;
    l_bWhole = p_bWhole;
    *p_psReason = wxT("not this format");
    return false;
  };
  EXPECT_FALSE(l_cLines.Open(wxString::FromUTF8(l_sText), &l_sReason, l_fnRefuse));
  EXPECT_EQ(wxT("not this format"), l_sReason);
  EXPECT_EQ(KR_TextLines::HEAD_SIZE, l_sSeen.size());
  EXPECT_EQ(0u, l_sSeen.find("first line\nsecond\n"));
  EXPECT_FALSE(l_bWhole);
  EXPECT_FALSE(l_cLines.Open(wxT("/nonexistent/korvel/file.txt"), &l_sReason));
  EXPECT_EQ(wxT("The file /nonexistent/korvel/file.txt cannot be opened."), l_sReason);
}

// Under an address space limit a file larger than the memory left is refused with a message,
// and the program goes on: run in a child process, which reports what it met by its exit code.
TEST_F(TextLines, AFileTooLargeForTheMemoryLeftIsRefusedAndTheProgramGoesOn) {
  std::string l_sLine(1023, 'x');
  l_sLine += '\n';
  std::string l_sText;
  for (int i = 0; i < 96 * 1024; ++i) l_sText += l_sLine;  // 96 MiB of lines
  const std::string l_sPath = Write(l_sText);
  l_sText = std::string();
  const int l_nExit = korvel_test::ExitCodeUnderMemoryLimit(size_t(48) << 20, [&l_sPath]() {
    KR_TextLines l_cLines;
    wxString l_sReason;
    if (l_cLines.Open(wxString::FromUTF8(l_sPath), &l_sReason)) return 1;
    return l_sReason.Contains(wxT("memory")) ? 0 : 2;
  });
  EXPECT_EQ(0, l_nExit) << "1: read whole, 2: refused for another reason, 3: no limit set, below 0: killed";
}

// Memory that ran out once and was freed again is the program's to use: under an address space
// limit, blocks are taken until none is left and freed again but the last one (which keeps the
// allocator's arena from shrinking, as any block still in use after a failed import may), and a
// file whose reading fits into what was freed is read. Counted from the address space taken,
// every later file was refused until the program ended.
TEST_F(TextLines, AFileThatFitsIsReadAfterTheMemoryRanOutOnce) {
  if (korvel_test::ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer holds freed memory back";
  std::string l_sText;
  for (int i = 0; i < 4096; ++i) l_sText += std::string(1023, 'x') + "\n";  // 4 MiB of lines
  const std::string l_sPath = Write(l_sText);
  l_sText = std::string();
  const int l_nExit = korvel_test::ExitCodeUnderMemoryLimit(size_t(256) << 20, [&l_sPath]() {
    std::vector<char*> l_vBlocks;
    l_vBlocks.reserve(1 << 16);
    try {
      for (;;) l_vBlocks.push_back(new char[64 << 10]);
    } catch (const std::bad_alloc&) {
    }
    if (l_vBlocks.size() < 1024) return 3;
    for (size_t l_n = 0; l_n + 1 < l_vBlocks.size(); ++l_n) delete[] l_vBlocks[l_n];
    KR_TextLines l_cLines;
    wxString l_sReason;
    // 16 times the file's 4 MiB: a quarter of what was freed.
    if (!l_cLines.Open(wxString::FromUTF8(l_sPath), &l_sReason, KR_TextLines::HeadCheck(), 16))
      return l_sReason.Contains(wxT("memory")) ? 1 : 2;
    return l_cLines.GetLineCount() == 4096 ? 0 : 2;
  });
  EXPECT_EQ(0, l_nExit) << "1: refused for want of memory, 2: refused or read otherwise, 3: no limit set, below 0: killed";
}

}  // namespace
