// The coloured net unfolded by the program's own unfolder (through the unfolding dialog) and
// written as the ANDL text of the unfolded net: the net type of the plain counterpart, the
// parameters as double constants with every value set, the place instances with their markings
// of the active set, and the transition instances with conditions and updates from their arcs
// and the rate of the active function set. Names are written as identifiers (a change logged), reals in the
// shortest form that reads back as the same number.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "export/KR_ExportPT.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

struct KR_DS_UnfoldedNet;

class KR_ExportColPN2ANDL : public KR_ExportPT {
 public:
  KR_ExportColPN2ANDL();
  wxString GetName() override { return wxT("Export to ANDL (Tovrane & Pelund)"); }
  wxString GetDescr() override { return wxT("Export a Colored Petri Net in ANDL Format"); }
  wxString GetExtension() override { return wxT("andl"); }
  wxString GetFileDescr() override { return wxT("ANDL Files"); }

  // "constants:" and a "double" line per parameter with its value texts as stored: where the
  // parameters have several sets, the list of sets and each parameter's value in every set, the
  // set chosen in the export dialog first.
  bool WriteParameters();
  bool WritePlaces(const KR_DS_UnfoldedNet& p_rcNet);
  bool WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet);
  bool WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces);
  bool WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions);
  // Adds the terms of the arcs to the conditions or the updates. A reset arc turns the
  // production term of its place ("[p + 2]") into an assignment ("[p = 2]"), else adds
  // "[p = 0]"; it matches whole terms only.
  bool WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs,
                 wxString& p_rsConditions, wxString& p_rsUpdates, bool p_bInput);

 protected:
  // False, with nothing written, when the unfolding was cancelled or failed.
  bool DoWrite() override;

 private:
  // The written name of an unfolded node: its name as an identifier, made unique among the
  // written names; the same text for every use within one export.
  wxString Printed(const wxString& p_sName);
  bool HasRates() const;

  wxString m_sNetClassName;
  // The net model of the class (its coloured net type).
  int m_nNetModel = -1;
  std::map<wxString, wxString> m_mPrinted;
  std::set<wxString> m_sTaken;
};
