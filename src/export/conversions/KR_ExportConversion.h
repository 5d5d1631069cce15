// The frame of the net-class conversions: an export routine that is also the native writer.
// It hands the document's graph to the writer and changes, through the writer's hooks, what
// goes into the file (the net-class name, class names, which classes, elements and attributes
// are written, attribute values, colour marks on edges), so that the file opens as a net of
// the target class. The net in memory is not changed.
// A routine either overrides the writer's hooks itself or describes its classes in a table
// (which source class is written under which name, merged with which, with which count;
// which attributes are left out; which edges are doubled), which the frame's own hooks follow.
// An arc is never written as an arc that means something else: a read arc the target cannot
// keep becomes an ordinary arc and one back, any other arc whose kind the target lacks (or
// that the table would write under another kind's name) is left out, and every arc left out
// is named with its kind and ends in one warning after the write.
// A target without continuous places and transitions gets the continuous ones as discrete
// ones: a marking or multiplicity that is no whole number is rounded up, and one warning after
// the write names every such node and each value rounded. A value with no whole-number form
// (negative, too large, not finite) is refused: nothing is written, and the refusal names it.
// Once the file is written, every node and declaration of the net that it does not hold (left
// out, or written in a class the target lacks) is named in the same warning, a parameter with
// its value sets and a look-up table with the rates that call it; the warning names the first
// 20 of each kind and counts the rest.
#pragma once
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "leftout/KR_ArcsLeftOut.h"
#include "leftout/KR_MadeDiscrete.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_XmlWriter.h"

