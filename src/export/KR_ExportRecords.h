// The neutral records into which the text exporters copy a net before they write it: places,
// continuous places, transitions, continuous transitions, parameters, arc ends and constants.
// Plain data; the strings are copies, the element pointers are the graph's and not owned.
#pragma once
#include <wx/string.h>

#include <cstdint>

class KR_DS_Edge;
class KR_DS_Metadata;
class KR_DS_Node;

struct KR_Place {
  KR_Place(long p_nId, const wxString& p_sName, const wxString& p_sMarking, uint32_t p_nMarking,
           KR_DS_Node* p_pcNode)
      : m_nId(p_nId), m_sName(p_sName), m_sMarking(p_sMarking), m_nMarking(p_nMarking), m_pcNode(p_pcNode) {}
  long m_nId;
  wxString m_sName;
  wxString m_sMarking;  // as typed: a number, a constant's name or an expression
  uint32_t m_nMarking;  // evaluated
  KR_DS_Node* m_pcNode;
};

struct KR_ContPlace {
  KR_ContPlace(long p_nId, const wxString& p_sName, const wxString& p_sMarking, double p_dMarking,
               bool p_bFixed, KR_DS_Node* p_pcNode)
      : m_nId(p_nId), m_sName(p_sName), m_sMarking(p_sMarking), m_dMarking(p_dMarking), m_bFixed(p_bFixed),
        m_pcNode(p_pcNode) {}
  long m_nId;
  wxString m_sName;
  wxString m_sMarking;
  double m_dMarking;
  bool m_bFixed;
  KR_DS_Node* m_pcNode;
};

// A discrete transition of any kind; the function is its firing-rate text.
struct KR_Transition {
  KR_Transition(long p_nId, const wxString& p_sName, const wxString& p_sFunction, KR_DS_Node* p_pcNode)
      : m_nId(p_nId), m_sName(p_sName), m_sFunction(p_sFunction), m_pcNode(p_pcNode) {}
  long m_nId;
  wxString m_sName;
  wxString m_sFunction;
  KR_DS_Node* m_pcNode;
};

struct KR_ContTransition {
  KR_ContTransition(long p_nId, const wxString& p_sName, const wxString& p_sFunction, bool p_bReversible,
                    KR_DS_Node* p_pcNode)
      : m_nId(p_nId), m_sName(p_sName), m_sFunction(p_sFunction), m_bReversible(p_bReversible),
        m_pcNode(p_pcNode) {}
  long m_nId;
  wxString m_sName;
  wxString m_sFunction;
  bool m_bReversible;
  KR_DS_Node* m_pcNode;
};

struct KR_Parameter {
  KR_Parameter(long p_nId, const wxString& p_sName, double p_dValue, KR_DS_Node* p_pcNode)
      : m_nId(p_nId), m_sName(p_sName), m_dValue(p_dValue), m_pcNode(p_pcNode) {}
  long m_nId;
  wxString m_sName;
  double m_dValue;
  KR_DS_Node* m_pcNode;
};

// One end of an arc, filed under the id of the node at its other end: m_nId is the far end.
struct KR_DiscrArc {
  KR_DiscrArc(long p_nId, uint32_t p_nMultiplicity, const wxString& p_sMultiplicity, KR_DS_Edge* p_pcEdge)
      : m_nId(p_nId), m_nMultiplicity(p_nMultiplicity), m_sMultiplicity(p_sMultiplicity), m_pcEdge(p_pcEdge) {}
  long m_nId;
  uint32_t m_nMultiplicity;
  wxString m_sMultiplicity;
  KR_DS_Edge* m_pcEdge;
};

struct KR_ContArc {
  KR_ContArc(long p_nId, double p_dMultiplicity, const wxString& p_sMultiplicity, KR_DS_Edge* p_pcEdge)
      : m_nId(p_nId), m_dMultiplicity(p_dMultiplicity), m_sMultiplicity(p_sMultiplicity), m_pcEdge(p_pcEdge) {}
  long m_nId;
  double m_dMultiplicity;
  wxString m_sMultiplicity;
  KR_DS_Edge* m_pcEdge;
};

struct KR_Constant {
  KR_Constant(long p_nId, const wxString& p_sName, const wxString& p_sType, const wxString& p_sGroup,
              const wxString& p_sValue, double p_dValue, KR_DS_Metadata* p_pcMetadata)
      : m_nId(p_nId), m_sName(p_sName), m_sType(p_sType), m_sGroup(p_sGroup), m_sValue(p_sValue),
        m_dValue(p_dValue), m_pcMetadata(p_pcMetadata) {}
  long m_nId;
  wxString m_sName;
  wxString m_sType;
  wxString m_sGroup;
  wxString m_sValue;  // the text of the active value set
  double m_dValue;
  KR_DS_Metadata* m_pcMetadata;
};
