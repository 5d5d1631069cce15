#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "TestPaths.h"
#include "kr_core/KR_NetFileContainer.h"

using korvel_test::TempDir;

namespace {

const std::string g_sNet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel version=\"2\" revision=\"1.21\">"
    "<![CDATA[Stra\xc3\x9f" "e ]]]]><![CDATA[>]]></Korvel>\n";

std::function<bool(wxOutputStream&)> Body(const std::string& p_sText) {
  return [p_sText](wxOutputStream& p_cOut) {
    p_cOut.Write(p_sText.data(), p_sText.size());
    return p_cOut.IsOk() && p_cOut.LastWrite() == p_sText.size();
  };
}

std::string Contents(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  std::ostringstream l_out;
  l_out << l_in.rdbuf();
  return l_out.str();
}

void Put(const std::string& p_sPath, const std::string& p_sText) {
  std::ofstream(p_sPath, std::ios::binary) << p_sText;
}

size_t FilesIn(const std::string& p_sFolder) {
  wxArrayString l_aFiles;
  return wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_aFiles, wxEmptyString,
                            wxDIR_FILES | wxDIR_HIDDEN);
}

}  // namespace

TEST(NetFileContainer, PlainAndZippedFilesHoldTheSameText) {
  TempDir l_cDir;
  for (bool l_bZip : {false, true}) {
    SCOPED_TRACE(l_bZip ? "zipped" : "plain");
    // A "#" in the path must not confuse the zip probe.
    std::string l_sPath = l_cDir.file(l_bZip ? "net #1.pn" : "net.pn");
    wxString l_sError;
    ASSERT_TRUE(KR_NetFileContainer::Save(wxString::FromUTF8(l_sPath), l_bZip, Body(g_sNet),
                                          &l_sError))
        << l_sError;
    std::string l_sRaw = Contents(l_sPath);
    EXPECT_EQ(l_bZip, l_sRaw.compare(0, 4, "PK\x03\x04") == 0);
    if (!l_bZip) { EXPECT_EQ(g_sNet, l_sRaw); }

    std::string l_sText;
    bool l_bZipped = !l_bZip;
    ASSERT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sPath), &l_sText, &l_bZipped,
                                          &l_sError))
        << l_sError;
    EXPECT_EQ(g_sNet, l_sText);
    EXPECT_EQ(l_bZip, l_bZipped);
  }
  // A new file gets the usual permissions, not those of a private temporary file.
  struct stat l_cStat;
  ASSERT_EQ(0, stat(l_cDir.file("net.pn").c_str(), &l_cStat));
  mode_t l_nMask = umask(0);
  umask(l_nMask);
  EXPECT_EQ(0666 & ~l_nMask, l_cStat.st_mode & 0777);
  // No temporary files stay behind.
  EXPECT_EQ(2u, FilesIn(l_cDir.path()));
}

TEST(NetFileContainer, ZipHasOneDeflatedEntryNamedModelXml) {
  TempDir l_cDir;
  std::string l_sPath = l_cDir.file("z.pn");
  ASSERT_TRUE(KR_NetFileContainer::Save(wxString::FromUTF8(l_sPath), true, Body(g_sNet), nullptr));
  wxFFileInputStream l_cFile(wxString::FromUTF8(l_sPath));
  wxZipInputStream l_cZip(l_cFile);
  EXPECT_EQ(1, l_cZip.GetTotalEntries());
  std::unique_ptr<wxZipEntry> l_pcEntry(l_cZip.GetNextEntry());
  ASSERT_TRUE(l_pcEntry);
  EXPECT_EQ(wxT("model.xml"), l_pcEntry->GetName());
  EXPECT_EQ(wxZIP_METHOD_DEFLATE, l_pcEntry->GetMethod());
  if (system("command -v unzip >/dev/null 2>&1") == 0) {
    EXPECT_EQ(0, system(("unzip -tq '" + l_sPath + "' >/dev/null").c_str()));
  }
}

