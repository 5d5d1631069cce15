/*
 * Reads a PED drawing block by block into a new net. ReadFile checks the header, has CreateGraph
 * make the document and runs Parse, which hands each block to the parser for its kind. They all
 * move one shared cursor, m_nLine, and leave it on the block's closing line or on the line at
 * fault, from which BlockFault words its message. Nodes and graphics are entered in maps by their
 * numbers in the file, and arcs look up their ends there, so an arc can be drawn only after both
 * its ends have been read.
 */
#include "import/drawing/KR_ImportPED.h"

#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <string>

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
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/defs.h"

namespace {

const wxChar kHeader[] = wxT("# PED V4.3 petri net");
// "P {12" gives the kind P and the number 12 as text.
const wxChar kBlock[] = wxT("([CVPTA]) \\{(.*)");
// Groups: name, marking, logic flag.
const wxChar kPlace[] = wxT(".+ \"(.*)\" [0-9]+ ([0-9]+) [0-9]+ \\[.+\\] ([01])");
// Groups: name and kind; ParseNode reads from the kind whether the transition is logical.
const wxChar kTransition[] = wxT(".+ \"(.*)\" [0-9]+ [0-9]+ \\[.+\\] ([012345]) [0-9]+");
// Groups: name, the number of the net inside the node, and P or T for its class.
const wxChar kCoarse[] = wxT(".+ \"(.*)\" ([0-9]+) ([PT])");
const wxChar kNote[] = wxT(".+ N ([0-9]+) ([0-9]+) ([0-9]+)");
const wxChar kArc[] = wxT(".+ ([0-9]+) [0-9]+ \\[.+\\] [0123] [01234]");
// Groups: 1 flag, 2 graphic number, 3 net, 4 and 5 position, 6 and 7 the name label, 8 and 9 the
// comment label. PlaceNodeGraphic relies on this order.
const wxChar kPlaceGraphic[] =
    wxT("M ([012]) I ([0-9]+) N ([0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+)");
// Its groups are numbered as for places, so that one method serves both; the extra number at the
// end is matched but not captured.
const wxChar kTransitionGraphic[] =
    wxT("M ([012]) I ([0-9]+) N ([0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) [-0-9]+");
// The flag is fixed and not captured here, so each group number is one lower than for places: 1
// graphic number, 2 net, 3 and 4 position, 5 and 6 the name label.
const wxChar kCoarseGraphic[] = wxT("M 0 I ([0-9]+) N ([0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+) ([-0-9]+)");
// Groups used: 1 flag, 3 net, 4 to 6 kind, element and graphic of the source, 8 to 10 the same for
// the target, 12 and 13 the label, 15 the control points. A new pair of brackets would shift the
// numbers that ParseArc uses.
const wxChar kArcGraphic[] =
    wxT("M ([0123]) I ([0-9]+) N ([0-9]+) ([PTV]) ([0-9]+) I ([0-9]+) N ([0-9]+) ([PTV]) ([0-9]+) I ([0-9]+) N ")
        wxT("([0-9]+) ([-0-9]+) ([-0-9]+) [-0-9]+ [-0-9]+ ([0-9]+) ([ 0-9]+)");

wxString Group(const wxRegEx& p_cRegex, const wxString& p_sLine, size_t p_nGroup) {
  return p_cRegex.GetMatch(p_sLine, p_nGroup);
}

bool IsClosing(const wxString& p_sLine) { return wxString(p_sLine).Trim(true).Trim(false) == wxT("}"); }

// Places the child graphics of the named attributes at the position: a label keeps its place
// as an offset from its owner's graphic.
void PlaceLabel(KR_Graphic* p_pcGraphic, std::initializer_list<const wxChar*> p_asAttributes, double p_nX, double p_nY) {
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) {
    auto* l_pcAttribute = dynamic_cast<KR_DS_Attribute*>(l_pcChild->GetParent());
    if (!l_pcAttribute) continue;
    for (const wxChar* l_pchName : p_asAttributes)
      if (l_pcAttribute->GetName() == l_pchName) {
        // With the owner at (100, 50) and the label at (110, 70) the offset is (10, 20). The owner
        // therefore has to be in its place before this is called.
        l_pcChild->SetOffsetX(p_nX - p_pcGraphic->GetPosX());
        l_pcChild->SetOffsetY(p_nY - p_pcGraphic->GetPosY());
        l_pcChild->SetPosXY(p_nX, p_nY);
      }
  }
}

