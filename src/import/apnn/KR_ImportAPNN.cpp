/*
 * Turns the text of an APNN net into a drawn graph in two stages, records first and the document
 * after them. ReadFile drives both: ReadNetText fetches the text, ParseText fills the maps of
 * places, constants and transitions and the list of arcs, and CreateGraph makes nodes and edges
 * from them. The parser looks one token ahead: the keyword that ends one record stays in
 * m_sCurrentToken and starts the next. The net type rises in m_nNetType while records are read and
 * decides afterwards which net class is asked for and which attributes are filled. Arcs come after
 * the nodes in both stages, since they refer to them by identifier.
 */
#include "import/apnn/KR_ImportAPNN.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <cstring>
#include <new>

#include "import/KR_ImportAttributes.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/KR_NetFileContainer.h"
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
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

namespace {

// Words that cannot be a value. In "\name \init 3" the name was left out, and without this list
// "\init" would be taken as the name and "3" as an unknown keyword.
const wxChar* const kReserved[] = {wxT("\\name"),  wxT("\\function"), wxT("\\init"), wxT("\\capacity"), wxT("\\weight"),
                                   wxT("\\value"), wxT("\\type"),     wxT("\\from"), wxT("\\to"),       wxT("\\place"),
                                   wxT("\\arc"),   wxT("\\transition"), wxT("\\endnet")};

bool IsReserved(const wxString& p_sToken) {
  for (const wxChar* l_pchWord : kReserved)
    if (p_sToken == l_pchWord) return true;
  return false;
}

// A time net's interval as the APNN export writes it for a function: the earliest and the
// latest firing time between one comma, without brackets (a rate that calls a function of two
// arguments has them; a bare comma stands in no rate).
bool IntervalOf(const wxString& p_sFunction, wxString* p_psEarliest, wxString* p_psLatest) {
  // "2,5" is split into "2" and "5", while "f(a,b)" also has one comma but is turned away by its
  // brackets. A missing side, as in ",5", still counts as an interval here; BoundFault then
  // refuses the empty bound.
  if (p_sFunction.Freq(wxT(',')) != 1 || p_sFunction.find_first_of(wxT("()[]")) != wxString::npos) return false;
  if (p_psEarliest) *p_psEarliest = p_sFunction.BeforeFirst(wxT(','));
  if (p_psLatest) *p_psLatest = p_sFunction.AfterFirst(wxT(','));
  return true;
}

// Why a time net's bound cannot be read, empty when it can: a firing time is a number of at
// least 0, "?" where none is set (as a new transition has it), and a latest one may be "oo",
// none at all. The value of a number is given.
wxString BoundFault(const wxString& p_sBound, bool p_bLatest, double* p_pnValue, bool* p_pbNumber) {
  *p_pbNumber = false;
  // These two are valid bounds without a value, so p_pbNumber stays false and the caller leaves
  // them out of the comparison of earliest with latest. An earliest bound of "oo" goes on to the
  // number test and fails there.
  if (p_sBound == wxT("?") || (p_bLatest && p_sBound == wxT("oo"))) return wxString();
  double l_nValue = 0;
  // The finite test is needed besides the conversion, because the C number syntax also reads words
  // such as "inf" and "nan".
  if (!p_sBound.ToCDouble(&l_nValue) || !std::isfinite(l_nValue))
    return wxT("\"") + p_sBound + wxT("\" is no firing time (a number of at least 0, or ? where none is set)");
  if (l_nValue < 0) return wxT("its ") + wxString(p_bLatest ? wxT("latest") : wxT("earliest")) +
                           wxT(" firing time ") + p_sBound + wxT(" is below 0");
  *p_pnValue = l_nValue;
  *p_pbNumber = true;
  return wxString();
}

}  // namespace

// Moves m_nAt past one token and copies it to m_sCurrentToken: "\place{p1}" gives "\place" and
// then "p1". When it returns false, m_sCurrentToken still holds the previous token, so callers
// must look at the result before they use it.
bool KR_ImportAPNN::NextToken() {
  if (!m_psText) return false;
  // Blanks, line ends and braces separate the tokens; no token is empty.
  auto Separates = [](wxChar p_ch) { return wxStrchr(wxT(" {}\n\r\t"), p_ch) && p_ch != wxT('\0'); };
  const wxString& l_rsText = *m_psText;
  const size_t l_nLength = l_rsText.length();
  // Lines are counted while separators are skipped, which is enough because a token cannot contain
  // a line end. A carriage return with a line feed counts as one line.
  for (; m_nAt < l_nLength && Separates(l_rsText[m_nAt]); ++m_nAt)
    if (l_rsText[m_nAt] == wxT('\n')) ++m_nLine;
  if (m_nAt >= l_nLength) return false;
  m_nTokenLine = m_nLine;
  const size_t l_nStart = m_nAt;
  while (m_nAt < l_nLength && !Separates(l_rsText[m_nAt])) ++m_nAt;
  m_sCurrentToken = l_rsText.Mid(l_nStart, m_nAt - l_nStart);
  return true;
}

