/*
 * Reads a drawing line by line into a net in a new document, the first letter of a line choosing
 * the method that handles it. ReadFile checks that there is something to draw, has the document
 * made and hands the lines to Parse. Nodes enter maps under their names as they are read, and arcs
 * look up their ends there, so a node's line has to come before the arcs that name it. A node or
 * arc that cannot be made is passed to Skip and reading goes on.
 */
#include "import/drawing/KR_ImportTINA.h"

#include <wx/regex.h>
#include <wx/tokenzr.h>

#include "import/KR_ImportAttributes.h"
#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"

namespace {

wxArrayString Tokens(const wxString& p_sLine) { return wxStringTokenize(p_sLine, wxT(" \n\r\t"), wxTOKEN_STRTOK); }

// A missing token reads as empty text, so a short line needs no length check in the callers.
wxString TokenAt(const wxArrayString& p_asTokens, size_t p_nIndex) {
  return p_nIndex < p_asTokens.size() ? p_asTokens[p_nIndex] : wxString();
}

// Whole numbers pass too; the decimal sign is "." whatever the user's locale.
bool IsFloat(const wxString& p_sText) {
  double l_d = 0;
  return !p_sText.IsEmpty() && p_sText.ToCDouble(&l_d);
}

bool IsWhole(const wxString& p_sText) {
  long l_n = 0;
  return !p_sText.IsEmpty() && p_sText.ToLong(&l_n, 10);
}

}  // namespace

// The maps hold plain pointers into the document of the last run, so they are emptied first;
// otherwise an arc could join a node of an earlier import.
bool KR_ImportTINA::ReadFile(const wxString& p_sPath) {
  m_bParseError = false;
  m_mPlaces.clear();
  m_mTransitions.clear();
  m_mPlaceGraphics.clear();
  m_mTransitionGraphics.clear();
  m_pcGraph = nullptr;
  m_pcMyDoc = nullptr;
  ResetError();
  KR_TextLines l_cFile;
  wxString l_sReason;
  if (!l_cFile.Open(p_sPath, &l_sReason, KR_TextLines::HeadCheck(), READ_FACTOR)) {
    SetLastError(l_sReason);
    return false;
  }
  // A file without a place or transition line yields no net: refused before a document is made.
  wxRegEx l_cNode(wxT("^[pt] "), wxRE_EXTENDED);
  bool l_bNode = false;
  for (size_t l_nLine = 0; l_nLine < l_cFile.GetLineCount() && !l_bNode; ++l_nLine)
    l_bNode = l_cNode.Matches(l_cFile.GetLine(l_nLine));
  if (!l_bNode) {
    SetLastError(wxT("The file ") + p_sPath + wxT(" holds no place or transition."));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  if (!CreateGraph()) return false;
  // The result is kept rather than returned at once, so that the file is closed and the skipped
  // lines are told after a failed parse too.
  const bool l_bParsed = Parse(l_cFile);
  l_cFile.Close();
  // The lines skipped are told once, however many there are.
  TellSkipped();
  return l_bParsed;
}

bool KR_ImportTINA::Parse(KR_TextLines& p_cFile) {
  KR_LOGDEBUG_(p_cFile.GetName().AfterLast(wxT('/')));
  // The letter must open the line and be followed by a blank; other lines are ignored without a
  // message. A letter added here needs its own case below, or its lines pass as read.
  wxRegEx l_cTaken(wxT("(^[pteh]) "), wxRE_EXTENDED);
  // Every line stands on its own, the last ones too.
  for (size_t l_nLine = 0; l_nLine < p_cFile.GetLineCount(); ++l_nLine) {
    // Set before the dispatch because ParseNode and ParseArc give this number to Skip.
    m_nLine = l_nLine;
    const wxString& l_sLine = p_cFile.GetLine(l_nLine);
    if (!l_cTaken.Matches(l_sLine)) continue;
    bool l_bOk = true;
    switch (char(l_sLine[0])) {
      case 'p': l_bOk = ParsePlace(l_sLine); break;
      case 't': l_bOk = ParseTrans(l_sLine); break;
      case 'e': l_bOk = ParseArc(l_sLine); break;
      case 'h': l_bOk = ParseComment(l_sLine); break;
    }
    if (!l_bOk) {
      m_bParseError = true;
      KR_LOGDEBUG_(wxString::Format(wxT(" error in line %lu"), (unsigned long)(l_nLine + 1)));
      break;
    }
  }
  return !m_bParseError;
}

// The fraction is cut off, not rounded: "12.7" gives 12 and "-3.9" gives -3. In "1,234.5" the part
// before the "." is no number, so the part before the "," counts and the result is 1. A -1 can be
// a real coordinate or unreadable text; callers cannot tell which.
long KR_ImportTINA::ToLong(const wxString& p_sText) {
  long l_n = 0;
  if (p_sText.ToLong(&l_n, 10)) return l_n;
  if (p_sText.BeforeFirst(wxT('.')).ToLong(&l_n, 10) && p_sText.Contains(wxT("."))) return l_n;
  if (p_sText.BeforeFirst(wxT(',')).ToLong(&l_n, 10) && p_sText.Contains(wxT(","))) return l_n;
  return -1;
}

// The target is the first token after the source that is no number, the weight the first one after
// the target that is not a fractional number. For "e p1 0.5 1.2 t1 0.3 2" the first loop stops at
// t1, the second passes 0.3, and the weight is "2". Whatever the line lacks comes back empty.
void KR_ImportTINA::SplitArc(const wxArrayString& p_asTokens, wxString* p_psTarget, wxString* p_psWeight) {
  size_t l_n = 2;
  while (l_n < p_asTokens.size() && IsFloat(p_asTokens[l_n])) ++l_n;
  *p_psTarget = TokenAt(p_asTokens, l_n++);
  while (l_n < p_asTokens.size() && IsFloat(p_asTokens[l_n]) && !IsWhole(p_asTokens[l_n])) ++l_n;
  *p_psWeight = TokenAt(p_asTokens, l_n);
}

bool KR_ImportTINA::ParsePlace(const wxString& p_sLine) {
  return ParseNode(p_sLine, KR_DS_DISCRETE_PLACE, &m_mPlaces, &m_mPlaceGraphics);
}

bool KR_ImportTINA::ParseTrans(const wxString& p_sLine) {
  return ParseNode(p_sLine, KR_DS_DISCRETE_TRANS, &m_mTransitions, &m_mTransitionGraphics);
}

// For "p 10.5 20 a 3" the node is named a, stands at 10, 20 and is marked 3. When a name occurs
// twice, both nodes stay in the net, but the maps keep the later one, which the arcs after it
// join.
bool KR_ImportTINA::ParseNode(const wxString& p_sLine, const wxString& p_sClass,
                              std::map<wxString, KR_DS_Node*>* p_pmNodes, std::map<wxString, KR_Graphic*>* p_pmGraphics) {
  const wxArrayString l_asTokens = Tokens(p_sLine);
  if (l_asTokens.empty()) return false;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcNode = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
  if (!l_pcNode) {
    Skip(wxT("no ") + p_sClass + wxT(" could be made for them"), m_nLine, TokenAt(l_asTokens, 3));
    return true;
  }
  const wxString l_sName = TokenAt(l_asTokens, 3);
  KR_SetAttributeText(l_pcNode, wxT("Name"), l_sName);
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) l_pcName->SetShow(true);
  if (p_sClass == KR_DS_DISCRETE_PLACE) KR_SetAttributeText(l_pcNode, wxT("Marking"), TokenAt(l_asTokens, 4));
  // The whole line is kept as the comment, including tokens that are not read otherwise.
  KR_SetAttributeText(l_pcNode, wxT("Comment"), p_sLine);
  // A null graphic still goes into the map; ParseArc tests for it before it makes an edge.
  KR_Graphic* l_pcGraphic = l_pcNode->AddGraphicInSubnet(1);
  // Placed before it is shown: a coordinate of -1 is a position like any other here.
  if (l_pcGraphic) l_pcGraphic->SetPosXY(double(ToLong(TokenAt(l_asTokens, 1))), double(ToLong(TokenAt(l_asTokens, 2))));
  (*p_pmGraphics)[l_sName] = l_pcGraphic;
  (*p_pmNodes)[l_sName] = l_pcNode;
  l_pcNode->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  return true;
}

