// The native reader's run: the file read from its container through the streaming parser, its
// root, net class and groups checked, the element classes read, logical elements joined, and a
// read found faulty undone. The elements' attributes and tables, the graphics and older layouts
// are read by KR_XmlReaderElements.cpp, KR_XmlReaderGraphics.cpp and KR_XmlReaderOld.cpp.
#include "kr_core/KR_XmlReader.h"

#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/KR_XmlReaderParser.h"
#include "kr_core/KR_XmlReaderTools.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/KR_GR_Edge.h"

using namespace kr_xml;

namespace {

// Class names of older continuous files and their present form.
const std::pair<const wxChar*, const wxChar*> g_aContinuousNames[] = {
    {wxT("Parameter, Continuous"), wxT("Parameter")},
    {wxT("Coarse Transition, Continuous"), wxT("Coarse Transition")},
    {wxT("Coarse Place, Continuous"), wxT("Coarse Place")},
    {wxT("Coarse Parameter, Continuous"), wxT("Coarse Parameter")},
    {wxT("Edge, Continuous"), wxT("Edge")},
    {wxT("Inhibitor Edge, Continuous"), wxT("Inhibitor Edge")},
    {wxT("Test Edge, Continuous"), wxT("Read Edge")},
};

}  // namespace

namespace {

bool IsValuePart(wxXmlNode* p_pcChild) {
  if (p_pcChild->GetType() == wxXML_CDATA_SECTION_NODE) return true;
  if (p_pcChild->GetType() != wxXML_TEXT_NODE) return false;
  // Whitespace between sections is the writer's indentation, not part of the value.
  // As the toolkit's Strip sees it: ASCII white space only.
  for (const wxUniChar l_chChar : p_pcChild->GetContent()) {
    const wxUint32 l_nCode = l_chChar.GetValue();
    if (l_nCode != ' ' && (l_nCode < '\t' || l_nCode > '\r')) return true;
  }
  return false;
}

}  // namespace

wxString* KR_XmlReader::OnlyText(wxXmlNode* p_pcNode) {
  wxString* l_psOnly = nullptr;
  if (!p_pcNode) return l_psOnly;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) {
    if (!IsValuePart(l_pcChild)) continue;
    if (l_psOnly) return nullptr;
    // The node has no setter that takes a text over; its content is the reader's own.
    l_psOnly = &const_cast<wxString&>(l_pcChild->GetContent());
  }
  return l_psOnly;
}

wxString KR_XmlReader::GetText(wxXmlNode* p_pcNode) {
  wxString l_sText;
  if (!p_pcNode) return l_sText;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (IsValuePart(l_pcChild)) l_sText += l_pcChild->GetContent();
  return l_sText;
}

namespace {

// What one read adds to a graph, and the metadata it sets aside, so that a text found faulty
// after the read began leaves the graph as it was: the read appends elements to the lists of
// the classes, and the file's metadata replace the graph's.
class ReadUndo {
 public:
  explicit ReadUndo(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {
    for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) m_vNodes.emplace_back(l_pcClass, l_pcClass->GetElements()->size());
    for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) m_vEdges.emplace_back(l_pcClass, l_pcClass->GetElements()->size());
  }
  ReadUndo(const ReadUndo&) = delete;
  ReadUndo& operator=(const ReadUndo&) = delete;
  // Deletes what was set aside unless Undo brought it back.
  ~ReadUndo() { Forget(); }

