#include "export/sbml/KR_ExportSBMLBase.h"

#include "export/KR_ArcsLeftOut.h"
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
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

LIBSBML_CPP_NAMESPACE_USE

namespace {

// Whether the number text is an unsigned decimal number; its value into the output.
bool UnsignedOf(const wxString& p_sText, unsigned* p_pnValue) {
  unsigned long l_nValue = 0;
  if (p_sText.IsEmpty() || !p_sText.ToULong(&l_nValue) || l_nValue > 0xffffffffUL) return false;
  *p_pnValue = unsigned(l_nValue);
  return true;
}

// The firing functions of immediate, deterministic and scheduled transitions.
bool IsFiringFunction(const wxString& p_sName) {
  static const std::set<wxString> s_setNames = {wxT("ImmediateFiring"), wxT("TimedFiring"), wxT("DeterministicFiring"),
                                                wxT("FixedTimedFiring_Single"), wxT("FixedTimedFiring_Periodic"),
                                                wxT("ScheduledFiring"), wxT("Scheduled")};
  return s_setNames.count(p_sName) > 0;
}

// The names of the functions that the tree calls but the model does not define.
void UndefinedCalls(const ASTNode* p_pcNode, const Model* p_pcModel, std::set<std::string>* p_psNames) {
  if (!p_pcNode) return;
  if (p_pcNode->getType() == AST_FUNCTION && p_pcNode->getName() &&
      !p_pcModel->getFunctionDefinition(p_pcNode->getName()))
    p_psNames->insert(p_pcNode->getName());
  for (unsigned l_n = 0; l_n < p_pcNode->getNumChildren(); ++l_n)
    UndefinedCalls(p_pcNode->getChild(l_n), p_pcModel, p_psNames);
}

// Every name of the tree that is a stand-in named by the id it stands in for.
void NameStandIns(ASTNode* p_pcNode, const std::map<std::string, std::string>& p_mStandIns) {
  if (!p_pcNode) return;
  if (p_pcNode->isName() && p_pcNode->getName()) {
    auto l_it = p_mStandIns.find(p_pcNode->getName());
    if (l_it != p_mStandIns.end()) p_pcNode->setName(l_it->second.c_str());
  }
  for (unsigned l_n = 0; l_n < p_pcNode->getNumChildren(); ++l_n) NameStandIns(p_pcNode->getChild(l_n), p_mStandIns);
}

// What the progress says of each stage of an export, where its share begins and how large it is.
const std::vector<KR_ExportProgress::Stage> kStages = {{wxT("Writing the species"), 0.0, 0.1},
                                                       {wxT("Writing the reactions"), 0.1, 0.4},
                                                       {wxT("Checking the model"), 0.5, 0.45},
                                                       {wxT("Writing the file"), 0.95, 0.05}};

}  // namespace

KR_ExportSBMLBase::KR_ExportSBMLBase(std::vector<wxString> p_vClasses, unsigned p_nLevel2Version)
    : KR_ExportPT(std::move(p_vClasses)),
      m_nLevel2Version(p_nLevel2Version),
      m_cProgress(m_cContext, *this, kStages, wxT("The SBML export was cancelled; nothing is written.")) {}

KR_ExportSBMLBase::~KR_ExportSBMLBase() { delete m_pcSbmlDoc; }

wxString KR_ExportSBMLBase::Level2Label() const {
  return wxString::Format(wxT("&SBML LEVEL2 V%u"), m_nLevel2Version);
}

std::string KR_ExportSBMLBase::Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

wxString KR_ExportSBMLBase::CommentOf(KR_DS_Element* p_pcElement) {
  KR_DS_Attribute* l_pcComment = p_pcElement ? p_pcElement->GetAttribute(wxT("Comment")) : nullptr;
  return l_pcComment ? l_pcComment->GetValueString() : wxString();
}

wxString KR_ExportSBMLBase::FactorialBinomial(const wxString& p_sPlace, uint32_t p_nMultiplicity) {
  return wxString::Format(wxT("(factorial(%s)/(factorial(%u)*factorial(%s-%u)))"), p_sPlace, p_nMultiplicity,
                          p_sPlace, p_nMultiplicity);
}

