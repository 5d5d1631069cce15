// The words for the user of a net-text writer's refusal: the utility library's writers refuse a
// net they could not read back with a text for developers ("Place::output - name_ is not an
// identifier: place", behind the source place); the user is told which name of the net it is,
// why the language cannot hold it and what to do.
#pragma once
#include <wx/string.h>

// The refusal in the net's words; a text it does not know comes back without its source places.
// The language's name ("ANDL", "CANDL") goes into the text.
wxString KR_NetTextRefusal(const wxString& p_sRefusal, const wxString& p_sLanguage);