// The logical node of the class that already carries the name, or null: a logic place or
// transition that occurs under another element number is the same node.
KR_DS_Node* LogicalNamed(KR_DS_Nodeclass* p_pcClass, const wxString& p_sName) {
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements()) {
    if (!l_pcNode->GetLogical()) continue;
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    if (l_pcName && l_pcName->GetValueString() == p_sName) return l_pcNode;
  }
  return nullptr;
}

}  // namespace

// Text that is no decimal number gives -1. Net numbers made from it are raised to 0 by the
// callers, so such a graphic lands in the first net.
long KR_ImportPED::ToLong(const wxString& p_sText) {
  long l_n = 0;
  return p_sText.ToLong(&l_n, 10) ? l_n : -1;
}

// Escapes are resolved before the outer quotes are cut: "say \"hi\"" in quotes becomes say "hi",
// losing one quotation mark at each end.
wxString KR_ImportPED::CleanCommentLine(const wxString& p_sLine) {
  wxString l_sLine = p_sLine;
  l_sLine.Replace(wxT("\\\""), wxT("\""));
  l_sLine.Replace(wxT("\\\\"), wxT("\\"));
  if (l_sLine.StartsWith(wxT("\""))) l_sLine.Remove(0, 1);
  if (l_sLine.EndsWith(wxT("\""))) l_sLine.RemoveLast();
  return l_sLine;
}

wxString KR_ImportPED::CleanNoteLine(const wxString& p_sLine) {
  wxString l_sLine = p_sLine;
  // The false replaces the first match alone, so one run of four spaces goes and further
  // indentation stays in the note.
  l_sLine.Replace(wxT("    "), wxEmptyString, false);
  if (l_sLine.StartsWith(wxT("\""))) l_sLine.Remove(0, 1);
  if (l_sLine.EndsWith(wxT("\""))) l_sLine.RemoveLast();
  return l_sLine;
}

bool KR_ImportPED::ReadFile(const wxString& p_sPath) {
  m_bParseError = false;
  ResetError();
  // The maps hold pointers into the net of the previous import, and numbers start again in each
  // file, so an old entry could become the end of a new arc.
  m_mPlaces.clear();
  m_mTransitions.clear();
  m_mCoarseNodes.clear();
  m_mPlaceGraphics.clear();
  m_mTransitionGraphics.clear();
  m_mCoarseGraphics.clear();
  m_pcGraph = nullptr;
  m_pcMyDoc = nullptr;
  KR_TextLines l_cFile;
  wxString l_sReason;
  // A file without the header is refused before a document is made for it, from its first part
  // (a first line longer than that is looked at as far as it goes).
  bool l_bNoHeader = false;
  const auto l_fnHead = [&l_bNoHeader](const std::string& p_sHead, bool, wxString*) {
    // Without a line break, find_first_of gives npos and substr takes the whole head.
    const std::string l_sFirst = p_sHead.substr(0, p_sHead.find_first_of("\r\n"));
    wxString l_sLine = wxString::FromUTF8(l_sFirst.data(), l_sFirst.size());
    // FromUTF8 returns an empty string for bytes that are not valid UTF-8; reading them as ISO
    // 8859-1 succeeds for every byte, so the header can still be compared.
    if (l_sLine.empty() && !l_sFirst.empty()) l_sLine = wxString(l_sFirst.data(), wxConvISO8859_1, l_sFirst.size());
    l_bNoHeader = !wxRegEx(kHeader, wxRE_EXTENDED).Matches(l_sLine);
    return !l_bNoHeader;
  };
  // Open also fails when the head check turns the file down. The flag separates that case, which
  // gets its own message below, from a file that could not be read.
  if (!l_cFile.Open(p_sPath, &l_sReason, l_fnHead, PED_READ_FACTOR) && !l_bNoHeader) {
    SetLastError(l_sReason);
    return false;
  }
  if (l_bNoHeader || !wxRegEx(kHeader, wxRE_EXTENDED).Matches(l_cFile.GetLine(0))) {
    // The import's message box tells the user, with this reason.
    KR_LOGDEBUG_(wxT(" No V4.3 ped file!"));
    SetLastError(wxT(" No V4.3 ped file!"));
    return false;
  }
  if (!CreateGraph()) return false;
  // Points to a local object, so Line, AtEnd and BlockFault may be used only while Parse runs.
  m_pcFile = &l_cFile;
  const bool l_bParsed = Parse();
  m_pcFile = nullptr;
  // The lines skipped are told once, however many there are.
  TellSkipped();
  return l_bParsed;
}