bool KR_ExportSBMLBase::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext&) {
  m_pcRadioLevel2 = m_pcRadioLevel1 = nullptr;
  KR_WDG_NotebookPage* l_pcPage = p_pcDialog ? p_pcDialog->AddPage(wxT("SBML LEVELS")) : nullptr;
  if (!l_pcPage) return true;
  auto* l_pcBox = new wxStaticBoxSizer(new wxStaticBox(l_pcPage, wxID_ANY, wxT("Choose Your Option")), wxVERTICAL);
  auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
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

bool KR_ExportSBMLBase::OnDialogOk() {
  if (m_pcRadioLevel2 && m_pcRadioLevel2->GetValue())
    m_nLevel = 2;
  else if (m_pcRadioLevel1 && m_pcRadioLevel1->GetValue())
    m_nLevel = 1;
  else
    m_nLevel = 2;
  return true;
}

bool KR_ExportSBMLBase::DescriptionLevel(unsigned* p_pnLevel, unsigned* p_pnVersion, wxString* p_psDescription,
                                         wxString* p_psName) {
  KR_DS_Metadataclass* l_pcMC = m_graph ? m_graph->GetMetadataclass(wxT("General")) : nullptr;
  KR_CHECK_POINTER(l_pcMC, return false);
  KR_DS_Metadata* l_pcGeneral = l_pcMC->GetElements()->empty() ? nullptr : l_pcMC->GetElements()->front();
  KR_DS_Attribute* l_pcDescription = l_pcGeneral ? l_pcGeneral->GetAttribute(wxT("Description")) : nullptr;
  KR_DS_Attribute* l_pcName = l_pcGeneral ? l_pcGeneral->GetAttribute(wxT("Name")) : nullptr;
  *p_psDescription = l_pcDescription ? l_pcDescription->GetValueString() : wxString();
  *p_psName = l_pcName ? l_pcName->GetValueString() : wxString();
  unsigned l_nLevel = 0, l_nVersion = 0;
  if (!UnsignedOf(KR_ExtractAttribute(wxT("level"), *p_psDescription), &l_nLevel) ||
      !UnsignedOf(KR_ExtractAttribute(wxT("version"), *p_psDescription), &l_nVersion))
    return true;
  // The writers make what Levels 1 and 2 hold; a pair beyond those, or one libSBML does not
  // know, keeps the dialog's choice.
  SBMLNamespaces l_cNamespaces(l_nLevel, l_nVersion);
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

bool KR_ExportSBMLBase::StartDocument(unsigned p_nLevel, unsigned p_nVersion, const wxString& p_sModelId,
                                      bool p_bSubstance) {
  delete m_pcSbmlDoc;
  m_pcSbmlDoc = nullptr;
  m_pcSbmlModel = nullptr;
  m_asProblems.clear();
  m_asNotHeld.clear();
  m_cProgress.Reset();
  auto l_pcDocument = std::make_unique<SBMLDocument>(p_nLevel, p_nVersion);
  m_pcSbmlModel = l_pcDocument->createModel(Utf8(NormalizeString(p_sModelId)));
  KR_CHECK_POINTER(m_pcSbmlModel, return false);
  m_pcSbmlDoc = l_pcDocument.release();
  if (p_bSubstance) {
    UnitDefinition* l_pcUnits = m_pcSbmlModel->createUnitDefinition();
    l_pcUnits->setId("substance");
    m_pcSbmlModel->createUnit()->setKind(UNIT_KIND_ITEM);
  }
  Compartment* l_pcCompartment = m_pcSbmlModel->createCompartment();
  l_pcCompartment->setId("compartment");
  l_pcCompartment->setSpatialDimensions(0u);
  return true;
}

void KR_ExportSBMLBase::ApplyTexts(SBase* p_pcElement, const wxString& p_sComment, const wxString& p_sX) {
  const wxString l_sName = KR_ExtractAttribute(wxT("name"), p_sComment);
  if (!l_sName.IsEmpty()) p_pcElement->setName(Utf8(l_sName));
  const wxString l_sMetaId = KR_ExtractAttribute(wxT("metaid"), p_sComment);
  if (!l_sMetaId.IsEmpty()) p_pcElement->setMetaId(Utf8(l_sMetaId));
  const wxString l_sNotes = KR_ExtractNode(wxT("notes"), p_sComment);
  if (!l_sNotes.IsEmpty() && p_pcElement->setNotes(Utf8(l_sNotes), false) != LIBSBML_OPERATION_SUCCESS)
    KR_LOGWARNING_(KR_AT(p_sX + wxT(" notes not exported!\n") + l_sNotes));
  const wxString l_sAnnotation = KR_ExtractNode(wxT("annotation"), p_sComment);
  if (!l_sAnnotation.IsEmpty() && p_pcElement->setAnnotation(Utf8(l_sAnnotation)) != LIBSBML_OPERATION_SUCCESS)
    KR_LOGWARNING_(KR_AT(p_sX + wxT(" annotation not exported!\n") + l_sAnnotation));
}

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
  if (m_pcSbmlDoc->getLevel() == 1 && IsFormulaWord(l_sId)) {
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%s name %s is a word of SBML's formulas; it is printed as %s_"), p_sKind,
                                          l_sId, l_sId)));
    l_sId += wxT("_");
  }
  l_pcParameter->setId(Utf8(l_sId));
  m_mIdsByName.emplace(p_sName, l_sId);
  if (p_pdValue) l_pcParameter->setValue(*p_pdValue);
}

