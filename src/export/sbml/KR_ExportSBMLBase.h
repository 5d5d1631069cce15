// What the three SBML exports share: the "SBML LEVELS" page with its two levels, the document
// and model made with libSBML (model id, the unit "substance", the default compartment), the
// constants as parameters or compartments, the texts that the SBML imports keep in comments,
// the kinetic laws (the rates as the simulator reads them, held at 0 where the simulation holds
// them, under the conditions of the read, inhibitor and equal arcs) with their checks, and the
// check of the whole document with the question whether to write it anyway. libSBML builds,
// checks and writes; nothing of SBML is written here by hand.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/KR_ExportPT.h"
#include "export/KR_ExportProgress.h"
#include "export/KR_KineticRate.h"

#include <sbml/common/libsbml-namespace.h>

namespace kr_formula {
class RateSigns;
}

LIBSBML_CPP_NAMESPACE_BEGIN
class Model;
class Reaction;
class SBMLDocument;
class SBase;
LIBSBML_CPP_NAMESPACE_END

class KR_DS_Element;
class wxRadioButton;

class KR_ExportSBMLBase : public KR_ExportPT {
 public:
  // A routine for the classes named, whose Level 2 choice is Level 2 of that version.
  KR_ExportSBMLBase(std::vector<wxString> p_vClasses, unsigned p_nLevel2Version);
  ~KR_ExportSBMLBase() override;

  wxString GetName() override { return wxT("Export to SBML"); }
  wxString GetExtension() override { return wxT("xml"); }
  wxString GetFileDescr() override { return wxT("SBML Files"); }