wxString KR_ImportPED::BlockFault(const wxString& p_sKind, size_t p_nStart) const {
  const wxString l_sWhat = p_sKind == wxT("P")   ? wxT("place")
                           : p_sKind == wxT("T") ? wxT("transition")
                           : p_sKind == wxT("V") ? wxT("coarse node")
                           : p_sKind == wxT("C") ? wxT("comment")
                                                 : wxT("arc");
  if (AtEnd())
    return wxString::Format(wxT("Line %lu: the %s block ends with the file, before its closing \"}\"."),
                            (unsigned long)(p_nStart + 1), l_sWhat);
  const wxString l_sLine = wxString(Line(m_nLine)).Trim(true).Trim(false);
  if (m_nLine == p_nStart + 1)
    return wxString::Format(wxT("Line %lu: the description of the %s was expected: %s"), (unsigned long)(m_nLine + 1),
                            l_sWhat, l_sLine);
  return wxString::Format(wxT("Line %lu: a graphics line of the %s or its closing \"}\" was expected: %s"),
                          (unsigned long)(m_nLine + 1), l_sWhat, l_sLine);
}

// Gives an empty line past the end, so a block parser may step forward without a check: its
// pattern then fails to match and it reports a fault.
wxString KR_ImportPED::Line(size_t p_nLine) const {
  return p_nLine < m_pcFile->GetLineCount() ? m_pcFile->GetLine(p_nLine) : wxString();
}

bool KR_ImportPED::AtEnd() const { return m_nLine >= m_pcFile->GetLineCount(); }

bool KR_ImportPED::Parse() {
  KR_LOGDEBUG_(m_pcFile->GetName().AfterLast(wxT('/')));
  wxRegEx l_cBlock(kBlock, wxRE_EXTENDED);
  // The step of the loop moves past the closing line on which a block parser stopped. Lines
  // outside a block that open none are passed over.
  for (m_nLine = 0; !AtEnd(); ++m_nLine) {
    const wxString l_sLine = Line(m_nLine);
    if (!l_cBlock.Matches(l_sLine)) continue;
    const wxString l_sKind = Group(l_cBlock, l_sLine, 1);
    const wxString l_sNumber = Group(l_cBlock, l_sLine, 2).Trim(false);
    const size_t l_nStart = m_nLine;
    bool l_bOk = true;
    if (l_sKind == wxT("P") || l_sKind == wxT("T"))
      l_bOk = ParseNode(l_sNumber, l_sKind == wxT("P"));
    else if (l_sKind == wxT("V"))
      l_bOk = ParseCoarse(l_sNumber);
    else if (l_sKind == wxT("C"))
      l_bOk = ParseComment();
    else
      l_bOk = ParseArc();
    if (!l_bOk) {
      m_bParseError = true;
      KR_LOGDEBUG_(wxString::Format(wxT(" error in line %lu"), (unsigned long)(m_nLine + 1)));
      SetLastError(BlockFault(l_sKind, l_nStart));
      // Reading stops at the first fault; what was drawn up to there stays in the net.
      break;
    }
  }
  return !m_bParseError;
}

