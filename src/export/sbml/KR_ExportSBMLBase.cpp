/*
 * Builds an SBML document in memory from a net's records and writes it as text once it has passed
 * the checks. WritePlainModel runs the sequence: level and version, empty document, constants, the
 * derived class's elements, then FinishDocument. On the way, WriteLaw and its helpers collect what
 * SBML cannot hold in member lists of three weights: notes that only warn, problems the user may
 * accept, and refusals that stop the export. The maps from net names to printed ids must be filled
 * before a law is written, because laws are translated through them.
 */
#include "export/sbml/KR_ExportSBMLBase.h"

#include <cstring>

#include "leftout/KR_ArcsLeftOut.h"
#include "export/sbml/KR_ExportSBMLCheck.h"
#include "export/KR_ScriptNames.h"

#include <sbml/SBMLTypes.h>
#include <sbml/SBMLNamespaces.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Element.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/formulas/KR_DS_PlaceODE.h"
#include "kr_ds/formulas/KR_DS_RateReader.h"
#include "export/KR_DLG_ExportProperties.h"
#include "export/sbml/KR_SbmlMath.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

LIBSBML_CPP_NAMESPACE_USE

namespace {

// Whether the number text is an unsigned decimal number; its value into the output.
bool UnsignedOf(const wxString& p_sText, unsigned* p_pnValue) {
  unsigned long l_nValue = 0;
  // The range test matters where unsigned long has 64 bits: 4294967296 is refused instead of being
  // cut to 0. On false the output is left as it was.
  if (p_sText.IsEmpty() || !p_sText.ToULong(&l_nValue) || l_nValue > 0xffffffffUL) return false;
  *p_pnValue = unsigned(l_nValue);
  return true;
}

// How a transition fires that SBML cannot say, by its class or by the one firing function its
// rate is; empty for one that fires at a rate.
wxString FiringOf(const wxString& p_sClass, const wxString& p_sRate) {
  // The class decides first, so an immediate transition is named as such whatever its rate holds;
  // only the other classes have their rate examined.
  if (p_sClass == KR_DS_IMMEDIATE_TRANS) return wxT("an immediate transition");
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS) return wxT("a deterministic transition");
  if (p_sClass == KR_DS_SCHEDULED_TRANS) return wxT("a scheduled transition");
  const wxString l_sFunction = KR_DS_RateReader::FiringFunction(p_sRate);
  if (l_sFunction.IsEmpty()) return wxString();
  if (l_sFunction == wxT("ImmediateFiring")) return wxT("an immediate firing (") + l_sFunction + wxT(")");
  if (l_sFunction == wxT("TimedFiring") || l_sFunction == wxT("DeterministicFiring"))
    return wxT("a deterministic firing (") + l_sFunction + wxT(")");
  return wxT("a scheduled firing (") + l_sFunction + wxT(")");
}

// What the rate reads of the simulation's interval, which SBML has no form for ("_SimEnd, the
// simulation's end"); empty where it reads neither its start nor its end.
wxString IntervalRead(const KR_DS_RateNode& p_rNode) {
  if (p_rNode.m_eKind == KR_DS_RateNode::Kind::Start) return wxT("_SimStart, the simulation's start");
  if (p_rNode.m_eKind == KR_DS_RateNode::Kind::End) return wxT("_SimEnd, the simulation's end");
  // The search goes depth first and stops at the first hit, so a rate that reads both the start
  // and the end is reported with only one of them.
  for (const KR_DS_RateNode& l_rArg : p_rNode.m_vArgs) {
    const wxString l_sRead = IntervalRead(l_rArg);
    if (!l_sRead.IsEmpty()) return l_sRead;
  }
  return wxString();
}

// The names of the places the rate reads.
void PlacesRead(const KR_DS_RateNode& p_rNode, std::set<std::string>* p_psNames) {
  // The set keeps a place that the rate reads several times from being handled more than once.
  if (p_rNode.m_eKind == KR_DS_RateNode::Kind::Place) p_psNames->insert(p_rNode.m_sName);
  for (const KR_DS_RateNode& l_rArg : p_rNode.m_vArgs) PlacesRead(l_rArg, p_psNames);
}

// What the progress says of each stage of an export, where its share begins and how large it is.
const std::vector<KR_ExportProgress::Stage> kStages = {{wxT("Writing the species"), 0.0, 0.1},
                                                       {wxT("Writing the reactions"), 0.1, 0.4},
                                                       {wxT("Checking the model"), 0.5, 0.45},
                                                       {wxT("Writing the file"), 0.95, 0.05}};

}  // namespace

// The progress object keeps the stages in the order of kStages, which BeginStage addresses by
// index.
KR_ExportSBMLBase::KR_ExportSBMLBase(std::vector<wxString> p_vClasses, unsigned p_nLevel2Version)
    : KR_ExportPT(std::move(p_vClasses)),
      m_nLevel2Version(p_nLevel2Version),
      m_cProgress(m_cContext, *this, kStages, wxT("The SBML export was cancelled; nothing is written.")) {}

// The model belongs to the document and goes with it, so m_pcSbmlModel is never deleted on its
// own.
KR_ExportSBMLBase::~KR_ExportSBMLBase() { delete m_pcSbmlDoc; }

wxString KR_ExportSBMLBase::Level2Label() const {
  return wxString::Format(wxT("&SBML LEVEL2 V%u"), m_nLevel2Version);
}

std::string KR_ExportSBMLBase::Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

// A null element and one without a "Comment" attribute both give an empty text, so callers can
// pass a record's node or metadata without testing it.
wxString KR_ExportSBMLBase::CommentOf(KR_DS_Element* p_pcElement) {
  KR_DS_Attribute* l_pcComment = p_pcElement ? p_pcElement->GetAttribute(wxT("Comment")) : nullptr;
  return l_pcComment ? l_pcComment->GetValueString() : wxString();
}

