// The element preferences: per net class and node class, the default size of the node shape
// and whether that size is fixed. Net classes register their node classes when they are
// constructed; only registered pairs keep settings. The program holds one instance.
#pragma once
#include <wx/string.h>

#include <map>
#include <set>

class KR_GPR_Elements {
 public:
  // The program's instance.
  static KR_GPR_Elements* Instance();

  // Adds the node class to the names kept for the net class; a repeated call changes nothing.
  void RegisterNodeclass(const wxString& p_sNetclass, const wxString& p_sNodeclass);
  bool IsRegistered(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  const std::set<wxString>* GetNodeclasses(const wxString& p_sNetclass) const;

  // For registered pairs only: sizes from 5 to 250 are kept, others stored as 20.
  void SetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass, int p_nWidth);
  void SetNodeHeight(const wxString& p_sNetclass, const wxString& p_sNodeclass, int p_nHeight);
  void SetNodeFixed(const wxString& p_sNetclass, const wxString& p_sNodeclass, bool p_bFixed);
  // 20 when nothing is stored or the stored value is below 5.
  int GetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  int GetNodeHeight(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  // False when nothing is stored.
  bool GetNodeFixed(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;

 private:
  static wxString Key(const wxString& p_sNetclass, const wxString& p_sNodeclass);
  static int Size(const std::map<wxString, int>& p_mSizes, const wxString& p_sKey);
  bool SetSize(std::map<wxString, int>& p_mSizes, const wxString& p_sNetclass,
               const wxString& p_sNodeclass, int p_nSize);

  std::map<wxString, std::set<wxString>> m_mNodeclasses;
  std::map<wxString, int> m_mWidth;
  std::map<wxString, int> m_mHeight;
  std::map<wxString, bool> m_mFixed;
};
