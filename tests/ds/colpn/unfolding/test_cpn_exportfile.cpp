// The export of an unfolding as a file of the plain class: the elements the export created,
// written by the native writer under the plain class, read back as the same net, and the
// coloured net left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExportNets.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_gr/KR_Graphic.h"

namespace {

using ds_test::Cells;
using ds_test::ExportNet;
using ds_test::GraphDump;
using ds_test::NameOf;

// Writes the plain elements the export created as a native file of the plain class: the
// created nodes and edges only, with the attributes that the plain class's elements have.
class PlainUnfoldingWriter : public KR_XmlWriter {
 public:
  PlainUnfoldingWriter(KR_DS_ColPN_ExportUnfolding& p_rExport, KR_DS_Graph* p_pcPlain) : m_pcPlain(p_pcPlain) {
    for (auto* l_pmMap : {&p_rExport.m_mCreatedPlaces, &p_rExport.m_mCreatedContPlaces, &p_rExport.m_mCreatedTransitions,
                          &p_rExport.m_mCreatedContTransitions, &p_rExport.m_mCreatedImmTransitions,
                          &p_rExport.m_mCreatedDetTransitions, &p_rExport.m_mCreatedSchedTransitions})
      for (const auto& l_rEntry : *l_pmMap) m_sCreated.insert(l_rEntry.second);
    m_sCreated.insert(p_rExport.m_lCreatedEdges.begin(), p_rExport.m_lCreatedEdges.end());
  }
  bool WriteNetclass(KR_DS_Netclass*, KR_XmlWriterElement* p_pcRoot) override {
    p_pcRoot->AddElement("netclass")->AddAttribute("name", m_pcPlain->GetNetclass()->GetName());
    return true;
  }
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot) override {
    return WriteCreated(p_pcClass, p_pcRoot, "nodeclass",
                        [this](KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcXml) { return WriteNode(p_pcNode, p_pcXml); });
  }
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot) override {
    return WriteCreated(p_pcClass, p_pcRoot, "edgeclass",
                        [this](KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcXml) { return WriteEdge(p_pcEdge, p_pcXml); });
  }
  bool WriteMetadataclass(KR_DS_Metadataclass*, KR_XmlWriterElement*) override { return true; }
  bool WriteAttribute(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot) override {
    KR_Data* l_pcOwner = p_pcAttr->GetParent();
    KR_Data* l_pcPrototype = nullptr;
    if (auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcOwner))
      if (KR_DS_Nodeclass* l_pcClass = m_pcPlain->GetNodeclass(l_pcNode->GetClassName()))
        l_pcPrototype = l_pcClass->GetPrototype();
    if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(l_pcOwner))
      if (KR_DS_Edgeclass* l_pcClass = m_pcPlain->GetEdgeclass(l_pcEdge->GetClassName()))
        l_pcPrototype = l_pcClass->GetPrototype();
    if (!l_pcPrototype || !l_pcPrototype->GetAttribute(p_pcAttr->GetName())) return true;
    return KR_XmlWriter::WriteAttribute(p_pcAttr, p_pcRoot);
  }

 private:
  template <class CLASS, class WRITE>
  bool WriteCreated(CLASS* p_pcClass, KR_XmlWriterElement* p_pcRoot, const char* p_pchTag, WRITE p_fWrite) {
    KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement(p_pchTag, true);
    size_t l_nCount = 0;
    for (auto* l_pcData : *p_pcClass->GetElements()) l_nCount += m_sCreated.count(l_pcData);
    l_pcElement->AddAttribute("count", wxString::Format(wxT("%zu"), l_nCount));
    l_pcElement->AddAttribute("name", p_pcClass->GetName());
    for (auto* l_pcData : *p_pcClass->GetElements())
      if (m_sCreated.count(l_pcData)) p_fWrite(l_pcData, l_pcElement);
    return true;
  }

  KR_DS_Graph* m_pcPlain;
  std::set<KR_Data*> m_sCreated;
};