// Called with the cursor on a line that the pattern has just matched, since the groups are read
// from that match.
void KR_ImportPED::PlaceNodeGraphic(KR_DS_Node* p_pcNode, const wxRegEx& p_cLine, GraphicMap* p_pmGraphics) {
  const wxString l_sLine = Line(m_nLine);
  const long l_nNet = ToLong(Group(p_cLine, l_sLine, 3));
  // Nets count from 0 in the file and from 1 here: 0 becomes 1, and 2 becomes 3.
  const unsigned l_nInNet = unsigned(l_nNet < 0 ? 0 : l_nNet) + 1;
  KR_Graphic* l_pcGraphic = nullptr;
  // Net number 0 means that the node has no graphic yet. Its first graphic line decides the node's
  // own net, and later lines add further graphics to the same node.
  if (p_pcNode->GetNetnumber() == 0) {
    p_pcNode->SetNetnumber(l_nInNet, 0);
    l_pcGraphic = p_pcNode->GetGraphicInSubnet(l_nInNet);
  } else {
    l_pcGraphic = p_pcNode->NewGraphicInSubnet(l_nInNet);
  }
  if (!l_pcGraphic) {
    Skip(wxT("no graphic could be made for them"), m_nLine, l_sLine);
    return;
  }
  // The position comes before the labels, whose offsets PlaceLabel measures from it.
  l_pcGraphic->SetPosXY(double(ToLong(Group(p_cLine, l_sLine, 4))), double(ToLong(Group(p_cLine, l_sLine, 5))));
  const wxString l_sFlag = Group(p_cLine, l_sLine, 1);
  if (l_sFlag == wxT("1")) l_pcGraphic->SetGraphicState(KR_STATE_COARSEBORDERTOP);
  if (l_sFlag == wxT("2")) l_pcGraphic->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  PlaceLabel(l_pcGraphic, {wxT("Name"), wxT("ID")}, double(ToLong(Group(p_cLine, l_sLine, 6))),
             double(ToLong(Group(p_cLine, l_sLine, 7))));
  PlaceLabel(l_pcGraphic, {wxT("Comment")}, double(ToLong(Group(p_cLine, l_sLine, 8))),
             double(ToLong(Group(p_cLine, l_sLine, 9))));
  (*p_pmGraphics)[ToLong(Group(p_cLine, l_sLine, 2))] = l_pcGraphic;
}

