// The list in which File/Export and File/Import choose their routines.
#pragma once
#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

// Shows "Select <kind> routine\n(multi-choice is also accepted)", captioned with the kind
// capitalised, over the routines' names. A routine is chosen by ticking its box (a click on its
// name only highlights it); OK with no box ticked says how to choose and keeps the list open.
// The ticked entries' indices in list order, whatever the order of the ticks; empty when the
// list was cancelled. p_sKind is "export" or "import".
wxArrayInt KR_ChooseRoutines(const wxString& p_sKind, const wxArrayString& p_asNames);
