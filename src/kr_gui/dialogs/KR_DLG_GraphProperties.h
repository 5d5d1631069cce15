// The modal "Show attributes" dialog of a net: per element class, a section with one box for
// each prototype attribute that the net class marked for this choice. OK writes the boxes the
// user changed into the prototype attributes and into the same attribute of every element of
// the class; boxes left alone change nothing, so show settings made per element survive. The
// caller therefore runs no copy of its own afterwards (KR_DS_Graph::OnGlobalOptions would give
// every element the prototypes' state again).
#pragma once
#include <wx/dialog.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class KR_DS_Attribute;
class KR_DS_Graph;
struct KR_DS_NetclassFlags;
class wxCheckBox;
class wxGridBagSizer;
class wxStaticBoxSizer;
class wxSizer;

class KR_DLG_GraphProperties : public wxDialog {
 public:
  // Builds the sections of the graph's classes: node classes shown in the element tree, all
  // edge classes, then metadata classes shown in the element tree. A null graph gives only
  // the buttons.
  KR_DLG_GraphProperties(wxWindow* p_pcParent, KR_DS_Graph* p_pcGraph, const wxString& p_sTitle,
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // A titled section in the next cell of rows of five; null without a grid.
  wxStaticBoxSizer* AddSection(const wxString& p_sTitle);
  // A box with the label and state in the section; null for a null section.
  wxCheckBox* AddFlagLine(wxSizer* p_pcSizer, const wxString& p_sLabel, bool p_bState);
  // The box of a prototype attribute, ticked by the attribute's show flag (not by its graphics,
  // which it may lack); p_fCopy gives a changed state to the class's elements and tells whether
  // any of them was shown otherwise before. False for a null section or attribute.
  bool AddFlagLine(wxSizer* p_pcSizer, KR_DS_Attribute* p_pcAttr,
                   std::function<bool(KR_DS_Attribute*, bool)> p_fCopy = nullptr);
  // Adds the sections of the graph's classes again; false without a graph.
  bool ShowGraphAttributes();
  // For a coloured net: the section "ColorPN-Specific" with the unticked box "Show Dot
  // Expressions" in the next cell, which stays free for a later section. False, nothing added,
  // without grid or for any other net.
  bool ShowDotExpression();
  // Shows or hides, as the box says, the inscriptions of every arc of the net's inscribed arc
  // classes, whatever their text, and marks the current document modified; false without the
  // box.
  bool SwitchDot();
  // Gives the inscription of every arc of the class the show state; nothing for a class the
  // graph lacks or arcs without inscription.
  void SetEdgeShow(const wxString& p_sEdgeclass, bool p_bShow);
  // The arc classes whose inscriptions the box switches in a net class with these flags, in
  // order; none for an uncoloured class.
  static std::vector<wxString> DotEdgeclasses(const KR_DS_NetclassFlags& p_cFlags);
  wxCheckBox* GetDotBox() const { return m_pcDotBox; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  // Whether OK showed or hid an attribute of some element (the prototypes' flags are not
  // saved with the net).
  bool HasChanged() const { return m_bChanged; }
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxGridBagSizer* GetGrid() const { return m_pcGrid; }
  unsigned GetSectionCount() const { return m_nSections; }
  // The boxes in the order they were added, each with its attribute.
  std::vector<std::pair<wxCheckBox*, KR_DS_Attribute*>> GetFlagLines() const;

 private:
  struct FlagLine {
    KR_DS_Attribute* m_pcAttr;
    bool m_bInitial;
    std::function<bool(KR_DS_Attribute*, bool)> m_fCopy;
    size_t m_nOrder;
  };

  wxGridBagSizer* m_pcGrid = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  std::map<wxCheckBox*, FlagLine> m_mFlagLines;
  unsigned m_nSections = 0;
  wxCheckBox* m_pcDotBox = nullptr;
  bool m_bChanged = false;

  wxDECLARE_DYNAMIC_CLASS_NO_COPY(KR_DLG_GraphProperties);
  wxDECLARE_EVENT_TABLE();
  KR_DLG_GraphProperties() = default;
};
