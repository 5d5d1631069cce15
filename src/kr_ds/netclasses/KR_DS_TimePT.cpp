/*
 * Extends the place/transition net with two tables per transition, one of durations and one of
 * firing intervals. CreateGraph lets the base build its classes and then applies a static table
 * whose makers fill each list with a "Main" row.
 */
#include "kr_ds/netclasses/KR_DS_TimePT.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ValueSets.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"

KR_DS_TimePT::KR_DS_TimePT() : KR_DS_TimePT(KR_DS_TIMEPN_CLASS) {}

// Assigned in the body, after the base constructor has run, so these values replace whatever it
// stored.
KR_DS_TimePT::KR_DS_TimePT(const wxString& p_sName) : KR_DS_SimplePed(p_sName) {
  m_sExtension = wxT("tpn");
  m_sFilter = wxT("*.tpn;*.krtpt");
}

namespace {

using Attr = KR_DS_AttributeDesc;

// Sets of one value per transition, named in column 0; the main set first. "?" leaves the
// earliest and latest firing time open.
KR_DS_Attribute* Durations(const wxString& p_sName, const wxString&) {
  return KR_DS_NewValueSets(p_sName, 3, {wxT("Duration List"), wxT("Duration")}, {wxT("Main"), wxT("0")});
}

KR_DS_Attribute* Intervals(const wxString& p_sName, const wxString&) {
  return KR_DS_NewValueSets(p_sName, 5, {wxT("Interval List"), wxT("EFT"), wxT("LFT")},
                            {wxT("Main"), wxT("?"), wxT("?")});
}

Attr TimeSets(const wxChar* p_pchName, KR_DS_AttributeDesc::Maker p_fMake, const wxChar* p_pchFormat,
              double p_nY) {
  // The attribute's name also serves as the editor's title. Offsets 20 and 32 put the duration
  // label and the interval label at different heights.
  return Attr(p_pchName, p_fMake).Editor(KR_DS_EditorKind::ColList, p_pchName).Global()
      .Label(&KR_DS_FormatLabel<KR_GR_ColListAttribute>, 0, p_nY, true, p_pchFormat);
}

const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable{{
      KR_DS_ClassDesc::Node(wxT("Transition")).Attributes({
          TimeSets(wxT("Duration"), &Durations, wxT("<%>"), 20),
          TimeSets(wxT("Interval"), &Intervals, wxT("[%]"), 32),
      }),
  }};
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_TimePT::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base goes first because the table adds to its transitions; if it fails, nothing is added.
  if (!KR_DS_SimplePed::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}
