// Writes a file so that the previous one is never harmed, as the application saves its nets:
// the text goes to a hidden temporary file made exclusively beside the target (a symbolic link
// is written through to the file it leads to, where followLinks follows it) and kept open, every write is checked, the file
// and then its folder are synced to the disk, and only then does it replace the target by a
// rename, with the previous file's permissions.
#pragma once
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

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

  bool is_open() const { return m_file >= 0; }
  // Why the target is not written where a link leads that may not be followed
  // (followLinks); empty otherwise.
  const std::string& refusal() const { return m_refusal; }
  std::ostream& stream() { return m_stream; }
  // Writes what is buffered, syncs and closes the temporary file, syncs the folder and renames
  // the file onto the target. False, with the target unchanged and the temporary file gone,
  // when anything of that failed or a write had failed before.
  bool commit();
  // The temporary file while the write is open; empty otherwise.
  const std::string& temporaryPath() const { return m_temp; }

 private:
  // Buffers the stream's text and writes it to the descriptor; a failed write fails the stream.
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(ReplacingFile& p_owner);

   protected:
    int_type overflow(int_type p_char) override;
    int sync() override;

   private:
    ReplacingFile& m_owner;
    std::vector<char> m_bytes;
  };
  bool writeAll(const char* p_bytes, size_t p_count);
  void discard();

  std::string m_target;
  std::string m_refusal;
  std::string m_folder;
  std::string m_prefix;
  std::string m_temp;
  int m_file = -1;
  bool m_failed = false;
  Buffer m_buffer;
  std::ostream m_stream;
};

}  // namespace aux
}  // namespace zelkmc
