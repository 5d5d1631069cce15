#include "kr_gui/formats/KR_ImportManager.h"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "import/KR_ImportRoutine.h"
#include "import/andl/KR_ImportANDL.h"
#include "import/andl/KR_ImportCANDL.h"
#include "import/apnn/KR_ImportAPNN.h"
#include "import/csv/KR_ImportCSV2ColPN.h"
#include "import/csv/KR_ImportCSV2SPN.h"
#include "import/dnf/KR_ImportFTree_DNF.h"
#include "import/drawing/KR_ImportPED.h"
#include "import/drawing/KR_ImportTINA.h"
#include "import/sbml/KR_ImportSBML2cntPn.h"
#include "import/sbml/KR_ImportSBML2extPN.h"
#include "import/sbml/KR_ImportSBML2sPn.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/faulttree/KR_DS_FTreeCreater.h"
#include "kr_gui/formats/KR_ImportDocument.h"
#include "kr_gui/formats/KR_RoutineChoice.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

KR_ImportManager::~KR_ImportManager() {
  for (KR_ImportRoutine* l_pcRoutine : m_lRoutines) delete l_pcRoutine;
  m_lRoutines.clear();
}

KR_ImportRoutine* KR_ImportManager::GetImportRoutine(const wxString& p_sName) {
  for (KR_ImportRoutine* l_pcRoutine : m_lRoutines)
    if (l_pcRoutine->GetName() == p_sName) return l_pcRoutine;
  return nullptr;
}

bool KR_ImportManager::AddImportRoutine(KR_ImportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return false);
  wxString l_sName = p_pcRoutine->GetName();
  if (GetImportRoutine(l_sName)) {
    SetLastError(wxString::Format(
        wxT("Import routine with name '%s' is already added to the manager"), l_sName));
    return false;
  }
  m_lRoutines.push_back(p_pcRoutine);
  return true;
}

void KR_ImportManager::RemoveImportRoutine(KR_ImportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return);
  m_lRoutines.remove(p_pcRoutine);
}

bool KR_ImportManager::DoImport() {
  wxArrayString l_asChoices;
  for (KR_ImportRoutine* l_pcRoutine : m_lRoutines) l_asChoices.Add(l_pcRoutine->GetName());
  // Registration order, whatever the order of the ticks.
  const wxArrayInt l_anSelected = KR_ChooseRoutines(wxT("import"), l_asChoices);
  if (l_anSelected.empty()) return true;

  bool l_bResult = true;
  for (int l_nIndex : l_anSelected) {
    if (l_nIndex < 0 || size_t(l_nIndex) >= l_asChoices.size()) continue;
    KR_ImportRoutine* l_pcRoutine = GetImportRoutine(l_asChoices[l_nIndex]);
    if (!l_pcRoutine) continue;
    const wxString l_sWildcard = l_pcRoutine->GetExtension() + wxT("|All files (*.*)|*.*");
    const wxString l_sPath = wxFileSelector(l_pcRoutine->GetDescr(), wxEmptyString, wxEmptyString,
                                            wxEmptyString, l_sWildcard, wxFD_OPEN, nullptr);
    if (l_sPath.IsEmpty()) return false;
    // Memory running out anywhere in the read ends this import alone: what the routine built
    // goes, and the box says why.
    std::optional<KR_StopWatch> l_cWatch;
    std::vector<wxDocument*> l_vBefore;
    bool l_bListed = false, l_bRead = false, l_bRanOut = false;
    // A routine lives for the whole run: the reason of an earlier failure is not this read's.
    auto* l_pcError = dynamic_cast<KR_Error*>(l_pcRoutine);
    try {
      l_vBefore = OpenDocuments();
      l_bListed = true;
      // Joined rather than formatted: the toolkit's format cannot let a failed allocation out.
      l_cWatch.emplace(wxT("Doing ") + l_pcRoutine->GetName() + wxT(": ") + l_sPath, wxT("Finished import in"));
      if (l_pcError) l_pcError->ResetError();
      l_bRead = l_pcRoutine->ReadFile(l_sPath);
    } catch (const std::bad_alloc&) {
      // Nothing that allocates runs here: the memory is still taken by what the routine built.
      l_bRanOut = true;
    }
    if (l_bRead) {
      try {
        FinishImport(l_sPath, l_vBefore);
      } catch (const std::bad_alloc&) {
        // The net is read and stays; only its new name, its mark or its check may be missing.
      }
      continue;
    }
    // Nothing was imported: what the routine left behind goes first, so that the memory it
    // took is back before the reason is written and the box shown; no time of an import.
    l_bResult = false;
    if (l_bListed) CloseDocumentsSince(l_vBefore);
    {
      wxLogNull l_cQuiet;
      l_cWatch.reset();
    }
    if (l_bRanOut && l_pcError)
      l_pcError->SetLastError(wxT("The file ") + l_sPath +
                              wxT(" is too large to be read here: the memory ran out while it was read."));
    ReportFailure(l_pcRoutine, l_sPath);
  }
  return l_bResult;
}

