/*
 * Defines the global texts declared in the header, with the version and date texts taken from
 * macros. The header has to be included here: its extern declarations give these const objects
 * external linkage, and without them each would be local to this translation unit and users
 * elsewhere would not link.
 */
#include "kr_core/kr_defines.h"

#include "kr_core/kr_build.h"
#include "kr_core/kr_revision.h"

// Definition order matters: the long name is built from the short name and the version,
// which are defined above it in this same translation unit.
const wxString KR_APP_SHORT_NAME = wxT("Korvel");
// The macro has to expand to a plain string literal, since wxT works on literals and not on
// variables.
const wxString KR_APP_VERSION = wxT(KR_VERSION_TEXT);
// With the version text "2" this becomes "Korvel 2".
const wxString KR_APP_LONG_NAME = KR_APP_SHORT_NAME + wxT(" ") + KR_APP_VERSION;
const wxString KR_APP_REVISION = wxT(KR_REVISION_TEXT);
const wxString KR_APP_RELEASE = wxT(KR_RELEASE_TEXT);
// The date is fixed when this translation unit is compiled, so a build that recompiles only other
// sources keeps the earlier date.
const wxString KR_APP_BUILD = wxT(KR_BUILD_DATE);
// The line break is part of the value; a place that shows a single line has to deal with it.
const wxString KR_APP_VENDOR = wxT("Korvel Project\nNet Tools Group");
const wxString KR_APP_WEBPAGE = wxT("https://korvel.example.org");
// Carries its scheme in front, ready to be opened as a link; a display of the bare address has to
// strip it.
const wxString KR_APP_EMAIL = wxT("mailto:developers@korvel.example.org");
// The two literals join into one text, so the line break and the run of spaces that starts the
// second line are part of it.
const wxString KR_APP_DESCRIPTION =
    wxT("Korvel, a extensible, adaptive  and plattform independent Editor \n"
        "            to design and animate/simulate hierarchical graphs.");
const wxString KR_APP_CONTRIBUTORS = wxT("The Korvel developers");

const wxString KR_WILDCARD = wxT("<*>");
const wxString KR_DS_SIMPLEGRAPH_CLASS = wxT("Simple Graph");
const wxString KR_DS_BIPARTGRAPH_CLASS = wxT("Bipart Graph");
const wxString KR_DS_PN_CLASS = wxT("Petri Net");
const wxString KR_DS_EXTPN_CLASS = wxT("Extended Petri Net");
const wxString KR_DS_CONTINUOUSPED_CLASS = wxT("Continuous Petri Net");
const wxString KR_DS_COARSE_PLACE = wxT("Coarse Place");
const wxString KR_DS_COARSE_TRANSITION = wxT("Coarse Transition");
const wxString KR_DS_COARSE_PARAMETER = wxT("Coarse Parameter");
const wxString KR_DS_SPN_CLASS = wxT("Stochastic Petri Net");
const wxString KR_DS_TIMEPN_CLASS = wxT("Time Petri Net");
const wxString KR_DS_META_CONSTANT = wxT("Constant Class");
const wxString KR_DS_META_FUNCTION = wxT("Function Class");
const wxString KR_DS_COLEPN_CLASS = wxT("Colored Extended Petri Net");
const wxString KR_DS_CPN_MARKINGLIST = wxT("MarkingList");
const wxString KR_DS_CPN_COLORSETNAME = wxT("Colorset");
const wxString KR_DS_CPN_BASICCOLORSETCLASS = wxT("Basic Colorset Class");
const wxString KR_DS_CPN_STRUCTUREDCOLORSETCLASS = wxT("Structured Colorset Class");
const wxString KR_DS_CPN_ALIASCOLORSETCLASS = wxT("Alias Colorset Class");
const wxString KR_DS_CPN_CONSTANTCLASS = wxT("Constant Class");
const wxString KR_DS_CPN_VARIABLECLASS = wxT("Variable Class");
const wxString KR_DS_CPN_GUARDLIST = wxT("GuardList");
// The text differs from the constant's name: an inscription is looked up as "ExpressionList", and
// the rate functions below as "FunctionList". Search by these texts, not by the identifiers.
const wxString KR_DS_CPN_INSCRIPTION = wxT("ExpressionList");
const wxString KR_DS_CPN_FUNCTIONCLASS = wxT("Function Class");
const wxString KR_DS_CPN_RATEFUNCTIONLIST = wxT("FunctionList");
const wxString KR_DS_CPN_AUXILIARVARIABLESCLASS = wxT("Auxiliary Variables Class");
const wxString KR_DS_HYBRIDPN_CLASS = wxT("Hybrid Petri Net");
const wxString KR_DS_HYBRIDPN_EXT = wxT("hpn");
const wxString KR_DS_COLPN_CLASS = wxT("Colored Petri Net");
const wxString KR_DS_COLSPN_CLASS = wxT("Colored Stochastic Petri Net");
const wxString KR_DS_COLCPN_CLASS = wxT("Colored Continuous Petri Net");
const wxString KR_DS_COLHPN_CLASS = wxT("Colored Hybrid Petri Net");
const wxString KR_DS_MODULOPN_CLASS = wxT("Modulo Petri Net");
const wxString KR_DS_MUSICPN_CLASS = wxT("Music Petri Net");
const wxString KR_DS_REACHABILITY_CLASS = wxT("Reachability Graph");
const wxString KR_DS_FAULTTREE_CLASS = wxT("Fault Tree");
const wxString KR_DS_EXTFAULTTREE_CLASS = wxT("Extended Fault Tree");
const wxString KR_DS_FREESTYLE_CLASS = wxT("Freestyle Net");
const wxString KR_DS_MTBDD_CLASS = wxT("MTBDD");
const wxString KR_DS_MTIDD_CLASS = wxT("MTIDD");
// The kind follows the noun here and in the next name, unlike "Immediate Transition" below. A name
// put together as "Continuous Place" would not match.
const wxString KR_DS_CONTINUOUS_PLACE = wxT("Place, Continuous");
const wxString KR_DS_CONTINUOUS_TRANS = wxT("Transition, Continuous");
const wxString KR_DS_DISCRETE_PLACE = wxT("Place");
const wxString KR_DS_DISCRETE_TRANS = wxT("Transition");
const wxString KR_DS_PARAM = wxT("Parameter");
// KR_AbstractNetBuilder::NetType finds node classes by this text and the next two to choose among
// the stochastic net types. If a net class registered them under another text, its nets would be
// taken for plain stochastic ones.
const wxString KR_DS_IMMEDIATE_TRANS = wxT("Immediate Transition");
const wxString KR_DS_DETERMINISTIC_TRANS = wxT("Deterministic Transition");
const wxString KR_DS_SCHEDULED_TRANS = wxT("Scheduled Transition");
// The same text as KR_DS_DISCRETE_TRANS, so a comparison cannot tell the two apart; only the net
// class in which the name is looked up can.
const wxString KR_DS_STOCHASTIC_TRANS = wxT("Transition");
const wxString KR_DS_EDGE = wxT("Edge");
const wxString KR_DS_INHIBITOR_EDGE = wxT("Inhibitor Edge");
const wxString KR_DS_READ_EDGE = wxT("Read Edge");
const wxString KR_DS_EQUAL_EDGE = wxT("Equal Edge");
const wxString KR_DS_RESET_EDGE = wxT("Reset Edge");
const wxString KR_DS_MODIFIER_EDGE = wxT("Modifier Edge");
