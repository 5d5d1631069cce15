// The exports that write a coloured net unfolded, as the native file of its plain class: every
// coloured place becomes one place per colour, every transition one per binding, every arc one
// per pair of connected instances. The unfolding (the unfolding dialog asks first) describes
// the instances, and each is written from its coloured node with its own name, marking,
// rates, ids and drawings shifted to the right, as a copy of the node placed into the net would
// be written; the net itself is not touched and not marked modified. Integer constants become
// plain constants of the group "all", parameter nodes constants of the group "parameter";
// colour sets, variables and functions stay behind.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "export/conversions/KR_ExportConversion.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportInstances.h"

class KR_DS_Metadataclass;

class KR_ExportColUnfolded : public KR_ExportConversion {
 public:
  typedef std::map<wxString, KR_DS_Node*> NodeMap;

  ~KR_ExportColUnfolded() override;

  // Clears the error state of the previous export or test first.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Unfolds the document's net and writes it; false (and no file) when the unfolding was
  // cancelled or failed, the net has no parameter class where one is needed, or the target
  // class has no document template.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;

  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // Each instance's values are written afresh for the target.
  bool NamesValuesTheTargetLacks() const override { return false; }
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteMetadataclass(KR_DS_Metadataclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // While a described instance or edge is written, the attributes its copy would differ in.
  bool WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // A place instance without its colour marking table.
  bool WriteUnfoldedPlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);
  bool WriteUnfoldedTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);

  // How the instances reach the file. By default the unfolding only describes them and each
  // is written from its coloured node with the values and the place of its copy, under ids
  // of its own: the net is not touched at all. With true they are placed into the net as
  // copies for the time of the write and written as they are, which gives the same file and
  // serves as its reference.
  void SetPlaceInstances(bool p_bPlace) { m_bPlaceInstances = p_bPlace; }

 protected:
  // p_bParameters: the parameter nodes become constants, and only the node classes the target
  // class has are written.
  KR_ExportColUnfolded(const wxString& p_sSource, const wxString& p_sTarget, bool p_bParameters,
                       const Texts& p_rTexts);
  int64_t EdgeEndId(KR_Data* p_pcEnd) override;
  int64_t LineEndId(KR_Graphic* p_pcLine, KR_Graphic* p_pcEnd) override;

 private:
  typedef KR_CPN_DescribedInstance Instance;
  typedef KR_CPN_DescribedEdge InstanceEdge;
  // A described instance written in the place of its copy.
  bool WriteDescribed(Instance* p_pcInstance, bool p_bPlace, KR_XmlWriterElement* p_pcRoot);
  bool WriteDescribedEdge(InstanceEdge* p_pcEdge, KR_XmlWriterElement* p_pcRoot);
  // The attribute's value in the copy: a copy of the attribute (kept for the export) given the
  // coloured value, then p_sValue as the copy is given it.
  wxString CopyValue(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue, bool p_bCheck);
  // The multiplicity's value in the copies given p_sValue, worked out once per attribute and
  // value: a check parses the expression.
  const wxString& MultiplicityOf(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue);
  // Which value of a copy the attribute holds while a described instance or edge is written
  // (a Pattern::Kind: "ID", name, marking, multiplicity), or 0 for one the copy keeps.
  static int CopyValueKind(KR_DS_Attribute* p_pcAttr, const Instance* p_pcInstance, const InstanceEdge* p_pcEdge);
  // The copy's value of that kind, the attribute being the coloured element's.
  wxString InstanceValue(int p_nKind, KR_DS_Attribute* p_pcAttr, const Instance* p_pcInstance,
                         const InstanceEdge* p_pcEdge);

  // Forgets what described the instances of the last export.
  void ClearDescribed();

  // The text of many alike copies: the text of one, rendered once per coloured element, with
  // holes where copies differ (their ids, values, shifted drawings and the ends they join).
  struct Pattern {
    enum Kind { kId = 1, kX, kName, kMarking, kIdValue, kMultiplicity, kSource, kTarget, kLineEnd };
    struct Hole {
      int m_nKind;
      size_t m_nIndex;
    };
    bool m_bUsable = false;
    std::vector<std::string> m_vTexts;  // one more than holes: text, hole, text, ...
    std::vector<Hole> m_vHoles;
    size_t m_nIds = 0;                  // fresh ids a copy draws
    std::vector<double> m_vX;           // each drawing's own x
    size_t m_nNodeId = 0;               // the node's own id among them
    std::vector<size_t> m_vGraphicIds;  // its drawings' ids among them
    std::vector<std::pair<int, size_t>> m_vLineEnds;  // a line's end: which end, which drawing
  };
  // The pattern of the element's copies, rendered at the first of them.
  Pattern& PatternOf(KR_Data* p_pcColoured, KR_XmlWriterElement* p_pcParent, Instance* p_pcInstance, bool p_bPlace,
                     InstanceEdge* p_pcEdge);
  // The copy written by its pattern; false when a value of it does not fit the pattern.
  bool WriteByPattern(const Pattern& p_rPattern, KR_XmlWriterElement* p_pcParent, Instance* p_pcInstance,
                      InstanceEdge* p_pcEdge);
  // The mark of a hole: a number no net holds (19 digits behind 7777777), and its text.
  static int64_t PatternMark(int p_nKind, size_t p_nIndex);
  static wxString PatternText(int p_nKind);
  // While a pattern is rendered: values are written as marks; the value marks written, and the
  // pattern being rendered. The patterns of this export by coloured element.
  bool m_bPattern = false;
  size_t m_nPatternValues = 0;
  Pattern* m_pcPattern = nullptr;
  std::map<KR_Data*, Pattern> m_mPatterns;

  bool m_bPlaceInstances = false;
  // The described instances of each filled node class and the described edges, while the
  // export runs.
  std::map<wxString, KR_CPN_DescribedInstances*> m_mDescribed;
  std::vector<InstanceEdge>* m_pvDescribedEdges = nullptr;
  std::map<wxString, size_t> m_mDescribedEdgeCounts;
  double m_dInstanceStep = 0;
  // What is being written: a described instance or edge, with its fresh ids.
  Instance* m_pcInstance = nullptr;
  wxString m_sInstanceClass;
  InstanceEdge* m_pcEdge = nullptr;
  FreshIds m_mFreshIds;
  // Copies of coloured attributes that give the instances' values, the multiplicities each
  // edge's copies were given, and per coloured node its rate sets and a rebuilt table.
  std::map<KR_DS_Attribute*, std::unique_ptr<KR_DS_Attribute>> m_mCopies;
  std::map<std::pair<KR_DS_Attribute*, wxString>, wxString> m_mMultiplicities;
  std::map<KR_DS_Node*, std::vector<wxString>> m_mRateSets;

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