  // The graph's metadata elements leave their classes, kept until the read ends.
  void SetMetadataAside() {
    for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses()) {
      m_vMetadata.emplace_back(l_pcClass, KR_DS_Metadataclass::ElementList());
      m_vMetadata.back().second.swap(*l_pcClass->GetElements());
    }
  }
  // The read is kept: what was set aside goes.
  void Forget() {
    for (auto& l_rAside : m_vMetadata)
      for (KR_DS_Metadata* l_pcElement : l_rAside.second) delete l_pcElement;
    m_vMetadata.clear();
  }
  // The elements the read added go (unlisted first, so that a coarse element's subnet, which
  // is among them, is not deleted twice; nodes, then edges, then metadata, as a graph deletes
  // its classes), and the metadata set aside come back.
  void Undo() {
    std::vector<KR_DS_Node*> l_vNodes;
    std::vector<KR_DS_Edge*> l_vEdges;
    std::vector<KR_DS_Metadata*> l_vMetadata;
    for (auto& [l_pcClass, l_nCount] : m_vNodes) TakeTail(l_pcClass->GetElements(), l_nCount, &l_vNodes);
    for (auto& [l_pcClass, l_nCount] : m_vEdges) TakeTail(l_pcClass->GetElements(), l_nCount, &l_vEdges);
    for (auto& [l_pcClass, l_lAside] : m_vMetadata) {
      TakeTail(l_pcClass->GetElements(), 0, &l_vMetadata);
      l_pcClass->GetElements()->swap(l_lAside);
    }
    m_vMetadata.clear();
    for (KR_DS_Node* l_pcNode : l_vNodes) delete l_pcNode;
    for (KR_DS_Edge* l_pcEdge : l_vEdges) delete l_pcEdge;
    for (KR_DS_Metadata* l_pcElement : l_vMetadata) delete l_pcElement;
  }

 private:
  template <class ELEMENT>
  static void TakeTail(std::list<ELEMENT*>* p_plElements, size_t p_nKeep, std::vector<ELEMENT*>* p_pvOut) {
    while (p_plElements->size() > p_nKeep) {
      p_pvOut->push_back(p_plElements->back());
      p_plElements->pop_back();
    }
  }

  KR_DS_Graph* m_pcGraph;
  std::vector<std::pair<KR_DS_Nodeclass*, size_t>> m_vNodes;
  std::vector<std::pair<KR_DS_Edgeclass*, size_t>> m_vEdges;
  std::vector<std::pair<KR_DS_Metadataclass*, KR_DS_Metadataclass::ElementList>> m_vMetadata;
};

}  // namespace

void KR_XmlReader::AddError(const wxString& p_sText) { SetLastError(GetLastError() + p_sText); }

bool KR_XmlReader::Read(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  wxString l_sReason;
  std::unique_ptr<KR_XmlReaderParser::Source> l_pcText = KR_NetFileContainer::Open(p_sFile, &m_bZipped, &l_sReason);
  if (!l_pcText) {
    AddError(l_sReason);
    return false;
  }
  bool l_bRead = ReadDocument(p_pcGraph, *l_pcText);
  // The next save keeps the container of the file that was opened.
  if (l_bRead) {
    KR_UserServices::Get()->SetCompress(p_pcGraph, m_bZipped);
    SettleRefusedValues(p_pcGraph);
  }
  return l_bRead;
}

namespace {

// The longest reason a line of the box gives whole.
const size_t kReasonMost = 400;

// The element as a user finds it: its class and name, or its id when it has no name; an edge
// by its ends.
wxString ElementLabel(KR_Data* p_pcElement) {
  if (p_pcElement->GetElementType() == KR_ELEMENT_EDGE) {
    auto* l_pcEdge = static_cast<KR_DS_Edge*>(p_pcElement);
    KR_Data* l_pcSource = l_pcEdge->GetSource();
    KR_Data* l_pcTarget = l_pcEdge->GetTarget();
    return p_pcElement->GetClassName() + wxT(" from ") + (l_pcSource ? ElementLabel(l_pcSource) : wxString(wxT("?"))) +
           wxT(" to ") + (l_pcTarget ? ElementLabel(l_pcTarget) : wxString(wxT("?")));
  }
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  // The events of a fault tree keep their names in a text attribute.
  if (!l_pcName) l_pcName = p_pcElement->GetAttribute(wxT("Name"));
  const wxString l_sName = l_pcName ? l_pcName->GetValueString() : wxString();
  if (!l_sName.IsEmpty()) return p_pcElement->GetClassName() + wxT(" ") + l_sName;
  KR_DS_Attribute* l_pcId = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  return p_pcElement->GetClassName() + wxT(" with id ") + (l_pcId ? l_pcId->GetValueString() : wxString(wxT("?")));
}

}  // namespace