bool KR_ExportSBMLBase::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext&) {
  // The buttons of an earlier dialog are forgotten first. If no page can be added both stay null,
  // and OnDialogOk then settles on Level 2.
  m_pcRadioLevel2 = m_pcRadioLevel1 = nullptr;
  KR_WDG_NotebookPage* l_pcPage = p_pcDialog ? p_pcDialog->AddPage(wxT("SBML LEVELS")) : nullptr;
  if (!l_pcPage) return true;
  auto* l_pcBox = new wxStaticBoxSizer(new wxStaticBox(l_pcPage, wxID_ANY, wxT("Choose Your Option")), wxVERTICAL);
  auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens the group and the next radio button made joins it, so the Level 1 button must
  // be created directly after this one for the two to exclude each other.
  m_pcRadioLevel2 = new wxRadioButton(l_pcPage, wxID_ANY, Level2Label(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pcRadioLevel1 = new wxRadioButton(l_pcPage, wxID_ANY, wxT("&SBML LEVEL1 V2"));
  m_pcRadioLevel2->SetValue(true);
  l_pcButtons->Add(m_pcRadioLevel2, 0, wxALL | wxEXPAND, 5);
  l_pcButtons->Add(m_pcRadioLevel1, 0, wxALL | wxEXPAND, 5);
  l_pcBox->Add(l_pcButtons, 0, wxALL | wxEXPAND, 5);
  l_pcBox->Add(new wxBoxSizer(wxHORIZONTAL), 0, wxALL | wxEXPAND, 5);
  l_pcPage->AddControl(l_pcBox, 0, wxALL | wxEXPAND, 5);
  return true;
}

// Level 1 is taken only when its button exists and is set; every other state, including a dialog
// without the page, gives Level 2.
bool KR_ExportSBMLBase::OnDialogOk() {
  if (m_pcRadioLevel2 && m_pcRadioLevel2->GetValue())
    m_nLevel = 2;
  else if (m_pcRadioLevel1 && m_pcRadioLevel1->GetValue())
    m_nLevel = 1;
  else
    m_nLevel = 2;
  return true;
}

// Level and version come in holding the dialog's choice and are replaced only together, by a pair
// the export can write. The result is false only when the net or its "General" class is absent; a
// missing or unusable request still returns true.
bool KR_ExportSBMLBase::DescriptionLevel(unsigned* p_pnLevel, unsigned* p_pnVersion, wxString* p_psDescription,
                                         wxString* p_psName) {
  KR_DS_Metadataclass* l_pcMC = m_graph ? m_graph->GetMetadataclass(wxT("General")) : nullptr;
  KR_CHECK_POINTER(l_pcMC, return false);
  // A "General" class without an element is no failure: description and name are then empty.
  KR_DS_Metadata* l_pcGeneral = l_pcMC->GetElements()->empty() ? nullptr : l_pcMC->GetElements()->front();
  KR_DS_Attribute* l_pcDescription = l_pcGeneral ? l_pcGeneral->GetAttribute(wxT("Description")) : nullptr;
  KR_DS_Attribute* l_pcName = l_pcGeneral ? l_pcGeneral->GetAttribute(wxT("Name")) : nullptr;
  *p_psDescription = l_pcDescription ? l_pcDescription->GetValueString() : wxString();
  *p_psName = l_pcName ? l_pcName->GetValueString() : wxString();
  unsigned l_nLevel = 0, l_nVersion = 0;
  // Both numbers are needed. A description with a level but no version is passed over without a
  // warning, and the dialog's pair stays.
  if (!UnsignedOf(KR_ExtractAttribute(wxT("level"), *p_psDescription), &l_nLevel) ||
      !UnsignedOf(KR_ExtractAttribute(wxT("version"), *p_psDescription), &l_nVersion))
    return true;
  // The writers make what Levels 1 and 2 hold; a pair beyond those, or one libSBML does not
  // know, keeps the dialog's choice.
  SBMLNamespaces l_cNamespaces(l_nLevel, l_nVersion);
  // The outputs still hold the dialog's pair here, so the warning can name what is written
  // instead. A request for Level 3 Version 1, for example, is a pair SBML knows but fails the
  // range test.
  if (l_nLevel < 1 || l_nLevel > 2 || !l_cNamespaces.isValidCombination()) {
    KR_LOGWARNING_(KR_AT(wxString::Format(
        wxT("The net's description asks for SBML Level %u Version %u, which this export cannot write; Level %u "
            "Version %u is written."),
        l_nLevel, l_nVersion, *p_pnLevel, *p_pnVersion)));
    return true;
  }
  *p_pnLevel = l_nLevel;
  *p_pnVersion = l_nVersion;
  return true;
}

// Drops what an earlier write left behind, so that one exporter object can write several times.
// Ids, rate signs and problems noted before this call are lost; whatever fills them has to run
// after it.
bool KR_ExportSBMLBase::StartDocument(unsigned p_nLevel, unsigned p_nVersion, const wxString& p_sModelId,
                                      bool p_bSubstance) {
  delete m_pcSbmlDoc;
  m_pcSbmlDoc = nullptr;
  m_pcSbmlModel = nullptr;
  m_asProblems.clear();
  m_anProblemParts.clear();
  m_asNotHeld.clear();
  m_asFiringsUnsaid.clear();
  m_asModifiersLeft.clear();
  m_asRefusals.clear();
  m_mIdsByName.clear();
  m_mSpeciesByName.clear();
  m_setValueNames.clear();
  m_setPlaceNames.clear();
  m_setTables.clear();
  m_pcSigns.reset();
  // The tables' names are kept so that WriteLaw can tell a rate that needs a look-up table from
  // one that simply cannot be read.
  if (KR_DS_Nodeclass* l_pcTables = m_graph ? m_graph->GetNodeclass(wxT("LookupTable")) : nullptr)
    for (KR_DS_Node* l_pcTable : *l_pcTables->GetElements()) m_setTables.insert(kr_formula::NameOf(l_pcTable));
  m_cProgress.Reset();
  // The local pointer owns the document until its model exists. If no model can be made, the
  // document is freed on return and m_pcSbmlDoc stays null.
  auto l_pcDocument = std::make_unique<SBMLDocument>(p_nLevel, p_nVersion);
  m_pcSbmlModel = l_pcDocument->createModel(Utf8(NormalizeString(p_sModelId)));
  KR_CHECK_POINTER(m_pcSbmlModel, return false);
  m_pcSbmlDoc = l_pcDocument.release();
  if (p_bSubstance) {
    UnitDefinition* l_pcUnits = m_pcSbmlModel->createUnitDefinition();
    l_pcUnits->setId("substance");
    // createUnit adds to the unit definition made last, so it must follow createUnitDefinition.
    // Redefining the built-in "substance" makes amounts count items instead of moles.
    m_pcSbmlModel->createUnit()->setKind(UNIT_KIND_ITEM);
  }
  Compartment* l_pcCompartment = m_pcSbmlModel->createCompartment();
  l_pcCompartment->setId("compartment");
  // A compartment of no dimensions has no size in SBML, so none is set here.
  l_pcCompartment->setSpatialDimensions(0u);
  return true;
}

// Each text is applied only when the comment holds it, so an absent one leaves the attribute
// unset. Notes or an annotation that libSBML rejects cost a warning, not the export; p_sX serves
// only to name the element in that warning.
void KR_ExportSBMLBase::ApplyTexts(SBase* p_pcElement, const wxString& p_sComment, const wxString& p_sX) {
  const wxString l_sName = KR_ExtractAttribute(wxT("name"), p_sComment);
  if (!l_sName.IsEmpty()) p_pcElement->setName(Utf8(l_sName));
  const wxString l_sMetaId = KR_ExtractAttribute(wxT("metaid"), p_sComment);
  if (!l_sMetaId.IsEmpty()) p_pcElement->setMetaId(Utf8(l_sMetaId));
  const wxString l_sNotes = KR_ExtractNode(wxT("notes"), p_sComment);
  // The false tells libSBML not to wrap plain text in markup: the notes must already be in the
  // form SBML accepts.
  if (!l_sNotes.IsEmpty() && p_pcElement->setNotes(Utf8(l_sNotes), false) != LIBSBML_OPERATION_SUCCESS)
    KR_LOGWARNING_(KR_AT(p_sX + wxT(" notes not exported!\n") + l_sNotes));
  const wxString l_sAnnotation = KR_ExtractNode(wxT("annotation"), p_sComment);
  if (!l_sAnnotation.IsEmpty() && p_pcElement->setAnnotation(Utf8(l_sAnnotation)) != LIBSBML_OPERATION_SUCCESS)
    KR_LOGWARNING_(KR_AT(p_sX + wxT(" annotation not exported!\n") + l_sAnnotation));
}

// Constants made through NewParameter come through here too, which is why the kind of name is an
// argument. The caller has to use the returned id, since it may differ from the name passed in.
wxString KR_ExportSBMLBase::SpeciesId(const wxString& p_sJoined, const wxString& p_sKind) {
  const wxString l_sId = NormalizeString(p_sJoined);
  if (l_sId != p_sJoined)
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%s name %s was changed to %s"), p_sKind, p_sJoined, l_sId)));
  return l_sId;
}

void KR_ExportSBMLBase::NewParameter(const wxString& p_sName, const wxString& p_sKind, const double* p_pdValue) {
  Parameter* l_pcParameter = m_pcSbmlModel->createParameter();
  l_pcParameter->setConstant(true);
  wxString l_sId = SpeciesId(p_sName, p_sKind);
  // A Level 1 law is plain text, in which a parameter called pi would be taken for the number; it
  // is printed as pi_ instead. Level 2 laws are trees that keep names and constants apart.
  if (m_pcSbmlDoc->getLevel() == 1 && IsFormulaWord(l_sId)) {
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%s name %s is a word of SBML's formulas; it is printed as %s_"), p_sKind,
                                          l_sId, l_sId)));
    l_sId += wxT("_");
  }
  l_pcParameter->setId(Utf8(l_sId));
  // The id is noted under the net's own name, because that is how the rates refer to the
  // parameter; the suffix appears only in the file.
  NoteValue(p_sName, l_sId);
  // A null pointer leaves the parameter without a value, which differs from a value of 0.
  if (p_pdValue) l_pcParameter->setValue(*p_pdValue);
}