// Takes the description line, then comment lines, then graphics lines up to the closing bracket.
// The node enters the map under its number when the block ends, and a later block with the same
// number replaces the entry.
bool KR_ImportPED::ParseNode(const wxString& p_sNumber, bool p_bPlace) {
  const long l_nElement = ToLong(p_sNumber);
  wxRegEx l_cDescriptor(p_bPlace ? kPlace : kTransition, wxRE_EXTENDED);
  wxRegEx l_cGraphic(p_bPlace ? kPlaceGraphic : kTransitionGraphic, wxRE_EXTENDED);
  const wxString l_sDescriptor = Line(++m_nLine);
  if (!l_cDescriptor.Matches(l_sDescriptor)) return false;
  NodeMap& l_mNodes = p_bPlace ? m_mPlaces : m_mTransitions;
  const wxString l_sKind = Group(l_cDescriptor, l_sDescriptor, p_bPlace ? 3 : 2);
  // Of the transition kinds 0 to 5, the kinds 1, 3 and 4 are logical; for places it is the flag 1.
  const bool l_bLogic = p_bPlace ? l_sKind == wxT("1") : (l_sKind == wxT("1") || l_sKind == wxT("3") || l_sKind == wxT("4"));
  const wxString l_sName = Group(l_cDescriptor, l_sDescriptor, 1);
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_bPlace ? KR_DS_DISCRETE_PLACE : KR_DS_DISCRETE_TRANS);
  if (!l_pcClass) return false;
  // A logic block joins the logical node of its name, whatever number it comes under: switching
  // the flag on for any other node of that name would merge that node into the older one and
  // delete it under our hands. The node last read under the number is not reused, since it may
  // be a plain node of another block.
  KR_DS_Node* l_pcNode = l_bLogic ? LogicalNamed(l_pcClass, l_sName) : nullptr;
  if (!l_pcNode) {
    // Made in net 0, which PlaceNodeGraphic takes as the sign that no net has been chosen.
    l_pcNode = l_pcClass->NewElement(0);
    if (!l_pcNode) return false;
  }
  // The name goes in before the logic flag below, because that flag joins nodes by their name.
  KR_SetAttributeText(l_pcNode, wxT("Name"), l_sName);
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) l_pcName->SetShow(true);
  if (p_bPlace) {
    KR_SetAttributeText(l_pcNode, wxT("Marking"), Group(l_cDescriptor, l_sDescriptor, 2));
    KR_SetAttributeText(l_pcNode, wxT("Logic"), l_sKind);
  } else if (l_bLogic) {
    KR_SetAttributeText(l_pcNode, wxT("Logic"), wxT("1"));
  }
  // Comment lines up to the first graphic line (or the end of an element without graphics).
  wxString l_sComment;
  // The loop leaves the cursor on the line that ended it, so the next loop still sees the first
  // graphics line or the closing bracket.
  for (++m_nLine; !AtEnd(); ++m_nLine) {
    const wxString l_sLine = wxString(Line(m_nLine)).Trim(true).Trim(false);
    if (l_sLine.StartsWith(wxT("M ")) || l_sLine == wxT("}")) break;
    if (l_sLine.IsEmpty()) continue;
    if (!l_sComment.IsEmpty()) l_sComment += wxT("\n");
    l_sComment += CleanCommentLine(l_sLine);
  }
  KR_SetAttributeText(l_pcNode, wxT("Comment"), l_sComment);
  for (; !AtEnd(); ++m_nLine) {
    const wxString l_sLine = Line(m_nLine);
    if (IsClosing(l_sLine)) {
      // An element without any graphic line goes to the first net, since 0 stands for none.
      if (l_pcNode->GetNetnumber() == 0) l_pcNode->SetNetnumber(1, 0);
      l_pcNode->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
      l_mNodes[l_nElement] = l_pcNode;
      return true;
    }
    if (l_cGraphic.Matches(l_sLine))
      PlaceNodeGraphic(l_pcNode, l_cGraphic, p_bPlace ? &m_mPlaceGraphics : &m_mTransitionGraphics);
  }
  // The file ended inside the block: the node made so far stays in the net.
  if (l_pcNode->GetNetnumber() == 0) l_pcNode->SetNetnumber(1, 0);
  l_pcNode->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  l_mNodes[l_nElement] = l_pcNode;
  return false;
}