TEST(NetFileContainer, FailedSavesKeepThePreviousFile) {
  TempDir l_cDir;
  std::string l_sPath = l_cDir.file("keep.pn");
  Put(l_sPath, "previous");
  struct Case {
    const char* name;
    std::string path;
    bool zip;
    std::function<bool(wxOutputStream&)> body;
    const wchar_t* reason;
  } l_aCases[] = {
      {"body fails", l_sPath, false, [](wxOutputStream&) { return false; },
       L"The net could not be written."},
      {"body fails zipped", l_sPath, true, [](wxOutputStream&) { return false; },
       L"The net could not be written."},
      {"missing folder", l_cDir.file("nothing/here.pn"), false, Body(g_sNet),
       L"does not exist"},
      {"no name", l_cDir.path() + "/", false, Body(g_sNet), L"No file name"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    wxString l_sError;
    EXPECT_FALSE(KR_NetFileContainer::Save(wxString::FromUTF8(l_case.path), l_case.zip,
                                           l_case.body, &l_sError));
    EXPECT_TRUE(l_sError.Contains(l_case.reason)) << l_sError;
    EXPECT_EQ("previous", Contents(l_sPath));
    EXPECT_EQ(1u, FilesIn(l_cDir.path()));
  }
}

TEST(NetFileContainer, ReadingFallsBackToThePlainFile) {
  TempDir l_cDir;
  // A zip archive without "model.xml" is read as it is (and then fails as XML elsewhere).
  std::string l_sOther = l_cDir.file("other.zip");
  {
    wxFFileOutputStream l_cFile(wxString::FromUTF8(l_sOther));
    wxZipOutputStream l_cZip(l_cFile);
    l_cZip.PutNextEntry(wxT("readme.txt"));
    l_cZip.Write("hello", 5);
    ASSERT_TRUE(l_cZip.Close());
  }
  std::string l_sText;
  bool l_bZipped = true;
  wxString l_sError;
  ASSERT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sOther), &l_sText, &l_bZipped,
                                        &l_sError));
  EXPECT_FALSE(l_bZipped);
  EXPECT_EQ(Contents(l_sOther), l_sText);

  // Text that merely starts like an archive.
  std::string l_sFake = l_cDir.file("fake.pn");
  Put(l_sFake, "PK\x03\x04 not really");
  ASSERT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sFake), &l_sText, &l_bZipped,
                                        &l_sError));
  EXPECT_EQ("PK\x03\x04 not really", l_sText);
  EXPECT_FALSE(l_bZipped);

  // A missing file is reported.
  EXPECT_FALSE(KR_NetFileContainer::Load(wxString::FromUTF8(l_cDir.file("none.pn")), &l_sText,
                                         &l_bZipped, &l_sError));
  EXPECT_TRUE(l_sError.Contains(wxT("does not exist"))) << l_sError;
}