bool KR_ExportSBMLBase::IsFormulaWord(const wxString& p_sWord) {
  static const std::set<wxString> s_setWords = {wxT("pi"),  wxT("exponentiale"), wxT("true"),
                                                wxT("false"), wxT("inf"),        wxT("nan")};
  // The comparison ignores case, so Pi and NaN count as formula words as well.
  return s_setWords.count(p_sWord.Lower()) > 0;
}

void KR_ExportSBMLBase::TakeFormulaWords(const std::map<long, wxString>& p_rPrinted,
                                         std::set<wxString>* p_psTaken) const {
  // Only Level 1 needs this, as its laws are text. The words are put among the taken names before
  // the ids are settled, so that a record printed as "inf" has to get another id.
  if (!m_pcSbmlDoc || m_pcSbmlDoc->getLevel() != 1) return;
  for (const auto& l_rEntry : p_rPrinted)
    if (IsFormulaWord(l_rEntry.second)) p_psTaken->insert(l_rEntry.second);
}

void KR_ExportSBMLBase::NotePlace(const wxString& p_sName, const wxString& p_sId) {
  // emplace keeps the first entry, so a name already noted as a value is not added to the place
  // names. The line below still records the species, through which a law can reach the place
  // despite the shared name.
  if (m_mIdsByName.emplace(p_sName, p_sId).second) m_setPlaceNames.insert(p_sName);
  m_mSpeciesByName.emplace(p_sName, p_sId);
}

// The first owner of a name keeps it here as well. Since both note methods insert into their sets
// only after a successful emplace into the same map, a name ends up as a value or as a place, not
// both.
void KR_ExportSBMLBase::NoteValue(const wxString& p_sName, const wxString& p_sId) {
  if (m_mIdsByName.emplace(p_sName, p_sId).second) m_setValueNames.insert(p_sName);
}