// Unlike a place or transition, the node is not made from the description but at the first
// graphics line, which supplies the net it is created in.
bool KR_ImportPED::ParseCoarse(const wxString& p_sNumber) {
  const long l_nElement = ToLong(p_sNumber);
  wxRegEx l_cDescriptor(kCoarse, wxRE_EXTENDED), l_cGraphic(kCoarseGraphic, wxRE_EXTENDED);
  const wxString l_sDescriptor = Line(++m_nLine);
  if (!l_cDescriptor.Matches(l_sDescriptor)) return false;
  const wxString l_sName = Group(l_cDescriptor, l_sDescriptor, 1);
  const unsigned l_nInner = unsigned(std::max(0L, ToLong(Group(l_cDescriptor, l_sDescriptor, 2)))) + 1;
  const wxString l_sClass =
      Group(l_cDescriptor, l_sDescriptor, 3) == wxT("T") ? KR_DS_COARSE_TRANSITION : KR_DS_COARSE_PLACE;
  KR_DS_Node* l_pcNode = nullptr;
  for (++m_nLine; !AtEnd(); ++m_nLine) {
    const wxString l_sLine = Line(m_nLine);
    if (IsClosing(l_sLine)) {
      if (!l_pcNode) {
        // Without a graphic line there is no node to show.
        Skip(wxT("their coarse nodes have no graphics"), m_nLine, l_sName);
        // Counts as read without fault. The number does not enter the map, so arcs that name this
        // node are skipped later.
        return true;
      }
      l_pcNode->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
      m_mCoarseNodes[l_nElement] = l_pcNode;
      return true;
    }
    if (l_cGraphic.Matches(l_sLine)) {
      const unsigned l_nNet = unsigned(std::max(0L, ToLong(Group(l_cGraphic, l_sLine, 2)))) + 1;
      if (!l_pcNode) {
        KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass);
        l_pcNode = l_pcClass ? l_pcClass->NewElement(l_nNet) : nullptr;
        if (!l_pcNode || !l_pcNode->GetCoarse()) return false;
        // The net inside the node is shifted by one like the others: 4 in the file is subnet 5.
        l_pcNode->GetCoarse()->SetNetnumber(l_nInner, 0, false);
        KR_SetAttributeText(l_pcNode, wxT("Name"), l_sName);
      }
      KR_Graphic* l_pcGraphic = l_pcNode->AddGraphicInSubnet(l_nNet);
      // The graphic's number stays unknown, so FindEnd will turn down arcs that refer to it.
      if (!l_pcGraphic) continue;
      l_pcGraphic->SetPosXY(double(ToLong(Group(l_cGraphic, l_sLine, 3))), double(ToLong(Group(l_cGraphic, l_sLine, 4))));
      l_pcGraphic->SetGraphicState(KR_STATE_COARSENODE);
      PlaceLabel(l_pcGraphic, {wxT("Name")}, double(ToLong(Group(l_cGraphic, l_sLine, 5))),
                 double(ToLong(Group(l_cGraphic, l_sLine, 6))));
      m_mCoarseGraphics[ToLong(Group(l_cGraphic, l_sLine, 1))] = l_pcGraphic;
    } else if (!l_sLine.Contains(wxT("\""))) {
      // A line with a quotation mark is passed over as text; one without it that is no graphic
      // ends the block as faulty.
      return false;
    }
  }
  if (l_pcNode) {
    l_pcNode->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
    m_mCoarseNodes[l_nElement] = l_pcNode;
  }
  return false;
}

bool KR_ImportPED::ParseComment() {
  wxRegEx l_cDescriptor(kNote, wxRE_EXTENDED);
  const wxString l_sDescriptor = Line(++m_nLine);
  if (!l_cDescriptor.Matches(l_sDescriptor)) return false;
  const unsigned l_nNet = unsigned(std::max(0L, ToLong(Group(l_cDescriptor, l_sDescriptor, 1)))) + 1;
  wxString l_sText;
  bool l_bClosed = false;
  for (++m_nLine; !AtEnd(); ++m_nLine) {
    const wxString l_sLine = Line(m_nLine);
    // Compared untrimmed: a bracket with blanks around it is part of the note's text.
    if (l_sLine == wxT("}")) {
      l_bClosed = true;
      break;
    }
    if (!l_sText.IsEmpty()) l_sText += wxT("\n");
    l_sText += CleanNoteLine(l_sLine);
  }
  // The note is made even when the file ended before the bracket, so its text is kept although
  // false is returned.
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Comment"));
  KR_DS_Metadata* l_pcNote = l_pcClass ? l_pcClass->NewElement(l_nNet) : nullptr;
  if (l_pcNote) {
    KR_SetAttributeText(l_pcNote, wxT("Comment"), l_sText);
    if (KR_Graphic* l_pcGraphic = l_pcNote->AddGraphicInSubnet(l_nNet))
      l_pcGraphic->SetPosXY(double(ToLong(Group(l_cDescriptor, l_sDescriptor, 2))),
                            double(ToLong(Group(l_cDescriptor, l_sDescriptor, 3))));
    l_pcNote->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  }
  return l_bClosed;
}

