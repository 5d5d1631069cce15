#include "export/coloured/KR_ExportANDL.h"

#include "leftout/KR_ArcsLeftOut.h"
#include "export/coloured/KR_CandlNames.h"
#include "export/coloured/KR_ColouredValuesLeftOut.h"
#include "export/coloured/KR_NetTextRefusal.h"
#include "export/pt/KR_TimingLeftOut.h"

#include <wx/filename.h>

#include <algorithm>
#include <set>
#include <utility>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_core/tools/KR_SimpleNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "zelk/andl/AndlContext.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Writer.h"
#include "zelk/auxi/SafeReplace.h"
#include "zelk/candl/CandlWriter.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

bool KR_ExportNetText::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  const wxString l_sClass = p_rContext.m_sNetclassName;
  return std::find(m_vClasses.begin(), m_vClasses.end(), l_sClass) != m_vClasses.end();
}

bool KR_ExportNetText::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_pcGraph = p_rContext.m_pcGraph;
  m_sFileName = p_fileName;

  std::shared_ptr<zelkmc::andl::Net> l_pcNet;
  if (!KR_CROSS(this, wxT("unknown exception, translating the net"), [&] { l_pcNet = Translate(m_pcGraph); })) {
    SetLastError(Refusal(KR_NetTextRefusal(GetLastError(), GetExtension().Upper())));
    return false;
  }
  if (!l_pcNet) {
    SetLastError(Refusal(wxT("The net could not be translated; nothing is exported.")));
    return false;
  }
  // The library takes the name as the bytes of the file system's name.
  const std::string l_sFile = p_fileName.utf8_string();
  bool l_bWritten = false;
  if (!KR_CROSS(this, wxT("unknown exception, writing the file"), [&] { l_bWritten = Print(l_pcNet, l_sFile); })) {
    // The log keeps the writer's text; the user reads what is wrong with the net.
    SetLastError(Refusal(KR_NetTextRefusal(GetLastError(), GetExtension().Upper())));
    return false;
  }
  if (!l_bWritten) {
    // A link the writer would not follow says why; any other failure is told by the log.
    std::string l_sRefusal;
    zelkmc::aux::followLinks(l_sFile, &l_sRefusal);
    SetLastError(wxT("The file '") + p_fileName + wxT("' could not be written.") +
                 (l_sRefusal.empty() ? wxString() : wxT(" ") + wxString::FromUTF8(l_sRefusal)));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  return true;
}

wxString KR_ExportNetText::Refusal(const wxString& p_sFinding) {
  const wxString l_sNames =
      KR_DS_NetCheck::FindNameFaults(m_pcGraph).Describe(wxT("The net cannot be written in ") + GetExtension().Upper() +
                                                         wxT("; nothing is exported."));
  return l_sNames.empty() ? p_sFinding : l_sNames;
}

namespace {

// The builders and the library unfolder leave a place or transition of the net type's default
// kind without a kind; the text gives it that kind when it is read. The net is given the kinds
// it will be read back with, so that the writer's read-back check holds.
void GiveDefaultKinds(zelkmc::andl::Net& p_rNet) {
  const int l_nPlace = zelkmc::andl::detail::defaultPlaceType(p_rNet.type_);
  const int l_nTransition = zelkmc::andl::detail::defaultTransType(p_rNet.type_);
  if (p_rNet.places_)
    for (const auto& l_pcPlace : *p_rNet.places_)
      if (l_pcPlace->type_ == zelkmc::andl::PL_NONE) l_pcPlace->type_ = zelkmc::andl::PlType(l_nPlace);
  if (p_rNet.transitions_)
    for (const auto& l_pcTransition : *p_rNet.transitions_)
      if (l_pcTransition->type_ == zelkmc::andl::TR_NONE) l_pcTransition->type_ = zelkmc::andl::TrType(l_nTransition);
}

// The table of the constant or parameter of that name whose rows are the value sets.
KR_DS_ColListAttribute* SetsOf(KR_DS_Graph* p_pcGraph, const std::string& p_sName) {
  const wxString l_sName = wxString::FromUTF8(p_sName);
  auto l_fNamed = [&l_sName](KR_Data* p_pcElement) {
    KR_DS_Attribute* l_pcName = p_pcElement->GetAttribute(wxT("Name"));
    return l_pcName && l_pcName->GetValueString() == l_sName;
  };
  if (KR_DS_Metadataclass* l_pcConstants = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT))
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements())
      if (l_fNamed(l_pcConstant)) return dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  if (KR_DS_Nodeclass* l_pcParameters = p_pcGraph->GetNodeclass(KR_DS_PARAM))
    for (KR_DS_Node* l_pcParameter : *l_pcParameters->GetElements())
      if (l_fNamed(l_pcParameter))
        return dynamic_cast<KR_DS_ColListAttribute*>(l_pcParameter->GetAttribute(wxT("ParameterList")));
  return nullptr;
}

}  // namespace

