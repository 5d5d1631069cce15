// One unfolding run: the engine the settings choose, the numbering of its result, the optional
// writing of the unfolding, and the report of its statistics.
#include <map>
#include <mutex>
#include <set>

#include <wx/defs.h>
#include <wx/regex.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingInternals.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingEngine.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "zelk/unfolding/UnfoldingBound.h"

namespace {

std::mutex g_cEnginesMutex;

std::map<KR_CPN_UnfoldingEngineKind, KR_CPN_UnfoldingEngine>& Engines() {
  // The built-in engines ("Gecode (intern)" and "Generic (intern)") unfold the transitions in
  // worker threads, and the unfolding file is read and written here; the library engines are
  // installed by the part that provides them.
  static std::map<KR_CPN_UnfoldingEngineKind, KR_CPN_UnfoldingEngine> s_mEngines = {
      {KR_CPN_UnfoldingEngineKind::Transitions,
       [](KR_DS_ColPN_Unfolding& p_rHolder) { return KR_DS_ColPN_UnfoldingEngine(p_rHolder).Run(); }},
      {KR_CPN_UnfoldingEngineKind::Load,
       [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_ColUnfoldFile l_cFile(&p_rHolder);
         if (l_cFile.DoRead(p_rHolder.GetSettings().m_sLoadFileName)) return true;
         KR_CPN_ERROR(wxT("The unfolding file '") + p_rHolder.GetSettings().m_sLoadFileName + wxT("' cannot be read: ") +
                          l_cFile.GetError(),
                      wxT("Error"));
         return false;
       }},
      {KR_CPN_UnfoldingEngineKind::Write, [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_ColUnfoldFile l_cFile(&p_rHolder);
         if (l_cFile.DoWrite(p_rHolder.GetSettings().m_sWriteFileName)) return true;
         KR_CPN_LOGERROR(p_rHolder.GetSettings().m_sWriteFileName + wxT(": ") + l_cFile.GetError());
         return false;
       }}};
  return s_mEngines;
}

KR_DS_ColPN_Unfolding::LookProbe& Probe() {
  static KR_DS_ColPN_Unfolding::LookProbe s_fProbe;
  return s_fProbe;
}

// The instances the unfolding of the graph makes at least, from its declarations: one per
// colour of every place, and the product of its variables' colours for every transition without
// a guard (which leaves every binding). Guarded transitions, which their guards may thin out,
// count for none, so a net is never refused for what its guards would remove. With p_psPassed,
// the node whose instances take the count past p_dBound is named there ("place P (N colours of
// colour set S)" or "transition t (N bindings)").
double CertainInstances(KR_DS_Graph* p_pcGraph, KR_CPN_ColorSetClass& p_rcDeclarations, double p_dBound,
                        wxString* p_psPassed) {
  if (!p_pcGraph) return 0;
  auto l_fAdd = [&](double& p_rdCount, double p_dInstances, const wxString& p_sNode) {
    if (p_psPassed && p_psPassed->IsEmpty() && p_rdCount <= p_dBound && p_rdCount + p_dInstances > p_dBound)
      *p_psPassed = p_sNode;
    p_rdCount += p_dInstances;
  };
  auto l_fColours = [&p_rcDeclarations](const wxString& p_sSet) {
    KR_CPN_ColorSet* l_pcSet = p_rcDeclarations.LookupColorSet(p_sSet);
    return l_pcSet ? double(l_pcSet->m_vColors.size()) : 0.0;
  };
  double l_dCount = 0;
  for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}) {
    KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_sClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements())
      if (auto* l_pcSet = dynamic_cast<KR_DS_TextAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME))) {
        const double l_dColours = l_fColours(l_pcSet->GetValue());
        l_fAdd(l_dCount, l_dColours,
               wxString::FromUTF8(zelkmc::unfolding::placeNode(kr_formula::NameOf(l_pcPlace).utf8_string(), l_dColours,
                                                              l_pcSet->GetValue().utf8_string())));
      }
  }
  const KR_CPN_VariableMap* l_pmVariables = p_rcDeclarations.m_pmVariables;
  if (!l_pmVariables) return l_dCount;
  const wxRegEx l_cName(wxT("[A-Za-z_][A-Za-z0-9_]*"), wxRE_EXTENDED);
  auto l_fFirstCell = [](KR_Data* p_pcElement, const wxString& p_sTable) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable));
    return l_pcTable && l_pcTable->GetRowCount() > 0 && l_pcTable->GetColCount() > 1 ? l_pcTable->GetCell(0, 1)
                                                                                       : wxString();
  };
  for (const wxString& l_sClass : {KR_DS_STOCHASTIC_TRANS, KR_DS_CONTINUOUS_TRANS, KR_DS_IMMEDIATE_TRANS,
                                   KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS}) {
    KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_sClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcTransition : *l_pcClass->GetElements()) {
      const wxString l_sGuard = wxString(l_fFirstCell(l_pcTransition, KR_DS_CPN_GUARDLIST)).Trim(true).Trim(false);
      if (!l_sGuard.IsEmpty() && l_sGuard != wxT("true")) continue;
      // The variables the arcs name, each once.
      std::set<wxString> l_setVariables;
      for (const auto* l_plEdges : {l_pcTransition->GetTargetEdges(), l_pcTransition->GetSourceEdges()})
        for (KR_DS_Edge* l_pcEdge : *l_plEdges) {
          wxString l_sText = l_fFirstCell(l_pcEdge, KR_DS_CPN_INSCRIPTION);
          size_t l_nStart = 0, l_nLength = 0;
          while (l_cName.Matches(l_sText) && l_cName.GetMatch(&l_nStart, &l_nLength)) {
            const wxString l_sName = l_sText.Mid(l_nStart, l_nLength);
            if (l_pmVariables->count(l_sName)) l_setVariables.insert(l_sName);
            l_sText = l_sText.Mid(l_nStart + l_nLength);
          }
        }
      if (l_setVariables.empty()) continue;
      double l_dBindings = 1;
      for (const wxString& l_sVariable : l_setVariables) l_dBindings *= l_fColours(l_pmVariables->at(l_sVariable).m_sColorSet);
      l_fAdd(l_dCount, l_dBindings,
             wxString::FromUTF8(
                 zelkmc::unfolding::transitionNode(kr_formula::NameOf(l_pcTransition).utf8_string(), l_dBindings, false)));
    }
  }
  return l_dCount;
}

}  // namespace