unsigned KR_SettleRefusedValues(KR_DS_Graph* p_pcGraph) {
  // A coloured net keeps its markings and inscriptions in tables of its own.
  if (!p_pcGraph || KR_DS_NetclassTraits::OfGraph(p_pcGraph).m_bColored) return 0;
  wxArrayString l_asLines;
  bool l_bRegistryFresh = false;
  const auto l_fSettle = [&](KR_Data* p_pcElement) {
    for (KR_DS_Attribute* l_pcAttr : *p_pcElement->GetAttributes()) {
      // The rates of a fault tree: each refused entry is named, and 0 is used for it.
      auto* l_pcRates = l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_LIST
                            ? dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcAttr)
                            : nullptr;
      if (l_pcRates) {
        std::vector<std::pair<wxString, wxString>> l_vRefused;
        if (l_pcRates->SettleEntries(&l_vRefused)) continue;
        for (const auto& l_rRefused : l_vRefused)
          l_asLines.Add(ElementLabel(p_pcElement) + wxT(", ") + l_pcAttr->GetName() + wxT(" \"") +
                        KR_ShortText(l_rRefused.first) + wxT("\": ") + KR_ShortText(l_rRefused.second, kReasonMost) +
                        wxT("; 0 is used"));
        continue;
      }
      switch (l_pcAttr->GetAttributeType()) {
        case KR_ATTRIBUTE_MARKING:
        case KR_ATTRIBUTE_DOUBLEMARKING:
        case KR_ATTRIBUTE_MULTIPLICITY:
        case KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY:
          break;
        default:
          continue;
      }
      auto* l_pcExpression = dynamic_cast<KR_DS_ExpressionAttribute*>(l_pcAttr);
      if (!l_pcExpression) continue;
      const wxString l_sText = l_pcExpression->GetValueString();
      // Most texts are plain numbers: they need no parse.
      if (l_pcExpression->IsPlainAccepted(l_sText)) continue;
      // The constants and functions as the file declared them.
      if (!l_bRegistryFresh && p_pcGraph->GetFunctionRegistry()) p_pcGraph->GetFunctionRegistry()->invalidate();
      l_bRegistryFresh = true;
      wxString l_sReason;
      if (l_pcExpression->SettleText(&l_sReason)) continue;
      // A refused text of a file may be of any length: the box and the log name it by its start
      // and its length.
      l_asLines.Add(ElementLabel(p_pcElement) + wxT(", ") + l_pcAttr->GetName() + wxT(" \"") + KR_ShortText(l_sText) +
                    wxT("\": ") +
                    (l_sReason.IsEmpty() ? wxString(wxT("the value is not allowed here"))
                                         : KR_WithoutSourcePlaces(KR_ShortText(l_sReason, kReasonMost))) +
                    wxT("; ") + KR_ShortText(l_pcExpression->GetValueString()) + wxT(" is used"));
    }
  };
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_fSettle(l_pcNode);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) l_fSettle(l_pcEdge);
  if (l_asLines.empty()) return 0;
  // A long list is cut in the box; the log keeps every line.
  const size_t l_nShown = 20;
  wxString l_sText = wxT("The file holds values that are not allowed; the net uses these instead:");
  for (size_t l_n = 0; l_n < l_asLines.size(); ++l_n) {
    KR_LOGMESSAGE_(l_asLines[l_n]);
    if (l_n < l_nShown) l_sText << wxT("\n") << l_asLines[l_n];
  }
  if (l_asLines.size() > l_nShown)
    l_sText << wxString::Format(wxT("\n... and %u more (the log lists them all)."), unsigned(l_asLines.size() - l_nShown));
  KR_MESSAGEBOX(l_sText, wxT("Values not allowed"), wxOK | wxICON_WARNING);
  return unsigned(l_asLines.size());
}

void KR_XmlReader::SettleRefusedValues(KR_DS_Graph* p_pcGraph) {
  const unsigned l_nReplaced = KR_SettleRefusedValues(p_pcGraph);
  if (l_nReplaced == 0) return;
  // The net differs from its file: a save would write the values used.
  AddError(l_nReplaced == 1 ? wxString(wxT("1 value that is not allowed was replaced\n"))
                            : wxString::Format(wxT("%u values that are not allowed were replaced\n"), l_nReplaced));
}

bool KR_XmlReader::Read(KR_DS_Graph* p_pcGraph, wxInputStream& p_InputStream) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((p_InputStream.IsOk()), return false);
  std::string l_sText;
  wxString l_sReason;
  if (!KR_NetFileContainer::ReadAll(p_InputStream, &l_sText, &l_sReason, wxT("The text"))) {
    AddError(l_sReason);
    return false;
  }
  KR_XmlReaderParser::TextSource l_cText(l_sText.data(), l_sText.size());
  return ReadDocument(p_pcGraph, l_cText);
}

