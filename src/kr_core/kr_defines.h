// Global names: the product and build constants, and the names of net classes, element classes
// and attributes by which everything is looked up. These texts are stored in net files and
// shown to users, so each one is part of the file format.
#pragma once
#include <wx/string.h>

// Gives all including code one shared wxString object per name, so a text can be changed in
// kr_defines.cpp without recompiling its users. The objects are built at program start and are not
// compile-time constants: they cannot serve as case labels, and a static initializer in another
// translation unit may run before they are filled.
extern const wxString KR_APP_SHORT_NAME;
extern const wxString KR_APP_VERSION;
extern const wxString KR_APP_LONG_NAME;
// A text and not a number: compared as strings, "1.9" would sort after "1.21".
extern const wxString KR_APP_REVISION;
extern const wxString KR_APP_RELEASE;
extern const wxString KR_APP_BUILD;
extern const wxString KR_APP_VENDOR;
extern const wxString KR_APP_WEBPAGE;
extern const wxString KR_APP_EMAIL;
extern const wxString KR_APP_DESCRIPTION;
// Shown in the about box in place of a list of people.
extern const wxString KR_APP_CONTRIBUTORS;

extern const wxString KR_WILDCARD;
extern const wxString KR_DS_SIMPLEGRAPH_CLASS;
extern const wxString KR_DS_BIPARTGRAPH_CLASS;
extern const wxString KR_DS_PN_CLASS;
extern const wxString KR_DS_EXTPN_CLASS;
extern const wxString KR_DS_CONTINUOUSPED_CLASS;
extern const wxString KR_DS_COARSE_PLACE;
extern const wxString KR_DS_COARSE_TRANSITION;
extern const wxString KR_DS_COARSE_PARAMETER;
extern const wxString KR_DS_SPN_CLASS;
extern const wxString KR_DS_TIMEPN_CLASS;
extern const wxString KR_DS_META_CONSTANT;
extern const wxString KR_DS_META_FUNCTION;
extern const wxString KR_DS_COLEPN_CLASS;
extern const wxString KR_DS_CPN_MARKINGLIST;
extern const wxString KR_DS_CPN_COLORSETNAME;
extern const wxString KR_DS_CPN_BASICCOLORSETCLASS;
extern const wxString KR_DS_CPN_STRUCTUREDCOLORSETCLASS;
extern const wxString KR_DS_CPN_ALIASCOLORSETCLASS;
// Holds the same text as KR_DS_META_CONSTANT, just as KR_DS_CPN_FUNCTIONCLASS matches
// KR_DS_META_FUNCTION. A lookup by either constant of a pair asks for the same class name, so
// changing only one of them would split names that now agree.
extern const wxString KR_DS_CPN_CONSTANTCLASS;
extern const wxString KR_DS_CPN_VARIABLECLASS;
extern const wxString KR_DS_CPN_GUARDLIST;
extern const wxString KR_DS_CPN_INSCRIPTION;
extern const wxString KR_DS_CPN_FUNCTIONCLASS;
extern const wxString KR_DS_CPN_RATEFUNCTIONLIST;
extern const wxString KR_DS_CPN_AUXILIARVARIABLESCLASS;
extern const wxString KR_DS_HYBRIDPN_CLASS;
// Written without a leading dot, so code that appends it to a name has to supply the dot.
extern const wxString KR_DS_HYBRIDPN_EXT;
extern const wxString KR_DS_COLPN_CLASS;
extern const wxString KR_DS_COLSPN_CLASS;
extern const wxString KR_DS_COLCPN_CLASS;
extern const wxString KR_DS_COLHPN_CLASS;
extern const wxString KR_DS_MODULOPN_CLASS;
extern const wxString KR_DS_MUSICPN_CLASS;
extern const wxString KR_DS_REACHABILITY_CLASS;
extern const wxString KR_DS_FAULTTREE_CLASS;
extern const wxString KR_DS_EXTFAULTTREE_CLASS;
extern const wxString KR_DS_FREESTYLE_CLASS;
extern const wxString KR_DS_MTBDD_CLASS;
extern const wxString KR_DS_MTIDD_CLASS;
extern const wxString KR_DS_CONTINUOUS_PLACE;
extern const wxString KR_DS_CONTINUOUS_TRANS;
// The plain nouns "Place" and "Transition" stand for the discrete kinds; the continuous ones above
// carry a qualifier.
extern const wxString KR_DS_DISCRETE_PLACE;
extern const wxString KR_DS_DISCRETE_TRANS;
extern const wxString KR_DS_PARAM;
extern const wxString KR_DS_IMMEDIATE_TRANS;
extern const wxString KR_DS_DETERMINISTIC_TRANS;
extern const wxString KR_DS_SCHEDULED_TRANS;
extern const wxString KR_DS_STOCHASTIC_TRANS;
extern const wxString KR_DS_EDGE;
extern const wxString KR_DS_INHIBITOR_EDGE;
extern const wxString KR_DS_READ_EDGE;
extern const wxString KR_DS_EQUAL_EDGE;
extern const wxString KR_DS_RESET_EDGE;
extern const wxString KR_DS_MODIFIER_EDGE;
