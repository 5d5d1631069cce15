// A sound named in a net file stays inside the sound folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "TestPaths.h"
#include "korvel_sound/sound_path.h"

namespace {

// The expected path selects the checks: with one, the name must resolve silently; with null, the
// error must contain the reason. The reason is not looked at for a name that resolves.
struct PathCase {
  const char* name;
  const char* folder;
  const char* expected;  // nullptr: refused
  const char* reason;
};

TEST(SoundPath, NamesResolveInsideTheSoundFolderOrAreRefused) {
  // Each ".." takes back one folder. "drums/../a.wav" goes down one and up one and stays inside;
  // "drums/../../a.wav" goes one further up and is refused. "drums/.." stays inside too, but is
  // left with no file to name.
  const std::vector<PathCase> cases = {
      {"a.wav", "/snd", "/snd/a.wav", ""},
      {"a.wav", "/snd/", "/snd/a.wav", ""},
      {"drums/kick.ogg", "/snd", "/snd/drums/kick.ogg", ""},
      {"drums\\kick.ogg", "/snd", "/snd/drums/kick.ogg", ""},
      {"./drums//kick.ogg", "/snd", "/snd/drums/kick.ogg", ""},
      {"drums/../a.wav", "/snd", "/snd/a.wav", ""},
      {"a.wav", "", "a.wav", ""},
      {"../a.wav", "/snd", nullptr, "leads out of the sound folder"},
      {"drums/../../a.wav", "/snd", nullptr, "leads out of the sound folder"},
      {"..\\..\\etc\\passwd", "/snd", nullptr, "leads out of the sound folder"},
      {"..", "/snd", nullptr, "leads out of the sound folder"},
      {"/etc/passwd", "/snd", nullptr, "must be relative"},
      {"\\\\server\\share\\a.wav", "/snd", nullptr, "must be relative"},
      {"C:\\snd\\a.wav", "/snd", nullptr, "must be relative"},
      {"", "/snd", nullptr, "no sound file is named"},
      {"drums/..", "/snd", nullptr, "no sound file is named"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    korvel_test::LogCapture log;
    // Both results start with old text, so the checks show that success clears the error and
    // refusal clears the path.
    wxString path = "stale", error = "stale";
    const bool ok = korvel_sound::ResolveSoundPath(c.folder, wxString::FromUTF8(c.name), path, error);
    if (c.expected) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(path.utf8_string(), c.expected);
      EXPECT_TRUE(error.empty());
      EXPECT_TRUE(log.Lines().empty());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(path.empty());
      EXPECT_NE(error.utf8_string().find(c.reason), std::string::npos) << error;
      // The error quotes the name as the net gave it, backslashes included, and not the form with
      // forward slashes.
      EXPECT_NE(error.utf8_string().find(std::string("\"") + c.name + "\""), std::string::npos) << error;
      EXPECT_TRUE(log.Contains(error.utf8_string()));
    }
  }
}

// A net's folder comes first, the sound folder after it: the first holding the file wins, and
// a file in neither resolves in the last folder as before.
TEST(SoundPath, SeveralFoldersTakeTheFirstHoldingTheFile) {
  korvel_test::TempDir net, sounds;
  // Four bytes make no playable sound, but they are enough here, since resolving depends on the
  // file being there and not on what it holds.
  const auto put = [](const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "RIFF";
  };
  // "do" lies in both folders and shows which comes first, "re" only in the second and shows the
  // search going on, and "mi" in neither, which shows the fallback to the last folder.
  put(net.file("notes/do.wav"));
  put(sounds.file("notes/do.wav"));
  put(sounds.file("notes/re.wav"));
  const wxString netDir = wxString::FromUTF8(net.path()), soundDir = wxString::FromUTF8(sounds.path());
  struct Case {
    std::vector<wxString> folders;
    const char* name;
    std::string expected;
  };
  // An empty folder adds nothing in front of the name, so "re" with the net's folder and an empty
  // one resolves to the bare name, just as it does with no folders at all.
  const std::vector<Case> cases = {
      {{netDir, soundDir}, "notes/do.wav", net.file("notes/do.wav")},
      {{netDir, soundDir}, "notes/re.wav", sounds.file("notes/re.wav")},
      {{netDir, soundDir}, "notes/mi.wav", sounds.file("notes/mi.wav")},
      {{soundDir}, "notes/do.wav", sounds.file("notes/do.wav")},
      {{netDir, ""}, "notes/re.wav", "notes/re.wav"},
      {{}, "notes/re.wav", "notes/re.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.folders.size()) + " folders");
    wxString path, error = "stale";
    EXPECT_TRUE(korvel_sound::ResolveSoundPath(c.folders, wxString::FromUTF8(c.name), path, error));
    EXPECT_EQ(path.utf8_string(), c.expected);
    EXPECT_TRUE(error.empty());
  }
  // A name leading out of the folders is refused once, whichever folder is tried.
  korvel_test::LogCapture log;
  // The capture begins after the loop above, so the one line counted below belongs to this
  // refusal.
  wxString path, error;
  EXPECT_FALSE(korvel_sound::ResolveSoundPath(std::vector<wxString>{netDir, soundDir}, "../notes/do.wav", path, error));
  EXPECT_TRUE(path.empty());
  EXPECT_NE(error.utf8_string().find("leads out of the sound folder"), std::string::npos);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