// The zip directory's word on what an entry unpacks to is checked before anything is unpacked:
// too large or too densely packed is refused with the reason, and an entry may not unpack to
// more than the directory said. A small dense entry, as a real net may have, is read.
TEST(NetFileContainer, ZipDirectoryBoundsTheEntry) {
  TempDir l_cDir;
  const std::string l_sDense = "<?xml version=\"1.0\"?><Korvel>" + std::string(size_t(1) << 20, 'a') + "</Korvel>";
  const std::string l_sPath = l_cDir.file("z.pn");
  ASSERT_TRUE(KR_NetFileContainer::Save(wxString::FromUTF8(l_sPath), true, Body(l_sDense), nullptr));
  const std::string l_sZip = Contents(l_sPath);
  ASSERT_LT(l_sZip.size() * KR_NetFileContainer::MAX_RATIO, l_sDense.size()) << "packed densely";
  const size_t l_nCentral = l_sZip.find("PK\x01\x02");
  ASSERT_NE(std::string::npos, l_nCentral);
  // The sizes in the directory's entry (little-endian): packed at 20, unpacked at 24.
  auto l_fnDeclaring = [&](uint32_t p_nSize) {
    std::string l_sOut = l_sZip;
    for (int i = 0; i < 4; ++i) l_sOut[l_nCentral + 24 + i] = char(p_nSize >> (8 * i) & 0xFF);
    return l_sOut;
  };
  struct Case {
    const char* m_pchName;
    std::string m_sFile;
    const char* m_pchError;  // null: read whole
  };
  const Case l_aCases[] = {
      {"small and dense", l_sZip, nullptr},
      {"declares 4 GiB", l_fnDeclaring(0xFFFFFFF0u), "would unpack to 4.0 GB, more than a net file may hold"},
      {"declares over the limit", l_fnDeclaring(uint32_t(KR_NetFileContainer::MAX_TEXT_SIZE + 1)),
       "more than a net file may hold"},
      {"declares 256 MiB", l_fnDeclaring(256u << 20), "more than 200 times its packed size"},
      {"declares less than it holds", l_fnDeclaring(1000), "The entry \"model.xml\""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sFile = l_cDir.file("case.pn");
    Put(l_sFile, l_rCase.m_sFile);
    std::string l_sText = "old";
    bool l_bZipped = false;
    wxString l_sError;
    const bool l_bRead = KR_NetFileContainer::Load(wxString::FromUTF8(l_sFile), &l_sText, &l_bZipped, &l_sError);
    EXPECT_EQ(l_rCase.m_pchError == nullptr, l_bRead) << l_sError;
    if (l_rCase.m_pchError) {
      EXPECT_TRUE(l_sError.Contains(wxString::FromUTF8(l_rCase.m_pchError))) << l_sError;
      EXPECT_TRUE(l_sText.empty());
      // Nothing was kept of what was unpacked.
      EXPECT_LT(l_sText.capacity(), size_t(1) << 20);
    } else {
      EXPECT_TRUE(l_bZipped);
      EXPECT_EQ(l_sDense, l_sText);
    }
  }
}

// A plain file larger than a net text may be is refused by its size, before it is read: a
// sparse file of that size costs nothing to make, and reading it would take a gigabyte.
TEST(NetFileContainer, PlainFileOverTheLimitIsRefusedUnread) {
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("huge.pn");
  Put(l_sPath, "<?xml version=\"1.0\"?><Korvel>");
  ASSERT_EQ(0, truncate(l_sPath.c_str(), off_t(KR_NetFileContainer::MAX_TEXT_SIZE) + 1));
  std::string l_sText = "old";
  wxString l_sError;
  EXPECT_FALSE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sPath), &l_sText, nullptr, &l_sError));
  EXPECT_TRUE(l_sError.Contains(wxT("is too large to be read as a net."))) << l_sError;
  EXPECT_LT(l_sText.capacity(), size_t(1) << 20);
  bool l_bZipped = true;
  EXPECT_FALSE(KR_NetFileContainer::Open(wxString::FromUTF8(l_sPath), &l_bZipped, &l_sError));
  EXPECT_TRUE(l_sError.Contains(wxT("is too large to be read as a net."))) << l_sError;
  EXPECT_FALSE(l_bZipped);
}

TEST(NetFileContainer, ReadingNamesWhyAPathCannotBeRead) {
  TempDir l_cDir;
  std::string l_sFolder = l_cDir.file("folder.pn");
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(l_sFolder)));
  std::string l_sLoop = l_cDir.file("loop.pn");
  ASSERT_EQ(0, symlink(l_sLoop.c_str(), l_sLoop.c_str()));
  struct Case {
    const char* name;
    std::string path;
    const wchar_t* reason;
  } l_aCases[] = {
      {"folder", l_sFolder, L"is a folder, not a net file."},
      {"link to itself", l_sLoop, L"could not be opened: Too many levels of symbolic links."},
      {"name too long", l_cDir.file(std::string(300, 'n')), L"could not be opened: File name too long."},
      {"no name", "", L"No file name was given."},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    std::string l_sText = "left";
    bool l_bZipped = true;
    wxString l_sError;
    EXPECT_FALSE(KR_NetFileContainer::Load(wxString::FromUTF8(l_case.path), &l_sText, &l_bZipped, &l_sError));
    EXPECT_TRUE(l_sError.EndsWith(l_case.reason)) << l_sError;
    EXPECT_FALSE(l_bZipped);
  }
}

