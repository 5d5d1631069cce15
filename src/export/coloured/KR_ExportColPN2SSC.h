// A coloured stochastic net as a reaction file of a stochastic simulation compiler: one region
// with one subvolume, a record (and, for a positive initial marking, a creation) per unfolded
// place, and one reaction rule per unfolded stochastic transition whose rate is a mass action of
// constant value, written as that value (constants and parameters resolved). The net is
// unfolded first, through the unfolding dialog. Immediate, deterministic and scheduled
// transitions and those of other rates are left out, and so are inhibitor, equal and reset
// arcs, all named in one warning; parameters and declarations are not written.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/KR_ExportPT.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

struct KR_DS_UnfoldedNet;
class KR_DS_Graph;

class KR_ExportColPN2SSC : public KR_ExportPT {
 public:
  KR_ExportColPN2SSC();
  wxString GetName() override { return wxT("Export to SSC"); }
  wxString GetDescr() override { return wxT("Export a Colored Petri Net in SSC Format"); }
  wxString GetExtension() override { return wxT("rxn"); }
  wxString GetFileDescr() override { return wxT("SSC Files"); }

  // The places heading, one line pair per unfolded discrete place, and the closing blank line.
  bool WritePlaces(const KR_DS_UnfoldedNet& p_rcNet);
  // The transitions heading, a comment and a reaction line per unfolded stochastic transition
  // that SSC can hold, and the closing blank line; the warning of the transitions left out.
  bool WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet);
  // "new <name> at <marking>" for a positive marking of the set in use, and "record <name>".
  bool WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces);
  // "--# <transition>_<binding>" and "rxn<reactants> at <rate> -> <actions>"; an instance SSC
  // cannot hold is noted as left out instead.
  bool WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions);
  // Adds the arcs of one list to the reactants and the actions: a standard input arc of weight
  // k gives k numbered pattern variables and their destructions, a read arc its place name k
  // times, an output arc k creations; the other arc kinds add nothing.
  bool WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs,
                 wxString& p_rsReactants, wxString& p_rsActions, bool p_bInput);

 protected:
  // Unfolds the net through the unfolding dialog, then writes the file; false, writing
  // nothing, when the unfolding is cancelled or fails.
  bool DoWrite() override;

 private:
  // The value of the declared constants and of the parameters at their active set, by name.
  std::map<std::string, double> Values() const;
  // The rate SSC reads for the instance: the value of the argument of a MassAction call, or of a
  // constant rate of an instance without reactants. False, with the reason, for any other rate.
  bool RateOf(const KR_CPN_UnfoldedTransInfo& p_rcInfo, const wxString& p_sRate, double* p_pdRate,
              wxString* p_psReason) const;

  std::map<std::string, double> m_mValues;
  // The instances left out of the file, each with its reason, and the arcs left out.
  std::vector<wxString> m_asLeftOut;
  std::vector<wxString> m_asArcsLeftOut;
};
