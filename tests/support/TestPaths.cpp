#include "TestPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace korvel_test {

TempDir::TempDir() {
  std::random_device l_rd;
  fs::path l_base = fs::temp_directory_path();
  for (int l_nTry = 0; l_nTry < 100; ++l_nTry) {
    fs::path l_p = l_base / ("korvel-test-" + std::to_string(l_rd()));
    std::error_code l_ec;
    if (fs::create_directory(l_p, l_ec)) {
      m_sPath = l_p.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code l_ec;
  fs::remove_all(m_sPath, l_ec);
}

namespace {
const char* const c_apHomeVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

std::string& KeptUserDataDir() {
  static std::string s_sDir;
  return s_sDir;
}

std::string PresentUserDataDir() {
  if (const char* l_env = std::getenv("XDG_DATA_HOME"); l_env && *l_env) return l_env;
  const char* l_home = std::getenv("HOME");
  return std::string(l_home ? l_home : "") + "/.local/share";
}
}  // namespace

PrivateHome::PrivateHome() {
  KeptUserDataDir() = PresentUserDataDir();
  for (const char* l_pchName : c_apHomeVariables) {
    const char* l_pchOld = std::getenv(l_pchName);
    m_vOld.emplace_back(l_pchName, l_pchOld ? std::optional<std::string>(l_pchOld) : std::nullopt);
  }
  const std::string l_sData = m_cDir.file(".local/share"), l_sConfig = m_cDir.file(".config");
  fs::create_directories(l_sData);
  fs::create_directories(l_sConfig);
  setenv("HOME", m_cDir.path().c_str(), 1);
  setenv("XDG_DATA_HOME", l_sData.c_str(), 1);
  setenv("XDG_CONFIG_HOME", l_sConfig.c_str(), 1);
}

PrivateHome::~PrivateHome() {
  for (const auto& [l_sName, l_sOld] : m_vOld) {
    if (l_sOld)
      setenv(l_sName.c_str(), l_sOld->c_str(), 1);
    else
      unsetenv(l_sName.c_str());
  }
  KeptUserDataDir().clear();
}

std::string UserDataDir() {
  return KeptUserDataDir().empty() ? PresentUserDataDir() : KeptUserDataDir();
}

std::string TestDataDir() {
  if (const char* l_env = std::getenv("KORVEL_TESTDATA"); l_env && *l_env) return l_env;
  return KORVEL_DEFAULT_TESTDATA;
}

std::vector<std::string> TestDataFiles(const std::string& p_sSub, const std::string& p_sSuffix) {
  std::vector<std::string> l_files;
  fs::path l_dir = fs::path(TestDataDir()) / p_sSub;
  std::error_code l_ec;
  for (auto& l_e : fs::directory_iterator(l_dir, l_ec)) {
    std::string l_s = l_e.path().string();
    if (l_s.size() >= p_sSuffix.size() &&
        l_s.compare(l_s.size() - p_sSuffix.size(), p_sSuffix.size(), p_sSuffix) == 0)
      l_files.push_back(l_s);
  }
  std::sort(l_files.begin(), l_files.end());
  return l_files;
}

std::string SourceDir() { return KORVEL_SOURCE_DIR; }

std::string ReadFile(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  if (!l_in) throw std::runtime_error("cannot read " + p_sPath);
  std::ostringstream l_ss;
  l_ss << l_in.rdbuf();
  return l_ss.str();
}

void WriteFile(const std::string& p_sPath, const std::string& p_sContent) {
  std::ofstream l_out(p_sPath, std::ios::binary);
  if (!l_out) throw std::runtime_error("cannot write " + p_sPath);
  l_out << p_sContent;
}

}  // namespace korvel_test