void KR_ExportSBMLBase::WriteConstantRecords() {
  m_setConstantIds.clear();
  std::map<long, wxString> l_mIds;
  // Different names can become equal once normalized, so the ids are gathered by record id first
  // and settled together before any element is made.
  for (const auto& l_rEntry : m_mConstantNames) l_mIds[l_rEntry.second->m_nId] = NormalizeString(l_rEntry.second->m_sName);
  std::set<wxString> l_setTaken;
  TakeFormulaWords(l_mIds, &l_setTaken);
  SettleNames(l_mIds, wxT("constant"), l_setTaken);
  for (const auto& l_rEntry : m_mConstantNames) {
    const KR_Constant* l_pcConstant = l_rEntry.second;
    const wxString l_sId = l_mIds[l_pcConstant->m_nId];
    // Recorded under the name as the net spells it, with the settled id as what the laws print.
    NoteValue(l_pcConstant->m_sName, l_sId);
    m_setConstantIds.insert(l_sId);
    const wxString l_sComment = CommentOf(l_pcConstant->m_pcMetadata);
    SBase* l_pcElement = nullptr;
    // The group decides the element: "compartment" in any case gives a compartment, every other
    // group a parameter.
    if (l_pcConstant->m_sGroup.IsSameAs(wxT("compartment"), false)) {
      // A constant that names the default compartment describes it; it is not made twice.
      Compartment* l_pcCompartment = m_pcSbmlModel->getCompartment(Utf8(l_sId));
      // A constant named "compartment" in that group finds the one StartDocument made. Its value
      // is then not written as a size, because that compartment has no dimensions, but its texts
      // are still applied below.
      if (!l_pcCompartment) {
        l_pcCompartment = m_pcSbmlModel->createCompartment();
        l_pcCompartment->setConstant(true);
        l_pcCompartment->setId(Utf8(l_sId));
        l_pcCompartment->setSize(l_pcConstant->m_dValue);
      }
      l_pcElement = l_pcCompartment;
    } else {
      Parameter* l_pcParameter = m_pcSbmlModel->createParameter();
      l_pcParameter->setConstant(true);
      l_pcParameter->setId(Utf8(l_sId));
      l_pcParameter->setValue(l_pcConstant->m_dValue);
      l_pcElement = l_pcParameter;
    }
    ApplyTexts(l_pcElement, l_sComment, l_sId);
  }
}

// The enumerator's value is the index into kStages, so the enumeration and that table must keep
// the same order.
bool KR_ExportSBMLBase::BeginStage(Stage p_eStage, size_t p_nSteps) { return m_cProgress.Begin(size_t(p_eStage), p_nSteps); }

bool KR_ExportSBMLBase::Step() { return m_cProgress.Step(); }

// The two lists run in parallel, entry by entry, and must grow together. p_nParts says how many
// parts of the net one text stands for, so that the question can count parts rather than texts.
void KR_ExportSBMLBase::Problem(const wxString& p_sText, size_t p_nParts) {
  KR_LOGWARNING_(KR_AT(p_sText));
  m_asProblems.push_back(p_sText);
  m_anProblemParts.push_back(p_nParts);
}

// Where libSBML makes no modifier, as in Level 1, the arc is remembered instead, and
// ModifiersLeftOut later reports all such arcs together.
void KR_ExportSBMLBase::AddModifier(Reaction* p_pcReaction, const std::string& p_sSpecies, const wxString& p_sClass,
                                    const wxString& p_sPlace) {
  if (ModifierSpeciesReference* l_pcModifier = p_pcReaction->createModifier()) {
    l_pcModifier->setSpecies(p_sSpecies);
    return;
  }
  m_asModifiersLeft.push_back(KR_ArcsLeftOut::Arc(p_sClass, p_sPlace, wxString::FromUTF8(p_pcReaction->getId())));
}

// Has to run before ValidateSBML, which reads the problem made here. With 12 arcs the problem
// names ten and adds "and 2 more arcs", the log gets all 12, and the problem counts as 12 parts.
void KR_ExportSBMLBase::ModifiersLeftOut() {
  if (m_asModifiersLeft.empty()) return;
  // The question shows the first few; the log names every one.
  const size_t kNamed = 10;
  wxString l_sArcs = KR_ArcsLeftOut::Joined(m_asModifiersLeft, wxT("; "), kNamed);
  if (m_asModifiersLeft.size() > kNamed) {
    l_sArcs << wxString::Format(wxT("; and %zu more arcs"), m_asModifiersLeft.size() - kNamed);
    KR_LOGWARNING_(KR_AT(wxT("SBML Level 1 leaves out these arcs: ") + KR_ArcsLeftOut::Joined(m_asModifiersLeft, wxT("; ")) +
                         wxT(".")));
  }
  Problem(wxT("SBML Level 1 has no modifiers: the read, inhibitor, equal and modifier arcs are left out, and no "
              "kinetic law holds the conditions of read, inhibitor and equal arcs: ") +
              l_sArcs + wxT("."),
          m_asModifiersLeft.size());
  m_asModifiersLeft.clear();
}

// Besides choosing the use, this notes each arc of a kind SBML lacks, so calling it twice for one
// arc would name that arc twice in the warning.
KR_ExportSBMLBase::ArcUse KR_ExportSBMLBase::InputArc(const wxString& p_sClass, const wxString& p_sPlace,
                                                      const wxString& p_sReaction) {
  if (p_sClass == KR_DS_EDGE) return ArcUse::Reactant;
  if (p_sClass == KR_DS_READ_EDGE || p_sClass == KR_DS_MODIFIER_EDGE || p_sClass == KR_DS_INHIBITOR_EDGE ||
      p_sClass == KR_DS_EQUAL_EDGE)
    return ArcUse::Modifier;
  m_asNotHeld.push_back(KR_ArcsLeftOut::Arc(p_sClass, p_sPlace, p_sReaction) + wxT(" is left out"));
  return ArcUse::None;
}

