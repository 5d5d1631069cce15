// The base of the property dialog's attribute-editing widgets. Prototypes are registered with
// the core registry per net class, element class and attribute; the dialog works on clones.
// A widget is an event handler, not a window: it puts rows of controls for one group of like
// attributes on a page of the dialog and later writes the controls' values back.
#pragma once
#include <wx/arrstr.h>
#include <wx/event.h>

#include <functional>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_IdCounter.h"
#include "kr_ds/KR_Name.h"

class KR_DLG_ShapeProperties;
class KR_WDG_NotebookPage;
class wxBoxSizer;
class wxCheckBox;
class wxDialog;
class wxFlexGridSizer;
class wxSizer;
class wxWindow;

class KR_WDG_DialogBase : public wxEvtHandler, public KR_Error, public KR_Name, public KR_IdCounter {
 public:
  // p_sName is the title of the page the widget asks for; ordering sorts the pages.
  KR_WDG_DialogBase(const wxString& p_sName, unsigned p_nOrdering = 4294967295u);
  // Destroys the listed attributes that were merged away meanwhile.
  ~KR_WDG_DialogBase() override;

  // A new widget of the same class and construction arguments, owned by the caller.
  virtual KR_WDG_DialogBase* Clone();
  // Puts the controls of the attribute group on a page of the dialog; the base adds nothing.
  virtual bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                           bool p_bOverview);
  // The form for a group of graphics of one element class; the base adds nothing.
  virtual bool AddToDialog(KR_GraphicList* p_plGraphics, KR_DLG_ShapeProperties* p_pcDlg);
  // Writes the "Show" boxes back into the attributes' graphics; true.
  virtual bool OnDlgOk();
  // Asked before OK stores anything: false keeps the dialog open as it is (the page has said
  // why). The base has nothing to refuse.
  virtual bool CheckBeforeOk() { return true; }
  // The outcomes of a page's check of what its controls hold.
  enum { CHECK_UNCHECKED = -1, CHECK_FAILED = 0, CHECK_PASSED = 1 };
  // The dialog applies widgets of state -1 first, then 0, then all others.
  virtual int GetEvalState() { return 0; }

  // A "Show" box for the attribute on the page, appended to the sizer: ticked when the
  // attribute is shown, disabled when it has no graphic. False for a null argument.
  bool AddShowFlag(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcSizer, KR_DS_Attribute* p_pcAttr);
  // Takes the attributes that were merged away out of the list and destroys them; true.
  bool CleanUpAttributes();

  // The values the attributes refused at the last write, one line each: the element, the
  // attribute, the text and why it was refused. The element is named as it is named when the
  // lines are asked for, so that a name typed on another page of the same dialog, written
  // after the refused value, names it.
  wxArrayString GetRefusals() const;
  // Writes the values held back because they join or split elements (see WriteChecked), in the
  // order they were met; false when one was refused, which is noted like any refusal.
  bool WriteJoins();
  // Whether a held-back value differs from its attribute's stored value.
  bool HasJoinsToWrite() const;
  // Lets the held-back values go unwritten, as the dialog does when another value was refused;
  // each that differs from the stored value is noted as not taken.
  void HoldJoins();

  unsigned GetOrdering() const { return m_nOrdering; }
  int GetDialogID() const { return m_nDialogID; }
  // The k-th of the widget's ten window ids (k from 0 to 9).
  int GetWindowId(int p_nOffset) const { return 5999 + m_nDialogID + p_nOffset; }
  const KR_AttributeList& GetAttributes() const { return m_tlAttributes; }
  const std::vector<wxCheckBox*>& GetShowControls() const { return m_pcShowCtrl; }

  // The largest block start: its ten ids stay below the program's fixed window ids (12005).
  static const int kLastDialogID = 5990;

 protected:
  // The first steps every attribute widget takes: the checks on the arguments, the copy of the
  // group and the page of the mode (standard: the widget's name, overview: the first
  // attribute's name, each with ":" and the element class). Null after a failed check.
  KR_WDG_NotebookPage* BeginGroup(const KR_AttributeList* p_ptlAttributes,
                                  KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview);
  // A horizontal row starting with a label (5-pixel border); the label takes the spare width
  // when asked to.
  static wxBoxSizer* NewLabelRow(KR_WDG_NotebookPage* p_pcPage, const wxString& p_sLabel,
                                 bool p_bGrow = false);
  // The overview grid: a row per attribute, labelled with the attribute's owner; p_fRow fills
  // the second column's horizontal row for one attribute. The grid goes onto the page.
  bool AddOverviewGrid(KR_WDG_NotebookPage* p_pcPage, bool p_bGrowColumn,
                       const std::function<void(KR_DS_Attribute*, wxBoxSizer*)>& p_fRow);
  // The common write step. With one control per attribute, attribute i receives the text
  // p_fValue(i) gives (false: leave it alone). With one control for several attributes, a
  // false p_fValue(0) means the marker is untouched: only the "Show" boxes are written.
  // Every attribute is tried even after a refusal; the "Show" boxes are written only when
  // every value was accepted.
  bool WriteValues(size_t p_nControls, const std::function<bool(size_t, wxString*)>& p_fValue);

  // A dialog opened from the page has stored values in the net itself, and its OK stands: what
  // the elements hold now stays after a Cancel of the property dialog (null: none).
  static void KeepStored(wxWindow* p_pcDlg);
  // Shows such a dialog and destroys it; whether its OK stands, which KeepStored then tells the
  // property dialog p_pcDlg.
  static bool ShowStoring(wxDialog* p_pcStoring, wxWindow* p_pcDlg);
  // Stores the text in the attribute with its check; a refusal is noted with the attribute's
  // reason. Whether the attribute took it. A text that may join or split elements is held back
  // for WriteJoins and counts as taken.
  bool WriteChecked(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue);

  KR_AttributeList m_tlAttributes;
  std::vector<wxCheckBox*> m_pcShowCtrl;
  // A refused value: the attribute, the text and why.
  struct Refusal {
    KR_DS_Attribute* m_pcAttr;
    wxString m_sValue;
    wxString m_sReason;
  };
  std::vector<Refusal> m_vRefusals;
  // The values held back for WriteJoins: the attribute and the text (the reason unused).
  std::vector<Refusal> m_vJoins;
  bool m_bMultiple = false;

 private:
  int m_nDialogID;
  unsigned m_nOrdering;
};

// The start of the block of ten window ids of the widget constructed last. Every widget
// constructed moves it on by ten, wrapping round to 10 before the ids reach 12005.
extern int g_nDialogID;
