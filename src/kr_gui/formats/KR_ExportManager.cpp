/*
 * Runs the export command over an ordered list of owned routines. DoExport wraps the document in a
 * KR_ExportContext, keeps the routines that accept it, lets the user choose by name and opens one
 * properties dialog per chosen routine. The proposed file names are worked out for the whole run
 * at once by DefaultFileNames, with the help of ShortName and the endings of the net classes. The
 * table at the end lists a maker for each routine, and KR_ExportRoutines hands these out in table
 * order. List order matters twice: it is the order offered, and the first of several like-named
 * routines is the one found.
 */
#include "kr_gui/formats/KR_ExportManager.h"

#include "export/coloured/KR_ExportANDL.h"
#include "export/pt/KR_ExportAPNN.h"
#include "export/pt/KR_ExportCSV.h"
#include "export/conversions/KR_ExportColConversions.h"
#include "export/coloured/KR_ExportColPN2ANDL.h"
#include "export/coloured/KR_ExportColExtPT2CPNTool.h"
#include "export/sbml/KR_ExportColPN2SBML.h"
#include "export/coloured/KR_ExportColPN2SSC.h"
#include "export/coloured/KR_ExportColPT2Structure.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "export/coloured/KR_ExportColouring.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/conversions/KR_ExportContPed.h"
#include "export/equations/KR_ExportContPed2LaTeX.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "export/conversions/KR_ExportExtPT.h"
#include "export/pt/KR_ExportFAU.h"
#include "export/pt/KR_ExportGCM.h"
#include "export/conversions/KR_ExportHybrid.h"
#include "export/pt/KR_ExportINA.h"
#include "export/pt/KR_ExportLLPEP.h"
#include "export/pt/KR_ExportLoLA.h"
#include "export/pt/KR_ExportMaria.h"
#include "export/sbml/KR_ExportMETATOOL.h"
#include "export/code/KR_ExportModelica.h"
#include "export/pt/KR_ExportPNML.h"
#include "export/pt/KR_ExportPRISM.h"
#include "export/pt/KR_ExportProd.h"
#include "export/sbml/KR_ExportSBML.h"
#include "export/smart/KR_ExportSMART.h"
#include "export/equations/KR_ExportSPN2Matlab.h"
#include "export/pt/KR_ExportSyRePa.h"
#include "export/pt/KR_ExportTINA.h"
#include "export/conversions/KR_ExportOtherNets.h"
#include "export/conversions/KR_ExportPed.h"
#include "export/conversions/KR_ExportStochPed.h"
#include "export/KR_ExportRoutine.h"
#include "export/picture/KR_ExportPicture.h"
#include "export/report/KR_ExportReport.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <map>
#include <set>

#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "export/KR_DLG_ExportProperties.h"
#include <wx/mdi.h>

#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gui/formats/KR_RoutineChoice.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/pictures/KR_GUI_Pictures.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