// The plain net as the file keeps it, one sorted line per element: class, name, marking or
// weight, the cells of its value table, where it is drawn and, for an edge, its ends.
std::vector<std::string> PlainDump(const std::vector<KR_DS_Node*>& p_vNodes, const std::vector<KR_DS_Edge*>& p_vEdges) {
  std::vector<std::string> l_vLines;
  auto l_fLine = [](KR_Data* p_pcData) {
    std::ostringstream l_cOut;
    l_cOut << p_pcData->GetClassName();
    for (const wxChar* l_pchName : {wxT("Name"), wxT("Marking"), wxT("Multiplicity")})
      if (KR_DS_Attribute* l_pcAttr = p_pcData->GetAttribute(l_pchName)) l_cOut << " " << l_pcAttr->GetValueString();
    for (const wxChar* l_pchTable : {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")})
      for (const auto& l_rvRow : Cells(dynamic_cast<KR_DS_ColListAttribute*>(p_pcData->GetAttribute(l_pchTable))))
        for (const std::string& l_sCell : l_rvRow) l_cOut << "|" << l_sCell;
    for (KR_Graphic* l_pcGraphic : *p_pcData->GetGraphics())
      l_cOut << " @" << l_pcGraphic->GetPosX() << "," << l_pcGraphic->GetPosY();
    return l_cOut.str();
  };
  for (KR_DS_Node* l_pcNode : p_vNodes) l_vLines.push_back(l_fLine(l_pcNode));
  for (KR_DS_Edge* l_pcEdge : p_vEdges) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    l_vLines.push_back(l_fLine(l_pcEdge) + " " + (l_pcSource ? NameOf(l_pcSource).utf8_string() : "?") + "->" +
                       (l_pcTarget ? NameOf(l_pcTarget).utf8_string() : "?"));
  }
  std::sort(l_vLines.begin(), l_vLines.end());
  return l_vLines;
}

// The whole export path: the library unfolding lands in the coloured graph as plain elements,
// which are written as a file of the plain hybrid class and read back as the same net; Reset
// then leaves the coloured graph exactly as it was.
TEST(CpnExportUnfolding, ThePlainFileReadsBackAsTheUnfoldingAndResetRestoresTheColouredNet) {
  ExportNet l_cNet;
  const std::string l_sBefore = GraphDump(l_cNet.Graph());
  KR_DS_ColPN_ExportUnfolding l_cExport;
  l_cExport.SetGraph(l_cNet.Graph());
  l_cExport.EditSettings().m_bIDDEngine = true;
  ASSERT_TRUE(l_cExport.Start()) << l_cExport.GetLastError();

  std::vector<KR_DS_Node*> l_vCreated;
  for (auto* l_pmMap : {&l_cExport.m_mCreatedPlaces, &l_cExport.m_mCreatedTransitions})
    for (const auto& l_rEntry : *l_pmMap) l_vCreated.push_back(l_rEntry.second);
  const std::vector<KR_DS_Edge*> l_vCreatedEdges(l_cExport.m_lCreatedEdges.begin(), l_cExport.m_lCreatedEdges.end());
  const std::vector<std::string> l_vWritten = PlainDump(l_vCreated, l_vCreatedEdges);
  ASSERT_EQ(l_vWritten.size(), 10u);  // four places, two transitions, four edges

  KR_DS_HybridPN l_cPlainClass;
  KR_DS_Graph l_cTarget(&l_cPlainClass);
  korvel_test::TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("unfolded.hpn");
  PlainUnfoldingWriter l_cWriter(l_cExport, &l_cTarget);
  ASSERT_TRUE(l_cWriter.Write(l_cNet.Graph(), wxString::FromUTF8(l_sPath), false)) << l_cWriter.GetLastError();
  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);

  KR_DS_Graph l_cRead(&l_cPlainClass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(l_cReader.Read(&l_cRead, wxString::FromUTF8(l_sPath))) << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  std::vector<KR_DS_Node*> l_vNodes;
  for (KR_DS_Nodeclass* l_pcClass : *l_cRead.GetNodeclasses())
    l_vNodes.insert(l_vNodes.end(), l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  std::vector<KR_DS_Edge*> l_vEdges;
  for (KR_DS_Edgeclass* l_pcClass : *l_cRead.GetEdgeclasses())
    l_vEdges.insert(l_vEdges.end(), l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  EXPECT_EQ(PlainDump(l_vNodes, l_vEdges), l_vWritten);
  // The file holds the unfolding's counts, those of the library's own unfolding.
  EXPECT_EQ(long(l_vNodes.size()), l_cExport.GetUnfolded().m_nPlaceCount + l_cExport.GetUnfolded().m_nTransitionCount);
  EXPECT_EQ(long(l_vEdges.size()), l_cExport.GetUnfolded().m_nStandardArcCount);
}

}  // namespace