// Reads the token after a key and refuses it if it is a reserved word. The key is overwritten in
// m_sCurrentToken, so callers that still need it keep a copy first.
bool KR_ImportAPNN::CheckValue() {
  if (!NextToken()) return false;
  return !IsReserved(m_sCurrentToken);
}

double KR_ImportAPNN::Coordinate() {
  double l_nValue = 0;
  if (!m_sCurrentToken.ToCDouble(&l_nValue)) {
    // A bad coordinate does not stop the import: it is collected with its line, and ReadFile
    // reports the collection after a successful parse.
    m_cBadCoordinates.Add(m_nTokenLine, m_sCurrentToken);
    // A failed conversion may have stored the part it could read, so the value is set back.
    l_nValue = 0;
  }
  return l_nValue;
}

// Resets what an earlier parse left, reads the records and then settles the net type. m_psText
// points at the caller's string just for the duration of parse() and is null again afterwards, so
// the caller may free the text as soon as this returns. After a failure the records read so far
// remain until ClearAll.
bool KR_ImportAPNN::ParseText(const wxString& p_sText) {
  ClearAll();
  m_sParseError.Clear();
  m_nNetType = zelkmc::andl::PN;
  // The tokens are taken from the text as they are read, never all at once: a token costs
  // several times its own bytes as a string of its own.
  m_psText = &p_sText;
  m_nAt = 0;
  m_nLine = 1;
  m_nTokenLine = 0;
  m_cBadCoordinates.Clear();
  const bool l_bParsed = parse();
  m_psText = nullptr;
  // A net with intervals leaves parse() marked as stochastic, because they are written under
  // \function like rates. It can be told apart only when the functions and arcs have all been
  // read, so the type is replaced here.
  if (l_bParsed && HoldsIntervals()) {
    m_nNetType = zelkmc::andl::TPN;
    return CheckIntervals();
  }
  return l_bParsed;
}

bool KR_ImportAPNN::CheckIntervals() {
  // The map is ordered by identifier, so with several bad intervals the one reported is the first
  // by identifier, not the first in the file.
  for (const auto& l_rEntry : m_mTransitionIds) {
    const NodeRecord& l_rTransition = *l_rEntry.second;
    wxString l_sEarliest, l_sLatest;
    if (l_rTransition.m_sValue.IsEmpty() || !IntervalOf(l_rTransition.m_sValue, &l_sEarliest, &l_sLatest)) continue;
    double l_nEarliest = 0, l_nLatest = 0;
    bool l_bEarliest = false, l_bLatest = false;
    wxString l_sFault = BoundFault(l_sEarliest, false, &l_nEarliest, &l_bEarliest);
    if (l_sFault.IsEmpty()) l_sFault = BoundFault(l_sLatest, true, &l_nLatest, &l_bLatest);
    // Only two numbers can be compared: "5,3" is refused here, while "5,oo" and "?,3" pass.
    if (l_sFault.IsEmpty() && l_bEarliest && l_bLatest && l_nEarliest > l_nLatest)
      l_sFault = wxT("its earliest firing time ") + l_sEarliest + wxT(" is later than its latest ") + l_sLatest;
    if (l_sFault.IsEmpty()) continue;
    m_sParseError = wxT("the transition ") + l_rTransition.m_sName + wxT(" has the interval [") + l_sEarliest +
                    wxT(",") + l_sLatest + wxT("]: ") + l_sFault;
    return false;
  }
  return true;
}

