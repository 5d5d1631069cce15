// The application's document manager: the toolkit's manager with the templates of the net
// classes, found by their description.
#pragma once
#include <wx/docview.h>

class KR_GM_DocTemplate;

class KR_GM_Docmanager : public wxDocManager {
 public:
  KR_GM_Docmanager() = default;
  ~KR_GM_Docmanager() override = default;

  // The template whose description equals the text, ignoring case; null for an empty text or
  // when none matches.
  KR_GM_DocTemplate* GetTemplate(const wxString& p_sDescription);
  bool HasTemplate(const wxString& p_sDescription) { return GetTemplate(p_sDescription) != nullptr; }
};
