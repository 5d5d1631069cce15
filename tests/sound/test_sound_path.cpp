// A sound named in a net file stays inside the sound folder.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "korvel_sound/sound_path.h"

namespace {

struct PathCase {
  const char* name;
  const char* folder;
  const char* expected;  // nullptr: refused
  const char* reason;
};

TEST(SoundPath, NamesResolveInsideTheSoundFolderOrAreRefused) {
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
      EXPECT_NE(error.utf8_string().find(std::string("\"") + c.name + "\""), std::string::npos) << error;
      EXPECT_TRUE(log.Contains(error.utf8_string()));
    }
  }
}

}  // namespace
