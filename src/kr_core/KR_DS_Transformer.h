// Repairs a freshly loaded graph: node and declaration names that are not identifiers, and names
// used by more than one element. Older files and other tools leave both behind. The person at
// the program chooses how through the user services; without one nothing is changed.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class KR_DS_Graph;
class KR_DS_Node;

class KR_DS_Transformer {
 public:
  KR_DS_Transformer() = default;
  ~KR_DS_Transformer() = default;

  // The identifier check. Returns false always: converted names do not make a document
  // modified on their own.
  bool CheckElements(KR_DS_Graph* p_pcGraph);
  // The uniqueness check. True when duplicates were found, whatever was then chosen.
  bool CheckUniqueNames(KR_DS_Graph* p_pcGraph);

  // Older stochastic nets wrote immediate, deterministic and scheduled firing as special rate
  // functions of an ordinary transition. The kinds a transition can be turned into:
  enum TransitionKind { KIND_IMMEDIATE, KIND_DETERMINISTIC, KIND_SCHEDULED };
  // Whether a rate function names one of the special firing functions.
  static bool IsSpecialFunction(const wxString& p_sFunction);
  // The function without spaces, tabs and line ends.
  static wxString StripFunction(const wxString& p_sFunction);
  // Of a stripped call, the text between the first "(" and the last ")"; empty without ")".
  static wxString ArgumentText(const wxString& p_sStripped);
  // The value columns (after the set name) a row of the new kind takes from the rate function;
  // false when the function does not carry over to that kind.
  static bool ConvertFunction(TransitionKind p_eKind, const wxString& p_sFunction,
                              wxArrayString* p_pasColumns);
  // Replaces the old names "BioMassAction" (or else "BioLevelInterpretation") in the function;
  // false when it holds neither.
  static bool RenameOldFunctions(wxString* p_psFunction);

  // The three checks of a freshly loaded graph. False when duplicates or special transitions
  // were reported (the document then holds changes to save), true otherwise.
  bool Check(KR_DS_Graph* p_pcGraph);
  // Renames the old function names in place and offers the transitions that use special
  // firing functions for conversion. True when a name was replaced or such a transition found.
  bool CheckTransition(KR_DS_Graph* p_pcGraph);
  // Converts the listed transitions by the choice made for each ("Not Transform", "Transition",
  // "Immediate Transition", "Deterministic Transition", "Scheduled Transition"): "Transition"
  // strips the special rows; the other kinds replace the transition by a new node of that class
  // that takes its name, comment, logic, carried rows, graphics and arcs, and is drawn in its
  // own class's shape wherever the old one was drawn. A transition whose new class is missing
  // or refuses the node stays as it is. True.
  bool TransformTransition(KR_DS_Graph* p_pcGraph, const std::vector<KR_DS_Node*>& p_vTransitions,
                           std::vector<wxString> p_vChoices);

  // The message of the identifier check for that many names.
  static wxString BadNamesMessage(size_t p_nCount);
};
