/*
 * Fills a node vector system from a node-set file by matching the file's entries to the nodes of
 * m_pcGraph. The header decides whether places or transitions are meant, and the nodes of that
 * kind form the list whose order fixes the position of every value. Value blocks are read next,
 * one vector for each, and then the name lines, which look up those vectors by id. A fault stops
 * the reading at once, with the reason in the error text.
 */
#include "kr_core/vector/KR_VectorReader.h"

#include <map>

#include "kr_core/KR_PlainFile.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVector.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_core/vector/KR_VectorParser.h"
#include "kr_core/vector/KR_VectorScanner.h"

namespace {

// The cast makes the argument match %lld on platforms where int64_t is not long long.
wxString NumberText(int64_t p_nValue) {
  return wxString::Format(wxT("%lld"), static_cast<long long>(p_nValue));
}

}  // namespace

bool KR_VectorReader::Read(KR_DS_NodeVectorSystem* p_pcNvms, const wxString& p_sPath) {
  ResetError();
  KR_CHECK_POINTER(p_pcNvms, return false);
  KR_CHECK_POINTER(m_pcGraph, return false);
  // A named pipe, a device or a socket is refused before anything opens it.
  wxString l_sNotPlain;
  if (!KR_CheckPlainFile(p_sPath, &l_sNotPlain)) {
    SetLastError(l_sNotPlain);
    return false;
  }
  KR_VectorScanner l_cScanner;
  if (!l_cScanner.Open(p_sPath)) {
    SetLastError(wxT("The node set file ") + p_sPath + wxT(" cannot be read."));
    return false;
  }
  KR_VectorParser l_cParser(&l_cScanner);
  // This must precede the kind of node: taking the header rewinds the scanner, and the header is
  // then read a second time as tokens.
  p_pcNvms->SetInformation(l_cParser.GetVectorSetInformation());

  const int l_nKind = l_cParser.ReadVectorTypeInformation();
  if (l_nKind == KR_VECTOR_NEITHER) {
    SetLastError(wxT("The node set file names neither places nor transitions."));
    return false;
  }
  const wxString l_sWord = l_nKind == KR_VECTOR_PLACES ? wxT("Place") : wxT("Transition");
  const KR_DS_NodeKind l_eKind =
      l_nKind == KR_VECTOR_PLACES ? KR_DS_NodeKind::Place : KR_DS_NodeKind::Transition;

  // Ids lead to indexes in l_lNodes, names lead to ids. In both maps emplace keeps the first
  // entry, so a repeated id or name refers to the node met first.
  std::map<int64_t, size_t> l_mIdToPosition;
  std::map<wxString, int64_t> l_mNameToId;
  KR_NodeList l_lNodes;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    if (l_pcClass->GetKind() != l_eKind || l_pcClass->IsCoarse()) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      l_lNodes.push_back(l_pcNode);
      auto* l_pcId =
          dynamic_cast<KR_DS_NumberAttribute*>(l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_ID));
      // A node without an id keeps its place in the list, so that positions and values stay
      // aligned, but no entry can refer to it.
      if (!l_pcId) continue;
      const int64_t l_nId = l_pcId->GetValue();
      l_mIdToPosition.emplace(l_nId, l_lNodes.size() - 1);
      if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name")))
        l_mNameToId.emplace(l_pcName->GetValueString(), l_nId);
    }
  }
  p_pcNvms->SetNodeList(l_lNodes);
  if (l_lNodes.empty()) {
    SetLastError(wxT("The net has no ") + l_sWord.Lower() + wxT("s for the node sets."));
    return false;
  }

  // The bounds cover non-zero values only. Both being 0 means that none was met yet, which is
  // unambiguous because zeros never reach the comparison. The values 5, 0 and -2 give first 5 and
  // 5, then -2 and 5.
  int64_t l_nMinimum = 0, l_nMaximum = 0;
  int64_t l_nNumber = 0;
  while (l_cParser.ReadVectorNumber(l_nNumber)) {
    // Every vector has one value for each listed node, and nodes the block does not mention stay
    // 0. With four nodes and a single entry of value 3 for the second, the result is 0, 3, 0, 0.
    KR_NodeValues l_vValues(l_lNodes.size(), 0);
    KR_VectorEntry l_cEntry;
    KR_VectorParser::EntryResult l_eResult;
    while ((l_eResult = l_cParser.ReadNodeData(l_cEntry)) == KR_VectorParser::ENTRY_READ) {
      int64_t l_nId = l_cEntry.m_nId;
      // The id -1 marks an entry that is identified by its name. The name has lost its spaces and
      // punctuation in the parser, so only a node name that survives this unchanged is found.
      if (l_nId == -1) {
        auto l_itName = l_mNameToId.find(l_cEntry.m_sName);
        if (l_itName == l_mNameToId.end()) {
          SetLastError(wxT("Node \"") + l_cEntry.m_sName + wxT("\" unknown in node set ") +
                       NumberText(l_nNumber) + wxT("."));
          return false;
        }
        l_nId = l_itName->second;
      }
      auto l_itPosition = l_mIdToPosition.find(l_nId);
      if (l_itPosition == l_mIdToPosition.end()) {
        SetLastError(wxT("Node id ") + NumberText(l_nId) + wxT(" unknown in node set ") +
                     NumberText(l_nNumber) + wxT("."));
        return false;
      }
      const int64_t l_nValue = l_cEntry.m_nValue;
      l_vValues[l_itPosition->second] = l_nValue;
      if (l_nValue == 0) continue;
      if (l_nMinimum == 0 && l_nMaximum == 0) {
        l_nMinimum = l_nMaximum = l_nValue;
      } else {
        if (l_nValue < l_nMinimum) l_nMinimum = l_nValue;
        if (l_nValue > l_nMaximum) l_nMaximum = l_nValue;
      }
    }
    if (l_eResult == KR_VectorParser::ENTRY_BROKEN) {
      SetLastError(l_cParser.GetLastError());
      return false;
    }
    // The vector is created only after its block was read without fault, so a broken block leaves
    // no partial vector behind.
    auto* l_pcVector = new KR_DS_NodeVector(m_pcGraph, p_pcNvms);
    // The value goes in before the attribute has an owner, so no class counter is touched.
    auto* l_pcId = new KR_DS_IdAttribute(wxT("ID"));
    l_pcId->SetValue(l_nNumber);
    l_pcVector->AddAttribute(l_pcId);
    l_pcVector->SetValues(l_vValues);
    // Name and comment start empty and must exist now, since the name lines below only fill
    // attributes that they find.
    l_pcVector->AddAttribute(new KR_DS_TextAttribute(wxT("Name"), wxEmptyString));
    l_pcVector->AddAttribute(new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString));
    p_pcNvms->AddElement(l_pcVector);
  }
  p_pcNvms->SetMinimum(l_nMinimum);
  p_pcNvms->SetMaximum(l_nMaximum);

  // The section ends at the number 0 or at the first token that is no number, the end of the text
  // included. Lines may come in any order, and a set without a line keeps its empty texts.
  while (l_cParser.ReadVectorNumber(l_nNumber) && l_nNumber != 0) {
    KR_DS_NodeVector* l_pcVector = p_pcNvms->GetNodeVectorById(l_nNumber);
    if (!l_pcVector) {
      SetLastError(wxString::Format(wxT("Node vector id %lld unknown"),
                                    static_cast<long long>(l_nNumber)));
      return false;
    }
    wxString l_sName, l_sComment;
    if (!l_cParser.ReadVectorInformation(l_sName, l_sComment)) {
      SetLastError(wxT("The name line of node set ") + NumberText(l_nNumber) +
                   wxT(" is not closed by a bar."));
      return false;
    }
    if (KR_DS_Attribute* l_pcName = l_pcVector->GetAttribute(wxT("Name")))
      l_pcName->SetValueString(l_sName, false);
    if (KR_DS_Attribute* l_pcComment = l_pcVector->GetAttribute(wxT("Comment")))
      l_pcComment->SetValueString(l_sComment, false);
  }
  l_cScanner.Close();
  return true;
}