// Packs the document into plain values and callbacks, so that a routine can work through the
// context without calling the document classes itself. The callbacks hold the raw document or
// graph pointer, so a context must not be used after its document is closed. A null document gives
// the default context, whose callbacks are not set here.
KR_ExportContext KR_ExportManager::Context(KR_MDI_Doc* p_pcDoc) {
  KR_ExportContext l_cContext;
  if (!p_pcDoc) return l_cContext;
  l_cContext.m_pcGraph = p_pcDoc->GetGraph();
  l_cContext.m_sNetclassName = p_pcDoc->GetNetclassName();
  l_cContext.m_sFileName = p_pcDoc->GetFilename();
  l_cContext.m_sReadableName = p_pcDoc->GetUserReadableName();
  l_cContext.m_pcDiagram = p_pcDoc->GetDiagram();
  l_cContext.m_pcDoc = p_pcDoc;
  l_cContext.m_fIsModified = [p_pcDoc]() { return p_pcDoc->IsModified(); };
  l_cContext.m_fSetModified = [p_pcDoc](bool p_bModified) { p_pcDoc->Modify(p_bModified); };
  // Looks the class up by name at each call and captures nothing. It gives null when the document
  // manager is of another type, when no template has that name, or when the template has no class.
  l_cContext.m_fTemplateNetclass = [](const wxString& p_sName) -> KR_DS_Netclass* {
    auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
    KR_GM_DocTemplate* l_pcTemplate = l_pcManager ? l_pcManager->GetTemplate(p_sName) : nullptr;
    return l_pcTemplate ? l_pcTemplate->GetNetclass() : nullptr;
  };
  // The graph pointer is captured by value when the context is built, so a document without a
  // graph yields a null tree instead of a null dereference.
  l_cContext.m_fCoarseTree = [l_pcGraph = l_cContext.m_pcGraph]() -> wxTreeCtrl* {
    return l_pcGraph ? l_pcGraph->CreateCoarseTree() : nullptr;
  };
  l_cContext.m_fProductIcon = [] { return KR_ProductIcon(); };
  // Redraws the current document's graph on the canvas of the active child window, both looked up
  // at call time. It is not tied to the document the context was made for, and it does nothing
  // when a link of the chain is missing.
  l_cContext.m_fRedraw = [] {
    KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
    KR_GUI_Childframe* l_pcChild = l_pcMain ? l_pcMain->GetActiveChildframe() : nullptr;
    auto* l_pcView = l_pcChild ? dynamic_cast<KR_MDI_View*>(l_pcChild->GetView()) : nullptr;
    KR_GUI_Canvas* l_pcCanvas = l_pcView ? l_pcView->GetCanvas() : nullptr;
    KR_MDI_Doc* l_pcCurrent = KR_Core::Instance()->GetCurrentDoc();
    if (l_pcCanvas && l_pcCurrent && l_pcCurrent->GetGraph()) l_pcCurrent->GetGraph()->ShowOnCanvas(l_pcCanvas, false);
  };
  // Finds the diagram of one level of the net: null for p_pcCoarse means the top level, otherwise
  // the subnet of that coarse node. A subnet that has no document yet is opened briefly to get
  // one, so the call can create a document as a side effect. The result is null when the subnet
  // could not be opened.
  l_cContext.m_fLevelDiagram = [p_pcDoc](KR_DS_Coarse* p_pcCoarse) -> wxDiagram* {
    // The export may have been started from a subnet's document, while the top level belongs to
    // the document registered for the graph. If none is registered, the parent document is taken,
    // and failing that the document itself.
    KR_MDI_Doc* l_pcNetDoc = KR_MDI_Doc::FindDocument(p_pcDoc->GetGraph());
    if (!l_pcNetDoc) l_pcNetDoc = p_pcDoc->GetParentDoc() ? p_pcDoc->GetParentDoc() : p_pcDoc;
    if (!p_pcCoarse) return l_pcNetDoc->GetDiagram();
    KR_MDI_CoarseDoc* l_pcSub = KR_MDI_CoarseDoc::FindSubnet(p_pcCoarse);
    if (!l_pcSub) {
      // Opening the subnet for its figure marks the net modified; the net's flag stays as the
      // user left it.
      const bool l_bModified = l_pcNetDoc->IsModified();
      // It opens as the user opens it and is closed as the user closes a subnet window, which
      // only hides the window; the document stays with its diagram.
      p_pcCoarse->SetUpdateLock(false);
      p_pcCoarse->Show(true);
      // Show returns nothing that is used here, so the lookup is repeated to learn whether a
      // subnet document now exists.
      l_pcSub = KR_MDI_CoarseDoc::FindSubnet(p_pcCoarse);
      if (l_pcSub) {
        // The frame's parent gives a new child its menu bar at its next idle time, when the
        // child is still the active one; the child is hidden before that, so it is done now.
        auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
        auto* l_pcFrame = l_pcView ? wxDynamicCast(l_pcView->GetFrame(), wxMDIChildFrame) : nullptr;
        if (l_pcFrame && l_pcFrame->GetMDIParent()) l_pcFrame->GetMDIParent()->OnInternalIdle();
        l_pcSub->SetClose(false);
        l_pcSub->OnCloseDocument();
      }
      // Put back after the closing as well, and also when no subnet document came up, so that
      // neither step can leave a changed flag behind.
      l_pcNetDoc->Modify(l_bModified);
    }
    return l_pcSub ? l_pcSub->GetDiagram() : nullptr;
  };
  return l_cContext;
}

