// The listing of the sound folder: which files count as sounds, relative paths below
// subfolders, links leading out, the bound, and a folder that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "kr_gui/widgets/KR_WDG_SoundFiles.h"

namespace {

namespace fs = std::filesystem;

// Checks the listing of sounds on real files and its path rules on tables of strings. Touch lays
// out files in a temporary folder, and Listed runs the listing and turns the names into UTF-8
// strings that compare with plain literals. The message it passes through stays empty after a full
// listing and is filled when the walk was cut short or the folder is absent. The first three tests
// need no files of their own.
void Touch(const std::string& p_sPath) {
  fs::create_directories(fs::path(p_sPath).parent_path());
  std::ofstream(p_sPath) << "x";
}

std::vector<std::string> Listed(const wxString& p_sFolder, wxString& p_sMessage,
                                size_t p_nBound = 100000) {
  std::vector<std::string> l_vFiles;
  for (const wxString& l_sFile : KR_WDG_SoundFiles::GetSoundsFromDir(p_sFolder, p_sMessage, p_nBound))
    l_vFiles.push_back(l_sFile.utf8_string());
  return l_vFiles;
}

TEST(SoundFiles, SupportedExtensionsInAnyCase) {
  struct Case {
    const char* m_sName;
    bool m_bSupported;
  };
  // What follows the last dot of the file name decides: "h.wav.txt" is a txt file, "wav" has no
  // extension, and the dot in "drums.it/readme" belongs to the folder.
  for (const Case& l_rcCase :
       {Case{"a.wav", true}, Case{"B.OGG", true}, Case{"c.Mod", true}, Case{"d.it", true},
        Case{"e.S3M", true}, Case{"f.xm", true}, Case{"g.mp3", false}, Case{"wav", false},
        Case{"h.wav.txt", false}, Case{"drums.it/readme", false}, Case{"", false}}) {
    SCOPED_TRACE(l_rcCase.m_sName);
    EXPECT_EQ(l_rcCase.m_bSupported, KR_WDG_SoundFiles::IsSupportedFile(l_rcCase.m_sName));
  }
}

TEST(SoundFiles, InsideComparesWholeComponents) {
  struct Case {
    const char* m_sFolder;
    const char* m_sPath;
    bool m_bInside;
  };
  // "/snd2/a.wav" begins with the characters of "/snd" but its first component differs, and
  // "/snd/../etc/a.wav" comes out as "/etc/a.wav". An empty folder name contains nothing.
  for (const Case& l_rcCase :
       {Case{"/snd", "/snd/a.wav", true}, Case{"/snd/", "/snd/x/a.wav", true},
        Case{"/snd", "/snd2/a.wav", false}, Case{"/snd", "/snd/../etc/a.wav", false},
        Case{"/snd", "/other/a.wav", false}, Case{"", "/snd/a.wav", false}}) {
    SCOPED_TRACE(std::string(l_rcCase.m_sFolder) + " " + l_rcCase.m_sPath);
    EXPECT_EQ(l_rcCase.m_bInside,
              KR_WDG_SoundFiles::IsInsideFolder(l_rcCase.m_sFolder, l_rcCase.m_sPath));
  }
}

TEST(SoundFiles, RelativePathsOnlyForPathsInside) {
  struct Case {
    const char* m_sFolder;
    const char* m_sPath;
    bool m_bInside;
    const char* m_sRelative;
  };
  // Dots are resolved first, so "/snd/x/../b.ogg" gives "b.ogg". The folder itself counts as
  // inside, with an empty relative path.
  for (const Case& l_rcCase :
       {Case{"/snd", "/snd/a.wav", true, "a.wav"}, Case{"/snd/", "/snd/x/a.wav", true, "x/a.wav"},
        Case{"/snd", "/snd/x/../b.ogg", true, "b.ogg"}, Case{"/snd/", "/snd", true, ""},
        Case{"/snd", "/snd2/a.wav", false, ""}, Case{"/snd", "/snd/../a.wav", false, ""}}) {
    SCOPED_TRACE(std::string(l_rcCase.m_sFolder) + " " + l_rcCase.m_sPath);
    // Filled beforehand to show that the output is overwritten on refusal too: the rows outside
    // the folder expect an empty string, not "stale".
    wxString l_sRelative = wxT("stale");
    EXPECT_EQ(l_rcCase.m_bInside,
              KR_WDG_SoundFiles::RelativeToFolder(l_rcCase.m_sFolder, l_rcCase.m_sPath, l_sRelative));
    EXPECT_EQ(l_rcCase.m_sRelative, l_sRelative.utf8_string());
  }
}

TEST(SoundFiles, ListsSoundsBelowTheFolderRelativeToIt) {
  korvel_test::TempDir l_cDir;
  const std::string l_sFolder = l_cDir.file("snd");
  for (const char* l_sFile : {"a.wav", "B.OGG", "notes.txt", "drums/kick.Xm", "drums/deep/k\xC3\xBC.it",
                              ".hidden.mod", "drums/readme"})
    Touch(l_sFolder + "/" + l_sFile);
  // Links out of the folder are not followed; a link within counts.
  Touch(l_cDir.file("snd2/outside.wav"));
  // The target's name starts with the folder's own, snd2 against snd, so a bare comparison of
  // leading characters would let both outward links in.
  fs::create_directory_symlink(l_cDir.file("snd2"), l_sFolder + "/away");
  fs::create_symlink(l_cDir.file("snd2/outside.wav"), l_sFolder + "/out.wav");
  fs::create_symlink(l_sFolder + "/a.wav", l_sFolder + "/again.wav");
  wxString l_sMessage;
  // Sorted by byte value: '.' before 'B' before 'a', so capitals precede small letters. The text
  // file and the readme are left out.
  EXPECT_EQ((std::vector<std::string>{".hidden.mod", "B.OGG", "a.wav", "again.wav",
                                      "drums/deep/k\xC3\xBC.it", "drums/kick.Xm"}),
            Listed(wxString::FromUTF8(l_sFolder), l_sMessage));
  EXPECT_TRUE(l_sMessage.IsEmpty());
  // Past the bound the walk stops and says so.
  EXPECT_LT(Listed(wxString::FromUTF8(l_sFolder), l_sMessage, 3).size(), 3u);
  EXPECT_FALSE(l_sMessage.IsEmpty());
}

TEST(SoundFiles, NoFolderGivesAnEmptyListAndAMessage) {
  korvel_test::TempDir l_cDir;
  for (const std::string& l_sFolder : {std::string(), l_cDir.file("missing")}) {
    SCOPED_TRACE(l_sFolder);
    wxString l_sMessage;
    EXPECT_TRUE(Listed(wxString::FromUTF8(l_sFolder), l_sMessage).empty());
    EXPECT_FALSE(l_sMessage.IsEmpty());
  }
}

}  // namespace