bool KR_XmlReader::ReadDocument(KR_DS_Graph* p_pcGraph, KR_XmlReaderParser::Source& p_rText) {
  // The text is read as it is parsed, one element of a class at a time, in one pass; the root
  // is checked before anything of the graph changes, and a text found faulty later has what
  // was read of it undone, with the reasons it gave on the way, so that the graph and the
  // error text are as before but for the fault.
  bool l_bRootRead = false;
  bool l_bFirst = true;
  // Whether the classes of the current group are read: not those of the "netclass" element,
  // nor any after an element's own children (which only a nested graph has).
  bool l_bInGroup = false;
  bool l_bGroupsEnded = false;
  GroupState l_cState;
  ReadUndo l_cUndo(p_pcGraph);
  const bool l_bHadError = IsError();
  const wxString l_sErrorBefore = GetLastError();
  // A root that is refused or makes the user decide goes the checked way: the whole text is
  // found well-formed first, so that nobody is asked about a file that cannot be read.
  bool l_bChecked = false;
  KR_XmlReaderParser::Handlers l_cHandlers;
  l_cHandlers.m_fnRoot = [&](wxXmlNode* p_pcRoot) {
    if (!l_bChecked && !IsCurrentRoot(p_pcRoot)) return false;
    return l_bRootRead = CheckRoot(p_pcRoot);
  };
  l_cHandlers.m_fnGroup = [&](wxXmlNode* p_pcGroup) {
    if (l_bFirst) {
      l_bFirst = false;
      ReadNetclass(p_pcGraph->GetNetclass(), p_pcGroup);
      // The file brings its own metadata in place of the graph's.
      l_cUndo.SetMetadataAside();
      // Without a leading "netclass", the first element is a class group as well.
      if (p_pcGroup->GetName() == wxT("netclass")) {
        l_bInGroup = false;
        return;
      }
    }
    if (IsElementPart(p_pcGroup)) l_bGroupsEnded = true;
    l_bInGroup = !l_bGroupsEnded;
    l_cState = GroupState();
  };
  l_cHandlers.m_fnClass = [&](wxXmlNode*, wxXmlNode* p_pcClass, bool p_bEnd) {
    if (!l_bInGroup) return;
    ReadClass(p_pcGraph, p_pcClass, &l_cState);
    // Each class is reported unknown once, however many of its elements come.
    if (p_bEnd) l_cState.m_bReported = false;
  };

  wxString l_sReason;
  bool l_bBeyondLimits = false;
  bool l_bParsed = KR_XmlReaderParser::StreamOnce(p_rText, l_cHandlers, &l_sReason, &l_bBeyondLimits);
  if (l_bParsed && !l_bRootRead) {
    // The root stopped the single pass before anything was read.
    l_bChecked = true;
    l_bParsed = KR_XmlReaderParser::Stream(p_rText, l_cHandlers, &l_sReason, &l_bBeyondLimits);
  }
  if (!l_bParsed) {
    KR_LOGDEBUG_(wxT("net file not read: ") + l_sReason);
    l_cUndo.Undo();
    m_mId2Data.Clear();
    m_mId2Graphic.Clear();
    m_mId2OwnGraphic.Clear();
    m_nUnconnectedEdges = 0;
    m_nRefusedDesigns = 0;
    if (l_bHadError)
      SetLastError(l_sErrorBefore);
    else
      ResetError();
    // The parser's place and reason tell the user what to mend.
    AddError(l_bBeyondLimits ? wxT("The file is not read: ") + l_sReason + wxT(".\n")
                             : wxT("The file is not a well-formed net file: ") + l_sReason + wxT(".\n"));
    return false;
  }
  if (!l_bRootRead) return false;
  l_cUndo.Forget();
  if (l_bFirst) {
    ReadNetclass(p_pcGraph->GetNetclass(), nullptr);
    BeginGroups(p_pcGraph);
  }
  JoinLogicalElements(p_pcGraph);
  p_pcGraph->ResetCoarseTree();
  if (m_nUnconnectedEdges > 0)
    AddError(wxString::Format(wxT("%u edges could not be connected\n"), m_nUnconnectedEdges));
  if (m_nRefusedDesigns > 0)
    AddError(wxString::Format(wxT("%u line designs or arrow types were out of range and not read\n"),
                              m_nRefusedDesigns));
  return true;
}

