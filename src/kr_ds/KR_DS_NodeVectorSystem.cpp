/*
 * Keeps vectors and nodes in two lists with different ownership: Clear and the destructor delete
 * the vectors, while nodes are only referenced. Vectors enter through AddElement and are then
 * reached by id or through a visitor. Null arguments answer false and change nothing.
 */
#include "kr_ds/KR_DS_NodeVectorSystem.h"

#include "kr_ds/KR_DS_NodeVector.h"

KR_DS_NodeVectorSystem::KR_DS_NodeVectorSystem(KR_DS_Graph*)
    : KR_Name(wxT("NodeVectorSystem"), wxEmptyString) {
  SetDisplayName(wxEmptyString);
}

KR_DS_NodeVectorSystem::~KR_DS_NodeVectorSystem() {
  for (KR_DS_NodeVector* l_pcVector : m_lElements) delete l_pcVector;
}

bool KR_DS_NodeVectorSystem::AddElement(KR_DS_NodeVector* p_pcNodeVec) {
  KR_CHECK_POINTER(p_pcNodeVec, return false);
  // No duplicate check is made, and Clear and the destructor delete entry by entry, so a vector
  // must be added only once.
  m_lElements.push_back(p_pcNodeVec);
  return true;
}

bool KR_DS_NodeVectorSystem::RemoveElement(KR_DS_NodeVector* p_pcNodeVec) {
  KR_CHECK_POINTER(p_pcNodeVec, return false);
  // The caller holds the vector from here on. A vector that was not listed also answers true.
  m_lElements.remove(p_pcNodeVec);
  return true;
}

KR_DS_NodeVector* KR_DS_NodeVectorSystem::GetNodeVectorById(int64_t p_nId) {
  for (KR_DS_NodeVector* l_pcVector : m_lElements)
    if (l_pcVector->HasAttributeType(KR_ATTRIBUTE_ID) && l_pcVector->GetVectorId() == p_nId)
      return l_pcVector;
  return nullptr;
}

bool KR_DS_NodeVectorSystem::AcceptAll(KR_DS_Visitor* p_pcVisitor) {
  KR_CHECK_POINTER(p_pcVisitor, return false);
  // A visitor may remove the vector it visits, so the walk runs over a copy.
  const KR_NodeVectorList l_lVectors = m_lElements;
  for (KR_DS_NodeVector* l_pcVector : l_lVectors) l_pcVector->Accept(p_pcVisitor);
  return true;
}

bool KR_DS_NodeVectorSystem::AcceptWhere(const wxString&, KR_DS_Visitor* p_pcVisitor) {
  return AcceptAll(p_pcVisitor);
}

bool KR_DS_NodeVectorSystem::Clear() {
  for (KR_DS_NodeVector* l_pcVector : m_lElements) delete l_pcVector;
  m_lElements.clear();
  // Only the pointers go; the nodes live on.
  m_lNodes.clear();
  return true;
}

bool KR_DS_NodeVectorSystem::AddNodeToNodeList(KR_DS_Node* p_pNode) {
  KR_CHECK_POINTER(p_pNode, return false);
  m_lNodes.push_back(p_pNode);
  return true;
}