// Each kind has its own maps, so place 3 and transition 3 do not clash; P and T are tested, and V
// falls to the coarse nodes. The outputs are written only when both numbers are known.
bool KR_ImportPED::FindEnd(const wxString& p_sKind, const wxString& p_sElement, const wxString& p_sGraphic,
                           KR_DS_Node** p_ppcNode, KR_Graphic** p_ppcGraphic) {
  NodeMap& l_mNodes = p_sKind == wxT("P") ? m_mPlaces : p_sKind == wxT("T") ? m_mTransitions : m_mCoarseNodes;
  GraphicMap& l_mGraphics =
      p_sKind == wxT("P") ? m_mPlaceGraphics : p_sKind == wxT("T") ? m_mTransitionGraphics : m_mCoarseGraphics;
  auto l_itNode = l_mNodes.find(ToLong(p_sElement));
  auto l_itGraphic = l_mGraphics.find(ToLong(p_sGraphic));
  if (l_itNode == l_mNodes.end() || l_itGraphic == l_mGraphics.end()) return false;
  *p_ppcNode = l_itNode->second;
  *p_ppcGraphic = l_itGraphic->second;
  return *p_ppcNode && *p_ppcGraphic;
}

// With the description at index 20, reading goes on at index 22. One block can make several edges:
// l_pcEdge is the latest of them, and lines that add a graphic refer to it.
bool KR_ImportPED::ParseArc() {
  wxRegEx l_cDescriptor(kArc, wxRE_EXTENDED), l_cGraphic(kArcGraphic, wxRE_EXTENDED);
  const wxString l_sDescriptor = Line(++m_nLine);
  if (!l_cDescriptor.Matches(l_sDescriptor)) return false;
  const wxString l_sMultiplicity = Group(l_cDescriptor, l_sDescriptor, 1);
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(KR_DS_EDGE);
  KR_DS_Edge* l_pcEdge = nullptr;
  // The line after the descriptor is not read.
  for (m_nLine += 2; !AtEnd(); ++m_nLine) {
    const wxString l_sLine = Line(m_nLine);
    if (IsClosing(l_sLine)) {
      if (l_pcEdge) l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
      return true;
    }
    if (!l_cGraphic.Matches(l_sLine)) {
      // As in ParseCoarse, a quotation mark marks text to pass over.
      if (!l_sLine.Contains(wxT("\""))) return false;
      continue;
    }
    const unsigned l_nNet = unsigned(std::max(0L, ToLong(Group(l_cGraphic, l_sLine, 3)))) + 1;
    KR_DS_Node *l_pcSource = nullptr, *l_pcTarget = nullptr;
    KR_Graphic *l_pcSourceGraphic = nullptr, *l_pcTargetGraphic = nullptr;
    if (!FindEnd(Group(l_cGraphic, l_sLine, 4), Group(l_cGraphic, l_sLine, 5), Group(l_cGraphic, l_sLine, 6), &l_pcSource,
                 &l_pcSourceGraphic) ||
        !FindEnd(Group(l_cGraphic, l_sLine, 8), Group(l_cGraphic, l_sLine, 9), Group(l_cGraphic, l_sLine, 10), &l_pcTarget,
                 &l_pcTargetGraphic)) {
      Skip(wxT("an end of their arcs was not read before them"), m_nLine, l_sLine);
      continue;
    }
    const wxString l_sFlag = Group(l_cGraphic, l_sLine, 1);
    KR_GR_Edge* l_pcGraphic = nullptr;
    // Flags 0 and 1 make a new edge; 2 and 3 add a graphic to the latest one, as the lower or
    // upper border of a coarse node. If the net refuses an edge, l_pcEdge becomes null and later
    // lines with 2 or 3 are skipped too.
    if (l_sFlag == wxT("0") || l_sFlag == wxT("1")) {
      l_pcEdge = l_pcClass ? l_pcClass->NewElement(l_nNet, l_pcSourceGraphic, l_pcTargetGraphic) : nullptr;
      if (!l_pcEdge) {
        Skip(wxT("the net refuses their arcs"), m_nLine, l_sLine);
        continue;
      }
      KR_SetAttributeText(l_pcEdge, wxT("Multiplicity"), l_sMultiplicity);
      l_pcGraphic = dynamic_cast<KR_GR_Edge*>(l_pcEdge->GetGraphicInSubnet(l_nNet));
    } else if (l_pcEdge) {
      l_pcGraphic = dynamic_cast<KR_GR_Edge*>(l_pcEdge->AddGraphicInSubnet(l_nNet));
      if (l_pcGraphic) {
        l_pcGraphic->SetSource(l_pcSourceGraphic);
        l_pcGraphic->SetTarget(l_pcTargetGraphic);
        l_pcGraphic->SetGraphicState(l_sFlag == wxT("2") ? KR_STATE_COARSEBORDERDOWN : KR_STATE_COARSEBORDERTOP);
      }
    } else {
      Skip(wxT("they add to arcs not made before them"), m_nLine, l_sLine);
      continue;
    }
    // Flag 1 makes the edge but takes neither bends nor label position from the line.
    if (!l_pcGraphic || l_sFlag == wxT("1")) continue;
    // The line's first and last control points are its ends; the bends lie between them.
    wxRealPointList l_lPoints;
    // The ends come from the node graphics as placed, not from the line's numbers.
    l_lPoints.Append(new wxRealPoint(l_pcSourceGraphic->GetPosX(), l_pcSourceGraphic->GetPosY()));
    const wxArrayString l_asNumbers = wxStringTokenize(Group(l_cGraphic, l_sLine, 15), wxT(" "), wxTOKEN_STRTOK);
    // "10 20 30 40" gives the bends (10, 20) and (30, 40); a last x without a partner gets y = -1.
    for (size_t l_n = 0; l_n < l_asNumbers.size(); l_n += 2)
      l_lPoints.Append(new wxRealPoint(double(ToLong(l_asNumbers[l_n])),
                                       double(l_n + 1 < l_asNumbers.size() ? ToLong(l_asNumbers[l_n + 1]) : -1)));
    l_lPoints.Append(new wxRealPoint(l_pcTargetGraphic->GetPosX(), l_pcTargetGraphic->GetPosY()));
    l_pcGraphic->SetControlPoints(&l_lPoints, 0.0);
    // The list does not delete the points it holds, so they are freed here, once SetControlPoints
    // has returned.
    for (auto l_pcNode = l_lPoints.GetFirst(); l_pcNode; l_pcNode = l_pcNode->GetNext()) delete l_pcNode->GetData();
    PlaceLabel(l_pcGraphic, {wxT("Multiplicity")}, double(ToLong(Group(l_cGraphic, l_sLine, 12))),
               double(ToLong(Group(l_cGraphic, l_sLine, 13))));
  }
  // The file ended inside the block: the latest edge is still shown, and false lets BlockFault
  // report the missing bracket.
  if (l_pcEdge) l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  return false;
}
