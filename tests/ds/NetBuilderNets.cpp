/*
 * Builds nets by looking up a class by name, making an element in net 1 and setting its attributes
 * as text. An unknown class name fails the running test and returns null instead of stopping it,
 * so later calls must not use that pointer.
 */
#include "NetBuilderNets.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace ds_test {

// Takes ownership of the net class. The graph is declared after it and is therefore destroyed
// first, while its class still exists.
PlainNet::PlainNet(KR_DS_Netclass* p_pcNetclass)
    : m_pcNetclass(p_pcNetclass), m_pcGraph(std::make_unique<KR_DS_Graph>(p_pcNetclass)) {}

PlainNet::~PlainNet() = default;

KR_DS_Node* PlainNet::Node(const wxString& p_sClass, const wxString& p_sName, const wxString& p_sMarking) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  EXPECT_NE(l_pcClass, nullptr) << p_sClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
  // An empty marking skips the lookup, so nodes without a "Marking" attribute can be made too.
  if (!p_sMarking.IsEmpty()) {
    KR_DS_Attribute* l_pcMarking = l_pcNode->GetAttribute(wxT("Marking"));
    EXPECT_NE(l_pcMarking, nullptr) << p_sName;
    if (l_pcMarking) l_pcMarking->SetValueString(p_sMarking, true);
  }
  return l_pcNode;
}

KR_DS_Edge* PlainNet::Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sClass,
                          const wxString& p_sWeight) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
  EXPECT_NE(l_pcClass, nullptr) << p_sClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Edge* l_pcArc = l_pcClass->NewElement(1, nullptr, nullptr);
  // The arc is made with null ends and gets its two nodes only here.
  l_pcArc->SetNodes(p_pcFrom, p_pcTo);
  if (!p_sWeight.IsEmpty()) {
    KR_DS_Attribute* l_pcWeight = l_pcArc->GetAttribute(wxT("Multiplicity"));
    EXPECT_NE(l_pcWeight, nullptr) << p_sClass;
    if (l_pcWeight) {
      EXPECT_TRUE(l_pcWeight->SetValueString(p_sWeight, true)) << p_sWeight;
    }
  }
  return l_pcArc;
}

KR_DS_Metadata* PlainNet::Metadata(const wxString& p_sClass) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(p_sClass);
  EXPECT_NE(l_pcClass, nullptr) << p_sClass;
  return l_pcClass ? l_pcClass->NewElement(1) : nullptr;
}

std::string Lines(const std::string& p_sDump, const std::string& p_sWord) {
  std::istringstream l_cIn(p_sDump);
  std::string l_sLine, l_sOut;
  // The blank after the word is compared too: "place" keeps "place P1" but drops "places 3".
  while (std::getline(l_cIn, l_sLine))
    if (l_sLine.compare(0, p_sWord.size() + 1, p_sWord + " ") == 0) l_sOut += l_sLine + "\n";
  return l_sOut;
}

}  // namespace ds_test