void KR_XmlReader::BeginGroups(KR_DS_Graph* p_pcGraph) {
  // The file brings its own metadata in place of the net class's initial elements.
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses()) l_pcClass->RemoveAll();
}

bool KR_XmlReader::IsElementPart(wxXmlNode* p_pcNode) {
  const wxString& l_sName = p_pcNode->GetName();
  return l_sName == wxT("attribute") || l_sName == wxT("graphics");
}

void KR_XmlReader::ReadGroups(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcFirst) {
  BeginGroups(p_pcGraph);
  // Without a leading "netclass", the first element is a class group as well.
  wxXmlNode* l_pcGroup =
      p_pcFirst && p_pcFirst->GetName() == wxT("netclass") ? NextElement(p_pcFirst) : p_pcFirst;
  for (; l_pcGroup; l_pcGroup = NextElement(l_pcGroup)) {
    // Inside an element, the nested graph ends where the element's own children begin.
    if (IsElementPart(l_pcGroup)) break;
    ReadClasses(p_pcGraph, l_pcGroup);
  }
  JoinLogicalElements(p_pcGraph);
  p_pcGraph->ResetCoarseTree();
}

namespace {

// Each element whose "Logic" flag the file set joins its logical namesake, if any (the joined
// element goes, its drawings and edges move over), or becomes logical itself.
template <class CLASS>
void JoinLogicalOf(CLASS* p_pcClass) {
  const auto l_lElements = *p_pcClass->GetElements();
  for (auto* l_pcElement : l_lElements) {
    auto* l_pcLogic = static_cast<KR_DS_LogicAttribute*>(l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_LOGIC));
    if (l_pcLogic && l_pcLogic->GetValue()) l_pcLogic->JoinElements();
  }
}

}  // namespace

void KR_XmlReader::JoinLogicalElements(KR_DS_Graph* p_pcGraph) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) JoinLogicalOf(l_pcClass);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses()) JoinLogicalOf(l_pcClass);
}

bool KR_XmlReader::IsCurrentRoot(wxXmlNode* p_pcRoot) {
  double l_nOwn = 0;
  wxString(KR_APP_REVISION).ToCDouble(&l_nOwn);
  return p_pcRoot && p_pcRoot->GetName() == KR_APP_SHORT_NAME && GetAttributeUInt(p_pcRoot, wxT("version")) >= 2 &&
         GetAttributeDouble(p_pcRoot, wxT("revision")) == l_nOwn;
}

bool KR_XmlReader::CheckRoot(wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_pcRoot->GetName() != KR_APP_SHORT_NAME) {
    AddError(wxT("No Korvel net!"));
    return false;
  }
  unsigned l_nVersion = GetAttributeUInt(p_pcRoot, wxT("version"));
  if (l_nVersion < 2) {
    AddError(wxString::Format(wxT("Korvel version %u is not supported anymore!"), l_nVersion));
    return false;
  }
  double l_nRevision = GetAttributeDouble(p_pcRoot, wxT("revision"));
  double l_nOwn = 0;
  wxString(KR_APP_REVISION).ToCDouble(&l_nOwn);
  if (l_nRevision == l_nOwn) return true;
  wxString l_sMessage =
      l_nRevision > l_nOwn
          ? wxString(wxT("You are trying to load a file that is newer than your Korvel!\n\n"
                         "This is not supposed to work!\n\n"))
          : wxString(wxT("You are trying to load a file that is older than your Korvel!\n"
                         "This may result in some conversions.\n"
                         "Please check the loaded file and save it.\n\n"));
  l_sMessage << wxT("Tool: Korvel ") << KR_APP_VERSION << wxT(" Version: ") << KR_APP_REVISION
             << wxT("\n") << wxT("File: Korvel ") << l_nVersion << wxT(" Version: ")
             << wxString::Format(wxT("%g"), l_nRevision) << wxT("\n");
  if (KR_MESSAGEBOX(l_sMessage + wxT("\nDo you want to continue?"), wxT("Question..."),
                    wxYES_NO) == wxYES)
    return true;
  AddError(l_sMessage);
  return false;
}

bool KR_XmlReader::ReadNetclass(KR_DS_Netclass* p_pcNetclass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcNetclass, return false);
  if (!p_pcNode || p_pcNode->GetName() != wxT("netclass")) {
    AddError(wxT("No netclass.\n"));
    return false;
  }
  if (GetAttributeChar(p_pcNode, wxT("name")) != p_pcNetclass->GetName()) {
    AddError(wxT("Wrong netclass.\n"));
    return false;
  }
  return true;
}

