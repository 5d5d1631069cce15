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
