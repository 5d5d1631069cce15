// The copies of one coloured node or edge differ only in a few values: their ids, their name,
// marking and "ID" value, the shift of their drawings, a multiplicity and the ends an edge
// joins. So the text of one copy is rendered once through the writer, with marks in those
// places, and every copy is written as that text with its own values in the holes. A copy
// whose values do not fit (a text a CDATA section cannot hold whole) is written the long way.
#include <wx/mstream.h>

#include <cctype>
#include <charconv>
#include <cstdio>

#include "export/coloured/KR_ExportColUnfolded.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_IdCounter.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"

namespace {

const int64_t g_nMarkBase = 7777777000000000000LL;
const int64_t g_nKindStep = 1000000000LL;
const size_t g_nMarkDigits = 19;

void AppendNumber(std::string* p_psOut, int64_t p_nValue) {
  char l_aText[24];
  p_psOut->append(l_aText, std::to_chars(l_aText, l_aText + sizeof(l_aText), p_nValue).ptr);
}

// Fixed point with two decimals, as the writer gives coordinates.
void AppendFixed(std::string* p_psOut, double p_dValue) {
  char l_aText[512];
  const std::to_chars_result l_cResult =
      std::to_chars(l_aText, l_aText + sizeof(l_aText), p_dValue, std::chars_format::fixed, 2);
  if (l_cResult.ec == std::errc()) {
    p_psOut->append(l_aText, l_cResult.ptr);
  } else {
    snprintf(l_aText, sizeof(l_aText), "%.2f", p_dValue);
    p_psOut->append(l_aText);
  }
}

// The mark at the position, or false.
bool ReadMark(const std::string& p_sText, size_t p_nAt, int* p_pnKind, size_t* p_pnIndex) {
  if (p_nAt + g_nMarkDigits > p_sText.size()) return false;
  int64_t l_nValue = 0;
  const char* l_pchBegin = p_sText.data() + p_nAt;
  const std::from_chars_result l_cResult = std::from_chars(l_pchBegin, l_pchBegin + g_nMarkDigits, l_nValue);
  if (l_cResult.ec != std::errc() || l_cResult.ptr != l_pchBegin + g_nMarkDigits || l_nValue < g_nMarkBase) return false;
  // A longer run of digits is some other number.
  if (p_nAt + g_nMarkDigits < p_sText.size() && isdigit(static_cast<unsigned char>(p_sText[p_nAt + g_nMarkDigits])))
    return false;
  if (p_nAt > 0 && isdigit(static_cast<unsigned char>(p_sText[p_nAt - 1]))) return false;
  *p_pnKind = int((l_nValue - g_nMarkBase) / g_nKindStep);
  *p_pnIndex = size_t((l_nValue - g_nMarkBase) % g_nKindStep);
  return true;
}

}  // namespace

int64_t KR_ExportColUnfolded::PatternMark(int p_nKind, size_t p_nIndex) {
  return g_nMarkBase + p_nKind * g_nKindStep + int64_t(p_nIndex);
}

wxString KR_ExportColUnfolded::PatternText(int p_nKind) {
  return wxString::Format(wxT("%lld"), static_cast<long long>(PatternMark(p_nKind, 0)));
}