class KR_DS_Attribute;
class KR_DS_ColListAttribute;
class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Metadata;
class KR_DS_Metadataclass;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_Data;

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
  // The "count" of a class element: the source class's own number of elements, the sum over
  // the classes merged into the element, or none at all.
  enum class Count { kOwn, kGroup, kNone };
  // One source class of a routine's table.
  struct ClassRule {
    wxString m_sSource;
    // The class written; empty: the class and its elements are left out.
    wxString m_sName;
    Count m_eCount = Count::kOwn;
    // The elements of every merged class of one name go into one class element, made by the
    // first of them met; else each class has an element of its own.
    bool m_bMerged = false;
    // Nodes written by WriteTransition.
    bool m_bTransition = false;
  };
  // Where the labels of an attribute made for the file stand: none; one label bound to no
  // graphic of the element (net 0, no graphic parent); one beside each graphic of the element
  // (that graphic as parent, in its net); or the single label followed by one per graphic.
  enum class Labels { kNone, kSingle, kPerGraphic, kSingleAndPerGraphic };
  struct LabelForm {
    const wxChar* m_pchFormat;
    double m_nOffsetX;
    double m_nOffsetY;
    bool m_bShown;
  };
  struct Table {
    std::vector<ClassRule> m_vNodes;
    std::vector<ClassRule> m_vEdges;
    // A class the table does not name is written under its own name (with that count) or
    // left out.
    bool m_bOtherNodes = true;
    Count m_eOtherNodeCount = Count::kOwn;
    bool m_bOtherEdges = true;
    // Attributes left out of transitions, and of every element.
    std::vector<wxString> m_vTransitionLeftOut;
    std::vector<wxString> m_vLeftOut;
    // Only constants and functions of whole numbers (or of no type) are written.
    bool m_bWholeNumberMetadata = false;
    // The edge class whose edges are written twice, the second time turned around.
    wxString m_sDoubled;
  };

  KR_ExportConversion(std::vector<wxString> p_vSources, const wxString& p_sTarget, const Texts& p_rTexts);

  // True for a document of one of the source classes.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Writes the converted file; true when it was written and nothing failed on the way. The
  // error state of an earlier export does not count.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;
  using KR_XmlWriter::Write;
  // The conversion of a graph that no document is given for (the document is then null).
  bool WriteGraph(KR_DS_Graph* p_pcGraph, const wxString& p_sFileName);
  wxString GetName() override { return m_cTexts.m_sName; }
  wxString GetDescr() override { return m_cTexts.m_sDescr; }
  wxString GetExtension() override { return m_cTexts.m_sExtension; }
  wxString GetFileDescr() override { return m_cTexts.m_sFileDescr; }
  bool WritesNativeNet() override { return true; }

  // The "netclass" element names the target class.
  bool WriteNetclass(KR_DS_Netclass* p_pcNetclass, KR_XmlWriterElement* p_pcRoot) override;
  // With a palette, the lines of an edge whose class is not "Edge" are drawn in that class's
  // colour; the labels keep their own colours.
  bool WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteColourInformation(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcNode) override;
  // The table's classes, edges, constants and attributes; without a table, the writer's.
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteMetadata(KR_DS_Metadata* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // A transition without the table's left-out attributes, followed by what AddToTransition adds.
  bool WriteTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);

  const wxString& GetTarget() const { return m_sTarget; }

 protected:
  // Notes a change of the node's (its value left out, "its ... left out"), with the node's
  // other changes in the one warning.
  void NoteValueChange(KR_DS_Node* p_pcNode, const wxString& p_sChange);
  // For a routine that serves several classes: the class the next file is written in.
  void SetTarget(const wxString& p_sTarget) { m_sTarget = p_sTarget; }
  // How the edges of a source class written under a class name of the target reach the file:
  // as they are; doubled, as ordinary arcs each with a turned copy (a read arc, which tests
  // without taking, so written where the target has no read arcs or joins them to the
  // ordinary ones); or not at all, an arc whose kind the target lacks or that the name would
  // make an arc of another kind. Edges that are no arcs of a net are always written.
  enum class ArcFate { kWritten, kDoubled, kLeftOut };
  ArcFate FateOf(const wxString& p_sSource, const wxString& p_sWrittenAs) const;
  // The edges of the class into an element of that name, with their fate; an empty name
  // leaves them out. Left-out arcs are named in the one warning after the write.
  bool WriteEdgesAs(KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot, const wxString& p_sWrittenAs);
  // Notes every edge of the class (an arc class), or one arc by its kind and its ends' names,
  // as left out: all are named in one warning after the write.
  void LeaveOutArcs(KR_DS_Edgeclass* p_pcClass);
  void LeaveOutArc(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo);
  // Notes a node or arc that the routine leaves out for a reason of its own (p_sWhy follows
  // "is left out"), named in the same warning.
  void LeaveOut(KR_Data* p_pcElement, const wxString& p_sWhy = wxString());
  // Notes another part left out by its text ("the constant N is left out").
  void LeaveOutText(const wxString& p_sEntry) { m_cPartsLeftOut.Add(p_sEntry); }
  // Notes a declaration the file does not hold by its kind and name ("the constant beta is left
  // out"), a table of declarations by each of its rows, p_sWhy after it; once for each.
  void LeaveOutDeclaration(KR_DS_Metadata* p_pcVal, const wxString& p_sWhy = wxString());
  // For a target that holds whole numbers only: true, with the declaration noted, for a constant
  // or function of another type, which the target's reader refuses.
  bool LeftOutUnlessWholeNumber(KR_DS_Metadata* p_pcVal);
  // A table's rows, each in brackets by its cells: "(Main, 0.5) (fast, 2)".
  static wxString TableText(KR_DS_ColListAttribute* p_pcTable);
  // The name of an arc's end in that warning: its "Name", else its class and "ID".
  static wxString ArcEndName(KR_Data* p_pcEnd);
  // The edge classes of the target class, empty when it is not known (no template); with
  // p_pbDiscrete, whether the class has places but no continuous ones.
  // with p_pbContinuous, whether it has places but no discrete places or transitions; with
  // p_pmMetadata, the attributes of each of its metadata classes by the class's name.
  std::set<wxString> TargetEdgeClasses(bool* p_pbDiscrete = nullptr, bool* p_pbContinuous = nullptr,
                                       std::map<wxString, std::set<wxString>>* p_pmAttributes = nullptr,
                                       std::map<wxString, std::set<wxString>>* p_pmMetadata = nullptr) const;
  // The node class the node is written in: its own, or the one the table writes it in.
  wxString WrittenClassOf(KR_DS_Node* p_pcNode) const;
  // Whether a node's values that its class in the target lacks are named as left out (the
  // reader of the file drops them), and every node and declaration the file does not hold; an
  // unfolding writes its instances and their values afresh.
  virtual bool NamesValuesTheTargetLacks() const { return true; }

  // Sets the members of the export under way; called by Write before the writer runs.
  virtual void Prepare() {}
  // A class element of the writer's layout ("count" before "name"), appended to the parent;
  // its elements are to be added next.
  static KR_XmlWriterElement* AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                              size_t p_nCount, const wxString& p_sName);
  // The same without "count".
  static KR_XmlWriterElement* AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                              const wxString& p_sName);
  // The class element kept for the merged classes of that tag and name during this export:
  // made (with that count, none when null) by the first call, the same one afterwards.
  KR_XmlWriterElement* KeptClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                        const size_t* p_pnCount, const wxString& p_sName);
  // The number of nodes of the source classes of those names, read when the export began;
  // a class the net lacks counts 0.
  size_t NodeCount(std::initializer_list<wxString> p_lClasses) const;
  // The writer's checks of an element about to be written (the element, the parent, the
  // element's attributes) and then the element's own XML element of that tag ("node", "edge"),
  // appended to the parent; null when a check failed.
  KR_XmlWriterElement* OpenElement(KR_Data* p_pcVal, KR_XmlWriterElement* p_pcRoot, const char* p_pchTag);
  // The value text of the element's "Marking" (the last one); empty when it has none.
  static wxString MarkingOf(KR_Data* p_pcVal);
  // The node as the writer writes it, but without the attributes of those names; p_fAfter
  // (when given) adds what is to follow the node's own attributes.
  bool WriteNodeWithout(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot, const std::vector<wxString>& p_vLeftOut,
                        const std::function<void(KR_XmlWriterElement*)>& p_fAfter = {});
  // The edge as the writer writes it and directly after it a copy turned around, made for the
  // write: its ends swapped, its lines running back through the same bends, and ids of its
  // own. The copy is connected to nothing in the net, and its lines leave the node shapes when
  // it is destroyed after the write. The result is that of the last write.
  bool WriteEdgeWithTurnedCopy(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot);
  // What follows a transition's own attributes (the table's routines add tables the target
  // class gives its transitions); nothing by default.
  virtual void AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) {}
  // The stochastic class's rate functions of a new transition, made for the file: the row
  // ("Main", "MassAction(1)"), and with p_bLabels a hidden label beside each of the node's
  // graphics, in that graphic's net.
  void WriteDefaultRateFunctions(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement, bool p_bLabels);
  // Gives the attribute (made for the file, owned by no element) its labels beside the
  // element's graphics: table labels for a table, text labels otherwise. The labels point at
  // the element's graphics without joining their children, so the net is not changed.
  static void AddLabels(KR_DS_Attribute* p_pcAttr, KR_Data* p_pcElement, Labels p_eLabels, const LabelForm& p_rForm);
  // The table attribute of that name of the node: null when the node has none or the
  // attribute of that name is no table.
  static KR_DS_ColListAttribute* TableOf(KR_DS_Node* p_pcNode, const wxString& p_sName);
  // Whether a constant or function is of whole numbers: its "Type" or "Return" is "int" or
  // missing; any other element is.
  static bool IsWholeNumberMetadata(KR_DS_Metadata* p_pcVal);
  void SetTable(const Table& p_rTable);
  // Every node of the class into the element, by WriteNode.
  void WriteNodes(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcElement);
  // The writer's attribute element with another name or value; the result of WriteData.
  bool WriteAttributeAs(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot, const wxString& p_sName,
                        const wxString& p_sValue);
  // The value of a "Marking" or "Multiplicity" attribute rounded up. A value changed is noted
  // with its element for the warning on continuous nodes; one with no whole-number form is
  // refused (the error text names it) and written unchanged.
  wxString RoundedValue(KR_DS_Attribute* p_pcAttr);
  // The same for a value of that element given as text (p_sWhat: "marking", "multiplicity";
  // p_sWhere follows the value in the warning: " of all()"); p_bNote false: a change is not
  // named (it repeats one named already).
  wxString RoundedValue(KR_Data* p_pcElement, const wxString& p_sWhat, const wxString& p_sValue,
                        const wxString& p_sWhere = wxString(), bool p_bNote = true);
  // Whether the target class has no continuous places and transitions (false when it is not
  // known): continuous nodes of the net are written as discrete ones.
  bool IsTargetDiscrete() const { return m_bTargetDiscrete; }
  // Whether the node is a place or transition whose kind the target lacks: a continuous one for
  // a discrete target, a discrete one for a continuous target.
  bool ChangesKind(KR_Data* p_pcNode) const;
  // Notes the node when it is written as a node of the other kind (continuous or discrete).
  void NoteMadeDiscrete(KR_Data* p_pcNode);
  // Notes what a transition written without the attributes of those names loses: its rate or
  // weight, its delay, its schedule, its sound, each with its value in force. Into a continuous target a
  // weight kept becomes the rate, and a transition left without one is noted as having none.
  void NoteTimingOf(KR_DS_Node* p_pcNode, const std::vector<wxString>& p_vLeftOut);
  // Notes every other value of the node written without the attributes of those names, by the
  // attribute's name and its text; a switch only when it is on.
  void NoteValuesLeftOut(KR_DS_Node* p_pcNode, const std::vector<wxString>& p_vLeftOut);
  // The element's name in the warnings: a node by its "Name" (else its class and "ID"), an arc
  // by its kind and ends.
  static wxString ElementName(KR_Data* p_pcElement);
  // Whether the element is a node of a continuous class or an edge with an end of one.
  static bool TouchesContinuous(KR_Data* p_pcElement);
  // Every node or edge attribute goes through here: a node of a continuous class is noted.
  bool WriteData(KR_Data* p_pcVal, KR_XmlWriterElement* p_pcNode) override;

  // The net being written, as the export manager gave it.
  KR_ExportContext m_cContext;
  KR_DS_Graph* m_graph = nullptr;
  wxString m_fileName;
  // The source edge class whose edges are being written.
  wxString m_edgeClass;
  // Raised only while the lines of an edge of a marked class are written.
  bool m_bColourMark = false;
  // Colour ("r,g,b") of the lines of each edge class other than "Edge"; empty: no marks.
  std::map<wxString, wxString> m_mPalette;

 private:
  const ClassRule* FindRule(const std::vector<ClassRule>& p_vRules, const wxString& p_sClass) const;
  // The classes written into the element of a class of the table: the class itself, or for
  // a merged class all merged classes of its name in the graph's order. False when the class
  // is left out, or merged and already written with the first of its group.
  template <class CLASS, class LIST>
  bool TableGroup(const std::vector<ClassRule>& p_vRules, bool p_bOthers, CLASS* p_pcClass, LIST* p_plClasses,
                  const char* p_pchTag, std::vector<CLASS*>* p_pvGroup, const ClassRule** p_ppcRule,
                  wxString* p_psName) {
    const ClassRule* l_pcRule = FindRule(p_vRules, p_pcClass->GetName());
    *p_ppcRule = l_pcRule;
    if (!l_pcRule && !p_bOthers) return false;
    *p_psName = l_pcRule ? l_pcRule->m_sName : p_pcClass->GetName();
    if (p_psName->IsEmpty()) return false;
    if (!l_pcRule || !l_pcRule->m_bMerged) {
      p_pvGroup->push_back(p_pcClass);
      return true;
    }
    // The merged classes need not follow each other in the graph: the first writes them all.
    if (!m_sMerged.insert(MergeKey(p_pcClass->GetParentGraph(), p_pchTag, *p_psName)).second) return false;
    for (CLASS* l_pcClass : *p_plClasses) {
      const ClassRule* l_pcOther = FindRule(p_vRules, l_pcClass->GetName());
      if (l_pcOther && l_pcOther->m_bMerged && l_pcOther->m_sName == *p_psName) p_pvGroup->push_back(l_pcClass);
    }
    return true;
  }
  static std::string MergeKey(KR_DS_Graph* p_pcGraph, const char* p_pchTag, const wxString& p_sName);
  // Once the file is written: notes every node and declaration of the net that it does not
  // hold and no routine named.
  void NameWhatTheFileLacks();
  // What the warning says after a node left out: a parameter's value sets, the rates that call
  // a look-up table.
  wxString WhatGoesWith(KR_DS_Node* p_pcNode) const;
  // A class element with the count the rule (or for a class without one, p_eOtherCount) asks.
  static KR_XmlWriterElement* AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                              const ClassRule* p_pcRule, Count p_eOtherCount, size_t p_nOwn,
                                              size_t p_nGroup, const wxString& p_sName);

  // The target's edge classes for the write under way (empty: not known), and the arcs left out.
  std::set<wxString> m_setTargetEdges;
  // The attributes of each node class of the target, by the class's name; empty when the
  // target class is not known.
  std::map<wxString, std::set<wxString>> m_mTargetAttributes;
  // The attributes of each metadata class of the target; empty when the target is not known.
  std::map<wxString, std::set<wxString>> m_mTargetMetadata;
  // The nodes and declarations written, and the elements named as left out, in this write.
  std::set<KR_Data*> m_setWritten;
  std::set<KR_Data*> m_setNamed;
  // While WriteNodeWithout writes a node, the attributes it leaves out; else null.
  const std::vector<wxString>* m_pvLeftOutNow = nullptr;
  KR_ArcsLeftOut m_cArcsLeftOut;
  // The nodes and arcs a routine leaves out for reasons of its own.
  KR_ArcsLeftOut m_cPartsLeftOut;
  bool m_bTargetDiscrete = false;
  bool m_bTargetContinuous = false;
  // The nodes written as nodes of the other kind and the elements whose values were rounded;
  // what a transition of the other kind loses or turns into its rate.
  KR_MadeDiscrete m_cMadeDiscrete;
  // What the transitions that keep their kind lose: rates, weights, delays, schedules.
  KR_MadeDiscrete m_cTimingLeftOut;
  // The first value that has no form in the target, which stops the write.
  wxString m_sRefusal;
  // Raised while the turned copy of an edge is written.
  bool m_bTurnedCopy = false;
  std::unique_ptr<Table> m_pcTable;
  std::map<wxString, size_t> m_mNodeCounts;
  std::map<std::string, KR_XmlWriterElement*> m_mKept;
  std::set<std::string> m_sMerged;
  std::vector<wxString> m_vSources;
  wxString m_sTarget;
  Texts m_cTexts;
};