KR_ExportManager::~KR_ExportManager() {
  // Each entry is deleted, so a routine must stand in the list only once and must not be deleted
  // elsewhere while it is registered.
  for (KR_ExportRoutine* l_pcRoutine : m_lRoutines) delete l_pcRoutine;
  m_lRoutines.clear();
}

KR_ExportRoutine* KR_ExportManager::GetExportRoutine(const wxString& p_sName,
                                                     KR_MDI_Doc* p_pcDoc) {
  // Built once for the whole search. With a null document it stays empty and is never shown to a
  // routine, because the test below is skipped in that case.
  const KR_ExportContext l_cContext = Context(p_pcDoc);
  for (KR_ExportRoutine* l_pcRoutine : m_lRoutines) {
    // Acceptance is tested before the name, so a routine that refuses the document cannot hide a
    // later one of the same name that accepts it.
    if (p_pcDoc && !l_pcRoutine->AcceptsDoc(l_cContext)) continue;
    if (l_pcRoutine->GetName() == p_sName) return l_pcRoutine;
  }
  return nullptr;
}

bool KR_ExportManager::AddExportRoutine(KR_ExportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return false);
  wxString l_sName = p_pcRoutine->GetName();
  // The null document makes this a search over all registered routines, whatever they accept. A
  // match only sets the error text; the routine is appended in either case, because like-named
  // routines may serve different documents.
  if (GetExportRoutine(l_sName, nullptr))
    SetLastError(
        wxString::Format(wxT("Export routine with name '%s' is already added to the manager"),
                         l_sName));
  m_lRoutines.push_back(p_pcRoutine);
  return true;
}

void KR_ExportManager::RemoveExportRoutine(KR_ExportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return);
  // Ownership goes back to the caller here: the destructor no longer sees the routine, so the
  // caller has to delete it.
  m_lRoutines.remove(p_pcRoutine);
}