bool KR_ExportSBMLBase::KeepReaction(Reaction* p_pcReaction) {
  // Modifiers do not count: a reaction with nothing but a read arc is removed too.
  if (p_pcReaction->getNumReactants() + p_pcReaction->getNumProducts() > 0) return true;
  // The id is copied because the reaction is deleted below.
  const std::string l_sId = p_pcReaction->getId();
  m_asNotHeld.push_back(wxT("the reaction ") + wxString::FromUTF8(l_sId) +
                        wxT(" is left out: it has no reactant and no product"));
  // The reaction is the one made last: taken off the end of the list, not looked up by its id.
  const unsigned l_nLast = m_pcSbmlModel->getNumReactions() - 1;
  // removeReaction hands the reaction over to the caller, hence the delete. After this
  // p_pcReaction points to nothing, so on false the caller must go on to the next transition.
  if (m_pcSbmlModel->getNumReactions() > 0 && m_pcSbmlModel->getReaction(l_nLast) == p_pcReaction)
    delete m_pcSbmlModel->removeReaction(l_nLast);
  else
    delete m_pcSbmlModel->removeReaction(l_sId);
  return false;
}

void KR_ExportSBMLBase::WarnNaming(const wxString& p_sIntro, std::vector<wxString>* p_pvNamed) {
  if (p_pvNamed->empty()) return;
  KR_LOGWARNING_(p_sIntro + KR_ArcsLeftOut::FirstShown(*p_pvNamed, wxT("; ")) + wxT("."));
  // Emptied once told, so a later call does not repeat the warning.
  p_pvNamed->clear();
}

void KR_ExportSBMLBase::WarnNotHeld() {
  WarnNaming(wxT("SBML has no reset arcs, no conditions of arcs outside kinetic laws and no reaction without "
                 "reactants and products: "),
             &m_asNotHeld);
  WarnNaming(wxT("SBML cannot say how immediate, deterministic and scheduled transitions fire; these reactions are "
                 "written without a kinetic law: "),
             &m_asFiringsUnsaid);
}

// Has to be called after StartDocument, which resets the signs, and before the laws are written.
// Without it no rate is tested for negative values and each law is written as it reads.
void KR_ExportSBMLBase::SetRateSigns(const std::vector<wxString>* p_pvPlaces) {
  m_pcSigns = std::make_unique<kr_formula::RateSigns>(m_graph, p_pvPlaces);
}