void KR_ExportNetText::ChosenSetFirst(zelkmc::andl::Net& p_rNet) {
  KR_ChosenSetFirst(m_pcGraph, p_rNet, GetExtension().Upper());
}

void KR_ChosenSetFirst(KR_DS_Graph* p_pcGraph, zelkmc::andl::Net& p_rNet, const wxString& p_sText) {
  if (!p_rNet.valuesets_ || p_rNet.valuesets_->size() < 2 || !p_rNet.constants_ || !p_pcGraph) return;
  std::vector<std::string>& l_rvSets = *p_rNet.valuesets_;
  // The constants with a value per set, and the text's index of the set chosen for each (its
  // group's sets may be fewer than the text's: the set is found by its name).
  std::vector<zelkmc::andl::Constant*> l_vConstants;
  std::vector<size_t> l_vChosen;
  for (const auto& l_pcConstant : *p_rNet.constants_) {
    if (!l_pcConstant || l_pcConstant->values_.size() != l_rvSets.size()) continue;
    l_vConstants.push_back(l_pcConstant.get());
    KR_DS_ColListAttribute* l_pcSets = SetsOf(p_pcGraph, l_pcConstant->name_);
    if (!l_pcSets || l_pcSets->GetRowCount() == 0) continue;
    const unsigned l_nActive = l_pcSets->GetActiveList() < l_pcSets->GetRowCount() ? l_pcSets->GetActiveList() : 0;
    const std::string l_sSet = KR_NormalizeString(l_pcSets->GetCell(l_nActive, 0u), true).utf8_string();
    auto l_it = std::find(l_rvSets.begin(), l_rvSets.end(), l_sSet);
    if (l_it != l_rvSets.end() && std::find(l_vChosen.begin(), l_vChosen.end(), size_t(l_it - l_rvSets.begin())) == l_vChosen.end())
      l_vChosen.push_back(size_t(l_it - l_rvSets.begin()));
  }
  if (l_vChosen.empty()) return;
  if (l_vChosen.size() > 1)
    KR_LOGWARNING_(KR_AT(wxT("The constant groups have different value sets chosen, and ") + p_sText +
                         wxT(" has one list of value sets for all constants: every set is written, and the set ") +
                         wxString::FromUTF8(l_rvSets[l_vChosen.front()]) +
                         wxT(", chosen for the first group, stands first, which is in force where the text is read.")));
  // The text has no word for the set in force: its readers take the first.
  const long l_nChosen = long(l_vChosen.front());
  if (l_nChosen == 0) return;
  std::rotate(l_rvSets.begin(), l_rvSets.begin() + l_nChosen, l_rvSets.begin() + l_nChosen + 1);
  for (zelkmc::andl::Constant* l_pcConstant : l_vConstants) {
    std::vector<std::string>& l_rvValues = l_pcConstant->values_;
    std::rotate(l_rvValues.begin(), l_rvValues.begin() + l_nChosen, l_rvValues.begin() + l_nChosen + 1);
  }
}

KR_ExportANDL::KR_ExportANDL()
    : KR_ExportNetText({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_TIMEPN_CLASS, KR_DS_SPN_CLASS, KR_DS_CONTINUOUSPED_CLASS, KR_DS_HYBRIDPN_CLASS}) {}

std::shared_ptr<zelkmc::andl::Net> KR_ExportANDL::Translate(KR_DS_Graph* p_pcGraph) {
  KR_SimpleNetBuilder l_cBuilder;
  if (!l_cBuilder(p_pcGraph)) return nullptr;
  return l_cBuilder.m_pcNet;
}