// Transitions without a function do not speak against a time net, but at least one interval must
// be present. One ordinary rate among the intervals makes the answer false, and the net stays
// stochastic.
bool KR_ImportAPNN::HoldsIntervals() const {
  bool l_bAny = false;
  for (const auto& l_rEntry : m_mTransitionIds) {
    const wxString& l_sFunction = l_rEntry.second->m_sValue;
    if (l_sFunction.IsEmpty()) continue;
    if (!IntervalOf(l_sFunction, nullptr, nullptr)) return false;
    l_bAny = true;
  }
  // The time net has the standard arc only.
  for (const ArcRecord& l_rArc : m_lArcList)
    if (l_rArc.m_sEdgeclass != KR_DS_EDGE) return false;
  return l_bAny;
}

bool KR_ImportAPNN::parse() {
  m_nPlaceCount = m_nTransitionCount = m_nConstCount = 0;
  KR_LOGDEBUG_(wxT("parsing"));
  if (!NextToken()) {
    m_sParseError = NotANet();
    return false;
  }
  // A net begins with its header; a text that does not is no net of this notation, however
  // its first word reads (a lone word used to give an empty net).
  if (m_sCurrentToken != wxT("\\beginnet")) {
    m_sParseError = NotANet();
    return false;
  }
  if (!NextToken()) {
    m_sParseError = wxT("the file ends after \\beginnet, where the name of the net was expected");
    return false;
  }
  m_sNetName = m_sCurrentToken;
  KR_LOGDEBUG_(m_sNetName);
  // Clearing the token ends the loop below at once, so a header and a name with nothing after them
  // parse as an empty net. Left alone, the token would still be the net's name and would be
  // rejected as an unknown keyword.
  if (!NextToken()) m_sCurrentToken.Clear();
  // The loop reads no token itself. Each successful record parser has already left the next
  // keyword in m_sCurrentToken, and a further read here would skip it.
  while (!m_sCurrentToken.IsEmpty()) {
    KR_LOGDEBUG_(m_sCurrentToken);
    bool l_bRecord = true;
    if (m_sCurrentToken == wxT("\\place")) l_bRecord = parsePlace();
    else if (m_sCurrentToken == wxT("\\const")) l_bRecord = parseConst();
    else if (m_sCurrentToken == wxT("\\transition")) l_bRecord = parseTransition();
    else if (m_sCurrentToken == wxT("\\arc")) l_bRecord = parseArc();
    else if (m_sCurrentToken == wxT("\\endnet")) return true;
    else {
      m_sParseError = m_sCurrentToken + wxT(" stands where \\place, \\const, \\transition, \\arc or \\endnet was expected");
      return false;
    }
    if (!l_bRecord) return false;
  }
  return true;
}

// Reads keys in any order until one does not belong to the record, then stores the record. With
// "\place p7 \init 3 \coords 10 20 \transition" as the first place, the identifier is p7, the name
// the default P_0, the value 3 and the position 10, 20; "\transition" stays current for parse(). A
// key that is unknown everywhere also ends the record, and parse() then reports it.
bool KR_ImportAPNN::parseRecord(const RecordKind& p_rKind) {
  unsigned long& l_rnCount = *p_rKind.m_pnCount;
  auto l_pcRecord = std::make_unique<NodeRecord>();
  l_pcRecord->m_sName = p_rKind.m_pchPrefix ? wxString::Format(wxT("%s%lu"), p_rKind.m_pchPrefix, l_rnCount) : wxString();
  l_pcRecord->m_sValue = p_rKind.m_pchValue;
  // Places and transitions are named by the token after their keyword, constants by number.
  wxString l_sId = wxString::Format(wxT("C_%lu"), l_rnCount);
  if (p_rKind.m_pchPrefix) {
    if (!NextToken()) {
      m_sParseError = wxString(wxT("missing identifier for ")) + p_rKind.m_pchWord;
      return false;
    }
    l_sId = m_sCurrentToken;
  }
  const wxString l_sWhere = wxString(wxT(" in ")) + p_rKind.m_pchWord + wxT(" ") + l_sId;
  while (true) {
    // A record is complete only when a following token closes it, so a file that stops after the
    // last value is reported as cut off.
    if (!NextToken()) {
      m_sParseError = EndsIn(p_rKind.m_pchWord + wxString(wxT(" ")) + l_sId);
      return false;
    }
    if (p_rKind.m_bLogTokens) KR_LOGDEBUG_(m_sCurrentToken);
    const wxString l_sKey = m_sCurrentToken;
    // A key that is not kept still has its value read, or that value would be taken for the next
    // key. The null test comes first because transitions have no such key.
    if (l_sKey == wxT("\\name") || l_sKey == p_rKind.m_pchValueKey || (p_rKind.m_pchIgnoredKey && l_sKey == p_rKind.m_pchIgnoredKey)) {
      if (!CheckValue()) {
        m_sParseError = wxT("missing value for ") + l_sKey.Mid(1) + l_sWhere;
        return false;
      }
      if (l_sKey == wxT("\\name")) {
        l_pcRecord->m_sName = m_sCurrentToken;
      } else if (l_sKey == p_rKind.m_pchValueKey) {
        l_pcRecord->m_sValue = m_sCurrentToken;
        // A rate function makes the net stochastic.
        if (l_sKey == wxT("\\function")) m_nNetType = zelkmc::andl::SPN;
      }
    } else if (l_sKey == wxT("\\coords")) {
      // x is read before y, and both must be there. A missing one fails the parse, whereas one
      // that is present but no number becomes 0.
      for (double* l_pnAxis : {&l_pcRecord->m_nX, &l_pcRecord->m_nY}) {
        if (!CheckValue()) {
          m_sParseError = wxString(wxT("missing value for coord ")) + (l_pnAxis == &l_pcRecord->m_nX ? wxT("x") : wxT("y")) +
                          l_sWhere;
          return false;
        }
        *l_pnAxis = Coordinate();
      }
    } else {
      if (p_rKind.m_bLogTokens) KR_LOGDEBUG_(wxT("transition finished currentToken") + m_sCurrentToken);
      // The number is used up only when the record is stored. A repeated identifier replaces the
      // earlier record in the map while the count goes on, so default names do not repeat.
      l_pcRecord->m_nId = l_rnCount++;
      (*p_rKind.m_pmRecords)[l_sId] = std::move(l_pcRecord);
      return true;
    }
  }
}