  // The page "SBML LEVELS" with the Level 2 choice checked, whatever was chosen before. True.
  bool AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) override;
  // The level of the checked button: 2, or 1 for the Level 1 button. True.
  bool OnDialogOk() override;

  // The chosen level: 2 until a dialog chose 1.
  unsigned GetLevel() const { return m_nLevel; }
  // The label of the Level 2 button ("&SBML LEVEL2 V<version>").
  wxString Level2Label() const;

  // A text as libSBML takes it: UTF-8.
  static std::string Utf8(const wxString& p_sText);
  // The text of the element's "Comment"; empty without one.
  static wxString CommentOf(KR_DS_Element* p_pcElement);

 protected:
  // Makes the document of that level and version and its model, whose id is the text made an
  // identifier (a change logged); then the unit "substance" when asked for and the default
  // compartment "compartment" of dimension 0. False (nothing made, the check recorded) when
  // libSBML gives no model.
  bool StartDocument(unsigned p_nLevel, unsigned p_nVersion, const wxString& p_sModelId, bool p_bSubstance);
  // The level and version that the net's "General" description asks for, when both are numbers
  // of a Level 1 or Level 2 pair that libSBML makes; a pair it does not make is ignored with a
  // warning. False (the check recorded) without the class "General".
  bool DescriptionLevel(unsigned* p_pnLevel, unsigned* p_pnVersion, wxString* p_psDescription,
                        wxString* p_psName);
  // Name, metaid, notes and annotation of the comment on the element; a refused notes or
  // annotation text is left out with a warning naming X.
  void ApplyTexts(SBase* p_pcElement, const wxString& p_sComment, const wxString& p_sX);
  // The constants of the base's records, in name order: a constant of the group "compartment"
  // (in any case) becomes a compartment of its value (the one already made of that id keeps
  // its size), every other one a constant parameter; each with the texts of its comment. Its
  // id is its name made an identifier, renamed where libSBML reads it as a constant of its own
  // ("pi", "true", ...); the ids are kept for the rates (m_mIdsByName).
  void WriteConstantRecords();
  // The species ids of the places and the reaction ids of the transitions: their names made
  // identifiers, each renamed (warned, "_<id>" added) where it is the id of a constant, the
  // default compartment or a place already, or at Level 1 a species id that libSBML's formulas
  // read as a constant of their own; the places' own names then lead to their ids in
  // m_mIdsByName, after the constants'.
  template <class PLACE, class TRANSITION>
  void SettleIds(const std::map<long, PLACE*>& p_rPlaces, const std::map<long, TRANSITION*>& p_rTransitions) {
    std::set<wxString> l_setTaken = m_setConstantIds;
    l_setTaken.insert(wxT("compartment"));
    m_mSpeciesIds = PrintedNames(p_rPlaces, wxT("place"));
    TakeFormulaWords(m_mSpeciesIds, &l_setTaken);
    SettleNames(m_mSpeciesIds, wxT("place"), l_setTaken);
    m_mReactionIds = PrintedNames(p_rTransitions, wxT("tr"));
    SettleNames(m_mReactionIds, wxT("tr"), l_setTaken);
    for (const auto& l_rEntry : p_rPlaces) NotePlace(l_rEntry.second->m_sName, m_mSpeciesIds[l_rEntry.first]);
  }
  // The name a rate reads a place or a constant (parameter) by leads to its id; the first id
  // of a name stays, and a constant's name is a constant's wherever a place has it too, as
  // the simulation reads it.
  void NotePlace(const wxString& p_sName, const wxString& p_sId);
  void NoteValue(const wxString& p_sName, const wxString& p_sId);
  // Whether libSBML's formulas read the word as a constant of their own rather than as a name
  // ("pi", "true", "false", "exponentiale", "inf", "nan", in any case).
  static bool IsFormulaWord(const wxString& p_sWord);
  // At Level 1, whose laws are formula texts, every printed name that is such a word joins the
  // names taken, so that it is renamed; from Level 2 on a law is a tree that names it as it is.
  void TakeFormulaWords(const std::map<long, wxString>& p_rPrinted, std::set<wxString>* p_psTaken) const;
  // A constant parameter with the id made of the name (the change warned as "<kind> name <old>
  // was changed to <new>", at Level 1 a word of libSBML's formulas given a "_") and, when
  // given, the value; the name leads to the id in m_mIdsByName.
  void NewParameter(const wxString& p_sName, const wxString& p_sKind, const double* p_pdValue);
  // One arc into the transition a reaction stands for, as its law reads it: the place by the
  // name rates read it by, the arc's class and its weight (a text of the rate language), and
  // whether the place is discrete, whose tokens a mass action counts.
  struct LawArc {
    wxString m_sPlace;
    wxString m_sClass;
    wxString m_sWeight;
    bool m_bCounted;
  };
  // The kinetic law of the reaction of a transition of the node class given, one rule for
  // every SBML export. An immediate, deterministic or scheduled transition (by its class, or a
  // rate that is one firing function) fires as SBML cannot say: its reaction has no law, said
  // in a warning. Otherwise the law is the rate as the simulator reads it (kinetic laws written
  // out over the arcs' places), held at 0 where it may fall below and the simulation holds a
  // continuous transition that is not reversible, and 0 wherever the condition of a read,
  // inhibitor or equal arc does not hold (piecewise): at Level 2. An empty rate gives no law. A
  // reaction without a law names its inhibitor and equal arcs in the warning of the parts not
  // held. False, with the reason and no law, for a rate the simulator does not run. A rate or a
  // condition the level has no form for (a look-up table, the simulation's start or end among
  // them) is noted as refused: the document is then not written, and its one failure names
  // each such law.
  bool WriteLaw(Reaction* p_pcReaction, const wxString& p_sClass, const wxString& p_sRate,
                const std::vector<LawArc>& p_vArcs, bool p_bReversible, wxString* p_psUnread);
  // WriteLaw, a rate the simulator does not run counted for the question as one more part the
  // file does not hold.
  void WriteLawOrProblem(Reaction* p_pcReaction, const wxString& p_sClass, const wxString& p_sRate,
                         const std::vector<LawArc>& p_vArcs, bool p_bReversible);
  // The rule of the simulation that holds a rate at 0, over the places given or, without
  // them, the net's places; without it no rate is held.
  void SetRateSigns(const std::vector<wxString>* p_pvPlaces);
  // The species as a modifier of the reaction, for an arc of that class from the place; at
  // Level 1, which has no modifiers, the arc is noted as left out instead.
  void AddModifier(Reaction* p_pcReaction, const std::string& p_sSpecies, const wxString& p_sClass,
                   const wxString& p_sPlace);
  // The one problem of a Level 1 model whose net has arcs that would be modifiers: Level 1 has
  // neither modifiers nor the conditions of kinetic laws, so they are left out, each named by
  // its kind, its place and its reaction. Nothing when there are none.
  void ModifiersLeftOut();
  // What a reaction makes of an input arc of the class from the place: standard arcs are
  // reactants; read, inhibitor, equal and modifier arcs modifiers (the laws hold the
  // conditions). SBML has no reset arcs: such an arc (or one of any other class) is left out
  // and named in the warning of the parts not held.
  enum class ArcUse { Reactant, Modifier, None };
  ArcUse InputArc(const wxString& p_sClass, const wxString& p_sPlace, const wxString& p_sReaction);
  // False, the reaction removed from the model and named in the warning of the parts not held,
  // for a reaction without reactants and products, which SBML cannot hold; true otherwise.
  bool KeepReaction(Reaction* p_pcReaction);
  // The one warning naming every arc and reaction that SBML cannot hold as the net has it, and
  // the one naming every reaction written without a kinetic law because its transition fires
  // immediately, after a delay or on a schedule, with that kind; nothing for none.
  void WarnNotHeld();
  // One warning of the intro and the entries, which are emptied; nothing for none.
  static void WarnNaming(const wxString& p_sIntro, std::vector<wxString>* p_pvNamed);
  // Logs the warning and counts it for the question, as that many parts of the net (one
  // warning may name several arcs).
  void Problem(const wxString& p_sText, size_t p_nParts = 1);
  // libSBML's compatibility check of the level and the problems counted while the model was
  // built: none gives true; otherwise each is logged, then their number, and the user is asked
  // whether to write the file anyway (true for Yes). Errors of libSBML's consistency check give
  // false at once, with them in the error text: such a file is not written.
  bool ValidateSBML();
  // The model of a plain net: the level chosen (its Level 2 at the routine's version) unless
  // the description asks for another, the model id from the description's "Name" or else the
  // document's name with "." made "_", the model's texts from the description, the unit
  // "substance" when asked for, the constants, then what the writer adds; then the check and
  // the file. False without "General", when the user declines, or when nothing is written.
  // The writer's false ends the export: nothing is written.
  bool WritePlainModel(bool p_bSubstance, const std::function<bool()>& p_fElements);
  // Validates, then writes the document's text into the file; deletes the document either way.
  // True when written. A law refused fails it first, each one named, with no question.
  bool FinishDocument();
  // Deletes the document and its model, unwritten.
  void DropDocument();
  // The species id of a place name: an identifier (a change warned).
  static wxString SpeciesId(const wxString& p_sJoined, const wxString& p_sKind);
  // The stages of an export as the progress shows them: the species, the reactions, libSBML's
  // checks and the file's text, each with its share of the whole.
  enum class Stage { Species, Reactions, Check, Text };
  // Begins the stage, of the number of steps given; the stages before it count as done. False
  // once the user asked to stop, as Step.
  bool BeginStage(Stage p_eStage, size_t p_nSteps);
  // One step of the stage done, told to the context's progress about once per hundredth of the
  // stage. False once the user asked to stop: the export is then cancelled (said in the log),
  // and the writer stops, writing nothing.
  bool Step();
  // Whether the user asked to stop this export.
  bool Stopped() const { return m_cProgress.Stopped(); }

  // The ids of the export under way (SettleIds, WriteConstantRecords).
  std::map<long, wxString> m_mSpeciesIds;
  std::map<long, wxString> m_mReactionIds;
  std::set<wxString> m_setConstantIds;
  std::map<wxString, wxString> m_mIdsByName;
  // What the names of m_mIdsByName are: the constants' and parameters', and the places'.
  std::set<wxString> m_setValueNames;
  std::set<wxString> m_setPlaceNames;
  // Every place's name to its species' id, constants of the same name or not.
  std::map<wxString, wxString> m_mSpeciesByName;

  // Whether the rates are a plain net's, which its simulation is given as AsSimulated writes
  // them; an unfolding's rates are taken as they are.
  bool m_bPlainRates = true;

  wxRadioButton* m_pcRadioLevel2 = nullptr;
  wxRadioButton* m_pcRadioLevel1 = nullptr;
  unsigned m_nLevel = 2;
  SBMLDocument* m_pcSbmlDoc = nullptr;
  Model* m_pcSbmlModel = nullptr;

 private:
  unsigned m_nLevel2Version;
  // The problems counted since the document was made.
  std::vector<wxString> m_asProblems;
  // The parts of the net each problem names, position by position.
  std::vector<size_t> m_anProblemParts;
  // The arcs and reactions not held as the net has them, since the document was made.
  std::vector<wxString> m_asNotHeld;
  // The reactions written without a law, whose firing SBML cannot say, each with its kind.
  std::vector<wxString> m_asFiringsUnsaid;
  // The arcs that Level 1 leaves out, having no modifiers, since the document was made.
  std::vector<wxString> m_asModifiersLeft;
  // The laws and conditions the level has no form for, each naming its reaction: the export
  // fails naming them all.
  std::vector<wxString> m_asRefusals;
  // The names of the net's look-up tables, which rates call and SBML has not.
  std::set<wxString> m_setTables;
  std::unique_ptr<kr_formula::RateSigns> m_pcSigns;
  KR_ExportProgress m_cProgress;
};