std::vector<wxDocument*> KR_ImportManager::OpenDocuments() {
  std::vector<wxDocument*> l_vDocs;
  if (wxDocManager* l_pcManager = wxDocManager::GetDocumentManager())
    for (wxDocument* l_pcDoc : l_pcManager->GetDocumentsVector()) l_vDocs.push_back(l_pcDoc);
  return l_vDocs;
}

void KR_ImportManager::CloseDocumentsSince(const std::vector<wxDocument*>& p_vBefore) {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (!l_pcManager) return;
  for (wxDocument* l_pcDoc : OpenDocuments()) {
    if (std::find(p_vBefore.begin(), p_vBefore.end(), l_pcDoc) != p_vBefore.end()) continue;
    // A half-read net is no work of the user's: it closes without the question to save it.
    l_pcDoc->Modify(false);
    l_pcManager->CloseDocument(l_pcDoc, true);
  }
}

void KR_ImportManager::ReportFailure(KR_ImportRoutine* p_pcRoutine, const wxString& p_sPath) {
  auto* l_pcError = dynamic_cast<KR_Error*>(p_pcRoutine);
  // The user stopped the read (a cancelled dialog or question of the routine's own).
  if (l_pcError && l_pcError->IsCancelled() && !l_pcError->IsError()) {
    KR_LOGMESSAGE_(p_pcRoutine->GetName() + wxT(": the import of ") + p_sPath + wxT(" was cancelled."));
    return;
  }
  wxString l_sReason = l_pcError ? KR_WithoutSourcePlaces(l_pcError->GetLastError()) : wxString();
  if (l_sReason.IsEmpty()) l_sReason = wxT("The file could not be read; the routine gave no reason.");
  const wxString l_sText =
      wxString::Format(wxT("%s could not import the file %s:\n%s"), p_pcRoutine->GetName(), p_sPath, l_sReason);
  SetLastError(l_sText);
  // The message box is the user's one report; the log keeps the line at message level.
  KR_LOGMESSAGE_(l_sText);
  KR_MESSAGEBOX(l_sText, wxT("Error while importing"), wxOK | wxICON_ERROR);
}

void KR_ImportManager::FinishImport(const wxString& p_sPath, const std::vector<wxDocument*>& p_vBefore) {
  // The net the read opened, whichever window came in front meanwhile.
  KR_MDI_Doc* l_pcDoc = nullptr;
  for (wxDocument* l_pcOpen : OpenDocuments()) {
    auto* l_pcNet = dynamic_cast<KR_MDI_Doc*>(l_pcOpen);
    if (l_pcNet && !l_pcNet->GetParentDoc() &&
        std::find(p_vBefore.begin(), p_vBefore.end(), l_pcOpen) == p_vBefore.end())
      l_pcDoc = l_pcNet;
  }
  if (!l_pcDoc) l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  KR_CHECK_POINTER(l_pcDoc, return);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  KR_CHECK_POINTER(l_pcGraph, return);
  KR_DS_Netclass* l_pcNetclass = l_pcGraph->GetNetclass();
  KR_CHECK_POINTER(l_pcNetclass, return);
  // Marked first: memory running out in what follows leaves a net that is read with its changes
  // marked, only its new name or its check missing.
  l_pcDoc->Modify(true);
  l_pcDoc->SetFilename(p_sPath + wxT(".") + l_pcNetclass->GetExtension(), true);
  // A value the net does not allow (a marking of 1.5 in a discrete place, a negative weight)
  // is replaced and named in one box, as when a stored net is opened.
  KR_SettleRefusedValues(l_pcGraph);
  KR_DS_Transformer l_cTransformer;
  l_cTransformer.Check(l_pcGraph);
}

