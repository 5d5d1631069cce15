// The input file of a pathway analysis tool: the reversible and irreversible enzymes
// (transitions), the internal and external metabolites (places) and one reaction line per
// transition with its substrates and products, each after its arc's weight as coefficient.
// Which enzyme is reversible and which metabolite external is not in the net: the user sorts
// them on the page "MetaTool" of the export dialog, between two lists, in an enzyme view and a
// metabolite view. Only ordinary arcs have a coefficient: the arcs of other kinds, and a
// reaction left with no side, are left out and named in one warning. KR_ExportMETATOOL writes
// place/transition, extended and stochastic nets, KR_ExportContPed2METATOOL continuous nets.
#pragma once
#include <wx/arrstr.h>

#include <map>
#include <set>
#include <vector>

#include "export/KR_ExportPT.h"

class KR_ArcsLeftOut;
class wxCommandEvent;
class wxListBox;
class wxRadioButton;
class wxStaticText;

class KR_ExportMETATOOL : public KR_ExportPT {
 public:
  // One metabolite of a reaction side: the place and its stoichiometric coefficient.
  struct Term {
    long m_nPlace;
    wxString m_sPlace;
    double m_dCoefficient;
  };

  KR_ExportMETATOOL();

  wxString GetName() override { return wxT("Export to METATOOL"); }
  wxString GetDescr() override { return wxT("Export Petri Net in METATOOL Input Format"); }
  wxString GetExtension() override { return wxT("dat"); }
  wxString GetFileDescr() override { return wxT("METATOOL Input Files"); }

  // The page in its enzyme view: every transition in the left list, the right one empty, the
  // enzyme lists emptied and the metabolites sorted as the net has them (see LoadPlace). False
  // when the net's records cannot be built.
  bool AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) override;
  // Takes the lists of the view shown into its two name lists; false (the dialog stays open)
  // when the dialog's controls do not validate or transfer.
  bool OnDialogOk() override;

  void WriteENZREV();
  void WriteENZIRREV();
  void WriteMETINT();
  void WriteMETEXT();
  void WriteCAT();
  // Fill the left list with every transition name, in ascending id.
  void LoadReaction();
  // Fill the lists with the metabolites, in ascending id: those that reactions make and use
  // on the right (internal), those only used or only made on the left (external).
  void LoadPlace();

  // The switches between the two views: the lists of the view left are kept, those of the
  // view entered shown (all names on the left when it keeps none). A switch into the view
  // already shown changes nothing.
  void OnRadioTransition(wxCommandEvent& p_cEvent);
  void OnRadioPlace(wxCommandEvent& p_cEvent);
  // Moves the selected names to the end of the other list, in their order.
  void Ontopleftright(wxCommandEvent& p_cEvent);
  void Ontoprightleft(wxCommandEvent& p_cEvent);
  void OnInSelection(wxCommandEvent& p_cEvent);
  void OnOutSelection(wxCommandEvent& p_cEvent);

  const wxArrayString& GetReversibleEnzymes() const { return m_asReversibleEnzymes; }
  const wxArrayString& GetIrreversibleEnzymes() const { return m_asIrreversibleEnzymes; }
  const wxArrayString& GetInternalMetabolites() const { return m_asInternalMetabolites; }
  const wxArrayString& GetExternalMetabolites() const { return m_asExternalMetabolites; }

 protected:
  // The continuous family member: continuous records, and "#" alone as the third header line.
  KR_ExportMETATOOL(std::vector<wxString> p_vClasses, bool p_bContinuous);
  bool DoWrite() override;

 private:
  // The transition (place) names of the records in ascending id.
  std::vector<wxString> TransitionNames() const;
  std::vector<wxString> PlaceNames() const;
  // One transition's substrates (products) with their coefficients, in the arc lists' order:
  // the places of its ordinary input (output) arcs. Every arc of another kind has no
  // coefficient and is noted in p_pcLeftOut, when given.
  std::vector<Term> ArcTerms(long p_nTransition, bool p_bInput, KR_ArcsLeftOut* p_pcLeftOut = nullptr) const;
  // The record's own name of the transition; empty for an id without one.
  wxString TransitionName(long p_nTransition) const;
  // The arcs the file has no coefficient for and the reactions left with neither substrate nor
  // product, which the file leaves out: named in one warning, the reactions kept in m_setNoSide.
  void FindLeftOut();
  std::vector<long> TransitionIds() const;
  // The places that some reaction uses or makes, in ascending id: internal when reactions
  // both make and use it, else external. A place no reaction names is no metabolite.
  void ClassifyMetabolites(wxArrayString* p_pasInternal, wxArrayString* p_pasExternal) const;
  static void Move(wxListBox* p_pcFrom, wxListBox* p_pcTo);
  static void Fill(wxListBox* p_pcList, const wxArrayString& p_asNames);
  void WriteSection(const wxString& p_sHeading, const wxArrayString& p_asNames, bool p_bEnzymes);
  // The name in the file of a transition (place) the page lists by its own name.
  wxString PrintedName(const wxString& p_sName, bool p_bEnzyme) const;

  bool m_bContinuous = false;
  // The view shown: the metabolites, else the enzymes.
  bool m_bMetaboliteView = false;
  wxRadioButton* m_pcRadioEnzyme = nullptr;
  wxRadioButton* m_pcRadioMetabolite = nullptr;
  KR_DLG_ExportProperties* m_pcDialog = nullptr;
  wxListBox* m_pcLeftList = nullptr;
  wxListBox* m_pcRightList = nullptr;
  wxStaticText* m_pcLeftCaption = nullptr;
  wxStaticText* m_pcRightCaption = nullptr;
  wxArrayString m_asReversibleEnzymes;
  wxArrayString m_asIrreversibleEnzymes;
  wxArrayString m_asInternalMetabolites;
  wxArrayString m_asExternalMetabolites;
  // The transitions (by their own names) that the write under way leaves out: no side.
  std::set<wxString> m_setNoSide;
  // The names in the file, by record id, for the write under way.
  std::map<long, wxString> m_mPrintedTransitions;
  std::map<long, wxString> m_mPrintedPlaces;
};

class KR_ExportContPed2METATOOL : public KR_ExportMETATOOL {
 public:
  KR_ExportContPed2METATOOL();
  wxString GetDescr() override { return wxT("Export a Continuous Petri Net in METATOOL Input Format"); }
};
