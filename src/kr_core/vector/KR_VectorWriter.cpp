/*
 * Builds the complete text of a node-set file in memory and saves it only if no vector was
 * refused. Format walks the system twice through AcceptAll, and m_bNamePhase tells Visit whether
 * to append a value block or a name line. Between the two passes stands the "@" that ends the
 * blocks for the reader. Visit depends on m_pcNvs, which is set only while Format runs.
 */
#include "kr_core/vector/KR_VectorWriter.h"

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/vector/KR_VectorScanner.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

namespace {

wxString Number(int64_t p_nValue) {
  return wxString::Format(wxT("%lld"), static_cast<long long>(p_nValue));
}

// A node's name as the reader reads it back: characters that would end or break the entry
// (a colon above all) are left out. The reader finds the node by its id, so the name is only
// there for people.
wxString EntryName(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
  wxString l_sName;
  if (!l_pcName) return l_sName;
  // A name p:1 is written as p1, and a node without a name gives an empty text, which still reads
  // back as a valid entry.
  for (wxUniChar l_ch : l_pcName->GetValueString())
    if (KR_VectorScanner::IsOperationOrIdentifier(int(l_ch.GetValue()))) l_sName += l_ch;
  return l_sName;
}

}  // namespace

bool KR_VectorWriter::Visit(KR_DS_NodeVector* p_pcVector) {
  // Outside Format there is no system to take the nodes from, so a visit then does nothing. A
  // vector without an id returns false here without setting m_bRefused, so it does not by itself
  // make Format fail.
  if (!p_pcVector || !m_pcNvs || !p_pcVector->HasAttributeType(KR_ATTRIBUTE_ID)) return false;
  const wxString l_sId = Number(p_pcVector->GetVectorId());
  if (m_bNamePhase) {
    KR_DS_Attribute* l_pcName = p_pcVector->GetAttribute(wxT("Name"));
    KR_DS_Attribute* l_pcComment = p_pcVector->GetAttribute(wxT("Comment"));
    if (!l_pcName || !l_pcComment) return false;
    const wxString l_sName = l_pcName->GetValueString();
    const wxString l_sComment = l_pcComment->GetValueString();
    // The reader ends both texts at the next bar, so a bar inside a name would cut it short and
    // shift the rest into the comment.
    if (l_sName.Contains(wxT("|")) || l_sComment.Contains(wxT("|"))) {
      SetLastError(wxT("The name or comment of node set ") + l_sId +
                   wxT(" holds a bar (|), which a node set file cannot hold."));
      m_bRefused = true;
      return false;
    }
    m_sText << wxT("\t") << l_sId << wxT(" |") << l_sName << wxT("|") << l_sComment << wxT("|\n");
    return true;
  }
  const KR_NodeValues& l_vValues = p_pcVector->GetValues();
  const KR_NodeList& l_lNodes = m_pcNvs->GetNodeList();
  // The non-zero values are counted first, because the separator after an entry depends on whether
  // another one follows.
  size_t l_nCount = 0;
  for (int64_t l_nValue : l_vValues)
    if (l_nValue != 0) ++l_nCount;
  // A set without values is its number alone: the reader takes the number that follows a bar
  // as a node id, so an empty block must not open with one.
  if (l_nCount == 0) {
    m_sText << wxT("\t") << l_sId << wxT("\n\n");
    return true;
  }
  m_sText << wxT("\t") << l_sId << wxT(" |\t");
  auto l_itNode = l_lNodes.begin();
  size_t l_nWritten = 0;
  // Values and nodes advance together, since a value belongs to the node at the same position of
  // the list. For values 0, 2, 0, 1 and node ids 1 to 4, the entries are those of node 2 with
  // value 2 and node 4 with value 1.
  for (size_t l_n = 0; l_n < l_vValues.size() && l_itNode != l_lNodes.end(); ++l_n, ++l_itNode) {
    if (l_vValues[l_n] == 0) continue;
    auto* l_pcId =
        dynamic_cast<KR_DS_NumberAttribute*>((*l_itNode)->GetFirstAttributeByType(KR_ATTRIBUTE_ID));
    if (!l_pcId) {
      SetLastError(wxT("A node of node set ") + l_sId + wxT(" has no id."));
      m_bRefused = true;
      return false;
    }
    m_sText << Number(l_pcId->GetValue()) << wxT(".") << EntryName(*l_itNode) << wxT("\t\t\t:\t")
            << Number(l_vValues[l_n]);
    // Entries are separated by a comma and a new line that opens with a bar; the last one ends the
    // block with an empty line.
    m_sText << (++l_nWritten < l_nCount ? wxT(",\n\t  |\t") : wxT("\n\n"));
  }
  return true;
}

bool KR_VectorWriter::Format(KR_DS_NodeVectorSystem* p_pcNvs, wxString* p_psText) {
  KR_CHECK_POINTER(p_pcNvs, return false);
  m_pcNvs = p_pcNvs;
  // Cleared for each run, so that an earlier refusal does not carry over. The flag is needed
  // because the results of AcceptAll are not looked at here.
  m_bRefused = false;
  m_sText = p_pcNvs->GetInformation();
  m_bNamePhase = false;
  p_pcNvs->AcceptAll(this);
  m_sText << wxT("\n\n@\n\n");
  m_bNamePhase = true;
  p_pcNvs->AcceptAll(this);
  m_bNamePhase = false;
  m_pcNvs = nullptr;
  if (m_bRefused) return false;
  // The caller's text is assigned only on success; after a refusal it keeps its former content.
  if (p_psText) *p_psText = m_sText;
  return true;
}

bool KR_VectorWriter::Write(KR_DS_NodeVectorSystem* p_pcNvs, const wxString& p_sPath) {
  ResetError();
  KR_CHECK_POINTER(p_pcNvs, return false);
  if (p_sPath.IsEmpty()) {
    SetLastError(wxT("No file name for the node sets."));
    return false;
  }
  wxString l_sText;
  // The whole text exists before Save is called, so a refused name or a missing node id never
  // touches the file.
  if (!Format(p_pcNvs, &l_sText)) return false;
  const wxScopedCharBuffer l_cUtf8 = l_sText.utf8_str();
  wxString l_sError;
  const bool l_bOk = KR_NetFileContainer::Save(
      p_sPath, false,
      [&l_cUtf8](wxOutputStream& p_rOut) {
        p_rOut.Write(l_cUtf8.data(), l_cUtf8.length());
        // The length is counted in UTF-8 bytes, not characters, and a short write counts as a
        // failure even if the stream reports no error.
        return p_rOut.IsOk() && p_rOut.LastWrite() == l_cUtf8.length();
      },
      &l_sError);
  if (!l_bOk) SetLastError(l_sError);
  return l_bOk;
}