bool KR_ImportAPNN::parsePlace() {
  KR_LOGDEBUG_(wxT("parsePlace"));
  return parseRecord({wxT("place"), wxT("P_"), wxT("0"), wxT("\\init"), wxT("\\capacity"), false, &m_nPlaceCount, &m_mPlaceIds});
}

bool KR_ImportAPNN::parseConst() {
  KR_LOGDEBUG_(wxT("parseConst"));
  return parseRecord({wxT("const"), nullptr, wxT("0"), wxT("\\value"), wxT("\\type"), false, &m_nConstCount, &m_mConstIds});
}

bool KR_ImportAPNN::parseTransition() {
  KR_LOGDEBUG_(wxT("parseTransition"));
  return parseRecord({wxT("transition"), wxT("T_"), wxT(""), wxT("\\function"), nullptr, true, &m_nTransitionCount,
                      &m_mTransitionIds});
}

// Reads one arc and checks its ends against the nodes stored so far, so the places and transitions
// it joins must stand before it in the text. The weight is 1 and the class the standard one unless
// a key says otherwise.
bool KR_ImportAPNN::parseArc() {
  KR_LOGDEBUG_(wxT("parseArc"));
  ArcRecord l_cArc;
  l_cArc.m_sWeight = wxT("1");
  l_cArc.m_sEdgeclass = KR_DS_EDGE;
  if (!NextToken()) {
    m_sParseError = wxT("missing identifier for arc");
    return false;
  }
  const wxString l_sId = m_sCurrentToken;
  while (true) {
    if (!NextToken()) {
      m_sParseError = EndsIn(wxT("arc ") + l_sId);
      return false;
    }
    const wxString l_sKey = m_sCurrentToken;
    if (l_sKey == wxT("\\from") || l_sKey == wxT("\\to") || l_sKey == wxT("\\weight")) {
      if (!CheckValue()) {
        m_sParseError = wxT("missing value for ") +
                        (l_sKey == wxT("\\weight") ? wxString(wxT("multiplicity")) : l_sKey.Mid(1)) + wxT(" in arc ") +
                        l_sId;
        return false;
      }
      if (l_sKey == wxT("\\from")) l_cArc.m_sFrom = m_sCurrentToken;
      else if (l_sKey == wxT("\\to")) l_cArc.m_sTo = m_sCurrentToken;
      else l_cArc.m_sWeight = m_sCurrentToken;
    } else if (l_sKey == wxT("\\type")) {
      if (!CheckValue()) {
        m_sParseError = wxT("wrong or missing type of arc ") + l_sId;
        return false;
      }
      // A type other than these five leaves the class as it was, which is the standard arc if no
      // earlier \type changed it.
      if (m_sCurrentToken == wxT("inhibitor")) l_cArc.m_sEdgeclass = KR_DS_INHIBITOR_EDGE;
      else if (m_sCurrentToken == wxT("readarc")) l_cArc.m_sEdgeclass = KR_DS_READ_EDGE;
      else if (m_sCurrentToken == wxT("resetarc")) l_cArc.m_sEdgeclass = KR_DS_RESET_EDGE;
      else if (m_sCurrentToken == wxT("equalarc")) l_cArc.m_sEdgeclass = KR_DS_EQUAL_EDGE;
      else if (m_sCurrentToken == wxT("modifierarc")) l_cArc.m_sEdgeclass = KR_DS_MODIFIER_EDGE;
    } else {
      KR_LOGDEBUG_(wxT("arc finished currentToken") + m_sCurrentToken);
      // The keys may come in any order, so the ends can be checked only once the record is over.
      if (l_cArc.m_sFrom.IsEmpty() || l_cArc.m_sTo.IsEmpty()) {
        m_sParseError = wxString(wxT("missing ")) + (l_cArc.m_sFrom.IsEmpty() ? wxT("\\from") : wxT("\\to")) +
                        wxT(" in arc ") + l_sId;
        return false;
      }
      // The target is looked up among the opposite kind of node, so an arc from place to place or
      // from transition to transition fails as an unknown target.
      if (m_mPlaceIds.count(l_cArc.m_sFrom)) {
        if (!m_mTransitionIds.count(l_cArc.m_sTo)) {
          m_sParseError = wxT("unknown target ") + l_cArc.m_sTo + wxT("in arc ") + l_sId;
          return false;
        }
      } else if (m_mTransitionIds.count(l_cArc.m_sFrom)) {
        if (!m_mPlaceIds.count(l_cArc.m_sTo)) {
          m_sParseError = wxT("unknown target ") + l_cArc.m_sTo + wxT(" in arc ") + l_sId;
          return false;
        }
      }
      // The type is only ever raised from here on: an inhibitor arc turns a plain net into an
      // extended one, but a net already stochastic through a rate or a modifier arc stays so.
      m_lArcList.push_back(l_cArc);
      // Of the three classes only the stochastic net has modifier arcs.
      if (l_cArc.m_sEdgeclass == KR_DS_MODIFIER_EDGE) m_nNetType = zelkmc::andl::SPN;
      else if (m_nNetType == zelkmc::andl::PN && l_cArc.m_sEdgeclass != KR_DS_EDGE) m_nNetType = zelkmc::andl::XPN;
      return true;
    }
  }
}

