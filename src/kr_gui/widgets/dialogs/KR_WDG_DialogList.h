// The property dialog's editor of a list attribute: the values in a list box with "Add",
// "Remove" and "Edit", the selected entry becoming the list's chosen index. Repeated values of
// a counting list show once with their count ("(2) x"). The prototype is registered per net
// class, element class and attribute; the dialog works on clones of it.
#pragma once
#include <wx/arrstr.h>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_DS_ListAttribute;
class wxListBox;

class KR_WDG_DialogList : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  ~KR_WDG_DialogList() override;
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogList(GetName(), GetOrdering()); }

  // The overview flag is not used: one page for the whole group.
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Writes the entries, then the chosen index, into every attribute; false when one refused,
  // with the refused text and why among the refusals the dialog shows.
  bool OnDlgOk() override;
  // The list box entries of the attribute: one per distinct value with its count when
  // repeated, or every value of a list that keeps its values literally.
  static wxArrayString FillValues(KR_DS_ListAttribute* p_pcAttr);
  // The list box position of the attribute's chosen value, and the attribute's index of the
  // first value an entry stands for: they differ where counted entries stand for several.
  static long EntryOfChoice(KR_DS_ListAttribute* p_pcAttr);
  static long ChoiceOfEntry(KR_DS_ListAttribute* p_pcAttr, const wxArrayString& p_asEntries, long p_nEntry);

  void OnAdd(wxCommandEvent& p_cEvent);
  void OnRemove(wxCommandEvent& p_cEvent);
  void OnEdit(wxCommandEvent& p_cEvent);

  wxListBox* GetListBox() const { return m_pcListBox; }
  int AddId() const { return GetWindowId(0); }
  int RemoveId() const { return GetWindowId(1); }
  int EditId() const { return GetWindowId(2); }

 private:
  void ConnectEvents();
  void DisconnectEvents();

  wxListBox* m_pcListBox = nullptr;
  wxArrayString m_asValues;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  bool m_bConnected = false;
};
