// The modal "Convert To" dialog: offers the classes the first selected node or edge may become
// and, on "Convert", turns the selected elements into the chosen class (KR_DS_ConvertNodes,
// KR_DS_ConvertEdges). Output edges and modifier arcs are refused with a notification.
#pragma once
#include <wx/dialog.h>

#include <vector>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Graph;
class KR_MDI_View;
class wxCheckBox;
class wxChoice;

class KR_DLG_ConvertElements : public wxDialog, public KR_Error {
 public:
  // Reads the view's selection once; the view is not owned.
  KR_DLG_ConvertElements(KR_MDI_View* p_pcView, wxWindow* p_pcParent, const wxString& p_sTitle);

  // False when there is nothing to convert; the view then does not show the dialog.
  bool IsConvertible() const { return m_bConvertible; }
  // Converts the selection into the chosen class, reports what was converted and, when
  // anything was, marks the net's document modified.
  void DoConversion();

  wxChoice* GetTargetChoice() const { return m_pcTarget; }
  wxCheckBox* GetCopyGraphicsBox() const { return m_pcCopyGraphics; }

 private:
  std::vector<KR_Data*> m_vSelection;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_MDI_View* m_pcView;
  wxChoice* m_pcTarget = nullptr;
  wxString m_sSourceClass;
  // The first selected element, which decides the offer, is an edge: edges are converted.
  bool m_bEdges = false;
  wxCheckBox* m_pcCopyGraphics = nullptr;
  bool m_bConvertible = true;
};