wxString KR_ImportAPNN::EndsIn(const wxString& p_sRecord) {
  return wxT("the file ends in ") + p_sRecord + wxT(", before \\endnet");
}

wxString KR_ImportAPNN::NotANet() { return wxT("it does not begin with \\beginnet, so it holds no APNN net"); }

bool KR_ImportAPNN::ReadNetText(const wxString& p_sPath, wxString* p_psText, wxString* p_psReason) {
  // A named pipe, a device or a socket is refused before anything opens it.
  if (!KR_CheckPlainFile(p_sPath, p_psReason)) return false;
  wxFFile l_cFile;
  // Attach hands the open handle to l_cFile, which closes it on every return below.
  if (FILE* l_pFile = KR_OpenPlainFile(p_sPath, nullptr)) l_cFile.Attach(l_pFile, p_sPath);
  if (!l_cFile.IsOpened()) {
    *p_psReason = wxT("The file ") + p_sPath + wxT(" cannot be opened.");
    return false;
  }
  // The header is looked for in the first part of the file, before the rest is read: a file of
  // another kind is refused at once, whatever its size.
  char l_achHead[4096];
  const size_t l_nHead = l_cFile.Read(l_achHead, sizeof l_achHead);
  size_t l_nAt = 0;
  // The byte order mark is passed over for the header test only; it stays in the bytes that are
  // converted later.
  if (l_nHead >= 3 && std::memcmp(l_achHead, "\xEF\xBB\xBF", 3) == 0) l_nAt = 3;
  while (l_nAt < l_nHead && std::strchr(" {}\n\r\t", l_achHead[l_nAt]) && l_achHead[l_nAt] != '\0') ++l_nAt;
  static const char s_achHeader[] = "\\beginnet";
  const size_t l_nHeader = sizeof s_achHeader - 1;
  // The length is tested first so that memcmp stays within the bytes read: the header has 9, and a
  // file with 5 left after the blanks is refused. l_nAt never exceeds l_nHead, so the subtraction
  // cannot wrap.
  if (l_nHead - l_nAt < l_nHeader || std::memcmp(l_achHead + l_nAt, s_achHeader, l_nHeader) != 0) {
    *p_psReason = wxT("The file ") + p_sPath + wxT(" is not read: ") + NotANet() + wxT(".");
    return false;
  }
  // A file whose net would not fit into the memory left is refused before it is read.
  const wxULongLong l_nSize = l_cFile.Length();
  if (!KR_TextFits(p_sPath, l_nSize.GetValue(), READ_FACTOR, p_psReason)) return false;
  // The rest through the bounded reader of net texts.
  std::string l_sBytes(l_achHead, l_nHead);
  std::string l_sRest;
  // The stream shares the file's position, which stands behind the head already read, so it
  // delivers the remaining bytes and the two parts join without gap or overlap. For a file of
  // 10000 bytes these are 4096 and 5904.
  wxFFileInputStream l_cIn(l_cFile);
  // Reading, joining and converting each need memory in the order of the file's size, so running
  // out in any of them becomes an ordinary refusal with a reason.
  try {
    if (!KR_NetFileContainer::ReadAll(l_cIn, &l_sRest, p_psReason, wxT("The file ") + p_sPath,
                                      size_t(l_nSize.GetValue()) > l_nHead ? size_t(l_nSize.GetValue()) - l_nHead : 0))
      return false;
    l_sBytes += l_sRest;
    // The second copy is given back before the conversion, which needs room for yet another form
    // of the text.
    l_sRest.clear();
    l_sRest.shrink_to_fit();
    *p_psText = wxString(l_sBytes.data(), wxConvAuto(), l_sBytes.size());
  } catch (const std::bad_alloc&) {
    *p_psReason = wxT("The file ") + p_sPath + wxT(" is too large to be read here.");
    return false;
  }
  return true;
}

