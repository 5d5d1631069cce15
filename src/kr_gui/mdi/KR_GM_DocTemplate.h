// The document template of one net class: the toolkit's template together with the net class
// whose documents it makes. Constructing it registers it with the document manager, which
// owns it from then on.
#pragma once
#include <wx/docview.h>

class KR_DS_Netclass;

class KR_GM_DocTemplate : public wxDocTemplate {
 public:
  KR_GM_DocTemplate(wxDocManager* p_pcManager, KR_DS_Netclass* p_pcNetclass,
                    const wxString& p_sDescription, const wxString& p_sFilter,
                    const wxString& p_sDirectory, const wxString& p_sExtension,
                    const wxString& p_sDocTypeName, const wxString& p_sViewTypeName,
                    wxClassInfo* p_pcDocClassInfo, wxClassInfo* p_pcViewClassInfo, long p_nFlags)
      : wxDocTemplate(p_pcManager, p_sDescription, p_sFilter, p_sDirectory, p_sExtension,
                      p_sDocTypeName, p_sViewTypeName, p_pcDocClassInfo, p_pcViewClassInfo,
                      p_nFlags),
        m_pcNetclass(p_pcNetclass) {}
  ~KR_GM_DocTemplate() override = default;

  KR_DS_Netclass* GetNetclass() const { return m_pcNetclass; }

 private:
  KR_DS_Netclass* m_pcNetclass;
};