bool KR_XmlReader::ReadClasses(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcGroup) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_pcGroup, return false);
  GroupState l_cState;
  ForEachElement(p_pcGroup, [&](wxXmlNode* p_pcClass) {
    ReadClass(p_pcGraph, p_pcClass, &l_cState);
    l_cState.m_bReported = false;
  });
  return true;
}

void KR_XmlReader::ReadClass(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcClass, GroupState* p_pState) {
  const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::OfGraph(p_pcGraph);
  const bool l_bContinuous = l_cFlags.Simulates(KR_DS_SIMULATION_CONTINUOUS);
  const bool l_bHybrid = l_cFlags.Simulates(KR_DS_SIMULATION_HYBRID);
  bool& l_bOldContinuous = p_pState->m_bOldContinuous;
  wxString l_sName = GetAttributeChar(p_pcClass, wxT("name"));
  if (l_bContinuous) {
    for (const auto& l_rRename : g_aContinuousNames)
      if (l_sName == l_rRename.first) {
        l_sName = l_rRename.second;
        l_bOldContinuous = true;
      }
    // Edges of the old parameters have no counterpart: parameters became constants. The
    // plots of such files describe curves of a layout that no longer exists.
    if (l_sName == wxT("Parameter Inhibitor Edge, Continuous") ||
        l_sName == wxT("Parameter Test Edge, Continuous")) {
      l_bOldContinuous = true;
      return;
    }
    if (l_bOldContinuous && l_sName == wxT("Plot")) return;
  }
  if (l_bHybrid && l_sName == wxT("Self-modifying arc")) l_sName = wxT("Edge");
  wxString l_sKind = p_pcClass->GetName();
  // Comments and plots were node classes in older files.
  if ((l_sName == wxT("Comment") || l_sName == wxT("Plot")) && l_sKind == wxT("nodeclass"))
    l_sKind = wxT("metadataclass");

  bool l_bRead = true;
  if (l_sKind == wxT("nodeclass") && l_sName == wxT("Parameter") && !l_cFlags.m_bColored) {
    // Parameters of older files are constants now.
    KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
    l_bRead = l_pcClass && ReadOldNodeClass(l_pcClass, p_pcClass);
  } else if (l_sKind == wxT("nodeclass")) {
    KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_sName);
    l_bRead = l_pcClass && ReadNodeclass(l_pcClass, p_pcClass);
  } else if (l_sKind == wxT("edgeclass")) {
    KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(l_sName);
    l_bRead = l_pcClass && ReadEdgeclass(l_pcClass, p_pcClass);
  } else if (l_sKind == wxT("metadataclass")) {
    KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(l_sName);
    l_bRead = l_pcClass && ReadMetadataclass(l_pcClass, p_pcClass);
  }
  // An unknown class loses data only when it holds elements.
  if (!l_bRead && FirstElement(p_pcClass) && !p_pState->m_bReported) {
    AddError(wxT("Unknown class \"") + l_sName + wxT("\" was not read.\n"));
    p_pState->m_bReported = true;
  }
}

bool KR_XmlReader::ReadNodeclass(KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  ReadClassElements(p_pcClass, p_pcNode, wxT("node"), wxT("node"),
                    [this](KR_DS_Node* p_pcElement, wxXmlNode* p_pcXml) { ReadNode(p_pcElement, p_pcXml); });
  return true;
}

bool KR_XmlReader::ReadEdgeclass(KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  ForEachElement(p_pcNode, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("edge")) return;
    KR_DS_Edge* l_pcEdge = p_pcClass->GetPrototype()->Clone(true);
    if (ReadEdge(l_pcEdge, p_pcChild)) {
      p_pcClass->AddElement(l_pcEdge);
    } else {
      ++m_nUnconnectedEdges;
      delete l_pcEdge;
    }
  });
  return true;
}

bool KR_XmlReader::ReadMetadataclass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  // Metadata that were nodes in older files keep their element name.
  ReadClassElements(p_pcClass, p_pcNode, wxT("metadata"), wxT("node"),
                    [this](KR_DS_Metadata* p_pcElement, wxXmlNode* p_pcXml) {
                      ReadMetadata(p_pcElement, p_pcXml);
                    });
  return true;
}
