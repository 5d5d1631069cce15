// The APNN exports: a line-oriented text of backslash keywords with braced arguments that lists
// a net's constants, parameters, places, transitions and arcs. The plain routine writes the
// neutral records of its base; the coloured routine unfolds the net first, through the
// unfolding dialog, and writes the unfolded places, transitions and arcs by their positions.
// Reals are written in the shortest form that reads back as the same number.
#pragma once
#include <vector>

#include "export/KR_ExportPT.h"
#include "export/coloured/KR_UnfoldedMarkings.h"
#include "leftout/KR_MadeDiscrete.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

// The "\arc" type of an arc into a transition, by the class of its edge; "ordinary" for the
// standard edge and any class without a type of its own.
wxString KR_APNNArcType(const wxString& p_sEdgeclass);
// The "\function{...}" part of a transition line: empty for an empty function, otherwise the
// text without blanks, tabs and line ends.
wxString KR_APNNFunctionPart(const wxString& p_sFunction);

class KR_ExportAPNN : public KR_ExportPT {
 public:
  KR_ExportAPNN();
  wxString GetName() override { return wxT("Export to APNN "); }
  wxString GetDescr() override { return wxT("Export a Petri Net in APNN Format"); }
  wxString GetExtension() override { return wxT("apnn"); }
  wxString GetFileDescr() override { return wxT("APNN Files"); }

  // Each writes its lines and the section's closing line feed; true.
  bool WriteConstants();
  bool WriteParameters();
  bool WritePlaces();
  bool WriteTransitions();
  // Per transition by ascending id: the arcs into it, then the arcs out of it, numbered on.
  bool WriteArcs();

 protected:
  bool DoWrite() override;

 private:
  // The one warning of a time net's timing that the file does not carry back: every duration
  // other than a new transition's; when one interval cannot be read back, every transition's
  // interval and duration, since the file then reads back as a stochastic net.
  void WarnTimingLeftOut() const;
  // The one warning of the parts the text has no form for: the look-up tables, with the rates
  // that call them, and each place's "Fixed" switch that is on.
  void WarnPartsLeftOut() const;
};

class KR_ExportColPN2APNN : public KR_ExportPT {
 public:
  KR_ExportColPN2APNN();
  wxString GetName() override { return wxT("Export to APNN "); }
  wxString GetDescr() override { return wxT("Export a Colored Petri Net in APNN Format"); }
  wxString GetExtension() override { return wxT("apnn"); }
  wxString GetFileDescr() override { return wxT("APNN Files"); }

  // Unfolds the net through the unfolding dialog and copies the unfolded net into the lists;
  // false when it was not unfolded (cancelled or failed).
  bool Initialize();
  // The "Parameter" nodes in element order, their names made identifiers.
  bool WriteParameters();
  bool WritePlaces();
  // The rate of an immediate, deterministic or scheduled instance wrapped by its kind, as the
  // plain routine writes it.
  bool WriteTransitions();
  // Every input arc, then every output arc.
  bool WriteArcs();

 protected:
  // False, with nothing written, when the unfolding did not take place.
  bool DoWrite() override;

 private:
  bool HasRates() const;
  // Whether the unfolded node's class is a continuous one.
  bool IsContinuous(const wxString& p_sClass) const;
  // The value as a whole number, rounded up and noted under the element's key where it was
  // none; a value with no such form is refused (the error text names it) and kept.
  wxString WholeNumber(size_t p_nKey, const wxString& p_sElement, const wxString& p_sWhat, const wxString& p_sValue);

  wxString m_sNetClassName;
  // The net model of the class (its coloured net type).
  int m_nNetModel = -1;
  std::vector<wxString> m_vsPlaceNames;
  std::vector<wxString> m_vsTransitionNames;
  std::vector<wxString> m_vsTransitionKinds;
  std::vector<wxString> m_vsPlaceKinds;
  // The continuous places and transitions written as discrete ones, and the values rounded up.
  KR_MadeDiscrete m_cMadeDiscrete;
  std::vector<long> m_vnMarkings;
  std::vector<double> m_vdMarkings;
  std::vector<wxString> m_vsRateFunctions;
  std::vector<KR_CPN_ContinuousArc> m_vInputArcs;
  std::vector<KR_CPN_ContinuousArc> m_vOutputArcs;
  // The marked place instances that no arc reaches: the text numbers only the others.
  std::vector<KR_InstanceTokens> m_vIsolated;
};