bool KR_ExportSBMLBase::IsFormulaWord(const wxString& p_sWord) {
  static const std::set<wxString> s_setWords = {wxT("pi"),  wxT("exponentiale"), wxT("true"),
                                                wxT("false"), wxT("inf"),        wxT("nan")};
  return s_setWords.count(p_sWord.Lower()) > 0;
}

void KR_ExportSBMLBase::TakeFormulaWords(const std::map<long, wxString>& p_rPrinted,
                                         std::set<wxString>* p_psTaken) const {
  if (!m_pcSbmlDoc || m_pcSbmlDoc->getLevel() != 1) return;
  for (const auto& l_rEntry : p_rPrinted)
    if (IsFormulaWord(l_rEntry.second)) p_psTaken->insert(l_rEntry.second);
}

wxString KR_ExportSBMLBase::RateWithIds(const wxString& p_sRate) const {
  return KR_RenameRateNames(p_sRate, [this](const wxString& p_sName, wxString* p_psId) {
    auto l_it = m_mIdsByName.find(p_sName);
    if (l_it == m_mIdsByName.end()) return false;
    *p_psId = l_it->second;
    return true;
  });
}

void KR_ExportSBMLBase::WriteConstantRecords() {
  m_mIdsByName.clear();
  m_setConstantIds.clear();
  std::map<long, wxString> l_mIds;
  for (const auto& l_rEntry : m_mConstantNames) l_mIds[l_rEntry.second->m_nId] = NormalizeString(l_rEntry.second->m_sName);
  std::set<wxString> l_setTaken;
  TakeFormulaWords(l_mIds, &l_setTaken);
  SettleNames(l_mIds, wxT("constant"), l_setTaken);
  for (const auto& l_rEntry : m_mConstantNames) {
    const KR_Constant* l_pcConstant = l_rEntry.second;
    const wxString l_sId = l_mIds[l_pcConstant->m_nId];
    m_mIdsByName.emplace(l_pcConstant->m_sName, l_sId);
    m_setConstantIds.insert(l_sId);
    const wxString l_sComment = CommentOf(l_pcConstant->m_pcMetadata);
    SBase* l_pcElement = nullptr;
    if (l_pcConstant->m_sGroup.IsSameAs(wxT("compartment"), false)) {
      // A constant that names the default compartment describes it; it is not made twice.
      Compartment* l_pcCompartment = m_pcSbmlModel->getCompartment(Utf8(l_sId));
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

bool KR_ExportSBMLBase::BeginStage(Stage p_eStage, size_t p_nSteps) { return m_cProgress.Begin(size_t(p_eStage), p_nSteps); }

bool KR_ExportSBMLBase::Step() { return m_cProgress.Step(); }

void KR_ExportSBMLBase::Problem(const wxString& p_sText) {
  KR_LOGWARNING_(KR_AT(p_sText));
  m_asProblems.push_back(p_sText);
}

KR_KineticRate::Form KR_ExportSBMLBase::MassActionForm() const {
  const bool l_bLevel1 = m_pcSbmlDoc && m_pcSbmlDoc->getLevel() == 1;
  return {wxT("*"), l_bLevel1 ? &KR_KineticRate::PlainBinomial : &FactorialBinomial, nullptr};
}

void KR_ExportSBMLBase::ModifiersLeftOut() {
  Problem(wxT("SBML Level 1 has no modifiers: the read, inhibitor and modifier arcs are left out."));
}

KR_ExportSBMLBase::ArcUse KR_ExportSBMLBase::InputArc(const wxString& p_sClass, const wxString& p_sPlace,
                                                      const wxString& p_sReaction) {
  if (p_sClass == KR_DS_EDGE) return ArcUse::Reactant;
  if (p_sClass == KR_DS_READ_EDGE || p_sClass == KR_DS_MODIFIER_EDGE) return ArcUse::Modifier;
  const bool l_bModifier = p_sClass == KR_DS_INHIBITOR_EDGE || p_sClass == KR_DS_EQUAL_EDGE;
  m_asNotHeld.push_back(KR_ArcsLeftOut::Arc(p_sClass, p_sPlace, p_sReaction) +
                        (l_bModifier ? wxT(" is written as a modifier") : wxT(" is left out")));
  return l_bModifier ? ArcUse::Modifier : ArcUse::None;
}

bool KR_ExportSBMLBase::CountsInMassAction(const wxString& p_sClass) {
  return p_sClass == KR_DS_EDGE || p_sClass == KR_DS_READ_EDGE;
}

bool KR_ExportSBMLBase::KeepReaction(Reaction* p_pcReaction) {
  if (p_pcReaction->getNumReactants() + p_pcReaction->getNumProducts() > 0) return true;
  const std::string l_sId = p_pcReaction->getId();
  m_asNotHeld.push_back(wxT("the reaction ") + wxString::FromUTF8(l_sId) +
                        wxT(" is left out: it has no reactant and no product"));
  // The reaction is the one made last: taken off the end of the list, not looked up by its id.
  const unsigned l_nLast = m_pcSbmlModel->getNumReactions() - 1;
  if (m_pcSbmlModel->getNumReactions() > 0 && m_pcSbmlModel->getReaction(l_nLast) == p_pcReaction)
    delete m_pcSbmlModel->removeReaction(l_nLast);
  else
    delete m_pcSbmlModel->removeReaction(l_sId);
  return false;
}

void KR_ExportSBMLBase::WarnNotHeld() {
  if (m_asNotHeld.empty()) return;
  KR_LOGWARNING_(KR_AT(wxT("SBML has no inhibitor, equal or reset arcs and no reaction without reactants and "
                           "products: ") +
                       KR_ArcsLeftOut::Joined(m_asNotHeld, wxT("; ")) + wxT(".")));
  m_asNotHeld.clear();
}

void KR_ExportSBMLBase::SetKineticLaw(Reaction* p_pcReaction, const wxString& p_sRate, const wxString& p_sReaction) {
  if (p_sRate.IsEmpty()) return;
  // An id that the parser would take for one of its constants is parsed under a stand-in, which
  // the tree then names by the id again.
  std::set<wxString> l_setIds;
  for (const auto& l_rEntry : m_mIdsByName) l_setIds.insert(l_rEntry.second);
  std::map<std::string, std::string> l_mStandIns;
  const wxString l_sText = KR_RenameRateNames(p_sRate, [&](const wxString& p_sName, wxString* p_psStandIn) {
    if (!IsFormulaWord(p_sName) || !l_setIds.count(p_sName)) return false;
    *p_psStandIn = wxString::Format(wxT("kr_stand_in_%zu_"), l_mStandIns.size());
    l_mStandIns[Utf8(*p_psStandIn)] = Utf8(p_sName);
    return true;
  });
  std::unique_ptr<ASTNode> l_pcMath(SBML_parseFormula(Utf8(l_sText).c_str()));
  if (l_pcMath) NameStandIns(l_pcMath.get(), l_mStandIns);
  if (!l_pcMath) {
    Problem(wxT("The rate of the reaction ") + p_sReaction + wxT(" cannot be read by libSBML: ") + p_sRate +
            wxT("; the reaction is written without a kinetic law."));
    return;
  }
  std::set<std::string> l_sUndefined;
  UndefinedCalls(l_pcMath.get(), m_pcSbmlModel, &l_sUndefined);
  if (!l_sUndefined.empty()) {
    // A kinetic law calling a function the model does not define is no valid model: the
    // reaction keeps its species and goes without one.
    for (const std::string& l_sName : l_sUndefined) {
      const wxString l_sFunction = wxString::FromUTF8(l_sName);
      const wxString l_sText = wxT("The rate of the reaction ") + p_sReaction + wxT(" calls the function ") +
                               l_sFunction + wxT(", which SBML does not know; the reaction is written without a "
                                                 "kinetic law.");
      // An immediate, timed or scheduled firing has no kinetic law in SBML at all: said, not asked.
      if (IsFiringFunction(l_sFunction))
        KR_LOGWARNING_(KR_AT(l_sText));
      else
        Problem(l_sText);
    }
    return;
  }
  KineticLaw* l_pcLaw = p_pcReaction->createKineticLaw();
  if (m_pcSbmlDoc->getLevel() == 1)
    l_pcLaw->setFormula(Utf8(p_sRate));
  else
    l_pcLaw->setMath(l_pcMath.get());
}

bool KR_ExportSBMLBase::ValidateSBML() {
  KR_CHECK_POINTER(m_pcSbmlDoc, return false);
  if (!BeginStage(Stage::Check, 0)) return false;
  const KR_SbmlChecks l_cChecks = KR_CheckSbml(m_pcSbmlDoc, [this](size_t p_nParts) {
    m_cProgress.SetSteps(p_nParts);
    return Step();
  });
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
  if (!l_asErrors.empty()) {
    wxString l_sErrors;
    for (const wxString& l_sError : l_asErrors) l_sErrors += wxT("\n") + l_sError;
    Fail(wxString::Format(wxT("libSBML's check of the model finds %zu error%s; nothing is written:"),
                          l_asErrors.size(), l_asErrors.size() == 1 ? wxT("") : wxT("s")) +
         l_sErrors);
    return false;
  }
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
  if (l_nErrors + l_nWarnings + l_nNotes > 0) {
    l_sFound << wxString::Format(wxT("libSBML's check for SBML Level %u reports "), m_pcSbmlDoc->getLevel())
             << l_fCounted(l_nErrors, wxT("error"), wxT("errors"));
    if (l_nWarnings) l_sFound << wxT(" and ") << l_fCounted(l_nWarnings, wxT("warning"), wxT("warnings"));
    if (l_nNotes) l_sFound << wxT(" and ") << l_fCounted(l_nNotes, wxT("note"), wxT("notes"));
  }
  if (!m_asProblems.empty())
    l_sFound << (l_sFound.IsEmpty() ? wxT("") : wxT("; "))
             << l_fCounted(m_asProblems.size(), wxT("part of the net cannot"), wxT("parts of the net cannot"))
             << wxT(" be written in this file");
  const bool l_bYes =
      KR_MESSAGEBOX(wxT("Creating the SBML file: ") + l_sFound +
                        wxT(". The log window lists each one.\nDo you really want to continue?"),
                    l_nErrors ? wxT("Error") : wxT("Warning"), wxYES_NO, nullptr, -1, -1) == wxYES;
  // No is the user's decision, not a failure of the export.
  if (!l_bYes) SetCancelled();
  return l_bYes;
}

bool KR_ExportSBMLBase::WritePlainModel(bool p_bSubstance, const std::function<bool()>& p_fElements) {
  unsigned l_nLevel = m_nLevel == 1 ? 1 : 2;
  unsigned l_nVersion = m_nLevel == 1 ? 2 : m_nLevel2Version;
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

void KR_ExportSBMLBase::DropDocument() {
  delete m_pcSbmlDoc;
  m_pcSbmlDoc = nullptr;
  m_pcSbmlModel = nullptr;
}

bool KR_ExportSBMLBase::FinishDocument() {
  WarnNotHeld();
  bool l_bWritten = false;
  if (ValidateSBML() && BeginStage(Stage::Text, 1)) {
    char* l_pchText = writeSBMLToString(m_pcSbmlDoc);
    if (l_pchText) {
      l_bWritten = m_file.Write(wxString::FromUTF8(l_pchText));
      std::free(l_pchText);
    }
    if (!l_bWritten) SetLastError(wxT("libSBML gave no text of the model; nothing is written."));
  } else if (!IsError() && !IsCancelled()) {
    SetLastError(wxT("The SBML file was not written."));
  }
  DropDocument();
  return l_bWritten;
}