std::atomic<bool> KR_DS_ColPN_Unfolding::s_bCountWork{false};
std::atomic<uint64_t> KR_DS_ColPN_Unfolding::s_nWork{0};

KR_DS_ColPN_Unfolding::LookProbe KR_DS_ColPN_Unfolding::SetLookProbe(LookProbe p_fProbe) {
  LookProbe l_fPrevious = std::move(Probe());
  Probe() = std::move(p_fProbe);
  s_nWork.store(0);
  s_bCountWork.store(bool(Probe()));
  return l_fPrevious;
}

KR_DS_ColPN_Unfolding::Pace& KR_DS_ColPN_Unfolding::ThreadPace() {
  thread_local Pace s_cPace;
  return s_cPace;
}

void KR_DS_ColPN_Unfolding::Looked() {
  if (Probe()) Probe()(s_nWork.load(std::memory_order_relaxed));
}


double KR_DS_ColPN_Unfolding::InstanceBound() { return double(KR_GPR_Elements::Instance()->GetUnfoldingBound()); }

wxString KR_DS_ColPN_Unfolding::TooLarge(const std::string& p_sText) {
  wxString l_sText = wxString::FromUTF8(p_sText);
  if (!l_sText.IsEmpty()) l_sText[0] = wxToupper(l_sText[0]);
  return l_sText + wxT(".");
}

wxString KR_DS_ColPN_Unfolding::BoundHint() {
  return wxString::Format(wxT("The bound follows \"Most instances of an unfolding\" (now %.0f) on the page "
                              "\"Elements\" of the preferences of a colored net class, where it can be raised."),
                          InstanceBound());
}

KR_CPN_UnfoldingEngine KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind p_eKind,
                                                           KR_CPN_UnfoldingEngine p_fEngine) {
  std::lock_guard<std::mutex> l_cLock(g_cEnginesMutex);
  KR_CPN_UnfoldingEngine l_fPrevious = Engines()[p_eKind];
  Engines()[p_eKind] = std::move(p_fEngine);
  return l_fPrevious;
}

bool KR_DS_ColPN_Unfolding::RunEngine(KR_CPN_UnfoldingEngineKind p_eKind, const wxString& p_sFailure) {
  KR_CPN_UnfoldingEngine l_fEngine;
  {
    std::lock_guard<std::mutex> l_cLock(g_cEnginesMutex);
    l_fEngine = Engines()[p_eKind];
  }
  if (!l_fEngine) {
    KR_CPN_LOGERROR(wxT("This way of unfolding is not available."));
    return false;
  }
  if (l_fEngine(*this)) return true;
  if (!p_sFailure.IsEmpty()) KR_CPN_LOGERROR(p_sFailure);
  return false;
}

