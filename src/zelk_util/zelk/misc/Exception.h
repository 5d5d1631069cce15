// The utility library's exception family: every failure inside the library is thrown as one
// of these, carrying the raise site (file base name and line) and a message.
#pragma once
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

namespace zelkmc {
namespace exc {

// The part of a path after its last '/' or '\\'; points into the given string.
constexpr const char* baseName(const char* p_path) {
  const char* l_base = p_path;
  for (const char* l_p = p_path; *l_p; ++l_p) {
    if (*l_p == '/' || *l_p == '\\') l_base = l_p + 1;
  }
  return l_base;
}

// Root of the family. Renders as "file:line: <getExcName()>: <getMsg()>".
class Exc : public std::exception {
 public:
  // A raise site: the source file's base name (never copied: it must be a static string) and line.
  struct FileLine {
    constexpr FileLine(const char* p_path, int32_t p_line) : file(baseName(p_path)), line(p_line) {}
    const char* file;
    int32_t line;
  };

  Exc(const FileLine& p_where, const std::string& p_msg);
  // A copy renders its text again on demand.
  Exc(const Exc& p_other);
  Exc& operator=(const Exc& p_other);
  ~Exc() override;

  // The rendered text, built once and kept; the raw message if rendering fails. Never throws.
  const char* what() const noexcept override;
  virtual std::string getExcName() const;
  virtual std::string getMsg() const;
  // Writes the same text as what() directly, without a line end.
  virtual void output(std::ostream& p_os) const;

  const FileLine& where() const { return m_where; }

 private:
  FileLine m_where;
  std::string m_msg;
  mutable std::string m_what;
};

std::ostream& operator<<(std::ostream& p_os, const Exc& p_exc);

// Syntax errors of the text readers and set definitions.
class ParseExc : public Exc {
 public:
  using Exc::Exc;
  std::string getExcName() const override;
};

// Division of big integers by zero (empty message).
class ZeroDivisionExc : public Exc {
 public:
  using Exc::Exc;
  std::string getExcName() const override;
};

// Failures of the net writers.
class WriteExc : public Exc {
 public:
  using Exc::Exc;
  std::string getExcName() const override;
};

// A long computation stopped after Ctrl-C.
class InterruptExc : public Exc {
 public:
  using Exc::Exc;
  std::string getExcName() const override;
};

// A long computation stopped at its time limit; the message reads "after <seconds> sec".
class TimeoutExc : public Exc {
 public:
  TimeoutExc(const FileLine& p_where, int p_nSeconds);
  std::string getExcName() const override;
};

// The decision-diagram engine ran out of nodes.
class NoFreeExc : public Exc {
 public:
  using Exc::Exc;
  std::string getExcName() const override;
};

class NoFreeDDNodesExc : public NoFreeExc {
 public:
  using NoFreeExc::NoFreeExc;
};

}  // namespace exc
}  // namespace zelkmc

// The raise site of the current line, for the exception constructors.
#define ZELK_FILELINE ::zelkmc::exc::Exc::FileLine(__FILE__, __LINE__)
