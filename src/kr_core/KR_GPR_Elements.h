// The element preferences: the default look of the elements of a new net. Per net class and
// node class the node size, whether it is fixed, and (coloured nets) the colours of colour
// sets, markings and guards; per net class the arc expression colour and whether dot
// expressions show, the node design, the edge line design, both arrow heads and the spline
// flag; one fault-tree edge design for all; one bound on the size of an unfolding of a coloured
// net for all. Net classes register their node classes when they are constructed; only
// registered pairs and net classes keep settings.
#pragma once
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/weakref.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <map>
#include <set>

#include "kr_core/KR_GPR_Base.h"

class KR_GPR_Elements : public KR_GPR_Base {
 public:
  KR_GPR_Elements();
  ~KR_GPR_Elements() override;

  // The element preferences in use (the application's, else a default set).
  static KR_GPR_Elements* Instance() { return KR_GPR_Current<KR_GPR_Elements>::Get(); }

  bool UpdateFromConfig(wxFileConfig& p_cConfig) override;
  bool WriteToConfig(wxFileConfig& p_cConfig) override;
  // The "Elements" page: a box per registered node class with its size and colours, then the
  // net class's designs, the logical-node fill, the edge style and the expression colours.
  bool AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) override;
  // False, storing nothing, for an empty or unregistered net class.
  bool OnDialogOk(const wxString& p_sNetclass) override;
  // Keep the transition's width and height in the proportion of the chosen predefined shape
  // ("Square" 1:1, "H.Bar" 4:1, "V.Bar" 1:4); "Rectangle" leaves both free.
  void OnUpdateTransShape();
  void OnUpdateTransWidth();
  void OnUpdateTransHeight();

  // Adds the node class to the names kept for the net class; a repeated call changes nothing.
  void RegisterNodeclass(const wxString& p_sNetclass, const wxString& p_sNodeclass);
  bool IsRegistered(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  bool IsRegistered(const wxString& p_sNetclass) const;
  const std::set<wxString>* GetNodeclasses(const wxString& p_sNetclass) const;

  // Per registered pair: sizes from 5 to 250 are kept, others stored as 20; a colour the
  // toolkit's colour database does not know stores "BROWN", "RED" or "PURPLE".
  void SetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass, int p_nWidth);
  void SetNodeHeight(const wxString& p_sNetclass, const wxString& p_sNodeclass, int p_nHeight);
  void SetNodeFixed(const wxString& p_sNetclass, const wxString& p_sNodeclass, bool p_bFixed);
  void SetColorSetColor(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                        const wxString& p_sColour);
  void SetMarkingColor(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                       const wxString& p_sColour);
  void SetGuardColor(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                     const wxString& p_sColour);
  // Lookups never add entries: 20 for no size or one below 5, false, and the default colour
  // for no name or one the colour database does not know.
  int GetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  int GetNodeHeight(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  bool GetNodeFixed(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  wxString GetColorSetColor(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  wxString GetMarkingColor(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;
  wxString GetGuardColor(const wxString& p_sNetclass, const wxString& p_sNodeclass) const;

  // Per registered net class; a design or arrow number below 1 is stored as 0, an unknown
  // expression colour as "BLUE".
  void SetExpressionColor(const wxString& p_sNetclass, const wxString& p_sColour);
  void SetExpressionShowOption(const wxString& p_sNetclass, bool p_bShow);
  void SetNodeDesignType(const wxString& p_sNetclass, int p_nType);
  void SetLineEdgeDesignType(const wxString& p_sNetclass, int p_nType);
  void SetArrowEdgeTypeR(const wxString& p_sNetclass, int p_nType);
  void SetArrowEdgeTypeL(const wxString& p_sNetclass, int p_nType);
  // Kept for any name, registered or not.
  void SetEdgeSpline(const wxString& p_sNetclass, bool p_bSpline);
  // The one fault-tree edge design, set through any registered net class.
  void SetEdgeDesignType(const wxString& p_sNetclass, int p_nType);
  // "BLUE", true, node design 4 (for below 1), line design, arrows and edge design 0 (for a
  // negative value), no spline when nothing usable is stored.
  wxString GetExpressionColor(const wxString& p_sNetclass) const;
  bool GetExpressionShowOption(const wxString& p_sNetclass) const;
  int GetNodeDesignType(const wxString& p_sNetclass) const;
  int GetLineEdgeDesignType(const wxString& p_sNetclass) const;
  int GetArrowEdgeTypeR(const wxString& p_sNetclass) const;
  int GetArrowEdgeTypeL(const wxString& p_sNetclass) const;
  bool GetEdgeSpline(const wxString& p_sNetclass) const;
  int GetEdgeDesignType() const { return m_nEdgeDesign < 0 ? 0 : m_nEdgeDesign; }

  // The most instances an unfolding of a coloured net may make, one number for every class.
  // A place instance takes some kilobytes at its peak, so the default stays well inside a
  // machine of 24 GB. A value below 1 or beyond kMaxUnfoldingBound is not stored.
  static constexpr long kDefaultUnfoldingBound = 2000000;
  static constexpr long kMaxUnfoldingBound = 2000000000;
  void SetUnfoldingBound(long p_nBound);
  long GetUnfoldingBound() const { return m_nUnfoldingBound; }

  // The choice lists of the preferences page, in the order of their numbers.
  const wxArrayString& GetEdgeDesigns() const { return m_asEdgeDesigns; }
  const wxArrayString& GetNodeDesigns() const { return m_asNodeDesigns; }
  const wxArrayString& GetLineEdgeDesigns() const { return m_asLineEdgeDesigns; }
  const wxArrayString& GetArrowTypesR() const { return m_asArrowTypesR; }
  const wxArrayString& GetArrowTypesL() const { return m_asArrowTypesL; }

  // The key of a pair, "net class|node class".
  static wxString Key(const wxString& p_sNetclass, const wxString& p_sNodeclass);
  // Whether the toolkit's colour database knows the name.
  static bool IsValidColour(const wxString& p_sColour);

 private:
  template <class VALUE>
  static VALUE Lookup(const std::map<wxString, VALUE>& p_mValues, const wxString& p_sKey,
                      const VALUE& p_cDefault);
  void SetSize(std::map<wxString, int>& p_mSizes, const wxString& p_sNetclass,
               const wxString& p_sNodeclass, int p_nSize);
  void SetColour(std::map<wxString, wxString>& p_mColours, const wxString& p_sNetclass,
                 const wxString& p_sNodeclass, const wxString& p_sColour,
                 const wxString& p_sDefault);
  static wxString Colour(const std::map<wxString, wxString>& p_mColours, const wxString& p_sKey,
                         const wxString& p_sDefault);
  // Reads (p_bWrite false) or writes every key of one registered net class.
  void Transfer(wxFileConfig& p_cConfig, const wxString& p_sNetclass, bool p_bWrite);

  std::map<wxString, std::set<wxString>> m_mNodeclasses;
  std::map<wxString, int> m_mWidth;
  std::map<wxString, int> m_mHeight;
  std::map<wxString, bool> m_mFixed;
  std::map<wxString, wxString> m_mColorSetColor;
  std::map<wxString, wxString> m_mMarkingColor;
  std::map<wxString, wxString> m_mGuardColor;
  std::map<wxString, wxString> m_mExpressionColor;
  std::map<wxString, bool> m_mExpressionShow;
  std::map<wxString, int> m_mNodeDesign;
  std::map<wxString, int> m_mLineEdgeDesign;
  std::map<wxString, int> m_mArrowR;
  std::map<wxString, int> m_mArrowL;
  std::map<wxString, bool> m_mEdgeSpline;
  int m_nEdgeDesign = 0;
  std::atomic<long> m_nUnfoldingBound{kDefaultUnfoldingBound};

  wxArrayString m_asEdgeDesigns;
  wxArrayString m_asNodeDesigns;
  wxArrayString m_asLineEdgeDesigns;
  wxArrayString m_asArrowTypesR;
  wxArrayString m_asArrowTypesL;

  // The controls of the page built last; a weak reference reads as null once the dialog is gone.
  std::map<wxString, wxWeakRef<wxSpinCtrl>> m_mWidthCtrls;
  std::map<wxString, wxWeakRef<wxSpinCtrl>> m_mHeightCtrls;
  std::map<wxString, wxWeakRef<wxCheckBox>> m_mFixedCtrls;
  std::map<wxString, wxWeakRef<wxColourPickerCtrl>> m_mColorSetCtrls;
  std::map<wxString, wxWeakRef<wxColourPickerCtrl>> m_mMarkingCtrls;
  std::map<wxString, wxWeakRef<wxColourPickerCtrl>> m_mGuardCtrls;
  std::map<wxString, wxWeakRef<wxColourPickerCtrl>> m_mExpressionCtrls;
  std::map<wxString, wxWeakRef<wxCheckBox>> m_mDotExpressionCtrls;
  wxWeakRef<wxRadioBox> m_pcShapeCtrl;
  wxWeakRef<wxRadioBox> m_pcLogicCtrl;
  wxWeakRef<wxRadioBox> m_pcEdgeStyleCtrl;
  wxWeakRef<wxListBox> m_pcEdgeDesignCtrl;
  wxWeakRef<wxListBox> m_pcNodeDesignCtrl;
  wxWeakRef<wxListBox> m_pcLineEdgeDesignCtrl;
  wxWeakRef<wxListBox> m_pcArrowRCtrl;
  wxWeakRef<wxListBox> m_pcArrowLCtrl;
  wxWeakRef<wxSpinCtrl> m_pcUnfoldingBoundCtrl;
};