// Works in a fixed order: filter the routines, let the user choose, tidy the net's ids and names,
// propose file names, then run the dialogs one after another. Leaving before the choice is made
// counts as nothing to do and gives true.
bool KR_ExportManager::DoExport(KR_MDI_Doc* p_pcDoc) {
  KR_CHECK_POINTER(p_pcDoc, return false);
  KR_UserCommand l_cCommand(wxT("Export"));
  std::vector<KR_ExportRoutine*> l_vOffered;
  const KR_ExportContext l_cContext = Context(p_pcDoc);
  for (KR_ExportRoutine* l_pcRoutine : m_lRoutines)
    if (l_pcRoutine->AcceptsDoc(l_cContext)) l_vOffered.push_back(l_pcRoutine);
  if (l_vOffered.empty()) {
    KR_MESSAGEBOX(wxT("There are no export routines available for this ") + p_pcDoc->GetNetclassName(),
                  wxT("Export"), wxOK | wxICON_ERROR);
    return true;
  }
  wxArrayString l_asChoices;
  // The choices stand in the same order as l_vOffered, and the selected indices refer to this
  // array.
  for (KR_ExportRoutine* l_pcRoutine : l_vOffered) l_asChoices.Add(l_pcRoutine->GetName());
  const wxArrayInt l_anSelected = KR_ChooseRoutines(wxT("export"), l_asChoices);
  if (l_anSelected.empty()) return true;

  // Done only after something was chosen, so that an empty choice does not renumber the net. It
  // has to come before the dialogs, as the routines write the ids and names they find in the
  // graph.
  if (KR_DS_Graph* l_pcGraph = p_pcDoc->GetGraph()) {
    l_pcGraph->SqueezeIdAttributes();
    KR_DS_Transformer l_cTransformer;
    l_cTransformer.CheckUniqueNames(l_pcGraph);
  }

  bool l_bResult = true;
  std::vector<KR_ExportRoutine*> l_vChosen;
  for (int l_nIndex : l_anSelected) {
    // An index outside the choices is passed over without turning the result to false.
    if (l_nIndex < 0 || size_t(l_nIndex) >= l_asChoices.size()) continue;
    // The document is passed along so that the name is resolved among accepting routines only. A
    // name that no longer resolves makes the result false, but the other chosen routines still
    // run.
    KR_ExportRoutine* l_pcRoutine = GetExportRoutine(l_asChoices[l_nIndex], p_pcDoc);
    if (l_pcRoutine)
      l_vChosen.push_back(l_pcRoutine);
    else
      l_bResult = false;
  }
  // The names are computed for all chosen routines before the first dialog opens, because whether
  // one may take the plain net name depends on the others. The result has one entry per routine,
  // so both vectors share the index of the loop below.
  const std::vector<wxString> l_vDefaults = DefaultFileNames(p_pcDoc->GetFilename(), l_vChosen);
  for (size_t l_nRoutine = 0; l_nRoutine < l_vChosen.size(); ++l_nRoutine) {
    // Each dialog gets a freshly built context, so values copied from the document, such as its
    // file name, are current for every routine.
    auto* l_pcDialog = new KR_DLG_ExportProperties(l_vChosen[l_nRoutine], nullptr, Context(p_pcDoc),
                                                   l_vDefaults[l_nRoutine], wxT("Export Properties"),
                                                   wxDEFAULT_DIALOG_STYLE);
    // A cancelled or failed dialog makes the whole result false, yet the loop goes on with the
    // remaining routines.
    if (l_pcDialog->ShowModal() != wxID_OK) l_bResult = false;
    l_pcDialog->Destroy();
  }
  return l_bResult;
}

wxString KR_ExportManager::DefaultFileName(const wxString& p_sDocFile) {
  const wxFileName l_cFile(p_sDocFile);
  // Only the last extension is dropped: "/nets/model.v2.abc" gives "/nets/model.v2".
  return l_cFile.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + l_cFile.GetName();
}

namespace {

// The endings of the files of every registered net class, in small letters: each class's
// extension and the older forms its file filter names.
std::set<wxString> NetclassEndings() {
  // Collected anew at each call, so the set follows the classes registered at that moment. The set
  // also absorbs an extension that a class's own filter names again.
  std::set<wxString> l_setEndings;
  KR_Core* l_pcCore = KR_Core::Instance();
  for (unsigned l_nClass = 0; l_nClass < l_pcCore->GetNetclassCount(); ++l_nClass) {
    KR_DS_Netclass* l_pcClass = l_pcCore->GetNetclass(l_pcCore->GetNetclassName(int(l_nClass)));
    if (!l_pcClass) continue;
    if (!l_pcClass->GetExtension().empty()) l_setEndings.insert(l_pcClass->GetExtension().Lower());
    // The filter is a list of patterns separated by ";". For example, "*.abc; *.ABD" adds "abc"
    // and "abd".
    wxStringTokenizer l_cFilter(l_pcClass->GetFilter(), wxT(";"));
    while (l_cFilter.HasMoreTokens()) {
      const wxString l_sPattern = l_cFilter.GetNextToken().Trim().Trim(false);
      // A pattern of another form is ignored, and so is a bare "*.", which would add an empty
      // ending.
      if (l_sPattern.StartsWith(wxT("*.")) && l_sPattern.length() > 2) l_setEndings.insert(l_sPattern.Mid(2).Lower());
    }
  }
  return l_setEndings;
}

}  // namespace