bool KR_ImportTINA::ParseArc(const wxString& p_sLine) {
  const wxArrayString l_asTokens = Tokens(p_sLine);
  if (l_asTokens.empty()) return false;
  wxString l_sTarget, l_sWeight;
  SplitArc(l_asTokens, &l_sTarget, &l_sWeight);
  // Places first: a name used by a place and a transition joins the arc to the place.
  auto l_fnFind = [this](const wxString& p_sName, KR_Graphic** p_ppcGraphic) -> KR_DS_Node* {
    // Tested with count first, since operator[] would add an empty entry for an unknown name.
    if (m_mPlaces.count(p_sName)) {
      *p_ppcGraphic = m_mPlaceGraphics[p_sName];
      return m_mPlaces[p_sName];
    }
    if (m_mTransitions.count(p_sName)) {
      *p_ppcGraphic = m_mTransitionGraphics[p_sName];
      return m_mTransitions[p_sName];
    }
    return nullptr;
  };
  KR_Graphic* l_pcSourceGraphic = nullptr;
  KR_Graphic* l_pcTargetGraphic = nullptr;
  KR_DS_Node* l_pcSource = l_fnFind(TokenAt(l_asTokens, 1), &l_pcSourceGraphic);
  KR_DS_Node* l_pcTarget = l_fnFind(l_sTarget, &l_pcTargetGraphic);
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(KR_DS_EDGE);
  KR_DS_Edge* l_pcEdge = nullptr;
  // An edge joins two graphics, not just two nodes, so both must exist.
  if (l_pcSource && l_pcTarget && l_pcSourceGraphic && l_pcTargetGraphic && l_pcClass)
    l_pcEdge = l_pcClass->NewElement(1, l_pcSourceGraphic, l_pcTargetGraphic);
  if (!l_pcEdge) {
    // An arc whose ends were not read above it, or that the net refuses, has nothing to join.
    Skip(wxT("their arcs' ends are not places and transitions read before them"), m_nLine, p_sLine);
    return true;
  }
  KR_SetAttributeText(l_pcEdge, wxT("Multiplicity"), l_sWeight);
  l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  return true;
}

// The note's text is the whole line with its leading "h". No position is read from it: every note
// is shown with the same 10, 10. A note that cannot be made does not end the import.
bool KR_ImportTINA::ParseComment(const wxString& p_sLine) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Comment"));
  KR_DS_Metadata* l_pcNote = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
  if (!l_pcNote) return true;
  KR_SetAttributeText(l_pcNote, wxT("Comment"), p_sLine);
  l_pcNote->ShowOnCanvas(m_pcCanvas, false, 10, 10, 0);
  return true;
}