KR_ExportColUnfolded::Pattern& KR_ExportColUnfolded::PatternOf(KR_Data* p_pcColoured, KR_XmlWriterElement* p_pcParent,
                                                             Instance* p_pcInstance, bool p_bPlace,
                                                             InstanceEdge* p_pcEdge) {
  auto l_itPattern = m_mPatterns.find(p_pcColoured);
  if (l_itPattern != m_mPatterns.end()) return l_itPattern->second;
  Pattern& l_rPattern = m_mPatterns[p_pcColoured];
  // The copy rendered into a document of its own, below as many elements as it has above it
  // in the file, so that it is indented as there.
  wxMemoryOutputStream l_cOut;
  std::string l_sText;
  {
    KR_XmlWriterDocument l_cDoc(l_cOut, wxT("w"), wxEmptyString, wxEmptyString);
    KR_XmlWriterElement* l_pcAt = l_cDoc.GetRoot();
    for (unsigned l_nDepth = 1; l_nDepth <= p_pcParent->GetDepth(); ++l_nDepth) l_pcAt = l_pcAt->AddElement("w", true);
    FreshIds l_vIds;
    SetFreshIds(&l_vIds);
    m_nPatternIds = PatternMark(Pattern::kId, 0);
    m_nPatternX = PatternMark(Pattern::kX, 0);
    m_pvPatternX = &l_rPattern.m_vX;
    m_bPattern = true;
    m_nPatternValues = 0;
    m_pcPattern = &l_rPattern;
    m_pcInstance = p_pcInstance;
    m_pcEdge = p_pcEdge;
    bool l_bOk;
    if (p_pcEdge)
      l_bOk = WriteEdge(p_pcEdge->m_pcColoured, l_pcAt);
    else
      l_bOk = p_bPlace ? WriteUnfoldedPlace(p_pcInstance->m_pcColoured, l_pcAt)
                       : WriteUnfoldedTransition(p_pcInstance->m_pcColoured, l_pcAt);
    m_pcInstance = nullptr;
    m_pcEdge = nullptr;
    m_pcPattern = nullptr;
    m_bPattern = false;
    m_pvPatternX = nullptr;
    m_nPatternIds = -1;
    SetFreshIds(nullptr);
    l_rPattern.m_nIds = l_vIds.size();
    if (p_pcInstance) {
      auto l_fIndex = [&l_vIds](int64_t p_nId) {
        const int64_t l_nFresh = FreshIdOf(l_vIds, p_nId);
        return l_nFresh < 0 ? size_t(-1) : size_t(l_nFresh - PatternMark(Pattern::kId, 0));
      };
      l_rPattern.m_nNodeId = l_fIndex(p_pcInstance->m_pcColoured->GetId());
      for (KR_Graphic* l_pcGraphic : *p_pcInstance->m_pcColoured->GetGraphics())
        l_rPattern.m_vGraphicIds.push_back(l_fIndex(l_pcGraphic->GetId()));
      if (l_rPattern.m_nNodeId == size_t(-1)) l_bOk = false;
      for (size_t l_nIndex : l_rPattern.m_vGraphicIds) l_bOk = l_bOk && l_nIndex != size_t(-1);
    }
    if (!l_bOk || !l_cDoc.Finish()) return l_rPattern;
  }
  l_sText.resize(l_cOut.GetLength());
  l_cOut.CopyTo(&l_sText[0], l_sText.size());
  // The copy: from the line end before its start tag to the closing tags of the elements it was
  // rendered in, one a line, and the document's last line end.
  std::string l_sTail;
  for (unsigned l_nDepth = p_pcParent->GetDepth() + 1; l_nDepth-- > 0;) {
    l_sTail += '\n';
    l_sTail.append(2 * size_t(l_nDepth), ' ');
    l_sTail += "</w>";
  }
  l_sTail += '\n';
  const size_t l_nTag = l_sText.find(p_pcEdge ? "<edge" : "<node");
  if (l_nTag == std::string::npos || l_sText.size() < l_sTail.size() ||
      l_sText.compare(l_sText.size() - l_sTail.size(), l_sTail.size(), l_sTail) != 0)
    return l_rPattern;
  const size_t l_nBegin = l_sText.rfind('\n', l_nTag);
  const size_t l_nEnd = l_sText.size() - l_sTail.size();
  if (l_nBegin == std::string::npos || l_nEnd <= l_nBegin) return l_rPattern;
  const std::string l_sCopy = l_sText.substr(l_nBegin, l_nEnd - l_nBegin);
  // The holes, each checked against what was rendered: every value mark once, ids and drawings
  // within their numbers.
  size_t l_nValues = 0, l_nXs = 0;
  size_t l_nFrom = 0;
  std::string l_sPiece;
  for (size_t l_nAt = l_sCopy.find("7777777"); l_nAt != std::string::npos; l_nAt = l_sCopy.find("7777777", l_nAt + 1)) {
    int l_nKind = 0;
    size_t l_nIndex = 0;
    if (!ReadMark(l_sCopy, l_nAt, &l_nKind, &l_nIndex)) continue;
    size_t l_nCut = l_nAt, l_nResume = l_nAt + g_nMarkDigits;
    switch (l_nKind) {
      case Pattern::kId:
        if (l_nIndex >= l_rPattern.m_nIds) return l_rPattern;
        break;
      case Pattern::kX:
        // The whole attribute is the hole: a copy at 0 has none.
        if (l_nIndex >= l_rPattern.m_vX.size() || l_nAt < 4 || l_sCopy.compare(l_nAt - 4, 4, " x=\"") != 0 ||
            l_nResume >= l_sCopy.size() || l_sCopy[l_nResume] != '"')
          return l_rPattern;
        l_nCut -= 4;
        ++l_nResume;
        ++l_nXs;
        break;
      case Pattern::kName:
      case Pattern::kMarking:
      case Pattern::kIdValue:
      case Pattern::kMultiplicity:
        ++l_nValues;
        break;
      case Pattern::kSource:
      case Pattern::kTarget:
        break;
      case Pattern::kLineEnd:
        if (l_nIndex >= l_rPattern.m_vLineEnds.size()) return l_rPattern;
        break;
      default:
        return l_rPattern;
    }
    if (l_nCut < l_nFrom) return l_rPattern;
    l_rPattern.m_vTexts.push_back(l_sCopy.substr(l_nFrom, l_nCut - l_nFrom));
    l_rPattern.m_vHoles.push_back({l_nKind, l_nIndex});
    l_nFrom = l_nResume;
    l_nAt = l_nResume - 1;
  }
  l_rPattern.m_vTexts.push_back(l_sCopy.substr(l_nFrom));
  l_rPattern.m_bUsable = l_nValues == m_nPatternValues && l_nXs == l_rPattern.m_vX.size();
  if (!l_rPattern.m_bUsable) {
    l_rPattern.m_vTexts.clear();
    l_rPattern.m_vHoles.clear();
  }
  return l_rPattern;
}

