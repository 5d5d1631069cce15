// The property dialog's widget that picks a text attribute's value from a list: a fixed list,
// or the colour sets the net declares (basic, then structured, then alias sets). The prototype
// is registered per net class, element class and attribute; the dialog works on clones of it.
#pragma once
#include <wx/arrstr.h>

#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_DS_Graph;
class wxChoice;

class KR_WDG_DialogChoice : public KR_WDG_DialogBase {
 public:
  // The values are read from the net's colour-set declarations each time the page is built.
  explicit KR_WDG_DialogChoice(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  // A fixed list of values; the declarations are never read.
  KR_WDG_DialogChoice(const wxString& p_sPage, const wxArrayString& p_asChoices,
                      unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering), m_asChoices(p_asChoices), m_bFixedChoices(true) {}
  KR_WDG_DialogBase* Clone() override;

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  bool OnDlgOk() override;
  // Refreshes the values from the colour-set declarations of the graph, unless they are fixed;
  // a graph without basic colour sets leaves them as they are.
  void LoadData(KR_DS_Graph* p_pcGraph);

  const wxArrayString& GetChoices() const { return m_asChoices; }
  const std::vector<wxChoice*>& GetChoiceControls() const { return m_pcChoice; }

 private:
  wxChoice* NewChoice(wxWindow* p_pcParent, KR_DS_Attribute* p_pcAttr, bool p_bMarker);

  std::vector<wxChoice*> m_pcChoice;
  wxArrayString m_asChoices;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  bool m_bFixedChoices = false;
};