// A zipped text reaches the parser as it is unpacked, a piece at a time and once per pass, never
// held whole: opening reads the zip directory alone, so a fault inside the entry, or an entry
// that unpacks to more than the directory says, shows where reading reaches it, with its reason.
TEST(NetFileContainer, ZippedTextIsUnpackedAsItIsRead) {
  TempDir l_cDir;
  std::string l_sText = "<?xml version=\"1.0\"?><Korvel>";
  for (unsigned l_n = 0; l_sText.size() < (size_t(1) << 20); ++l_n)
    l_sText += "<x a=\"" + std::to_string(l_n * 2654435761u) + "\"/>\n";
  l_sText += "</Korvel>";
  const std::string l_sPath = l_cDir.file("long.pn");
  ASSERT_TRUE(KR_NetFileContainer::Save(wxString::FromUTF8(l_sPath), true, Body(l_sText), nullptr));
  const std::string l_sZip = Contents(l_sPath);
  auto l_fnReadAll = [](KR_XmlReaderParser::Source& p_rSource, std::string* p_psOut) {
    p_psOut->clear();
    char l_aPiece[65536];
    for (long l_nRead; (l_nRead = p_rSource.Read(l_aPiece, sizeof l_aPiece)) != 0;) {
      if (l_nRead < 0) return false;
      p_psOut->append(l_aPiece, size_t(l_nRead));
    }
    return true;
  };
  {
    bool l_bZipped = false;
    wxString l_sError;
    auto l_pcSource = KR_NetFileContainer::Open(wxString::FromUTF8(l_sPath), &l_bZipped, &l_sError);
    ASSERT_TRUE(l_pcSource) << l_sError;
    EXPECT_TRUE(l_bZipped);
    EXPECT_EQ(l_sText.size(), l_pcSource->Size());
    std::string l_sRead;
    for (int l_nPass = 0; l_nPass < 2; ++l_nPass) {
      ASSERT_TRUE(l_pcSource->Rewind());
      ASSERT_TRUE(l_fnReadAll(*l_pcSource, &l_sRead));
      EXPECT_EQ(l_sText, l_sRead) << "pass " << l_nPass;
    }
  }
  // The packed data damaged near its end, before the zip directory.
  const size_t l_nCentral = l_sZip.find("PK\x01\x02");
  ASSERT_NE(std::string::npos, l_nCentral);
  std::string l_sDamaged = l_sZip;
  for (size_t l_n = l_nCentral - 400; l_n < l_nCentral - 200; ++l_n) l_sDamaged[l_n] = char(~l_sDamaged[l_n]);
  // The directory declaring fewer bytes than the entry holds (unpacked size at 24).
  std::string l_sUnderstated = l_sZip;
  for (int i = 0; i < 4; ++i) l_sUnderstated[l_nCentral + 24 + i] = char(1000 >> (8 * i) & 0xFF);
  const struct {
    const char* m_pchName;
    const std::string& m_sFile;
    const char* m_pchReason;  // in the source's failure, when it names one
  } l_aCases[] = {{"damaged", l_sDamaged, ""}, {"understated", l_sUnderstated, "holds more than its zip directory says"}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sFile = l_cDir.file("case.pn");
    Put(l_sFile, l_rCase.m_sFile);
    bool l_bZipped = false;
    wxString l_sError;
    auto l_pcSource = KR_NetFileContainer::Open(wxString::FromUTF8(l_sFile), &l_bZipped, &l_sError);
    ASSERT_TRUE(l_pcSource) << l_sError;
    std::string l_sRead;
    const bool l_bRead = l_fnReadAll(*l_pcSource, &l_sRead);
    EXPECT_FALSE(l_bRead && l_sRead == l_sText);
    EXPECT_TRUE(l_pcSource->Failure().Contains(wxString::FromUTF8(l_rCase.m_pchReason))) << l_pcSource->Failure();
  }
}
