// The PNML export: a place/transition net as a document of the 2009 place/transition-net
// grammar, one net with one page holding the places, transitions and arcs with their names,
// initial markings and inscriptions, and no graphics. The document is built in memory, written
// to a hidden file beside the target and put in place only when complete, as nets are saved.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Error.h"
#include "kr_core/KR_XmlTree.h"

class KR_Data;
class KR_DS_Attribute;
class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Graph;
class KR_DS_Netclass;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_GR_Graphic;
class wxXmlNode;

class KR_ExportPNML : public KR_ExportRoutine, public KR_Error {
 public:
  KR_ExportPNML();
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Checks, then writes the document's graph; the net is named by its "General" name, else by
  // the document's name.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;
  wxString GetName() override { return wxT("Export to PNML"); }
  wxString GetDescr() override { return wxT("Export a Petri Net into PNML Format"); }
  wxString GetExtension() override { return wxT("pnml"); }
  wxString GetFileDescr() override { return wxT("PNML Files"); }

  // The node classes "Place" and "Transition", then the edge class "Edge", into the page.
  virtual bool WriteClasses(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot);
  virtual bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, wxXmlNode* p_pcRoot);
  virtual bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, wxXmlNode* p_pcRoot);
  virtual bool WriteNode(KR_DS_Node* p_pcVal, wxXmlNode* p_pcRoot);
  // "id" "a<n>" numbered in writing order, "source" and "target" the ends' identifiers.
  virtual bool WriteEdge(KR_DS_Edge* p_pcVal, wxXmlNode* p_pcRoot);
  // "ID" becomes the "id" (class initial and id), "Name" a "name", "Marking" an
  // "initialMarking", "Multiplicity" an "inscription"; other attributes nothing.
  virtual bool WriteAttribute(KR_DS_Attribute* p_pcVal, wxXmlNode* p_pcRoot);
  // The whole document into the file; the net named p_sNetName.
  virtual bool Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile, const wxString& p_sNetName);

  bool WriteName(const wxString& p_sName, wxXmlNode* p_pcRoot);
  bool WriteText(const wxString& p_sText, wxXmlNode* p_pcRoot);

 private:
  // The class initial and "ID" value: "p3", "t0".
  static wxString Identifier(KR_Data* p_pcElement);

  KR_DS_Graph* m_pcGraph = nullptr;
  int64_t m_nArcCount = 0;
  // The document's elements, appended in constant time each.
  KR_XmlTree m_cTree;
  // The net classes whose documents it writes.
  std::vector<wxString> m_vClasses;
};