wxString KR_ImportAPNN::GetNetclassName() const {
  // The four choices are the library's net types pn, xpn, spn and tpn.
  return KR_DS_NetclassOfNetModel(m_nNetType);
}

// The steps depend on their order: the parse needs the text, the memory test needs both the text's
// length and the record counts, and the net needs the records but no longer the text. The records
// are dropped on each way out after the parse.
bool KR_ImportAPNN::ReadFile(const wxString& p_sPath) {
  m_sParseError.Clear();
  wxString l_sText, l_sReason;
  if (!ReadNetText(p_sPath, &l_sText, &l_sReason)) {
    // The import's message box tells the user, with this reason.
    SetLastError(l_sReason);
    return false;
  }
  if (!ParseText(l_sText)) {
    // The import's message box tells the user, with this reason.
    SetLastError(wxT("Error while parsing  ") + p_sPath + wxT(": ") + m_sParseError);
    ClearAll();
    return false;
  }
  m_cBadCoordinates.Tell(wxT("Coordinates taken as 0"), wxT("they are no numbers"));
  // A file of many short records asks for more than its bytes tell: refused before the net is
  // made.
  const unsigned long long l_nNodes = m_mPlaceIds.size() + m_mTransitionIds.size() + m_mConstIds.size();
  // The estimate adds a share for the text and one for each record: 1000 characters with 2 nodes
  // and 1 arc give 96000 + 12288 + 2048 = 110336 bytes.
  if (!KR_MemoryFits(p_sPath, Needed(l_sText.length(), l_nNodes, m_lArcList.size()), &l_sReason)) {
    SetLastError(l_sReason);
    ClearAll();
    return false;
  }
  // The records hold what the net is built from: the text goes before the net is made.
  wxString().swap(l_sText);
  // Arcs noted by an earlier import must not appear in this one's message.
  m_cLeftOut.Clear();
  const bool l_bBuilt = CreateGraph();
  if (l_bBuilt) doLayout();
  ClearAll();
  if (l_bBuilt && m_pcGraph) m_cLeftOut.Tell(m_pcGraph->GetNetclass()->GetName());
  m_cLeftOut.Clear();
  return l_bBuilt;
}

unsigned long long KR_ImportAPNN::Needed(unsigned long long p_nBytes, unsigned long long p_nNodes,
                                         unsigned long long p_nArcs) {
  return p_nBytes * READ_FACTOR + p_nNodes * NODE_COST + p_nArcs * ARC_COST;
}