void KR_DS_ColPN_Unfolding::AdoptLoadedPlaces() {
  m_cUnfolded.m_mPlaceName2ColorSet.clear();
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces :
       {&m_cUnfolded.m_mmUnfoldedDiscPlaces, &m_cUnfolded.m_mmUnfoldedContPlaces})
    for (const auto& l_rPlace : *l_pmPlaces)
      if (!l_rPlace.second.empty())
        m_cUnfolded.m_mPlaceName2ColorSet[l_rPlace.first] = l_rPlace.second.begin()->second.m_sColorSet;
  // Without the declarations the colours keep their natural order.
  if (m_cUnfolded.m_pcGraph) {
    m_pcValueAssign->SetGraph(m_cUnfolded.m_pcGraph);
    m_pcValueAssign->InitializeColorset(*m_pcColorSetClass, true);
  }
}

bool KR_DS_ColPN_Unfolding::Unfolding() {
  // An earlier dialog's Close says nothing about this one.
  if (IsCancelled()) ResetError();
  const int l_nEnd = KR_UserServices::Get()->RunUnfoldingDialog(this);
  if (l_nEnd == wxID_OK) {
    ReportUnfoldingStatistics();
    return true;
  }
  KR_CPN_LOGERROR(wxT("Error while unfolding.\n"));
  // Closing the dialog, or aborting its run, is the user's choice, not a failure.
  if (l_nEnd == wxID_CANCEL) {
    SetCancelled();
    KR_UserCommand::Cancelled();
  }
  return false;
}

bool KR_DS_ColPN_Unfolding::UnfoldingFor(KR_Error& p_rCaller, const wxString& p_sRefusal) {
  if (Unfolding()) return true;
  if (IsCancelled())
    p_rCaller.SetCancelled();
  else if (!p_sRefusal.IsEmpty())
    p_rCaller.SetLastError(p_sRefusal);
  return false;
}

bool KR_DS_ColPN_Unfolding::Start() {
  UseGraph();
  m_cUnfolded.DropStraight();
  m_bUnfolding = true;
  {
    std::lock_guard<std::mutex> l_cGuard(m_pcInternals->m_cNotedLock);
    m_pcInternals->m_setNotedArcs.clear();
  }
  m_bPause = false;
  m_bAbort = false;
  ThreadPace() = Pace();
  m_tLastRefresh = std::chrono::steady_clock::now();
  m_cUnfoldingStopWatch.Start(0);
  auto l_fEnd = [this](bool p_bResult) {
    m_bUnfolding = false;
    m_bPause = false;
    m_cUnfoldingStopWatch.Pause();
    return p_bResult;
  };
  if (m_cSettings.m_sUnfoldingMode == wxT("Load")) {
    if (!RunEngine(KR_CPN_UnfoldingEngineKind::Load, wxString())) return l_fEnd(false);
    AdoptLoadedPlaces();
  } else if (m_cSettings.m_bIDDEngine) {
    if (!RunEngine(KR_CPN_UnfoldingEngineKind::IDD, wxT(" while unfolding colored net using IDD (zelk_util) engine!")))
      return l_fEnd(false);
  } else if (m_cSettings.m_bGecodeEngine) {
    if (!RunEngine(KR_CPN_UnfoldingEngineKind::Gecode,
                   wxT(" while unfolding colored net using Gecode (zelk_util) engine!")))
      return l_fEnd(false);
  } else {
    // The check of a net of large colour sets takes seconds: the dialog is refreshed meanwhile
    // and an abort ends it.
    KR_CPN_SyntaxChecking l_cCheck;
    l_cCheck.SetGraph(m_cUnfolded.m_pcGraph);
    // The workers judge every binding's arc values themselves.
    l_cCheck.SetCheckArcValues(false);
    l_cCheck.SetStopCheck([this]() { return !PlacesGoOn(); });
    if (!m_cUnfolded.m_pcGraph || !l_cCheck.SyntaxChecking()) {
      if (Aborted()) KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
      // A marking of a colour outside its place's set, named as every engine names it.
      if (!l_cCheck.OutsideMarkingText().IsEmpty()) KR_CPN_LOGERROR(l_cCheck.OutsideMarkingText());
      return l_fEnd(false);
    }
    // Loading the declarations of large colour sets takes a while too.
    if (!PlacesGoOn() || !Initialize() || !PlacesGoOn()) {
      if (Aborted()) KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
      return l_fEnd(false);
    }
    // Refused before anything is allocated for it: a net that surely makes more instances
    // than the bound would take the machine's memory.
    const double l_dBound = InstanceBound();
    wxString l_sPassed;
    const double l_dInstances = CertainInstances(m_cUnfolded.m_pcGraph, *m_pcColorSetClass, l_dBound, &l_sPassed);
    if (l_dInstances > l_dBound) {
      KR_CPN_ERROR(BoundRefusal(zelkmc::unfolding::tooLargeText(l_dInstances, l_dBound, l_sPassed.utf8_string())),
                   wxT("Error"));
      return l_fEnd(false);
    }
    if (!UnfoldPlaces() || !UnfoldPlacesForMarkingDependent()) return l_fEnd(false);
    // A transition refused for the bound's sake is only logged by its worker; the user is
    // shown the first such refusal with the way to raise the bound.
    KR_CPN_ErrorSink::Recorder l_cWorkerReports;
    if (!RunEngine(KR_CPN_UnfoldingEngineKind::Transitions, wxString())) {
      for (const KR_CPN_Report& l_rReport : l_cWorkerReports.Take())
        if (l_rReport.m_sText.StartsWith(wxT("The unfolding is too large"))) {
          KR_CPN_ERROR(l_rReport.m_sText + wxT(" ") + BoundHint(), wxT("Error"));
          break;
        }
      return l_fEnd(false);
    }
    // An abort that came after the last transition still ends the run.
    if (Aborted()) {
      KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
      return l_fEnd(false);
    }
  }
  if (!ProcessResult()) {
    if (Aborted()) KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return l_fEnd(false);
  }
  l_fEnd(true);
  if (m_cSettings.m_bWriteToFile) {
    // The unfolding stands whether or not its file could be written; the user learns which.
    m_cUnfoldingStopWatch.Resume();
    KR_CPN_UnfoldingEngine l_fWrite;
    {
      std::lock_guard<std::mutex> l_cLock(g_cEnginesMutex);
      l_fWrite = Engines()[KR_CPN_UnfoldingEngineKind::Write];
    }
    const bool l_bWritten = l_fWrite && l_fWrite(*this);
    m_cUnfoldingStopWatch.Pause();
    if (!l_bWritten && Aborted())
      KR_CPN_ERROR(wxT("The writing of the unfolding to the file '") + m_cSettings.m_sWriteFileName +
                       wxT("' was aborted; the file was left as it was."),
                   wxT("Error"));
    else if (!l_bWritten)
      KR_CPN_ERROR(wxT("The unfolding could not be written to the file '") + m_cSettings.m_sWriteFileName + wxT("'."),
                   wxT("Error"));
  }
  return true;
}

