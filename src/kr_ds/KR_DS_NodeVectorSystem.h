// All node vectors read from one file for one graph: the nodes their values refer to, the
// free text that opened the file and the smallest and largest non-zero value. Owns the
// vectors, not the nodes.
#pragma once
#include <cstdint>
#include <list>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Name.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_NodeVector;
class KR_DS_Visitor;

typedef std::list<KR_DS_Node*> KR_NodeList;
typedef std::list<KR_DS_NodeVector*> KR_NodeVectorList;

class KR_DS_NodeVectorSystem : public KR_Error, public KR_Name {
 public:
  // The graph is not kept.
  explicit KR_DS_NodeVectorSystem(KR_DS_Graph* p_pcGraph);
  // Deletes the vectors.
  ~KR_DS_NodeVectorSystem() override;

  bool AddElement(KR_DS_NodeVector* p_pcNodeVec);
  // Takes every occurrence of the vector out of the list without deleting it.
  bool RemoveElement(KR_DS_NodeVector* p_pcNodeVec);
  // The first vector whose identifier has that value; null when none has.
  KR_DS_NodeVector* GetNodeVectorById(int64_t p_nId);
  // Visits every vector in list order; true unless the visitor is null.
  bool AcceptAll(KR_DS_Visitor* p_pcVisitor);
  // As AcceptAll: the condition is not evaluated.
  bool AcceptWhere(const wxString& p_sCondition, KR_DS_Visitor* p_pcVisitor);
  bool AnswerQuestion(const wxString& p_sQuestion) { return true; }
  // Deletes every vector and empties the node list; the bounds stay.
  bool Clear();

  void SetNodeList(const KR_NodeList& p_lNodes) { m_lNodes = p_lNodes; }
  bool AddNodeToNodeList(KR_DS_Node* p_pNode);
  const KR_NodeList& GetNodeList() const { return m_lNodes; }
  const KR_NodeVectorList& GetElements() const { return m_lElements; }
  size_t Size() const { return m_lElements.size(); }
  const wxString& GetInformation() const { return m_sInformation; }
  void SetInformation(const wxString& p_sText) { m_sInformation = p_sText; }
  int64_t GetMinimum() const { return m_nMinimum; }
  int64_t GetMaximum() const { return m_nMaximum; }
  void SetMinimum(int64_t p_nValue) { m_nMinimum = p_nValue; }
  void SetMaximum(int64_t p_nValue) { m_nMaximum = p_nValue; }

 private:
  KR_NodeList m_lNodes;
  KR_NodeVectorList m_lElements;
  wxString m_sInformation;
  int64_t m_nMinimum = 0;
  int64_t m_nMaximum = 0;
};