// Destroys the records but not the nodes made from them, since a record holds its node as a plain
// pointer. The net type is kept, so GetNetclassName still answers after an import.
void KR_ImportAPNN::ClearAll() {
  m_mPlaceIds.clear();
  m_mConstIds.clear();
  m_mTransitionIds.clear();
  m_lArcList.clear();
}

bool KR_ImportAPNN::CreateGraph() {
  KR_LOGDEBUG_(wxT("Creating Graph"));
  m_pcGraph = CreateDocument();
  // Without a graph there is nothing to fill; the methods below use m_pcGraph without testing it.
  if (!m_pcGraph) return false;
  CreateConst();
  CreatePlaces();
  CreateTransitions();
  // Must come last: it finds the nodes through the pointers that the two steps before it left in
  // the records.
  CreateArcs();
  return true;
}

// Asks the context for a net of the class the parse has settled, so m_nNetType must be final by
// now. The canvas and net number kept here are used for the nodes and edges that follow.
KR_DS_Graph* KR_ImportAPNN::CreateDocument() {
  const KR_ImportContext::Net l_cNet = m_cContext.NewNet(GetNetclassName());
  m_pcMyDoc = l_cNet.m_pcDoc;
  m_pcCanvas = l_cNet.m_pcCanvas;
  m_nNet = l_cNet.m_nNetnumber;
  return l_cNet.m_pcGraph;
}

void KR_ImportAPNN::CreateConst() {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcClass) return;
  // The type follows from the class of the net; the file's own \type was read over by the parser
  // and plays no part.
  const wxString l_sType = m_nNetType == zelkmc::andl::SPN ? wxT("double") : wxT("int");
  for (auto& l_rRecord : m_mConstIds) {
    KR_DS_Metadata* l_pcConstant = l_pcClass->NewElement(1);
    if (!l_pcConstant) continue;
    KR_SetAttributeText(l_pcConstant, wxT("Name"), l_rRecord.second->m_sName);
    KR_SetAttributeText(l_pcConstant, wxT("Group"), wxT("all"));
    KR_SetAttributeText(l_pcConstant, wxT("Type"), l_sType);
    KR_SetFirstCell(l_pcConstant, wxT("ValueList"), l_rRecord.second->m_sValue);
  }
}

void KR_ImportAPNN::CreatePlaces() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE);
  if (!l_pcClass) return;
  for (auto& l_rRecord : m_mPlaceIds) {
    NodeRecord& l_rPlace = *l_rRecord.second;
    // The node is kept in the record because CreateArcs looks it up there by identifier. If none
    // was made, the pointer stays null and arcs to this place are skipped.
    l_rPlace.m_pcNode = l_pcClass->NewElement(m_nNet);
    if (!l_rPlace.m_pcNode) continue;
    KR_SetAttributeText(l_rPlace.m_pcNode, wxT("Name"), l_rPlace.m_sName);
    if (KR_DS_Attribute* l_pcName = l_rPlace.m_pcNode->GetAttribute(wxT("Name"))) l_pcName->SetShow(true);
    KR_SetAttributeText(l_rPlace.m_pcNode, wxT("Marking"), l_rPlace.m_sValue);
    // Showing the node comes before any arc, as CreateEdge asks it for its graphic in this net.
    l_rPlace.m_pcNode->ShowOnCanvas(m_pcCanvas, false, l_rPlace.m_nX, l_rPlace.m_nY, 0);
  }
}

void KR_ImportAPNN::CreateTransitions() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(KR_DS_STOCHASTIC_TRANS);
  if (!l_pcClass) return;
  const bool l_bStochastic = m_nNetType == zelkmc::andl::SPN;
  const bool l_bTimed = m_nNetType == zelkmc::andl::TPN;
  for (auto& l_rRecord : m_mTransitionIds) {
    NodeRecord& l_rTransition = *l_rRecord.second;
    l_rTransition.m_pcNode = l_pcClass->NewElement(m_nNet);
    if (!l_rTransition.m_pcNode) continue;
    KR_SetAttributeText(l_rTransition.m_pcNode, wxT("Name"), l_rTransition.m_sName);
    if (KR_DS_Attribute* l_pcName = l_rTransition.m_pcNode->GetAttribute(wxT("Name"))) l_pcName->SetShow(true);
    if (l_bStochastic) KR_SetFirstCell(l_rTransition.m_pcNode, wxT("FunctionList"), l_rTransition.m_sValue);
    wxString l_sEarliest, l_sLatest;
    auto* l_pcInterval = dynamic_cast<KR_DS_ColListAttribute*>(l_rTransition.m_pcNode->GetAttribute(wxT("Interval")));
    // The stored function is split a second time, this time for its two bounds. A transition
    // without a function fails the test and keeps the interval its class gave it.
    if (l_bTimed && l_pcInterval && IntervalOf(l_rTransition.m_sValue, &l_sEarliest, &l_sLatest)) {
      // A cell can be set only in a row that exists, so an empty list gets its first row here.
      if (l_pcInterval->GetRowCount() == 0) l_pcInterval->AppendEmptyRow();
      l_pcInterval->SetCell(0, 1u, l_sEarliest);
      l_pcInterval->SetCell(0, 2u, l_sLatest);
    }
    l_rTransition.m_pcNode->ShowOnCanvas(m_pcCanvas, false, l_rTransition.m_nX, l_rTransition.m_nY, 0);
  }
}

