// Writes a coloured net as the XML workspace document of an outside coloured-net tool: the
// declarations in the declaration box, every place, transition and arc on one flat page, and
// the instance and binder that open the page. The whole document is built in memory first and
// saved once, beside the target, which it replaces only when everything was written: a net
// that cannot be written completely leaves an existing target as it was. One writer serves
// one export; it owns its declaration loader and the registry linked to it.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

#include "kr_core/KR_Writer.h"
#include "kr_core/KR_XmlTree.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

class KR_CPN_SyntaxChecking;
class KR_DS_Edge;
class KR_DS_Node;
class KR_Data;
class wxXmlNode;

class KR_CPNToolXmlWriter : public KR_Writer {
 public:
  // The public identifier of the document type; the system identifier is DOCTYPE_SYSTEM_ID.
  static const wxString DOCTYPE_PUBLIC_ID;
  static const wxString DOCTYPE_SYSTEM_ID;

  KR_CPNToolXmlWriter();
  ~KR_CPNToolXmlWriter() override;
  KR_CPNToolXmlWriter(const KR_CPNToolXmlWriter&) = delete;
  KR_CPNToolXmlWriter& operator=(const KR_CPNToolXmlWriter&) = delete;

  // Loads the declarations of the graph, builds the document and saves it over the file.
  // False, with the reason as the error text, when the declarations do not load, a
  // declaration, node or arc cannot be written, a text cannot be held in ISO-8859-1, or the
  // save fails; the file is then untouched. The error state is cleared first.
  bool Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) override;

  // The children of "cpnet": the declaration box, the page, the instances and binders.
  bool WriteCPNet(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot);

  // The declarations of the loaded registry into "globbox": colour sets, variables, constants,
  // functions. False when one could not be written; the later ones are still written.
  bool WriteDeclaration(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot);
  // One "color"; false (nothing appended) for an int set that is no range and a kind the
  // document cannot hold.
  bool WriteDeclColorSet(KR_CPN_ColorSet* p_pcColorSet, wxXmlNode* p_pcRoot);
  bool WriteDelcVariable(wxString p_sName, KR_CPN_Variable_Constant p_cVariable, wxXmlNode* p_pcRoot);
  bool WriteDeclConstant(wxString p_sName, KR_CPN_Variable_Constant p_cConstant, wxXmlNode* p_pcRoot);
  // "fun f( p1,p2 ) = body;" with the parameters in their declared order.
  bool WriteDeclFunction(wxString p_sName, KR_CPN_Function p_cFunction, wxXmlNode* p_pcRoot);

  // An arc the workspace has no form for (inhibitor, equal, reset, modifier): its class and
  // the names of the nodes it runs from and to.
  struct LeftOutArc {
    wxString m_sClass;
    wxString m_sFrom;
    wxString m_sTo;
  };

  // The page: its attributes, every transition, place and arc. False when a node or arc could
  // not be written (each one is named in a warning; the others are still written). A read arc
  // is written as an arc from its place and one back to it with the same inscription; the
  // arcs of other kinds than ordinary and read are left out, in the list GetLeftOutArcs gives.
  bool WritePage(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot);
  // The arcs the last page left out, in the order of their classes and edges.
  const std::vector<LeftOutArc>& GetLeftOutArcs() const { return m_vLeftOut; }
  bool WriteTransitionNode(KR_DS_Node* p_pcVal, wxXmlNode* p_pcRoot);
  bool WritePlaceNode(KR_DS_Node* p_pcVal, wxXmlNode* p_pcRoot);
  // An arc between a place and a transition that were both written; false for an arc whose
  // ends are not one place and one transition. p_bReturning: the arc is written from its
  // target back to its source, with the same inscription.
  bool WriteNormalEdge(KR_DS_Edge* p_pcVal, wxXmlNode* p_pcRoot, bool p_bReturning = false);
  // The instance of the page and the binder that shows it, sized by the grid preference.
  bool WriteNetSize(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot);

  // The inscription in the tool's language: "%", "&" and "|" become " mod ", " andalso " and
  // " orelse ", left to right; nothing else changes.
  static wxString ProcessExpression(wxString p_sExpression);
  // An arc inscription of the net in the workspace's language: the operators as
  // ProcessExpression gives them, and every call "all()" (the colours of the arc's place) as
  // the colour set's own "<colour set>.all()".
  static wxString ArcInscription(const wxString& p_sInscription, const wxString& p_sColourSet);

  // A new element appended as the parent's last child; the same holding one text.
  wxXmlNode* Element(wxXmlNode* p_pcParent, const wxString& p_sName);
  wxXmlNode* TextElement(wxXmlNode* p_pcParent, const wxString& p_sName, const wxString& p_sText);

 private:
  // The node classes of the transitions of every kind (ordinary, immediate, deterministic,
  // scheduled), each of which the tool has as a transition.
  static const std::vector<const wxString*>& TransitionClasses();
  static bool IsTransitionClass(const wxString& p_sClass);
  // "id" and the next number.
  wxString NextId();
  // Logs the reason as a warning and keeps the first one as the error text.
  void Fail(const wxString& p_sReason);
  // The first text or attribute value of the tree that ISO-8859-1 (or XML) cannot hold, with
  // its element; false when every text fits.
  static bool FindUnwritableText(wxXmlNode* p_pcNode, wxString* p_psText, wxString* p_psElement);

  KR_CPN_ValueAssign m_cValueAssign;
  KR_CPN_ColorSetClass m_cColorSetClass;
  uint32_t m_nIdCounter = 100;
  wxString m_sInstanceId;
  wxString m_sPageId;
  std::map<wxString, wxString> m_mNodeIds;
  // The checker that computes the initial markings, made once per export.
  KR_CPN_SyntaxChecking* m_pcChecker = nullptr;
  bool m_bCheckerReady = false;
  KR_DS_Graph* m_pcWritten = nullptr;
  std::vector<LeftOutArc> m_vLeftOut;
  // The document's elements, appended in constant time each.
  KR_XmlTree m_cTree;
};