KR_ImportContext KR_ImportManager::Context() {
  KR_ImportContext l_cContext;
  const auto l_fNet = [](const KR_ImportDocument& p_rDocument, KR_DS_Graph* p_pcGraph) {
    KR_ImportContext::Net l_cNet;
    l_cNet.m_pcGraph = p_pcGraph;
    l_cNet.m_pcCanvas = p_rDocument.m_pcCanvas;
    l_cNet.m_nNetnumber = p_rDocument.m_nNetnumber;
    l_cNet.m_pcDoc = p_rDocument.m_pcDoc;
    return l_cNet;
  };
  const auto l_fDocument = [](KR_MDI_Doc* p_pcDoc) {
    KR_ImportDocument l_cDocument;
    l_cDocument.m_pcDoc = p_pcDoc;
    return l_cDocument;
  };
  l_cContext.m_fNewNet = [l_fNet](const wxString& p_sNetclass) {
    KR_ImportDocument l_cDocument;
    KR_DS_Graph* l_pcGraph = l_cDocument.Create(p_sNetclass);
    return l_fNet(l_cDocument, l_pcGraph);
  };
  l_cContext.m_fOfferLayout = [l_fDocument](KR_MDI_Doc* p_pcDoc) { l_fDocument(p_pcDoc).OfferLayout(); };
  l_cContext.m_fDiscard = [l_fDocument](KR_MDI_Doc* p_pcDoc) { l_fDocument(p_pcDoc).Discard(); };
  l_cContext.m_fOpenNet = [l_fNet] {
    const KR_ImportDocument l_cDocument = KR_ImportDocument::Current();
    return l_fNet(l_cDocument, l_cDocument.GetGraph());
  };
  l_cContext.m_fCoreOpenNet = [l_fNet] {
    const KR_ImportDocument l_cDocument = KR_ImportDocument::CoreCurrent();
    return l_fNet(l_cDocument, l_cDocument.GetGraph());
  };
  l_cContext.m_fSetModified = [l_fDocument](KR_MDI_Doc* p_pcDoc) { l_fDocument(p_pcDoc).SetModified(); };
  l_cContext.m_fRedraw = [l_fDocument](KR_MDI_Doc* p_pcDoc) { l_fDocument(p_pcDoc).Redraw(); };
  l_cContext.m_fRefreshFrame = [l_fDocument](KR_MDI_Doc* p_pcDoc) { l_fDocument(p_pcDoc).RefreshFrame(); };
  l_cContext.m_fRefreshTrees = [](KR_DS_Graph* p_pcGraph) { KR_RefreshDeclarationTree(p_pcGraph); };
  return l_cContext;
}

namespace {

// The DNF import's builder: the windows' fault-tree creator, which makes the document, places
// the nodes on its canvas and draws the edges through the class's rules.
class FTreeDocumentBuilder : public KR_ImportFTreeBuilder {
 public:
  KR_DS_Graph* NewDocument() override { return m_cCreater.CreateDocument(); }
  KR_DS_Node* NewNode(const wxString& p_sClass) override { return m_cCreater.NewNode(p_sClass); }
  bool DrawEdge(KR_DS_Node* p_pcUpper, KR_DS_Node* p_pcLower) override {
    return m_cCreater.drawEdge(p_pcUpper, p_pcLower);
  }
  void Refresh() override { m_cCreater.RefreshFrame(m_cCreater.GetDocument()); }
  void OfferLayout() override { m_cCreater.DoVisualization(); }

 private:
  KR_DS_FTreeCreater m_cCreater;
};

}  // namespace

std::unique_ptr<KR_ImportFTreeBuilder> KR_NewFTreeDocumentBuilder() {
  return std::make_unique<FTreeDocumentBuilder>();
}

namespace {

template <class ROUTINE>
KR_ImportRoutine* Make() {
  return new ROUTINE(KR_ImportManager::Context());
}

KR_ImportRoutine* MakeDNF() { return new KR_ImportFTree_DNF(KR_NewFTreeDocumentBuilder()); }

// Every routine of the import list in its place; a routine not built yet has no maker and
// takes its place when it is built.
struct RoutinePlace {
  const char* m_pchClass;
  KR_ImportRoutine* (*m_pfMake)();
};
const RoutinePlace kRoutinePlaces[] = {
    {"KR_ImportFTree_DNF", MakeDNF},
    {"KR_ImportANDL", Make<KR_ImportANDL>},
    {"KR_ImportCANDL", Make<KR_ImportCANDL>},
    {"KR_ImportAPNN", Make<KR_ImportAPNN>},
    {"KR_ImportCSV2ColPN", Make<KR_ImportCSV2ColPN>},
    {"KR_ImportPED", Make<KR_ImportPED>},
    {"KR_ImportTINA", Make<KR_ImportTINA>},
    {"KR_ImportSBML2extPN", Make<KR_ImportSBML2extPN>},
    {"KR_ImportSBML2cntPn", Make<KR_ImportSBML2cntPn>},
    {"KR_ImportSBML2sPn", Make<KR_ImportSBML2sPn>},
    {"KR_ImportCSV2SPN", Make<KR_ImportCSV2SPN>},
};

}  // namespace

const std::vector<KR_ImportRoutineMaker>& KR_ImportRoutines() {
  static const std::vector<KR_ImportRoutineMaker> s_vMakers = [] {
    std::vector<KR_ImportRoutineMaker> l_vMakers;
    for (const RoutinePlace& l_rPlace : kRoutinePlaces)
      if (l_rPlace.m_pfMake) l_vMakers.push_back(l_rPlace.m_pfMake);
    return l_vMakers;
  }();
  return s_vMakers;
}