void KR_ImportAPNN::CreateArcs() {
  auto l_fNode = [](std::map<wxString, std::unique_ptr<NodeRecord>>& p_rMap, const wxString& p_sId) -> KR_DS_Node* {
    // Looked up with find, because the index operator would add an empty entry for an unknown
    // identifier and its null record would then be followed.
    auto l_it = p_rMap.find(p_sId);
    return l_it == p_rMap.end() ? nullptr : l_it->second->m_pcNode;
  };
  // Each record goes once its arc is made: the records and the net never both hold every arc.
  for (; !m_lArcList.empty(); m_lArcList.pop_front()) {
    // The reference is valid until pop_front in the loop header, which also runs after a continue.
    const ArcRecord& l_rArc = m_lArcList.front();
    KR_DS_Node* l_pcSource = nullptr;
    KR_DS_Node* l_pcTarget = nullptr;
    // Places are asked first, as in parseArc, so an identifier used for both a place and a
    // transition is resolved the same way in both.
    if (m_mPlaceIds.count(l_rArc.m_sFrom)) {
      l_pcSource = l_fNode(m_mPlaceIds, l_rArc.m_sFrom);
      l_pcTarget = l_fNode(m_mTransitionIds, l_rArc.m_sTo);
    } else if (m_mTransitionIds.count(l_rArc.m_sFrom)) {
      l_pcSource = l_fNode(m_mTransitionIds, l_rArc.m_sFrom);
      l_pcTarget = l_fNode(m_mPlaceIds, l_rArc.m_sTo);
    }
    // An end is null when its identifier was not found or its node was not made; the arc is
    // dropped and the rest go on.
    if (!l_pcSource || !l_pcTarget) {
      KR_LOGDEBUG_(wxT("from or to is NULL"));
      continue;
    }
    CreateEdge(l_pcSource, l_pcTarget, l_rArc.m_sWeight, l_rArc.m_sEdgeclass);
  }
}

void KR_ImportAPNN::CreateEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sWeight,
                               const wxString& p_sEdgeclass) {
  KR_CHECK_POINTER(p_pcSource, KR_LOGDEBUG_(wxT("source is NULL")); return);
  KR_CHECK_POINTER(p_pcTarget, KR_LOGDEBUG_(wxT("target is NULL")); return);
  // Which arc classes exist depends on the net class. An arc without one is noted with the names
  // of its ends and does not fail the import.
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sEdgeclass);
  if (!l_pcClass) {
    m_cLeftOut.AddArc(p_sEdgeclass, KR_ArcsLeftOut::EndName(p_pcSource), KR_ArcsLeftOut::EndName(p_pcTarget));
    return;
  }
  const unsigned l_nNet = m_nNet;
  KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(l_nNet, p_pcSource->GetGraphicInSubnet(l_nNet),
                                               p_pcTarget->GetGraphicInSubnet(l_nNet));
  // The class may exist and still give no edge between these two nodes; this is noted separately
  // from a missing class.
  if (!l_pcEdge) {
    m_cLeftOut.AddRefused(p_sEdgeclass, p_pcSource, p_pcTarget);
    return;
  }
  KR_SetAttributeText(l_pcEdge, wxT("Multiplicity"), p_sWeight);
  l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  KR_CHECK_POINTER(l_pcEdge->GetGraphics(), KR_LOGDEBUG_(wxT("no graphics")));
}

// Uses the document that CreateDocument stored, so it may run only after CreateGraph has
// succeeded.
void KR_ImportAPNN::doLayout() { m_cContext.OfferLayout(m_pcMyDoc); }
