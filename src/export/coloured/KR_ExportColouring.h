// The colouring exports: a plain net written as the native file of its coloured class, with the
// one colour set "Dot" (type "dot"), so that it opens and can be edited as a coloured net with a
// single colour. In the file every place carries the colour set "Dot" and a marking table of
// the one colour holding its marking, every transition a guard table with the one empty guard
// "Main" and its rate, weight, delay or schedule sets turned into the coloured layout (one row
// for the predicate "true", one column, or three for schedules, per value set), every arc an
// inscription: its multiplicity followed by "`dot". The constants become the coloured constant
// table; in the simulated classes the real-valued ones become parameter nodes instead.
// Everything added exists only for the write: the open net, its declarations, its labels and
// their show flags are after the export as before, and it is not marked modified.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "export/conversions/KR_ExportConversion.h"

class KR_DS_Metadataclass;

class KR_ExportColouring : public KR_ExportConversion {
 public:
  // What a node of a class becomes in the file.
  enum class Writer {
    kNative,    // written as the writer writes it
    kPlace,     // colour set and marking table added
    kGuard,     // guard table added
    kFunction,  // guard table; rate functions turned into the coloured layout
    kWeight,    // guard table; weights turned
    kDelay,     // guard table; delays turned
    kSchedule,  // guard table; schedules turned
  };
  // How the members differ.
  struct Form {
    // Constants: false, every constant a row of the constant table; true, the whole-number
    // ones rows, the real-valued ones parameter nodes.
    bool m_bSplit = false;
    // Marking table: false, "Color"/"Marking" with the colour "dot"; true,
    // "Color/Predicate/Function"/"Main:Marking" with "all()".
    bool m_bPredicate = false;
    Labels m_ePlaceLabels = Labels::kSingle;
    // Labels of transitions and arcs.
    Labels m_eLabels = Labels::kSingle;
    // Offsets of the guard labels of transitions written by kGuard.
    double m_nGuardX = 45;
    double m_nGuardY = -25;
    // The node classes that are not written natively.
    std::vector<std::pair<wxString, Writer>> m_vClasses;
    // Column labels of the inscription table.
    wxString m_sInscriptionSet = wxT("Expression set");
    wxString m_sInscription = wxT("Expression");
  };

  ~KR_ExportColouring() override;

  // Clears the error state of the previous export or test first.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Writes the document's own net; what was made for the file is gone afterwards.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;
  using KR_ExportConversion::Write;

  // The added classes ("Parameter" among the node classes, "Basic Colorset Class" among the
  // metadata classes) follow the net's own and are counted.
  bool WriteClasses(KR_DS_Graph* p_pcGraph, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // "Constant Class" is written as the one element holding the constant table.
  bool WriteMetadataclass(KR_DS_Metadataclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;

  bool WriteExtPlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);
  // A transition of the guard form: its attributes and the guard table.
  bool WriteExtTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);
  // A transition whose value sets are turned (kFunction ... kSchedule).
  bool WriteKindTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot, Writer p_eWriter);
  bool WriteExtEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot);

 protected:
  KR_ExportColouring(const wxString& p_sSource, const wxString& p_sTarget, const Form& p_rForm,
                     const Texts& p_rTexts);
  // Builds the declarations of the file from the net being written.
  void Prepare() override;

 private:
  Writer WriterOf(const wxString& p_sClass) const;
  // The constant table and, in the split form, the parameter nodes.
  void PrepareConstants();
  KR_DS_Nodeclass* AddedParameters() const { return m_pcParameters.get(); }

  Form m_cForm;
  // What the file receives besides the net: made for one export, gone after it.
  std::unique_ptr<KR_DS_Nodeclass> m_pcParameters;
  std::unique_ptr<KR_DS_Metadataclass> m_pcColorsets;
  std::unique_ptr<KR_DS_Metadataclass> m_pcConstants;
};

class KR_ExportPed2ColPT : public KR_ExportColouring {
 public:
  KR_ExportPed2ColPT();
};
class KR_ExportExtPT2ColExtPT : public KR_ExportColouring {
 public:
  KR_ExportExtPT2ColExtPT();
};
class KR_ExportContPed2ColCPT : public KR_ExportColouring {
 public:
  KR_ExportContPed2ColCPT();
};
class KR_ExportStochPed2ColSPT : public KR_ExportColouring {
 public:
  KR_ExportStochPed2ColSPT();
};
class KR_ExportHybridPN2ColHybridPN : public KR_ExportColouring {
 public:
  KR_ExportHybridPN2ColHybridPN();
};
// A place/transition net as a coloured extended net; not in the export list, its callers make
// it themselves. Its additions carry no labels.
class KR_ExportPed2ColExtPT : public KR_ExportColouring {
 public:
  KR_ExportPed2ColExtPT();
};