// False means only that the rate or an arc's weight could not be read, with the cause in
// p_psUnread. True covers a written law, a reaction that rightly has none, and a refusal noted in
// m_asRefusals, which lets the remaining reactions be examined before FinishDocument stops the
// export.
bool KR_ExportSBMLBase::WriteLaw(Reaction* p_pcReaction, const wxString& p_sClass, const wxString& p_sRate,
                                 const std::vector<LawArc>& p_vArcs, bool p_bReversible, wxString* p_psUnread) {
  const wxString l_sReaction = wxString::FromUTF8(p_pcReaction->getId());
  // Without a law the arcs' conditions hold nowhere: each inhibitor and equal arc is named.
  auto l_fNoLaw = [&] {
    for (const LawArc& l_rArc : p_vArcs)
      if (l_rArc.m_sClass == KR_DS_INHIBITOR_EDGE || l_rArc.m_sClass == KR_DS_EQUAL_EDGE)
        m_asNotHeld.push_back(KR_ArcsLeftOut::Arc(l_rArc.m_sClass, l_rArc.m_sPlace, l_sReaction) +
                              wxT(" is written as a modifier, without its condition"));
  };
  // Tested before the empty rate, so that an immediate transition without a rate is still named in
  // the warning.
  const wxString l_sFiring = FiringOf(p_sClass, p_sRate);
  if (!l_sFiring.IsEmpty()) {
    m_asFiringsUnsaid.push_back(wxT("the reaction ") + l_sReaction + wxT(" stands for ") + l_sFiring);
    l_fNoLaw();
    return true;
  }
  // A missing rate is no problem for the user to answer: the reaction stays without a law, and
  // only the conditions lost with it are noted.
  if (p_sRate.IsEmpty()) {
    l_fNoLaw();
    return true;
  }
  // The reader needs the arcs along with the rate text, because a MassAction call names no places
  // itself and is written out over those the arcs lead from.
  std::vector<KR_DS_RateReader::PrePlace> l_vPrePlaces;
  for (const LawArc& l_rArc : p_vArcs)
    KR_DS_RateReader::AddArc(&l_vPrePlaces, l_rArc.m_sPlace, l_rArc.m_sClass, l_rArc.m_sWeight, l_rArc.m_bCounted);
  // Whether the rate names one of the net's look-up tables, which the simulation runs and SBML
  // has no form for.
  bool l_bTable = false;
  // Values are looked up first, then places, then tables, so a look-up table that shares its name
  // with a constant is read as the constant.
  const KR_DS_RateReader::NameKinds l_fKinds = [this, &l_bTable](const std::string& p_sName) {
    const wxString l_sName = wxString::FromUTF8(p_sName);
    if (m_setValueNames.count(l_sName)) return KR_DS_RateReader::NameKind::Value;
    if (m_setPlaceNames.count(l_sName)) return KR_DS_RateReader::NameKind::Place;
    if (m_setTables.count(l_sName)) {
      // Set as a side effect while the rate is read; it is consulted only if that reading fails,
      // to choose between a refusal and a problem.
      l_bTable = true;
      return KR_DS_RateReader::NameKind::Table;
    }
    return KR_DS_RateReader::NameKind::None;
  };
  // A plain net's rate may call the functions the net declares; an unfolded one is as the
  // unfolding wrote it.
  const KR_DS_RateReader l_cReader = m_bPlainRates ? KR_DS_RateReader::OfNet(m_graph, l_fKinds) : KR_DS_RateReader(l_fKinds);
  KR_DS_RateNode l_cRate;
  if (!l_cReader.Read(p_sRate, std::move(l_vPrePlaces), &l_cRate, p_psUnread)) {
    // A law without the table would be another model: the export stops.
    if (l_bTable) {
      m_asRefusals.push_back(wxT("The rate of the reaction ") + l_sReaction + wxT(" cannot be written in SBML: ") +
                             *p_psUnread);
      return true;
    }
    // An unreadable rate without a table is left to the caller, which reports a problem: the user
    // may still accept the reaction without its law.
    l_fNoLaw();
    return false;
  }
  // A law without the simulation's interval would run another model: the export stops.
  const wxString l_sInterval = IntervalRead(l_cRate);
  if (!l_sInterval.IsEmpty()) {
    m_asRefusals.push_back(wxT("The rate of the reaction ") + l_sReaction + wxT(" cannot be written in SBML: it reads ") +
                           l_sInterval + wxT(", which SBML does not have"));
    return true;
  }
  const unsigned l_nLevel = m_pcSbmlDoc->getLevel();
  // A place of a kinetic law or a condition is its species even where a constant has its name.
  const KR_SbmlMath l_cMath(l_nLevel, [this](const KR_DS_RateNode& p_rName) {
    const std::map<wxString, wxString>& l_mIds =
        p_rName.m_eKind == KR_DS_RateNode::Kind::Place ? m_mSpeciesByName : m_mIdsByName;
    auto l_it = l_mIds.find(wxString::FromUTF8(p_rName.m_sName));
    // A name that was never recorded is printed as the rate spells it.
    return l_it == l_mIds.end() ? p_rName.m_sName : Utf8(l_it->second);
  });
  // A place the rate reads without an arc into the transition steers the reaction as an arc's
  // place does: it is a modifier, which SBML asks of every species a law reads.
  if (l_nLevel >= 2) {
    std::set<std::string> l_setRead;
    PlacesRead(l_cRate, &l_setRead);
    for (const std::string& l_sName : l_setRead) {
      auto l_it = m_mSpeciesByName.find(wxString::FromUTF8(l_sName));
      // A place without a recorded species has nothing to refer to and is passed over.
      if (l_it == m_mSpeciesByName.end()) continue;
      const std::string l_sSpecies = Utf8(l_it->second);
      if (!p_pcReaction->getReactant(l_sSpecies) && !p_pcReaction->getProduct(l_sSpecies) &&
          !p_pcReaction->getModifier(l_sSpecies))
        p_pcReaction->createModifier()->setSpecies(l_sSpecies);
    }
  }
  wxString l_sReason;
  // An empty tree means that the rate was read but has no form at this level; the reason then goes
  // into the refusal.
  KR_SbmlMath::Tree l_cLaw = l_cMath.Number(l_cRate, &l_sReason);
  // A reaction without the law the simulation runs would be another model: the export stops.
  if (!l_cLaw) {
    m_asRefusals.push_back(wxT("The rate of the reaction ") + l_sReaction + wxT(" cannot be written in SBML: ") +
                           l_sReason);
    return true;
  }
  // Only an irreversible continuous transition is held at zero by the simulation, so a reversible
  // one keeps its sign. A rate such as k1*A - k2*B falls below 0 once the second term is larger,
  // and Level 2 then writes the held form. This comes before the arc conditions, which enclose the
  // finished law.
  if (p_sClass == KR_DS_CONTINUOUS_TRANS && !p_bReversible && m_pcSigns &&
      !m_pcSigns->NeverNegative(m_bPlainRates ? KR_DS_RateReader::AsSimulated(m_graph, p_sRate) : p_sRate)) {
    if (l_nLevel >= 2)
      l_cLaw = KR_SbmlMath::HeldAtZero(std::move(l_cLaw));
    else
      Problem(wxT("The rate of the reaction ") + l_sReaction + wxT(" may fall below 0, where the simulation holds it "
                                                                  "at 0, which SBML Level 1 cannot say: its law is the "
                                                                  "rate as it is."));
  }
  // The conditions of the read, equal and inhibitor arcs, as the simulation opens its gates:
  // a discrete transition's inhibitor arc of a weight below 1 closes nothing.
  KR_SbmlMath::Tree l_cCondition;
  for (const LawArc& l_rArc : p_vArcs) {
    const bool l_bRead = l_rArc.m_sClass == KR_DS_READ_EDGE, l_bEqual = l_rArc.m_sClass == KR_DS_EQUAL_EDGE;
    // Level 1 skips every arc here, as its laws hold no conditions; ordinary and modifier arcs set
    // none at any level.
    if (l_nLevel < 2 || (!l_bRead && !l_bEqual && l_rArc.m_sClass != KR_DS_INHIBITOR_EDGE)) continue;
    KR_DS_RateNode l_cWeight;
    wxString l_sWeightReason;
    // Weights may be expressions, so they go through the same reader, but without arcs. A failure
    // here leaves the reaction without a law, though the rate itself was read.
    if (!l_cReader.Read(l_rArc.m_sWeight, {}, &l_cWeight, &l_sWeightReason)) {
      *p_psUnread = wxT("the weight of the arc from ") + l_rArc.m_sPlace + wxT(" cannot be read: ") + l_sWeightReason;
      l_fNoLaw();
      return false;
    }
    // For a weight of 0 the gate would read "place < 0", which no marking meets, and the reaction
    // would never run. Only a weight read as a plain number is recognized here; one that stays an
    // expression gets its gate.
    if (!l_bRead && !l_bEqual && p_sClass != KR_DS_CONTINUOUS_TRANS && l_cWeight.m_eKind == KR_DS_RateNode::Kind::Number &&
        l_cWeight.m_dValue < 1)
      continue;
    // With a weight of 2 a read arc gives "place >= 2", an equal arc "place == 2" and an inhibitor
    // arc "place < 2".
    const KR_DS_RateNode l_cGate = KR_DS_RateNode::Binary(
        l_bRead ? krsim::engine::ExprOp::Ge : l_bEqual ? krsim::engine::ExprOp::Eq : krsim::engine::ExprOp::Lt,
        KR_DS_RateNode::Place(Utf8(l_rArc.m_sPlace)), std::move(l_cWeight));
    KR_SbmlMath::Tree l_cOpen = l_cMath.Truth(l_cGate, &l_sReason);
    if (!l_cOpen) {
      m_asRefusals.push_back(wxT("The condition of the arc from ") + l_rArc.m_sPlace + wxT(" to ") + l_sReaction +
                             wxT(" cannot be written in SBML: ") + l_sReason);
      return true;
    }
    // The condition is still empty at the first gate, so And has to accept an empty left side;
    // several arcs must all be open at once.
    l_cCondition = KR_SbmlMath::And(std::move(l_cCondition), std::move(l_cOpen));
  }
  if (l_cCondition) l_cLaw = KR_SbmlMath::Where(std::move(l_cLaw), std::move(l_cCondition));
  // The law element is made only after every way out above, so a refused or unreadable rate leaves
  // no empty law in the reaction.
  KineticLaw* l_pcLaw = p_pcReaction->createKineticLaw();
  if (l_nLevel == 1) {
    // The text is allocated by libSBML with malloc and belongs to the caller, hence std::free and
    // not delete.
    char* l_pchFormula = SBML_formulaToString(l_cLaw.get());
    l_pcLaw->setFormula(l_pchFormula ? l_pchFormula : "");
    std::free(l_pchFormula);
  } else {
    // setMath copies the tree, so l_cLaw still frees its own.
    l_pcLaw->setMath(l_cLaw.get());
  }
  return true;
}

