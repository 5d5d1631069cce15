// The exports that write a coloured net unfolded, as the native file of its plain class: every
// coloured place becomes one place per colour, every transition one per binding, every arc one
// per pair of connected instances. The unfolding places its instances into the net's own graph
// for the time of the write (the unfolding dialog asks first); they stand in for the coloured
// nodes in the file and are removed again on every way out, so the net ends as it began and is
// not marked modified. Integer constants become plain constants of the group "all", parameter
// nodes constants of the group "parameter"; colour sets, variables and functions stay behind.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "export/KR_ExportConversion.h"

class KR_DS_Metadataclass;

class KR_ExportColUnfolded : public KR_ExportConversion {
 public:
  typedef std::map<wxString, KR_DS_Node*> NodeMap;

  ~KR_ExportColUnfolded() override;

  // Clears the error state of the previous export or test first.
  bool AcceptsDoc(KR_MDI_Doc* p_pcDoc) override;
  // Unfolds the document's net and writes it; false (and no file) when the unfolding was
  // cancelled or failed, the net has no parameter class where one is needed, or the target
  // class has no document template.
  bool Write(KR_MDI_Doc* p_pcDoc, const wxString& p_sFileName) override;

  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteMetadataclass(KR_DS_Metadataclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // A place instance without its colour marking table.
  bool WriteUnfoldedPlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);
  bool WriteUnfoldedTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);

 protected:
  // p_bParameters: the parameter nodes become constants, and only the node classes the target
  // class has are written.
  KR_ExportColUnfolded(const wxString& p_sSource, const wxString& p_sTarget, bool p_bParameters,
                       const Texts& p_rTexts);

 private:
  // The instances of each filled node class, in code-point order of their names.
  std::map<wxString, NodeMap> m_mInstances;
  std::list<KR_DS_Edge*> m_lUnfoldedEdges;
  std::unique_ptr<KR_DS_Graph> m_pcExportGraph;
  bool m_bParameters;
  // The parameter nodes as constants of the group "parameter" in the temporary constant class.
  void AddParameters(KR_DS_Graph* p_pcGraph, KR_DS_Metadataclass* p_pcConstants);
  // The integer constants of the coloured declarations as constants of the group "all".
  void AddIntegerConstants(KR_DS_Graph* p_pcGraph, KR_DS_Metadataclass* p_pcConstants);
};

class KR_ExportColPT2PT : public KR_ExportColUnfolded {
 public:
  KR_ExportColPT2PT();
};
class KR_ExportColExtPT2ExtPT : public KR_ExportColUnfolded {
 public:
  KR_ExportColExtPT2ExtPT();
};
class KR_ExportColStPN2StochPed : public KR_ExportColUnfolded {
 public:
  KR_ExportColStPN2StochPed();
};
class KR_ExportColCPN2ContPed : public KR_ExportColUnfolded {
 public:
  KR_ExportColCPN2ContPed();
};
class KR_ExportColHPN2HybridPN : public KR_ExportColUnfolded {
 public:
  KR_ExportColHPN2HybridPN();
};
