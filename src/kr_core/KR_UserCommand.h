// A command the user chose (Check Net, saving, an export, the start of a token game or of a
// simulation), while it runs. What fails meanwhile is logged in the program's form, for the log;
// the user must hear of it as well. When the outermost command ends, the failures it met reach
// the user through the user services (a box, the log window in front), in the words that the
// failing parts gave for the user (Note), else in the log's lines without their source places;
// unless a message box has told the user during the command. A command whose result is its
// verdict (TellVerdict) brings the log window up whatever it found. A command the user ended
// by a choice of theirs (Cancelled) tells nothing.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class KR_UserCommand {
 public:
  // The command's name in the user's words; it heads the box.
  explicit KR_UserCommand(const wxString& p_sName);
  ~KR_UserCommand();
  KR_UserCommand(const KR_UserCommand&) = delete;
  KR_UserCommand& operator=(const KR_UserCommand&) = delete;

  void TellVerdict() { m_bVerdict = true; }
  // Whether a failure was met so far (an error line or words noted).
  bool Failed() const { return !m_asLines.IsEmpty() || !m_asWords.IsEmpty(); }

  // Words for the user about a failure of the command that runs (on the main thread); nothing
  // without one.
  static void Note(const wxString& p_sWords);
  // The user ended the command that runs by a choice of theirs (a dialog closed or cancelled,
  // a run aborted): what it met is no failure to tell; the log keeps its lines.
  static void Cancelled();
  // Whether words for the user were noted for the command that runs.
  static bool HasWords();
  // While one lives, nothing is noted for the command that runs: around a part whose refusal
  // its caller tells in words of its own.
  class Hushed {
   public:
    Hushed();
    ~Hushed();
    Hushed(const Hushed&) = delete;
    Hushed& operator=(const Hushed&) = delete;
  };
  // The log function's error lines and the message-box wrapper's boxes, as they come.
  static void NoteErrorLine(const wxString& p_sLine);
  static void NoteBoxShown(long p_nStyle);
  // How many boxes with the error icon were shown on the main thread so far, inside a command or
  // not: a part that fails after such a box has told the user why.
  static unsigned long ErrorBoxesShown();

  // The text that tells the failures: the words (or lines), each once, at most ten.
  static wxString Describe(const wxString& p_sName, const wxArrayString& p_asWords);

 private:
  static KR_UserCommand*& Running();
  // Whether words and lines are noted now (on the main thread, outside a Hushed part).
  static bool Noting();

  wxString m_sName;
  wxArrayString m_asWords;
  wxArrayString m_asLines;
  bool m_bBoxShown = false;
  bool m_bVerdict = false;
  bool m_bCancelled = false;
  bool m_bOutermost = false;
};