// Only an unreadable rate or weight becomes a problem here; refusals and unsaid firings return
// true and are reported by FinishDocument.
void KR_ExportSBMLBase::WriteLawOrProblem(Reaction* p_pcReaction, const wxString& p_sClass, const wxString& p_sRate,
                                          const std::vector<LawArc>& p_vArcs, bool p_bReversible) {
  wxString l_sReason;
  if (WriteLaw(p_pcReaction, p_sClass, p_sRate, p_vArcs, p_bReversible, &l_sReason)) return;
  Problem(wxT("The rate of the reaction ") + wxString::FromUTF8(p_pcReaction->getId()) + wxT(" cannot be read: ") +
          p_sRate + wxT(" (") + l_sReason + wxT("); the reaction is written without a kinetic law."));
}

// Decides whether the finished document may be written. Errors of SBML's own consistency check end
// the export without a question, while compatibility entries and the export's own problems are put
// to the user together. With neither, it returns true silently.
bool KR_ExportSBMLBase::ValidateSBML() {
  KR_CHECK_POINTER(m_pcSbmlDoc, return false);
  // The number of steps is not known yet; the check reports it through the callback below, which
  // sets it before each step.
  if (!BeginStage(Stage::Check, 0)) return false;
  const KR_SbmlChecks l_cChecks = KR_CheckSbml(m_pcSbmlDoc, [this](size_t p_nParts) {
    m_cProgress.SetSteps(p_nParts);
    return Step();
  });
  // A check that was stopped has incomplete results, so they are dropped before anything is
  // concluded from them.
  if (Stopped()) return false;
  std::vector<wxString> l_asEntries;
  // The compatibility check's entries by severity, for the question.
  size_t l_nErrors = 0, l_nWarnings = 0, l_nNotes = 0;
  for (const KR_SbmlEntry& l_rEntry : l_cChecks.m_vCompatibility) {
    l_asEntries.push_back(wxString::FromUTF8(l_rEntry.m_sMessage));
    if (l_rEntry.m_bError)
      ++l_nErrors;
    else if (l_rEntry.m_bWarning)
      ++l_nWarnings;
    else
      ++l_nNotes;
  }
  // The compatibility checks pass what SBML itself forbids; a document that its own check of
  // consistency finds errors in (its warnings, on units for instance, do not count) is not
  // written at all.
  std::vector<wxString> l_asErrors;
  const std::vector<std::string>& l_vErrors = l_cChecks.m_vErrors;
  for (const std::string& l_sError : l_vErrors) l_asErrors.push_back(wxString::FromUTF8(l_sError));
  // These errors cannot be overruled: Fail lists them all, and the user is not asked.
  if (!l_asErrors.empty()) {
    wxString l_sErrors;
    for (const wxString& l_sError : l_asErrors) l_sErrors += wxT("\n") + l_sError;
    Fail(wxString::Format(wxT("libSBML's check of the model finds %zu error%s; nothing is written:"),
                          l_asErrors.size(), l_asErrors.size() == 1 ? wxT("") : wxT("s")) +
         l_sErrors);
    return false;
  }
  // libSBML's entries come first and the export's own problems after them; the numbering in the
  // log follows this order.
  l_asEntries.insert(l_asEntries.end(), m_asProblems.begin(), m_asProblems.end());
  const size_t l_nCount = l_asEntries.size();
  if (l_nCount == 0) return true;
  for (size_t l_n = 0; l_n < l_nCount; ++l_n) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("Error %zu"), l_n + 1)));
    KR_LOGERROR_(KR_AT(l_asEntries[l_n]));
  }
  KR_LOGERROR_(KR_AT(wxString::Format(wxT("Encountered %zu error"), l_nCount) + (l_nCount == 1 ? wxT("") : wxT("s")) +
                     wxT(" in this file.")));
  // The question says what was found, by severity: entries of the compatibility check are often
  // warnings only, and the export's own are parts of the net that SBML cannot hold.
  const auto l_fCounted = [](size_t p_nCount, const wxString& p_sOne, const wxString& p_sMany) {
    return wxString::Format(wxT("%zu "), p_nCount) + (p_nCount == 1 ? p_sOne : p_sMany);
  };
  wxString l_sFound;
  // The number of errors is given even when it is 0, as in "reports 0 errors and 2 warnings";
  // warnings and notes appear only when there are some.
  if (l_nErrors + l_nWarnings + l_nNotes > 0) {
    l_sFound << wxString::Format(wxT("libSBML's check for SBML Level %u reports "), m_pcSbmlDoc->getLevel())
             << l_fCounted(l_nErrors, wxT("error"), wxT("errors"));
    if (l_nWarnings) l_sFound << wxT(" and ") << l_fCounted(l_nWarnings, wxT("warning"), wxT("warnings"));
    if (l_nNotes) l_sFound << wxT(" and ") << l_fCounted(l_nNotes, wxT("note"), wxT("notes"));
  }
  // Adds up the parts from one problem onwards. For problems of 12, 1, 1 and 1 parts the sum from
  // 0 is 15, and the sum from 3, behind those shown, is 1.
  const auto l_fParts = [this](size_t p_nFrom) {
    size_t l_nParts = 0;
    for (size_t l_n = p_nFrom; l_n < m_anProblemParts.size(); ++l_n) l_nParts += m_anProblemParts[l_n];
    return l_nParts;
  };
  if (!m_asProblems.empty())
    l_sFound << (l_sFound.IsEmpty() ? wxT("") : wxT("; "))
             << l_fCounted(l_fParts(0), wxT("part of the net cannot"), wxT("parts of the net cannot"))
             << wxT(" be written in this file");
  // The export's own problems are said in words, the first few of them in the box itself.
  const size_t kShown = 3;
  wxString l_sParts;
  for (size_t l_n = 0; l_n < m_asProblems.size() && l_n < kShown; ++l_n) l_sParts << wxT("\n") << m_asProblems[l_n];
  if (m_asProblems.size() > kShown)
    l_sParts << wxT("\n") << l_fCounted(l_fParts(kShown), wxT("more part"), wxT("more parts")) << wxT(".");
  if (!l_sParts.IsEmpty()) l_sParts << wxT("\n");
  const bool l_bYes =
      KR_MESSAGEBOX(wxT("Creating the SBML file: ") + l_sFound + (l_sParts.IsEmpty() ? wxT(".") : wxT(":")) + l_sParts +
                        (l_sParts.IsEmpty() ? wxT(" ") : wxT("")) +
                        wxT("The log window lists each one.\nDo you really want to continue?"),
                    l_nErrors ? wxT("Error") : wxT("Warning"), wxYES_NO, nullptr, -1, -1) == wxYES;
  // No is the user's decision, not a failure of the export.
  if (!l_bYes) SetCancelled();
  return l_bYes;
}