// Reduces a routine's name to ASCII letters and digits in small letters, joined by single dashes.
// A null routine or a name without such characters gives "export", so the result is never empty.
wxString KR_ExportManager::ShortName(KR_ExportRoutine* p_pcRoutine) {
  wxString l_sName = p_pcRoutine ? p_pcRoutine->GetName() : wxString();
  wxString l_sRest;
  // The longer prefix has to be tried first: "Export " also matches a name that begins with
  // "Export to " and would leave "to" in the result.
  if (l_sName.StartsWith(wxT("Export to "), &l_sRest) || l_sName.StartsWith(wxT("Export "), &l_sRest))
    l_sName = l_sRest;
  wxString l_sShort;
  // Remembers that separators were passed without writing a dash at once. The dash is written only
  // when another letter or digit follows, so a run of separators gives one dash and none stands at
  // either end: "A / B (c)" becomes "a-b-c".
  bool l_bGap = false;
  for (wxUniChar l_cChar : l_sName) {
    const wxUint32 l_n = l_cChar.GetValue();
    // The ranges are compared by code value, so the result does not depend on the locale. A letter
    // outside ASCII counts as a separator.
    if ((l_n >= 'a' && l_n <= 'z') || (l_n >= '0' && l_n <= '9') || (l_n >= 'A' && l_n <= 'Z')) {
      if (l_bGap && !l_sShort.empty()) l_sShort << wxT('-');
      l_sShort << wxUniChar(l_n >= 'A' && l_n <= 'Z' ? l_n + ('a' - 'A') : l_n);
      l_bGap = false;
    } else {
      l_bGap = true;
    }
  }
  return l_sShort.empty() ? wxString(wxT("export")) : l_sShort;
}

namespace {

// The path with its file's name made a name of the script languages: every character but an
// ASCII letter, digit or "_" becomes "_", and a name that does not begin with a letter gets
// "net_" in front.
wxString AsIdentifier(const wxString& p_sPath) {
  const wxFileName l_cFile(p_sPath);
  wxString l_sName;
  // The path comes without an extension, so a dot left in it belongs to the name. GetFullName
  // keeps the part behind it, where GetName would cut it off: "model.v2" becomes "model_v2".
  for (wxUniChar l_cChar : l_cFile.GetFullName()) {
    const wxUint32 l_n = l_cChar.GetValue();
    const bool l_bLetter = (l_n >= 'a' && l_n <= 'z') || (l_n >= 'A' && l_n <= 'Z');
    l_sName << ((l_bLetter || (l_n >= '0' && l_n <= '9') || l_n == '_') ? l_cChar : wxUniChar('_'));
  }
  // An empty name has no first character to read. The zero fails the letter test below, so the
  // result is then "net_".
  const wxUint32 l_nFirst = l_sName.empty() ? 0 : l_sName[0].GetValue();
  // A leading digit or "_" also gets the prefix: "2-step" was turned into "2_step" above and ends
  // as "net_2_step".
  if (!((l_nFirst >= 'a' && l_nFirst <= 'z') || (l_nFirst >= 'A' && l_nFirst <= 'Z'))) l_sName = wxT("net_") + l_sName;
  return l_cFile.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + l_sName;
}

}  // namespace

