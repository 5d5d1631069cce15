// The library's diagnostic log (process-wide level, one line per logIt object) and the console
// message functions.
#pragma once
#include <cstdarg>
#include <sstream>

namespace zelkmc {
namespace aux {

// Detail levels of the library's log; modules write level-3 lines when the level is above 2
// and level-4 lines when it is above 3.
enum loglevel_e { logSilent = 0, logError = 1, logWarning = 2, logInfo = 3, logDebug = 4, logDebug1 = 5 };

// The process-wide level, 0 at start; meant to be set once before work starts.
loglevel_e& loglevel();

// Collects one log line and writes it to standard error on destruction. With the header flag
// the line starts with the level, " :" and an indentation, and ends with a line feed. It does
// not test the level itself: callers test loglevel() first.
class logIt : public std::ostringstream {
 public:
  logIt(loglevel_e p_level, bool p_bHeader);
  ~logIt() override;
  logIt(const logIt&) = delete;
  logIt& operator=(const logIt&) = delete;

 private:
  bool m_bHeader;
};

}  // namespace aux
}  // namespace zelkmc

// Unrecoverable failure: throws zelkmc::exc::Exc with the formatted text (a library never ends
// its host process).
[[noreturn]] void ERROR(const char* p_format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void VERROR(const char* p_format, va_list p_args) __attribute__((format(printf, 1, 0)));
// The formatted text on standard error (WARNING) or standard output (MESSAGE), no line end added.
void WARNING(const char* p_format, ...) __attribute__((format(printf, 1, 2)));
void VWARNING(const char* p_format, va_list p_args) __attribute__((format(printf, 1, 0)));
void MESSAGE(const char* p_format, ...) __attribute__((format(printf, 1, 2)));
void VMESSAGE(const char* p_format, va_list p_args) __attribute__((format(printf, 1, 0)));