bool KR_ExportANDL::Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) {
  GiveDefaultKinds(*p_pcNet);
  ChosenSetFirst(*p_pcNet);
  zelkmc::andl::writer l_cWriter(p_pcNet);
  if (!l_cWriter(p_sFile)) return false;
  // The text has a net type for time nets but no form for their timing: a transition reads back
  // with a new transition's interval and duration.
  KR_WarnTimingLeftOut(wxT("ANDL has no time intervals or durations"),
                       KR_TimingsLeftOut(KR_TransitionTimings(m_pcGraph), false, true));
  // Nor has it a form for look-up tables: a rate that calls one keeps its call, which no reader
  // of the text can compute.
  KR_ArcsLeftOut l_cTables;
  l_cTables.KeepFirst(KR_ArcsLeftOut::SHOWN);
  l_cTables.AddLookupTables(m_pcGraph);
  if (!l_cTables.IsEmpty()) KR_LOGWARNING_(l_cTables.Text(wxT("ANDL has no form for look-up tables")));
  return true;
}

KR_ExportCANDL_new::KR_ExportCANDL_new()
    : KR_ExportNetText({KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS}) {}

std::shared_ptr<zelkmc::andl::Net> KR_ExportCANDL_new::Translate(KR_DS_Graph* p_pcGraph) {
  KR_ColoredNetBuilder l_cBuilder;
  if (!l_cBuilder(p_pcGraph)) return nullptr;
  return l_cBuilder.m_pcNet;
}

bool KR_ExportCANDL_new::Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) {
  // The writer prints names as they are; a name the reader cannot take is refused as the ANDL
  // writer refuses it.
  const std::string l_sProblem = KR_CandlNameProblem(*p_pcNet);
  if (!l_sProblem.empty()) throw zelkmc::exc::WriteExc(ZELK_FILELINE, l_sProblem);
  ChosenSetFirst(*p_pcNet);
  zelkmc::candl::writer l_cWriter(p_pcNet);
  if (!l_cWriter(p_sFile)) return false;
  // The text holds one marking, rate, guard and inscription of each node, and declares colour
  // sets of their own and constants of whole and real numbers only.
  KR_ArcsLeftOut l_cLeftOut;
  l_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  KR_ColouredValuesLeftOut::OtherMarkingSets(m_pcGraph, l_cLeftOut);
  KR_ColouredValuesLeftOut::OtherRateSets(m_pcGraph, l_cLeftOut);
  KR_ColouredValuesLeftOut::OtherGuardAndInscriptionSets(m_pcGraph, KR_ColouredValuesLeftOut::Written::kActive,
                                                         l_cLeftOut);
  KR_ColouredValuesLeftOut::Declarations(m_pcGraph, l_cLeftOut);
  if (!l_cLeftOut.IsEmpty())
    KR_LOGWARNING_(l_cLeftOut.Text(wxT("CANDL has only the value sets in use of markings, rates, guards and "
                                       "inscriptions, no alias colour sets and no constants of other types than int "
                                       "and double; these are left out")));
  return true;
}

KR_ExportColPN2ANDL_new::KR_ExportColPN2ANDL_new()
    : KR_ExportNetText({KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS}) {}

std::shared_ptr<zelkmc::andl::Net> KR_ExportColPN2ANDL_new::Translate(KR_DS_Graph* p_pcGraph) {
  KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cUnfolder;
  if (!l_cUnfolder(p_pcGraph, false, false)) {
    KR_LOGERROR_(KR_AT(wxT(" while exporting colored net!")));
    // The user is told which instances the net cannot name apart, or why the net is refused.
    if (!l_cUnfolder.GetNameClash().empty()) throw zelkmc::exc::WriteExc(ZELK_FILELINE, l_cUnfolder.GetNameClash());
    if (!l_cUnfolder.GetStringRefusal().empty())
      throw zelkmc::exc::WriteExc(ZELK_FILELINE, l_cUnfolder.GetStringRefusal());
    return nullptr;
  }
  m_vIsolated.clear();
  for (const auto& l_pcPlace : l_cUnfolder.GetMarkedIsolated())
    if (l_pcPlace)
      m_vIsolated.push_back({wxString::FromUTF8(l_pcPlace->name_), wxString::FromUTF8(l_pcPlace->marking_)});
  return l_cUnfolder.GetUnfoldedNet();
}

bool KR_ExportColPN2ANDL_new::Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) {
  GiveDefaultKinds(*p_pcNet);
  ChosenSetFirst(*p_pcNet);
  zelkmc::andl::writer l_cWriter(p_pcNet);
  if (!l_cWriter(p_sFile)) return false;
  KR_WarnInstancesLeftOut(m_vIsolated);
  KR_ColouredValuesLeftOut::WarnOtherSets(m_pcGraph, wxT("The ANDL text"));
  return true;
}