// Works in two passes. The first counts how many routines write each ending, the second picks each
// name and numbers it if it is already taken. The endings are compared in small letters
// throughout.
std::vector<wxString> KR_ExportManager::DefaultFileNames(const wxString& p_sDocFile,
                                                         const std::vector<KR_ExportRoutine*>& p_vRoutines) {
  const wxString l_sBase = DefaultFileName(p_sDocFile);
  const std::set<wxString> l_setNetEndings = NetclassEndings();
  std::map<wxString, unsigned> l_mEndingCount;
  for (KR_ExportRoutine* l_pcRoutine : p_vRoutines) ++l_mEndingCount[l_pcRoutine->GetExtension().Lower()];
  std::vector<wxString> l_vNames;
  std::set<wxString> l_setTaken;
  for (KR_ExportRoutine* l_pcRoutine : p_vRoutines) {
    const wxString l_sEnding = l_pcRoutine->GetExtension().Lower();
    // Two chosen routines with the ending "txt" give a count of 2, so both get their short name,
    // not only the second. The other case keeps a foreign file from looking like a net of a
    // registered class; routines that write a native net are exempt from it.
    const bool l_bOwnName = l_mEndingCount[l_sEnding] > 1 ||
                            (!l_pcRoutine->WritesNativeNet() && l_setNetEndings.count(l_sEnding) > 0);
    const bool l_bIdentifier = l_pcRoutine->NamedAsIdentifier();
    const wxString l_sJoin = l_bIdentifier ? wxT("_") : wxT("-");
    wxString l_sName = l_bOwnName ? l_sBase + wxT("-") + ShortName(l_pcRoutine) : l_sBase;
    // Applied after the short name was added, because that brings in dashes: "net-foo" becomes
    // "net_foo".
    if (l_bIdentifier) l_sName = AsIdentifier(l_sName);
    wxString l_sUnique = l_sName;
    // Numbering starts at 2, so the second "net-foo" with the same ending becomes "net-foo-2". An
    // identifier is numbered with "_" to stay one. The key includes the ending, so routines with
    // different endings may share the plain name, and it is in small letters, so names that differ
    // only in case count as equal.
    for (unsigned l_nNumber = 2; l_setTaken.count(l_sUnique.Lower() + wxT(".") + l_sEnding); ++l_nNumber)
      l_sUnique = l_sName + l_sJoin + wxString::Format(wxT("%u"), l_nNumber);
    l_setTaken.insert(l_sUnique.Lower() + wxT(".") + l_sEnding);
    l_vNames.push_back(l_sUnique);
  }
  return l_vNames;
}

