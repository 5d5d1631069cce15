// Shared helpers for all test binaries: temporary folders and the outside test data.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel_test {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_sPath; }
  // Path of a file inside the folder.
  std::string file(const std::string& p_sName) const { return m_sPath + "/" + p_sName; }

 private:
  std::string m_sPath;
};

// While it lives, HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a fresh temporary folder,
// so that what the toolkit keeps for the user (the recent-files list, settings) stays out of the
// user's own files. The test mains make one before the toolkit starts; on destruction the
// variables get their old values back and the folder is removed.
class PrivateHome {
 public:
  PrivateHome();
  ~PrivateHome();
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  TempDir m_cDir;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_vOld;  // variable, old value
};

// The user's own data folder (XDG_DATA_HOME, else HOME/.local/share) as it was before a private
// home took over; the present one when none did.
std::string UserDataDir();

// The folder of outside test files: $KORVEL_TESTDATA, else tests/data/outside in the checkout.
std::string TestDataDir();
// Every file in TestDataDir()/p_sSub whose name ends with p_sSuffix, sorted.
std::vector<std::string> TestDataFiles(const std::string& p_sSub, const std::string& p_sSuffix);
// The checkout's root folder (for examples/ and tests/data/).
std::string SourceDir();
std::string ReadFile(const std::string& p_sPath);
void WriteFile(const std::string& p_sPath, const std::string& p_sContent);

}  // namespace korvel_test
