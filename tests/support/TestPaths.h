// Shared helpers for all test binaries: temporary folders and the outside test data.
#pragma once
#include <string>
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

// The folder of outside test files: $KORVEL_TESTDATA, else ../shared/testdata beside the checkout.
std::string TestDataDir();
// Every file in TestDataDir()/p_sSub whose name ends with p_sSuffix, sorted.
std::vector<std::string> TestDataFiles(const std::string& p_sSub, const std::string& p_sSuffix);
// The checkout's root folder (for examples/ and tests/data/).
std::string SourceDir();
std::string ReadFile(const std::string& p_sPath);
void WriteFile(const std::string& p_sPath, const std::string& p_sContent);

}  // namespace korvel_test
