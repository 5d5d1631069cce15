// The differential equations of a continuous net's places and the start values of its places
// and parameters as LaTeX display formulas, each on its own or each section in one display
// array. Before writing it asks for its options in its own dialog; the options stay for the
// program run. The file is written only once the dialog is confirmed, and whole. The rates and
// the entries are told to the context's progress as they are written; a stop asked there
// cancels the export, which then writes nothing.
#pragma once
#include <wx/string.h>

#include <set>
#include <vector>

#include "export/KR_ExportProgress.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Error.h"

class KR_DLG_SaveContinuousEquationProperties;
class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_PlaceODE;
class KR_DS_RateWriter;
class wxRadioBox;
class wxSizer;

class KR_ExportContPed2LaTeX : public KR_ExportRoutine, public KR_Error {
 public:
  KR_ExportContPed2LaTeX();

  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Shows the options dialog, then writes the file; false (the file untouched) on Cancel.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;
  wxString GetName() override { return wxT("Export ODEs to LaTeX"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in LaTeX Format"); }
  wxString GetExtension() override { return wxT("tex"); }
  wxString GetFileDescr() override { return wxT("LaTeX Files"); }

  // The options dialog's controls: the output choice and the eight option boxes, bound to the
  // routine's choices. False (with the check's text) without dialog or sizer.
  bool AddToSaveContinuousEquationDialog(KR_DLG_SaveContinuousEquationProperties* p_pcDialog, wxSizer* p_pcSizer);
  // Takes the output choice over once the boxes are written back.
  virtual bool OnSaveContinuousEquationPropertiesOK();

  // The whole text for the graph with the current choices, every rate and weight read as the
  // simulator reads it and typeset in LaTeX's own forms (KR_DS_RateWriter), names as
  // ToTexString sets them. False, with the reason naming the transition or place, when the
  // place equations cannot be built or a rate or weight does not read, or when the progress of
  // the export under way asked to stop.
  bool BuildText(KR_DS_Graph* p_pcGraph, wxString* p_psText);

  // The text in math mode: the characters that are code in LaTeX escaped ("$", "&" and "#"
  // in the special characters' form where asked), "_" as a subscript (escaped where asked).
  static wxString FormatTexString(const wxString& p_sText, bool p_bSpecial);
  // The same with the names of Greek letters (whole words only) as their commands.
  static wxString ConvertGreek(const wxString& p_sText, bool p_bSpecial);
  // In an upright group; a continuous place's name in brackets when asked.
  wxString ToTexString(const wxString& p_sText, bool p_bGreek, bool p_bBracket, bool p_bSpecial) const;

  // The choices, kept for the program run.
  int m_nSelection = 0;
  bool m_bTabular = false;
  bool m_bGreek = false;
  bool m_bSeparated = false;
  bool m_bConstMark = false;
  bool m_bBold = false;
  bool m_bSort = false;
  bool m_bBrackets = false;
  bool m_bSpecial = false;

 protected:
  // The routine accepts documents of these classes.
  explicit KR_ExportContPed2LaTeX(std::vector<wxString> p_vClasses);

 private:
  // The reaction of a continuous transition: what it uses, an arrow with the places that
  // steer it above and those that inhibit it below, what it makes, and its rate as the
  // equations read it. False, with the reason, for a weight that does not read.
  bool ReactionToTexString(KR_DS_Node* p_pcTransition, const wxString& p_sLabel, KR_DS_PlaceODE& p_rEquations,
                           const KR_DS_RateWriter& p_rWriter, wxString* p_psText);
  // Whether the output choice asks for the reactions.
  bool WritesReactions() const;
  // One entry's text: the formula line and the start-value line as the selection asks.
  wxString EntryText(const wxString& p_sRightSide, const wxString& p_sLabel, const wxString& p_sValues,
                     bool p_bPlace, bool p_bConst) const;
  // The formula line of a place, its right-hand side typeset already.
  wxString EquationToTexString(const wxString& p_sRightSide, const wxString& p_sLabel) const;
  wxString ValueToTexString(const wxString& p_sLabel, const wxString& p_sValues, bool p_bPlace, bool p_bConst) const;
  // The values of a parameter's sets, the active one in bold when asked; the number of sets.
  wxString FormatListValues(KR_DS_ColListAttribute* p_pcList, unsigned* p_pnRows) const;

  std::vector<wxString> m_vClasses;
  std::set<wxString> m_setPlaceNames;  // of the graph being written
  wxRadioBox* m_pcRadio = nullptr;
  // The net of the export under way; an empty one, without a progress, outside an export.
  KR_ExportContext m_cContext;
  KR_ExportProgress m_cProgress;
};