// The order is binding: the document must exist before anything is put into it, and the constants
// are recorded before p_fElements runs, since the laws written there look them up. A false from
// p_fElements ends the write with the document dropped.
bool KR_ExportSBMLBase::WritePlainModel(bool p_bSubstance, const std::function<bool()>& p_fElements) {
  unsigned l_nLevel = m_nLevel == 1 ? 1 : 2;
  unsigned l_nVersion = m_nLevel == 1 ? 2 : m_nLevel2Version;
  // The readable name serves as the model's id with its dots replaced, "net.v2" giving "net_v2",
  // unless the net's "Name" attribute holds something, which then takes its place.
  wxString l_sModelId = m_cContext.m_sReadableName;
  l_sModelId.Replace(wxT("."), wxT("_"));
  wxString l_sDescription, l_sName;
  if (!DescriptionLevel(&l_nLevel, &l_nVersion, &l_sDescription, &l_sName)) return false;
  if (!l_sName.IsEmpty()) l_sModelId = l_sName;
  if (!StartDocument(l_nLevel, l_nVersion, l_sModelId, p_bSubstance)) return false;
  ApplyTexts(m_pcSbmlModel, l_sDescription, wxT("model"));
  WriteConstantRecords();
  if (!p_fElements()) {
    DropDocument();
    return false;
  }
  return FinishDocument();
}

// The model lies inside the document, so both pointers are cleared together; otherwise
// m_pcSbmlModel would point into freed memory.
void KR_ExportSBMLBase::DropDocument() {
  delete m_pcSbmlDoc;
  m_pcSbmlDoc = nullptr;
  m_pcSbmlModel = nullptr;
}

// Every path out of here drops the document, so a new write has to begin with StartDocument.
bool KR_ExportSBMLBase::FinishDocument() {
  // One box names every law the file cannot hold; nothing is asked and nothing is written.
  if (!m_asRefusals.empty()) {
    // The box shows the first few; the log names every one.
    const size_t kNamed = 10;
    wxString l_sLaws = KR_ArcsLeftOut::Joined(m_asRefusals, wxT(";\n"), kNamed);
    if (m_asRefusals.size() > kNamed) {
      KR_LOGWARNING_(KR_AT(KR_ArcsLeftOut::Joined(m_asRefusals, wxT(";\n")) + wxT(".")));
      l_sLaws << wxString::Format(wxT(";\nand %zu more (the log lists them all)"), m_asRefusals.size() - kNamed);
    }
    Fail(l_sLaws + wxT("; nothing is written."));
    m_asRefusals.clear();
    DropDocument();
    return false;
  }
  // This may add a problem, so it must precede ValidateSBML, whose question counts the problems.
  ModifiersLeftOut();
  WarnNotHeld();
  bool l_bWritten = false;
  if (ValidateSBML() && BeginStage(Stage::Text, 1)) {
    // The text is the caller's to free with std::free, and null when libSBML fails to make it.
    char* l_pchText = writeSBMLToString(m_pcSbmlDoc);
    if (l_pchText) {
      // libSBML's text is UTF-8 already: its bytes go into the file as they are.
      const size_t l_nBytes = std::strlen(l_pchText);
      // A write that stores fewer bytes than asked counts as failed.
      l_bWritten = m_file.Write(l_pchText, l_nBytes) == l_nBytes;
      std::free(l_pchText);
    }
    if (!l_bWritten) SetLastError(wxT("libSBML gave no text of the model; nothing is written."));
  } else if (!IsError() && !IsCancelled()) {
    // Reached only when the check or the progress stopped the write without leaving an error or a
    // cancellation; a reason already given is not overwritten.
    SetLastError(wxT("The SBML file was not written."));
  }
  DropDocument();
  return l_bWritten;
}
