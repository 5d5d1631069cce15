// Writes a file through a temporary file beside it that replaces it only when complete, so
// that a failed write never leaves a truncated file behind.
#pragma once
#include <fstream>
#include <string>

namespace zelkmc {
namespace aux {

class ReplacingFile {
 public:
  // Creates the temporary file; is_open() tells whether that worked.
  explicit ReplacingFile(const std::string& p_target);
  // Removes the temporary file unless commit() succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool is_open() const { return m_stream.is_open(); }
  std::ostream& stream() { return m_stream; }
  // Flushes and closes the temporary file and moves it onto the target. False, with the
  // target unchanged, when anything of that failed or the stream had failed before.
  bool commit();

 private:
  std::string m_target;
  std::string m_temp;
  std::ofstream m_stream;
  bool m_bCommitted = false;
};

}  // namespace aux
}  // namespace zelkmc
