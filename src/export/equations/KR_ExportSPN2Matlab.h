// The Matlab scripts of discrete nets: one struct "pn" with the net's name, constants,
// parameters, place and transition names, initial marking and arc matrices; a stochastic,
// place/transition or extended net adds the matrices of its special arcs and one rate function
// per transition, a time net the bounds of its firing intervals instead; the functions the rate
// functions call are Matlab's own or defined in the script before them. Places and
// transitions take their positions in ascending id order, and every line names them by the
// one map of printed names of the export.
#pragma once
#include <map>
#include <set>
#include <vector>

#include "export/KR_ExportPT.h"

namespace krsim::engine {
struct ExprNode;
}

class KR_ExportSPN2Matlab : public KR_ExportPT {
 public:
  KR_ExportSPN2Matlab();
  // Both scripts share the name; no net class is offered both.
  wxString GetName() override { return wxT("Export to Matlab "); }
  wxString GetDescr() override { return wxT("Export a Petri Net in Matlab Format"); }
  wxString GetExtension() override { return wxT("m"); }
  bool NamedAsIdentifier() override { return true; }
  wxString GetFileDescr() override { return wxT("Matlab Files"); }

  // The rate function text as Matlab text, read by the simulation's parser: places as "m(" +
  // position + 1 + ")", constants and parameters as "pn." + their field's name, "_SimStart"
  // and "_SimEnd" as the script's interval, the operators in Matlab's form with the brackets
  // Matlab needs, the functions Matlab has by its names, MassAction with ", m, pn.L(:,<column>)'"
  // added and the firing functions called as the script defines them. False, with the reason,
  // for a text that does not parse, a name the net does not have and a function neither Matlab
  // nor the script defines.
  bool RateFunction(const wxString& p_sText, long p_nColumn, wxString* p_psOut, wxString* p_psReason);

 protected:
  KR_ExportSPN2Matlab(std::vector<wxString> p_vClasses, bool p_bTimed);
  bool DoWrite() override;

 private:
  // The node as Matlab text (RateFunction).
  bool Printed(const krsim::engine::ExprNode& p_cNode, long p_nColumn, wxString* p_psOut, wxString* p_psReason);
  // Gives every field of a transition, constant or parameter whose printed name Matlab does not
  // take (one beginning with "_") a name it takes, with a warning.
  void MatlabFields();
  // The reference of a place (when asked), constant or parameter of that own name in the
  // script; false for any other name.
  bool Reference(const wxString& p_sPiece, bool p_bPlaces, wxString* p_psOut) const;
  // False, with the error naming the constant, place or transition, for a value, marking or
  // interval bound that is no expression of numbers and names, and for a rate function that
  // RateFunction refuses.
  bool WriteConstants();
  bool WritePlaces();
  bool WriteTransitions();
  // The rows of the matrices by place, in place order; arcs to a transition without a
  // position are left out with a log line.
  void WriteMatrices();

  bool m_bTimed;
  std::map<long, long> m_mPlacePositions;       // place id to position
  std::map<long, long> m_mTransitionPositions;  // transition id to position
  std::map<long, wxString> m_mPlacePrinted;
  std::map<long, wxString> m_mTransitionPrinted;
  std::map<long, wxString> m_mConstantPrinted;
  std::map<long, wxString> m_mParameterPrinted;
  std::map<wxString, wxString> m_mValuePrinted;  // a constant's or parameter's own name to its field
  std::set<wxString> m_setCalled;                // the script's own functions the rates call
};

// The script of a time net: the firing intervals' bounds in "pn.FLow" and "pn.FUp", a new
// transition's unset bounds as 0 and Inf; the durations, which it has no field for, are named in
// one warning.
class KR_ExportTPN2Matlab : public KR_ExportSPN2Matlab {
 public:
  KR_ExportTPN2Matlab();
};