bool KR_ExportColUnfolded::WriteByPattern(const Pattern& p_rPattern, KR_XmlWriterElement* p_pcParent,
                                          Instance* p_pcInstance, InstanceEdge* p_pcEdge) {
  // The values first: a copy whose texts do not fit is written the long way, before anything
  // of it went out.
  std::string l_aValues[Pattern::kLineEnd + 1];
  bool l_abHas[Pattern::kLineEnd + 1] = {};
  for (const Pattern::Hole& l_rHole : p_rPattern.m_vHoles) {
    const int l_nKind = l_rHole.m_nKind;
    if (l_abHas[l_nKind] || (l_nKind != Pattern::kName && l_nKind != Pattern::kMarking &&
                             l_nKind != Pattern::kIdValue && l_nKind != Pattern::kMultiplicity))
      continue;
    KR_Data* l_pcElement = p_pcEdge ? static_cast<KR_Data*>(p_pcEdge->m_pcColoured) : p_pcInstance->m_pcColoured;
    KR_DS_Attribute* l_pcAttr = nullptr;
    for (KR_DS_Attribute* l_pcCandidate : *l_pcElement->GetAttributes())
      if (!l_pcAttr && CopyValueKind(l_pcCandidate, p_pcInstance, p_pcEdge) == l_nKind) l_pcAttr = l_pcCandidate;
    if (!l_pcAttr ||
        !KR_XmlWriterElement::AppendCDataText(&l_aValues[l_nKind], InstanceValue(l_nKind, l_pcAttr, p_pcInstance, p_pcEdge)))
      return false;
    l_abHas[l_nKind] = true;
  }
  std::string* l_psOut = p_pcParent->OpenText();
  if (!l_psOut) return false;
  const int64_t l_nFirstId = g_nIdCounter;
  g_nIdCounter += int64_t(p_rPattern.m_nIds);
  const double l_dShift = p_pcInstance ? m_dInstanceStep * p_pcInstance->m_nNumber : 0.0;
  for (size_t i = 0; i < p_rPattern.m_vHoles.size(); ++i) {
    l_psOut->append(p_rPattern.m_vTexts[i]);
    const Pattern::Hole& l_rHole = p_rPattern.m_vHoles[i];
    switch (l_rHole.m_nKind) {
      case Pattern::kId:
        AppendNumber(l_psOut, l_nFirstId + int64_t(l_rHole.m_nIndex));
        break;
      case Pattern::kX: {
        const double l_dX = p_rPattern.m_vX[l_rHole.m_nIndex] + l_dShift;
        if (l_dX != 0) {
          l_psOut->append(" x=\"");
          AppendFixed(l_psOut, l_dX);
          l_psOut->push_back('"');
        }
        break;
      }
      case Pattern::kSource:
        AppendNumber(l_psOut, p_pcEdge->m_pcSource->m_nWrittenId);
        break;
      case Pattern::kTarget:
        AppendNumber(l_psOut, p_pcEdge->m_pcTarget->m_nWrittenId);
        break;
      case Pattern::kLineEnd: {
        const std::pair<int, size_t>& l_rEnd = p_rPattern.m_vLineEnds[l_rHole.m_nIndex];
        const Instance* l_pcEnd = l_rEnd.first == 0 ? p_pcEdge->m_pcSource : p_pcEdge->m_pcTarget;
        AppendNumber(l_psOut, l_rEnd.second < l_pcEnd->m_vWrittenGraphics.size()
                                  ? l_pcEnd->m_vWrittenGraphics[l_rEnd.second]
                                  : int64_t(-1));
        break;
      }
      default:
        l_psOut->append(l_aValues[l_rHole.m_nKind]);
        break;
    }
  }
  l_psOut->append(p_rPattern.m_vTexts.back());
  p_pcParent->CloseText();
  if (p_pcInstance) {
    p_pcInstance->m_nWrittenId = l_nFirstId + int64_t(p_rPattern.m_nNodeId);
    p_pcInstance->m_vWrittenGraphics.clear();
    for (size_t l_nIndex : p_rPattern.m_vGraphicIds)
      p_pcInstance->m_vWrittenGraphics.push_back(l_nFirstId + int64_t(l_nIndex));
  }
  return true;
}