namespace {

// Gives every routine class a plain function of one common type, which is what lets the table
// below hold them all. Each call makes a new object that belongs to the caller.
template <class ROUTINE>
KR_ExportRoutine* Make() {
  return new ROUTINE;
}

// Every routine of the export list in its place; a routine not built yet has no maker and
// takes its place when it is built.
struct RoutinePlace {
  const char* m_pchClass;
  KR_ExportRoutine* (*m_pfMake)();
};
// The position of an entry is its place in the choice list, so a new routine is put where users
// should see it rather than at the end by default. Where two routines share a name and accept the
// same document, the earlier one is found first.
const RoutinePlace kRoutinePlaces[] = {
      {"KR_ExportEPS", Make<KR_ExportEPS>},
      {"KR_ExportLatex", Make<KR_ExportLatex>},
      {"KR_ExportReport", Make<KR_ExportReport>},
      {"KR_ExportContPed2LaTeX", Make<KR_ExportContPed2LaTeX>},
      {"KR_ExportMIF", Make<KR_ExportMIF>},
      {"KR_ExportXfig", Make<KR_ExportXfig>},
      {"KR_ExportStochPed2Ped", Make<KR_ExportStochPed2Ped>},
      {"KR_ExportStochPed2ExtPT", Make<KR_ExportStochPed2ExtPT>},
      {"KR_ExportStochPed2ContPed", Make<KR_ExportStochPed2ContPed>},
      {"KR_ExportContPed2StochPed", Make<KR_ExportContPed2StochPed>},
      {"KR_ExportANDL", Make<KR_ExportANDL>},
      {"KR_ExportCANDL_new", Make<KR_ExportCANDL_new>},
      {"KR_ExportAPNN", Make<KR_ExportAPNN>},
      {"KR_ExportColPN2ANDL", Make<KR_ExportColPN2ANDL>},
      {"KR_ExportColPN2ANDL_new", Make<KR_ExportColPN2ANDL_new>},
      {"KR_ExportColPN2APNN", Make<KR_ExportColPN2APNN>},
      {"KR_ExportColPN2SBML", Make<KR_ExportColPN2SBML>},
      {"KR_ExportSMART", Make<KR_ExportSMART>},
      {"KR_ExportGCM", Make<KR_ExportGCM>},
      {"KR_ExportINA", Make<KR_ExportINA>},
      {"KR_ExportLoLA", Make<KR_ExportLoLA>},
      {"KR_ExportMaria", Make<KR_ExportMaria>},
      {"KR_ExportContPed2METATOOL", Make<KR_ExportContPed2METATOOL>},
      {"KR_ExportContODE2Text", Make<KR_ExportContODE2Text>},
      {"KR_ExportContODE2Octave", Make<KR_ExportContODE2Octave>},
      {"KR_ExportCPN2Matlab", Make<KR_ExportCPN2Matlab>},
      {"KR_ExportLLPEP", Make<KR_ExportLLPEP>},
      {"KR_ExportMETATOOL", Make<KR_ExportMETATOOL>},
      {"KR_ExportProd", Make<KR_ExportProd>},
      {"KR_ExportTINA", Make<KR_ExportTINA>},
      {"KR_ExportContPed2SBML", Make<KR_ExportContPed2SBML>},
      {"KR_ExportSyRePa", Make<KR_ExportSyRePa>},
      {"KR_ExportTIM", Make<KR_ExportTIM>},
      {"KR_ExportTMD", Make<KR_ExportTMD>},
      {"KR_ExportPed2ContPed", Make<KR_ExportPed2ContPed>},
      {"KR_ExportPed2ExtPT", Make<KR_ExportPed2ExtPT>},
      {"KR_ExportPed2TimePT", Make<KR_ExportPed2TimePT>},
      {"KR_ExportStochPed2TimePT", Make<KR_ExportStochPed2TimePT>},
      {"KR_ExportPed2StochPed", Make<KR_ExportPed2StochPed>},
      {"KR_ExportExtPT2StochPed", Make<KR_ExportExtPT2StochPed>},
      {"KR_ExportContPed2ExtPT", Make<KR_ExportContPed2ExtPT>},
      {"KR_ExportContPed2Ped", Make<KR_ExportContPed2Ped>},
      {"KR_ExportContPed2PedConvert", Make<KR_ExportContPed2PedConvert>},
      {"KR_ExportContPed2PedRed", Make<KR_ExportContPed2PedRed>},
      {"KR_ExportContPed2PedConservative", Make<KR_ExportContPed2PedConservative>},
      {"KR_ExportExtPT2ContPed", Make<KR_ExportExtPT2ContPed>},
      {"KR_ExportExtPT2Ped", Make<KR_ExportExtPT2Ped>},
      {"KR_ExportFTree2ExtFTree", Make<KR_ExportFTree2ExtFTree>},
      {"KR_ExportTimePT2Ped", Make<KR_ExportTimePT2Ped>},
      {"KR_ExportPed2ModuloNets", Make<KR_ExportPed2ModuloNets>},
      {"KR_ExportModuloNets2Ped", Make<KR_ExportModuloNets2Ped>},
      {"KR_ExportMusicPed2Ped", Make<KR_ExportMusicPed2Ped>},
      {"KR_ExportPed2MusicPed", Make<KR_ExportPed2MusicPed>},
      {"KR_ExportPNML", Make<KR_ExportPNML>},
      {"KR_ExportSBML", Make<KR_ExportSBML>},
      {"KR_ExportPRISM", Make<KR_ExportPRISM>},
      {"KR_ExportColExtPT2ExtPT", Make<KR_ExportColExtPT2ExtPT>},
      {"KR_ExportColPT2PT", Make<KR_ExportColPT2PT>},
      {"KR_ExportContPed2ColCPT", Make<KR_ExportContPed2ColCPT>},
      {"KR_ExportColSPN2ColCPN", Make<KR_ExportColSPN2ColCPN>},
      {"KR_ExportColCPN2ContPed", Make<KR_ExportColCPN2ContPed>},
      {"KR_ExportColStPN2StochPed", Make<KR_ExportColStPN2StochPed>},
      {"KR_ExportExtPT2ColExtPT", Make<KR_ExportExtPT2ColExtPT>},
      {"KR_ExportStochPed2ColSPT", Make<KR_ExportStochPed2ColSPT>},
      {"KR_ExportPed2ColPT", Make<KR_ExportPed2ColPT>},
      {"KR_ExportColStPN2ColExPN", Make<KR_ExportColStPN2ColExPN>},
      {"KR_ExportColCPN2ColExtPT", Make<KR_ExportColCPN2ColExtPT>},
      {"KR_ExportColCPN2ColPT", Make<KR_ExportColCPN2ColPT>},
      {"KR_ExportColStPN2ColPT", Make<KR_ExportColStPN2ColPT>},
      {"KR_ExportColExtPT2ColStPN", Make<KR_ExportColExtPT2ColStPN>},
      {"KR_ExportColExtPT2ColCPN", Make<KR_ExportColExtPT2ColCPN>},
      {"KR_ExportColExtPT2ColPN", Make<KR_ExportColExtPT2ColPN>},
      {"KR_ExportColPT2ColExtPT", Make<KR_ExportColPT2ColExtPT>},
      {"KR_ExportColPT2ColStPN", Make<KR_ExportColPT2ColStPN>},
      {"KR_ExportColPT2ColCPN", Make<KR_ExportColPT2ColCPN>},
      {"KR_ExportColCPN2ColSPN", Make<KR_ExportColCPN2ColSPN>},
      {"KR_ExportColHPN2ColCPN", Make<KR_ExportColHPN2ColCPN>},
      {"KR_ExportColHPN2ColSPN", Make<KR_ExportColHPN2ColSPN>},
      {"KR_ExportColHPN2ColEPN", Make<KR_ExportColHPN2ColEPN>},
      {"KR_ExportColHPN2ColPN", Make<KR_ExportColHPN2ColPN>},
      {"KR_ExportColHPN2HybridPN", Make<KR_ExportColHPN2HybridPN>},
      {"KR_ExportColSPN2ColHPN", Make<KR_ExportColSPN2ColHPN>},
      {"KR_ExportColCPN2ColHPN", Make<KR_ExportColCPN2ColHPN>},
      {"KR_ExportColEPN2ColHPN", Make<KR_ExportColEPN2ColHPN>},
      {"KR_ExportColPN2ColHPN", Make<KR_ExportColPN2ColHPN>},
      {"KR_ExportHybridPN2ColHybridPN", Make<KR_ExportHybridPN2ColHybridPN>},
      {"KR_ExportColExtPT2CPNTool", Make<KR_ExportColExtPT2CPNTool>},
      {"KR_ExportColPT2Structure", Make<KR_ExportColPT2Structure>},
      {"KR_ExportColSPN2CSV", Make<KR_ExportColSPN2CSV>},
      {"KR_ExportColPN2SSC", Make<KR_ExportColPN2SSC>},
      {"KR_ExportCSV", Make<KR_ExportCSV>},
      {"KR_ExportFAU", Make<KR_ExportFAU>},
      {"KR_ExportModelica", Make<KR_ExportModelica>},
      {"KR_Export2HPN", Make<KR_Export2HPN>},
      {"KR_ExportHPN2CPN", Make<KR_ExportHPN2CPN>},
      {"KR_ExportHPN2SPN", Make<KR_ExportHPN2SPN>},
      {"KR_ExportTPN2Matlab", Make<KR_ExportTPN2Matlab>},
      {"KR_ExportSPN2Matlab", Make<KR_ExportSPN2Matlab>},
};

}  // namespace

const std::vector<KR_ExportRoutineMaker>& KR_ExportRoutines() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. It holds makers only; no routine is constructed until a caller invokes one.
  static const std::vector<KR_ExportRoutineMaker> s_vMakers = [] {
    std::vector<KR_ExportRoutineMaker> l_vMakers;
    // Walking the table from front to back carries its order over, and an entry without a maker
    // leaves no gap in the list.
    for (const RoutinePlace& l_rPlace : kRoutinePlaces)
      if (l_rPlace.m_pfMake) l_vMakers.push_back(l_rPlace.m_pfMake);
    return l_vMakers;
  }();
  return s_vMakers;
}
