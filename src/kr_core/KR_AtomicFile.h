// Writes a file so that the previous one is never harmed, even when the power fails or the
// program is killed: the text goes to a hidden temporary file made exclusively in the same
// folder (no name a link could be planted at beforehand), every write and close is checked, the
// file and then the folder are synced to the disk, and only then does the temporary file replace
// the target by a rename. A symbolic link is written through to the file it leads to, as far
// as the system itself would follow it (zelkmc::aux::followLinks): a link that someone else
// planted in a shared folder such as the one of temporary files is refused instead. Nets and
// pictures are saved this way.
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

class KR_AtomicFile {
 public:
  // A write whose text comes piece by piece, in the same safe way: Open makes the temporary
  // file beside the target, the writer writes into its stream, and only Commit replaces the
  // target. Discard, or the end of a session never committed, removes the temporary file and
  // leaves the target as it was.
  class Session {
   public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { Discard(); }

    // False, with the reason in the error text, when no temporary file could be made.
    bool Open(const wxString& p_sPath, wxString* p_psError);
    // The temporary file's stream while the session is open, else null; the session owns it.
    FILE* GetStream() const { return m_pFile; }
    // The same file as a toolkit stream while the session is open, else null; the session owns
    // it, and a failed write through it fails the Commit.
    wxOutputStream* GetOutputStream();
    // Checks every write, syncs and closes the temporary file and renames it over the target.
    // False, with the reason, when any of it fails; the target then stays as it was and the
    // temporary file is gone. The session is closed afterwards either way.
    bool Commit(wxString* p_psError);
    // Closes the session without touching the target.
    void Discard();
    // The temporary file while the session is open.
    wxString GetTemporaryPath() const;

   private:
    friend class KR_AtomicFile;
    // Commit's steps: every check, sync and close before the rename (the temporary file then
    // stays, ready), and the rename with what follows it. Each closes the session on failure.
    bool Prepare(wxString* p_psError);
    bool PutInPlace(wxString* p_psError);

    wxString m_sPath;
    std::string m_sTarget;
    std::string m_sFolder;
    std::string m_sPrefix;
    std::string m_sTemp;
    FILE* m_pFile = nullptr;
    bool m_bPrepared = false;
    int m_nHold = -1;
    std::unique_ptr<wxOutputStream> m_pcOut;
  };

  // Commits a pair of files that belong together, both or neither: both are written out first,
  // then the first replaces its target and the second its own. When the second cannot, the
  // first target's previous file (kept aside meanwhile) is put back, or the new first file
  // removed where there was none. False with the reason when either failed, and in
  // *p_pnFailed where asked what failed: 1 the first (neither target changed), 2 the second
  // (neither target changed), 3 the second, with the first's new file left in place as it could
  // not be put back (the reason says why). Both sessions are closed afterwards either way.
  static bool CommitPair(Session& p_rFirst, Session& p_rSecond, wxString* p_psError, int* p_pnFailed = nullptr);

  // Writes the file's content into the stream; false with the reason set when it fails.
  using BodyWriter = std::function<bool(wxOutputStream& p_cOut, wxString* p_psReason)>;

  // Writes the file through the body writer. False, with the reason in the error text, when the
  // body writer fails or any write, sync, close or the final rename fails; the target is then
  // left as it was and the temporary file removed. After a successful write the target's
  // temporary files that killed or crashed writes left behind are removed; those of a write
  // still running elsewhere, and those of other files, stay.
  static bool Write(const wxString& p_sPath, const BodyWriter& p_fnWriteBody, wxString* p_psError);
  // Writes the text as UTF-8 in the same way.
  static bool WriteText(const wxString& p_sPath, const wxString& p_sText, wxString* p_psError);
  // Appends the text as UTF-8 to the file (made when missing), through its symbolic links as a
  // save follows them: a link planted in a shared folder is refused, and so is a path that
  // leads to no plain file (a pipe, a device). False, with the reason, when any of it fails.
  static bool Append(const wxString& p_sPath, const wxString& p_sText, wxString* p_psError);

  // The steps of a write after the text is written, in their order.
  enum Step { SAVE_SYNC_FILE, SAVE_SYNC_FOLDER, SAVE_RENAME };
  // For tests: the hook is asked before each step and makes it fail with the error number it
  // returns (0: the step runs). An empty hook (the default) injects nothing.
  static void SetFault(const std::function<int(Step)>& p_fnHook);

  // The system's text for an error number, as the reasons of failed reads and writes show it.
  static wxString ErrorText(int p_nError);
};
