// The frame of the net-class conversions: an export routine that is also the native writer.
// It hands the document's graph to the writer and changes, through the writer's hooks, what
// goes into the file (the net-class name, class names, which classes, elements and attributes
// are written, attribute values, colour marks on edges), so that the file opens as a net of
// the target class. The net in memory is not changed.
#pragma once
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_XmlWriter.h"

class KR_DS_Attribute;
class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Node;
class KR_DS_Nodeclass;

class KR_ExportConversion : public KR_XmlWriter, public KR_ExportRoutine {
 public:
  // The texts of the routine: its entry in the export list, its description, the file
  // extension (without the dot) and the file kind.
  struct Texts {
    wxString m_sName;
    wxString m_sDescr;
    wxString m_sExtension;
    wxString m_sFileDescr;
  };
  KR_ExportConversion(std::vector<wxString> p_vSources, const wxString& p_sTarget, const Texts& p_rTexts);

  // True for a document of one of the source classes.
  bool AcceptsDoc(KR_MDI_Doc* p_pcDoc) override;
  // Writes the converted file; true when it was written and nothing failed on the way. The
  // error state of an earlier export does not count.
  bool Write(KR_MDI_Doc* p_pcDoc, const wxString& p_sFileName) override;
  using KR_XmlWriter::Write;
  // The conversion of a graph that no document is given for (the document is then null).
  bool WriteGraph(KR_DS_Graph* p_pcGraph, const wxString& p_sFileName);
  wxString GetName() override { return m_cTexts.m_sName; }
  wxString GetDescr() override { return m_cTexts.m_sDescr; }
  wxString GetExtension() override { return m_cTexts.m_sExtension; }
  wxString GetFileDescr() override { return m_cTexts.m_sFileDescr; }

  // The "netclass" element names the target class.
  bool WriteNetclass(KR_DS_Netclass* p_pcNetclass, KR_XmlWriterElement* p_pcRoot) override;
  // With a palette, the lines of an edge whose class is not "Edge" are drawn in that class's
  // colour; the labels keep their own colours.
  bool WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteColourInformation(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcNode) override;

  const wxString& GetTarget() const { return m_sTarget; }

  // The whole-number form of a "Marking" or "Multiplicity" text that reads as a real number:
  // the smallest whole number not less than it. A text that is no number is kept. A negative,
  // infinite or undefined number, or one of 2^32 or more, has no such form: it is kept and
  // p_pbKept (when given) set.
  static wxString RoundedUp(const wxString& p_sText, bool* p_pbKept = nullptr);

 protected:
  // Sets the members of the export under way; called by Write before the writer runs.
  virtual void Prepare() {}
  // A class element of the writer's layout ("count" before "name"), appended to the parent;
  // its elements are to be added next.
  static KR_XmlWriterElement* AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                              size_t p_nCount, const wxString& p_sName);
  // The node as the writer writes it, but without the attributes of those names; p_fAfter
  // (when given) adds what is to follow the node's own attributes.
  bool WriteNodeWithout(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot, std::initializer_list<wxString> p_lLeftOut,
                        const std::function<void(KR_XmlWriterElement*)>& p_fAfter = {});
  // Every node of the class into the element, by WriteNode.
  void WriteNodes(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcElement);
  // The writer's attribute element with another name or value; the result of WriteData.
  bool WriteAttributeAs(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot, const wxString& p_sName,
                        const wxString& p_sValue);
  // The name of a "Marking" or "Multiplicity" attribute with its value rounded up (a kept
  // value is logged as a warning naming the element).
  wxString RoundedValue(KR_DS_Attribute* p_pcAttr);

  KR_MDI_Doc* m_doc = nullptr;
  KR_DS_Graph* m_graph = nullptr;
  wxString m_fileName;
  // The source edge class whose edges are being written.
  wxString m_edgeClass;
  // Raised only while the lines of an edge of a marked class are written.
  bool m_bColourMark = false;
  // Colour ("r,g,b") of the lines of each edge class other than "Edge"; empty: no marks.
  std::map<wxString, wxString> m_mPalette;

 private:
  std::vector<wxString> m_vSources;
  wxString m_sTarget;
  Texts m_cTexts;
};
