// The update check: asks the update server for its list of released installation files and
// tells whether a newer stable or beta release exists for this platform. The automatic mode
// (start-up) runs at most weekly and only while the user allows it, and shows a window only
// for a newer release; the interactive mode asks first and always shows the result. A check
// that cannot reach the server logs one line at information level. Reads its two options
// entries when made and writes them when dropped.
#pragma once
#include <wx/datetime.h>
#include <wx/platinfo.h>
#include <wx/string.h>

#include <cstddef>

class wxCheckBox;
class wxDialog;
class wxSizer;
class wxWindow;

class KR_DLG_CheckForUpdate {
 public:
  explicit KR_DLG_CheckForUpdate(wxWindow* p_pcParent);
  virtual ~KR_DLG_CheckForUpdate();
  KR_DLG_CheckForUpdate(const KR_DLG_CheckForUpdate&) = delete;
  KR_DLG_CheckForUpdate& operator=(const KR_DLG_CheckForUpdate&) = delete;

  // True when the answer named a release for this platform and the result was shown; false
  // when the check was skipped, cancelled or failed.
  bool CheckForUpdate(bool p_bInteractive);
  // Builds the result content: an empty name means up to date, "error" a failed check.
  void ShowResult(const wxString& p_sFilename, bool p_bInteractive);

  // The message of the result built last (empty before any).
  const wxString& GetResultMessage() const { return m_sResultMessage; }
  bool GetUpdateAllowed() const { return m_bUpdateAllowed; }
  const wxString& GetLastCheck() const { return m_sLastCheck; }
  // The build date and platform name the answer is compared with; the program's own by default.
  void SetBuildDate(const wxString& p_sBuildDate) { m_sBuildDate = p_sBuildDate; }
  void SetPlatform(const wxString& p_sPlatform) { m_sPlatform = p_sPlatform; }

  // The server's address (a plain HTTP address whose path is /checkupdate.txt); an empty
  // address makes every check fail without any traffic.
  static void SetUpdateAddress(const wxString& p_sAddress);
  static wxString GetUpdateAddress();

  // Whether the automatic check is due: never when not allowed; otherwise when the stored ISO
  // date is empty or unreadable, or lies seven days or more before today.
  static bool IsAutomaticCheckDue(const wxString& p_sLastCheck, bool p_bAllowed,
                                  const wxDateTime& p_cToday);
  // "macosx-intel", "windows", "linux" + distribution suffix (from the text of /proc/version) +
  // "64", or "unknown".
  static wxString PlatformName(wxOperatingSystemId p_eSystem, const wxString& p_sProcVersion);
  static wxString CurrentPlatformName();
  // The release file the answer offers: the first stable file for the platform if it is newer
  // than the build, else the first beta file if newer, else empty (up to date); "error" when
  // neither a newer stable nor any beta file for the platform is named.
  static wxString FindRelease(const wxString& p_sAnswer, const wxString& p_sPlatform,
                              const wxString& p_sBuildDate);
  // Fetches the body of a plain HTTP address within the time limit; false for a bad address,
  // no connection, a status other than 200, a time-out or a body longer than the limit. Runs
  // on a thread of its own, so a slow name lookup cannot hold the caller past the limit.
  static bool FetchText(const wxString& p_sAddress, wxString* p_psText, int p_nTimeoutMs,
                        size_t p_nMaxBytes);

  static constexpr int kTimeoutMs = 5000;
  static constexpr size_t kMaxAnswerBytes = 256 * 1024;

 private:
  wxString m_sUpdateAddress;
  bool m_bUpdateAllowed = true;
  wxString m_sLastCheck;
  wxString m_sBuildDate;
  wxString m_sPlatform;
  wxString m_sResultMessage;
  wxWindow* m_pcParent = nullptr;
  wxDialog* m_pcDialog = nullptr;
  wxSizer* m_pcQuestionSizer = nullptr;
  wxSizer* m_pcResultSizer = nullptr;
  wxCheckBox* m_pcCheckBox = nullptr;
};