wxString KR_DS_ColPN_Unfolding::FlatNetSizeText() const {
  auto l_fCount = [](long p_nCount) { return FormatByComma(wxString::Format(wxT("%ld"), p_nCount)); };
  return wxT("The size of the flat net: \n Place number: ") + l_fCount(m_cUnfolded.m_nPlaceCount) +
         wxT("\n Transition number: ") + l_fCount(m_cUnfolded.m_nTransitionCount) + wxT("\n Standard arc number: ") +
         l_fCount(m_cUnfolded.m_nStandardArcCount) + wxT("\n Read arc number: ") +
         l_fCount(m_cUnfolded.m_nReadArcCount) + wxT("\n Inhibitor arc number: ") +
         l_fCount(m_cUnfolded.m_nInhibitorArcCount) + wxT("\n Equal arc number: ") +
         l_fCount(m_cUnfolded.m_nEqualArcCount) + wxT("\n Reset arc number: ") +
         l_fCount(m_cUnfolded.m_nResetArcCount) + wxT("\n Modifier arc number: ") +
         l_fCount(m_cUnfolded.m_nModifierArcCount) + wxT("\n");
}

void KR_DS_ColPN_Unfolding::ReportUnfoldingStatistics() {
  const long l_nMilliseconds = long(m_cUnfoldingStopWatch.TimeInMicro().GetValue() / 1000);
  const float l_fSeconds = float(l_nMilliseconds) / 1000;
  KR_LOGMESSAGE_(wxT("\n The unfolding time is ") + wxString::Format(wxT("%.3f sec"), l_fSeconds) + wxT(".\n"));
  KR_LOGMESSAGE_(FlatNetSizeText());
}

void KR_DS_ColPN_Unfolding::NoteShortDifference(const KR_DS_Edge* p_pcArc, const wxString& p_sWarning) {
  {
    std::lock_guard<std::mutex> l_cGuard(m_pcInternals->m_cNotedLock);
    if (!m_pcInternals->m_setNotedArcs.insert(p_pcArc).second) return;
  }
  KR_LOGWARNING_(p_sWarning);
}
