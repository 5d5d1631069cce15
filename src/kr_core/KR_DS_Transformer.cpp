/*
 * Repairs names and old transition functions in a loaded graph, asking through KR_UserServices
 * before it renames an element or converts a transition. Check runs three passes in a fixed order:
 * malformed names, duplicate names, then special firing functions. The name passes first collect
 * attributes from the node and metadata classes, then rewrite them and note the old name in the
 * comment. The transition pass collects the affected nodes, gets a choice for each and replaces
 * them by nodes of another class, moving graphics and edges before the old nodes are deleted. The
 * passes share no state except the graph itself.
 */
#include "kr_core/KR_DS_Transformer.h"

#include <wx/arrstr.h>
#include <wx/defs.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

namespace {

// The values are positions in the choice lists that CheckElements and CheckUniqueNames build, so
// the entries there must keep this order. Any other answer, including the third entry, leaves the
// names alone.
enum { CHOICE_AUTOMATIC = 0, CHOICE_BY_HAND = 1 };

// Notes the old name in the element's comment, when it has one and the name changed.
void NoteOldName(KR_DS_Attribute* p_pcName, const wxString& p_sOldName) {
  // The comparison reads the attribute's present value, so the new name has to be set before this
  // is called.
  if (p_pcName->GetValueString() == p_sOldName) return;
  KR_Data* l_pcElement = p_pcName->GetParent();
  KR_DS_Attribute* l_pcComment = l_pcElement ? l_pcElement->GetAttribute(wxT("Comment")) : nullptr;
  if (!l_pcComment) return;
  wxString l_sComment = l_pcComment->GetValueString();
  if (!l_sComment.empty()) l_sComment += wxT("\n");
  // The note is appended to what is there: the comment "pump" and the old name "a b" give "pump",
  // a line end and "//old name:a b".
  l_pcComment->SetValueString(l_sComment + wxT("//old name:") + p_sOldName, true);
}

// The wide filter of the identifier check: one of the three trees is enough. CheckUniqueNames
// tests the flags itself, because it treats node classes and metadata classes differently.
template <class CLASS>
bool AnyTreeFlag(CLASS* p_pcClass) {
  return p_pcClass->GetShowInElementTree() || p_pcClass->GetShowInDeclarationTree() ||
         p_pcClass->GetShowInColorsetTree();
}

template <class CLASS>
void CollectBadNames(CLASS* p_pcClass, std::vector<KR_DS_NameAttribute*>* p_pvNames) {
  for (auto* l_pcElement : *p_pcClass->GetElements()) {
    auto* l_pcName =
        dynamic_cast<KR_DS_NameAttribute*>(l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
    if (l_pcName && !l_pcName->IsOk()) p_pvNames->push_back(l_pcName);
  }
}

// Names in code-unit order; within a group of equal names the element met last comes first.
typedef std::multimap<wxString, KR_DS_Attribute*> NameMap;

// The names of the class's elements as they are stored, for finding a name given twice without
// copying them (a name read from a file may be megabytes long); a name attribute of another kind
// gives a copy, which p_pdCopies holds.
template <class CLASS>
void CollectNameTexts(CLASS* p_pcClass, std::vector<const wxString*>* p_pvNames,
                      std::deque<wxString>* p_pdCopies) {
  for (auto* l_pcElement : *p_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
    if (!l_pcName) continue;
    const wxString* l_psName = nullptr;
    if (auto* l_pcStored = dynamic_cast<KR_DS_NameAttribute*>(l_pcName)) {
      l_psName = &l_pcStored->GetStoredValue();
    } else {
      // A deque does not move its elements when it grows at the end, so the pointers taken to
      // earlier copies stay valid. A vector could reallocate and leave them dangling.
      p_pdCopies->push_back(l_pcName->GetValueString());
      l_psName = &p_pdCopies->back();
    }
    // Empty names are left out here and in CollectNames, so elements without a name of their own
    // never count as duplicates of each other.
    if (!l_psName->empty()) p_pvNames->push_back(l_psName);
  }
}

template <class CLASS>
bool CollectNames(CLASS* p_pcClass, NameMap* p_pmNames, std::set<wxString>* p_psSeen) {
  bool l_bDuplicate = false;
  for (auto* l_pcElement : *p_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
    if (!l_pcName) continue;
    const wxString l_sName = l_pcName->GetValueString();
    if (l_sName.empty()) continue;
    auto l_itFirst = p_pmNames->find(l_sName);
    if (l_itFirst != p_pmNames->end()) {
      // The hint puts the new entry directly before the one found. Elements A, B and C met in this
      // order under one name end up as C, B, A, and CheckUniqueNames lets the first of them keep
      // the name.
      p_pmNames->emplace_hint(l_itFirst, l_sName, l_pcName);
      l_bDuplicate = true;
    } else {
      p_pmNames->emplace(l_sName, l_pcName);
      p_psSeen->insert(l_sName);
    }
  }
  return l_bDuplicate;
}

template <class CLASS>
bool HasIdAndName(CLASS* p_pcClass) {
  return p_pcClass->HasAttributeType(KR_ATTRIBUTE_ID) &&
         p_pcClass->HasAttributeType(KR_ATTRIBUTE_NAME);
}

// The generated name, made unique against every name in use by a running number.
wxString UniqueGeneratedName(KR_DS_Attribute* p_pcName, const wxString& p_sOldName,
                             std::set<wxString>* p_psSeen) {
  // Emptying the attribute is needed to make GetValue produce the generated name. The attribute
  // stays empty on return, so the caller has to store the result.
  p_pcName->SetValueString(wxEmptyString, false);
  // An empty name stands for the generated one: "_", class abbreviation, "_", id, "_".
  auto* l_pcName = dynamic_cast<KR_DS_NameAttribute*>(p_pcName);
  const wxString l_sBase =
      (l_pcName ? l_pcName->GetValue() : p_pcName->GetParentName()) + p_sOldName;
  wxString l_sName = l_sBase;
  // With the base "_T_7_x" already in use, "_T_7_x_2" is tried next, then "_T_7_x_3", until a free
  // name is found.
  for (unsigned l_nNumber = 2; p_psSeen->count(l_sName); ++l_nNumber)
    l_sName = wxString::Format(wxT("%s_%u"), l_sBase, l_nNumber);
  // The name is reserved at once, so that a later element in the same run cannot be given it too.
  p_psSeen->insert(l_sName);
  return l_sName;
}

// Asks until the entry is empty, not yet in use, or cancelled (the old name).
wxString NameByHand(const wxString& p_sOldName, std::set<wxString>* p_psSeen) {
  KR_UserServices* l_pcServices = KR_UserServices::Get();
  wxString l_sName = p_sOldName;
  while (true) {
    // Each round starts again from the old name. Confirming it unchanged brings the warning, since
    // the old name is itself in the set; only cancelling keeps it.
    wxString l_sEntered = p_sOldName;
    if (!l_pcServices->PromptText(wxT("Change name."), wxT("Please enter a unique name: "),
                                  &l_sEntered)) {
      return p_sOldName;
    }
    // An empty entry is accepted without being reserved, so more than one element may be left
    // empty.
    if (l_sEntered.empty()) return l_sEntered;
    if (!p_psSeen->count(l_sEntered)) {
      p_psSeen->insert(l_sEntered);
      return l_sEntered;
    }
    l_pcServices->MessageBox(wxT("Please enter a unique name."), wxT("Warning"),
                             wxOK | wxCENTRE, nullptr, -1, -1);
  }
}

}  // namespace

wxString KR_DS_Transformer::BadNamesMessage(size_t p_nCount) {
  wxString l_sText = wxT("There ");
  if (p_nCount == 1)
    l_sText += wxT("is 1 element ");
  else
    l_sText += wxString::Format(wxT("are %lu elements "), static_cast<unsigned long>(p_nCount));
  return l_sText + wxT("found, that don't fit the requirements.\n\n") +
         wxT("The name has to begin with a letter and \n") +
         wxT("only letters, numbers and underscore are allowed.\n\n") +
         wxT("After conversion the original names are saved in the Comment.");
}

bool KR_DS_Transformer::CheckElements(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return false;
  std::vector<KR_DS_NameAttribute*> l_vNames;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (AnyTreeFlag(l_pcClass)) CollectBadNames(l_pcClass, &l_vNames);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if (AnyTreeFlag(l_pcClass)) CollectBadNames(l_pcClass, &l_vNames);
  // Without a bad name nobody is asked.
  if (l_vNames.empty()) return false;

  wxArrayString l_asChoices;
  l_asChoices.Add(wxT("Convert all prohibited characters into underscore."));
  l_asChoices.Add(wxT("Change all names by hand."));
  l_asChoices.Add(wxT("Do nothing."));
  const int l_nChoice = KR_UserServices::Get()->ChooseOne(
      wxT("Change name."), BadNamesMessage(l_vNames.size()), l_asChoices);
  if (l_nChoice != CHOICE_AUTOMATIC && l_nChoice != CHOICE_BY_HAND) return false;

  for (KR_DS_NameAttribute* l_pcName : l_vNames) {
    const wxString l_sOldName = l_pcName->GetValueString();
    l_pcName->SetValueString(
        l_nChoice == CHOICE_AUTOMATIC ? KR_NormalizeString(l_sOldName, true) : l_sOldName, true);
    NoteOldName(l_pcName, l_sOldName);
  }
  return false;
}

bool KR_DS_Transformer::CheckUniqueNames(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return false;
  // Most nets give no name twice: that is found on the stored names, and only a net that does
  // has its names copied into the tables the repair works on.
  std::vector<const wxString*> l_vTexts;
  std::deque<wxString> l_dCopies;
  // These filters have to match those of the second collection below, because this pass alone
  // decides whether the second one runs. A class missing here would have its duplicates
  // overlooked.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree() && HasIdAndName(l_pcClass))
      CollectNameTexts(l_pcClass, &l_vTexts, &l_dCopies);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if ((l_pcClass->GetShowInColorsetTree() || l_pcClass->GetShowInDeclarationTree()) &&
        HasIdAndName(l_pcClass))
      CollectNameTexts(l_pcClass, &l_vTexts, &l_dCopies);
  const auto l_fnLess = [](const wxString* p_psA, const wxString* p_psB) { return *p_psA < *p_psB; };
  const auto l_fnEqual = [](const wxString* p_psA, const wxString* p_psB) { return *p_psA == *p_psB; };
  // Sorting puts equal names side by side, so comparing neighbours is enough to find a duplicate.
  // Only pointers are moved, not the strings.
  std::sort(l_vTexts.begin(), l_vTexts.end(), l_fnLess);
  if (std::adjacent_find(l_vTexts.begin(), l_vTexts.end(), l_fnEqual) == l_vTexts.end()) return false;
  // The pointers lead into the name attributes, whose values the repair is about to change, so
  // they are dropped before that.
  l_vTexts.clear();
  l_dCopies.clear();

  NameMap l_mNames;
  std::set<wxString> l_sSeen;
  bool l_bDuplicate = false;
  // Nodes and declarations go into the same tables, so a node and a declaration with one name
  // count as duplicates. The |= evaluates CollectNames for every class, where a short-circuiting
  // || would stop collecting after the first duplicate.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree() && HasIdAndName(l_pcClass))
      l_bDuplicate |= CollectNames(l_pcClass, &l_mNames, &l_sSeen);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if ((l_pcClass->GetShowInColorsetTree() || l_pcClass->GetShowInDeclarationTree()) &&
        HasIdAndName(l_pcClass))
      l_bDuplicate |= CollectNames(l_pcClass, &l_mNames, &l_sSeen);
  if (!l_bDuplicate) return false;

  wxArrayString l_asChoices;
  l_asChoices.Add(wxT("Make all names unique."));
  l_asChoices.Add(wxT("Change all names by hand."));
  l_asChoices.Add(wxT("Do nothing."));
  const int l_nChoice = KR_UserServices::Get()->ChooseOne(
      wxT("Duplicate name."),
      wxT("There were elements found, having duplicate names.\n")
          wxT("After conversion the original names are saved in the Comment."),
      l_asChoices);
  if (l_nChoice != CHOICE_AUTOMATIC && l_nChoice != CHOICE_BY_HAND) return true;

  // Each round handles one group of equal names. The inner loop steps over the first entry,
  // renames the rest and stops at the start of the next group, which also advances the outer loop.
  // A group of one passes unchanged. The map keeps its old keys throughout, so renaming does not
  // disturb the walk.
  for (auto l_it = l_mNames.begin(); l_it != l_mNames.end();) {
    const auto l_itEnd = l_mNames.upper_bound(l_it->first);
    // The element met last keeps the name.
    for (++l_it; l_it != l_itEnd; ++l_it) {
      KR_DS_Attribute* l_pcName = l_it->second;
      const wxString l_sOldName = l_it->first;
      const wxString l_sNewName = l_nChoice == CHOICE_AUTOMATIC
                                      ? UniqueGeneratedName(l_pcName, l_sOldName, &l_sSeen)
                                      : NameByHand(l_sOldName, &l_sSeen);
      // This also refills the attribute that UniqueGeneratedName emptied. After a cancelled prompt
      // it stores the old name again, and NoteOldName then adds nothing.
      l_pcName->SetValueString(l_sNewName, true);
      NoteOldName(l_pcName, l_sOldName);
    }
  }
  return true;
}

bool KR_DS_Transformer::IsSpecialFunction(const wxString& p_sFunction) {
  // "TimedFiring" is also part of the two fixed-time names.
  return p_sFunction.Contains(wxT("ImmediateFiring")) || p_sFunction.Contains(wxT("TimedFiring"));
}

// ConvertFunction looks for names with the bracket directly behind them, so "ImmediateFiring ( 2
// )" has to become "ImmediateFiring(2)" first.
wxString KR_DS_Transformer::StripFunction(const wxString& p_sFunction) {
  wxString l_sStripped;
  l_sStripped.reserve(p_sFunction.length());
  for (wxUniChar l_ch : p_sFunction)
    if (l_ch != ' ' && l_ch != '\t' && l_ch != '\r' && l_ch != '\n') l_sStripped += l_ch;
  return l_sStripped;
}

wxString KR_DS_Transformer::ArgumentText(const wxString& p_sStripped) {
  const int l_nOpen = p_sStripped.Find('(');
  // Searching for the closing bracket from the end keeps nested calls whole:
  // "ImmediateFiring(f(2)+1)" gives "f(2)+1".
  const int l_nClose = p_sStripped.Find(')', true);
  if (l_nOpen == wxNOT_FOUND || l_nClose == wxNOT_FOUND || l_nClose <= l_nOpen) return wxString();
  return p_sStripped.Mid(l_nOpen + 1, l_nClose - l_nOpen - 1);
}

bool KR_DS_Transformer::ConvertFunction(TransitionKind p_eKind, const wxString& p_sFunction,
                                        wxArrayString* p_pasColumns) {
  const wxString l_sStripped = StripFunction(p_sFunction);
  const wxString l_sArgument = ArgumentText(l_sStripped);
  // The columns are cleared before the kind is examined, so they are empty whenever the result is
  // false.
  p_pasColumns->Clear();
  switch (p_eKind) {
    case KIND_IMMEDIATE:
      if (!l_sStripped.Contains(wxT("ImmediateFiring("))) return false;
      // A call without an argument, "ImmediateFiring()", gives the single column "1".
      p_pasColumns->Add(l_sArgument.empty() ? wxString(wxT("1")) : l_sArgument);
      return true;
    case KIND_DETERMINISTIC:
      // The bracket in the search text keeps the fixed-time functions out: in
      // "FixedTimedFiring_Single(5)" an underscore follows "TimedFiring", so it does not match
      // here.
      if (!l_sStripped.Contains(wxT("TimedFiring("))) return false;
      p_pasColumns->Add(l_sArgument);
      return true;
    case KIND_SCHEDULED: {
      bool l_bCarried = false;
      // A single firing is written as a schedule that begins and ends at the same time:
      // "FixedTimedFiring_Single(5)" gives the columns "5", "0" and "5".
      if (l_sStripped.Contains(wxT("FixedTimedFiring_Single("))) {
        p_pasColumns->Clear();
        p_pasColumns->Add(l_sArgument);
        p_pasColumns->Add(wxT("0"));
        p_pasColumns->Add(l_sArgument);
        l_bCarried = true;
      }
      if (l_sStripped.Contains(wxT("FixedTimedFiring_Periodic("))) {
        // Begin before the first comma, repetition between the last two, end after the last.
        const int l_nFirst = l_sArgument.Find(',');
        const int l_nLast = l_sArgument.Find(',', true);
        p_pasColumns->Clear();
        if (l_nFirst == wxNOT_FOUND) {
          p_pasColumns->Add(l_sArgument);
          p_pasColumns->Add(wxEmptyString);
          p_pasColumns->Add(l_sArgument);
        } else {
          // For the argument "0,5,100" the last comma leaves "0,5" before it, and the columns
          // become "0", "5" and "100". An argument without a comma, such as "5", takes the branch
          // above and gives "5", an empty column and "5".
          const wxString l_sBeforeLast = l_sArgument.Left(l_nLast);
          const int l_nSecondLast = l_sBeforeLast.Find(',', true);
          p_pasColumns->Add(l_sArgument.Left(l_nFirst));
          p_pasColumns->Add(l_nSecondLast == wxNOT_FOUND ? l_sBeforeLast
                                                          : l_sBeforeLast.Mid(l_nSecondLast + 1));
          p_pasColumns->Add(l_sArgument.Mid(l_nLast + 1));
        }
        l_bCarried = true;
      }
      return l_bCarried;
    }
  }
  return false;
}

// Neither new name contains the old one it replaces, so a second call on a converted function
// finds nothing more to do for that name.
bool KR_DS_Transformer::RenameOldFunctions(wxString* p_psFunction) {
  if (p_psFunction->Contains(wxT("BioMassAction"))) {
    p_psFunction->Replace(wxT("BioMassAction"), wxT("MassAction"));
    return true;
  }
  if (p_psFunction->Contains(wxT("BioLevelInterpretation"))) {
    p_psFunction->Replace(wxT("BioLevelInterpretation"), wxT("LevelInterpretation"));
    return true;
  }
  return false;
}

namespace {

// Gives null both when the attribute is missing and when it is of another type, so callers test
// the result once for both cases.
KR_DS_ColListAttribute* ColList(KR_Data* p_pcElement, const wxChar* p_pchName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchName));
}

// Every row whose function is special goes; row 0 keeps its place with the function "1".
void StripSpecialRows(KR_DS_ColListAttribute* p_pcList) {
  // The index moves on only when a row stays, because removing a row brings the next one to the
  // same position. With rows 0 and 2 of three special, row 0 becomes "1", row 1 is kept and row 2
  // goes.
  for (unsigned l_nRow = 0; l_nRow < p_pcList->GetRowCount();) {
    if (!KR_DS_Transformer::IsSpecialFunction(
            KR_DS_Transformer::StripFunction(p_pcList->GetCell(l_nRow, 1)))) {
      ++l_nRow;
    } else if (l_nRow == 0) {
      p_pcList->SetCell(0, 1, wxT("1"));
      ++l_nRow;
    } else {
      p_pcList->RemoveRow(l_nRow);
    }
  }
}

// A new node's graphic and the canvas its match was drawn on.
typedef std::vector<std::pair<KR_Graphic*, KR_GR_Canvas*>> DrawnGraphics;

// The new node takes the place of the old one in every net it is shown in. The old graphics
// that are drawn leave their canvases (with their labels), and their matches are listed to
// be drawn there once the edges have moved.
void CarryGraphics(KR_DS_Node* p_pcOld, KR_DS_Node* p_pcNew, DrawnGraphics* p_pvDrawn) {
  bool l_bFirst = true;
  for (KR_Graphic* l_pcMatch : *p_pcOld->GetGraphics()) {
    KR_Graphic* l_pcGraphic = nullptr;
    // The new node may already have a graphic from its creation. That one is used for the first
    // old graphic; otherwise, and for the remaining old graphics, one is made in the net of its
    // match.
    if (l_bFirst && !p_pcNew->GetGraphics()->empty())
      l_pcGraphic = p_pcNew->GetGraphics()->front();
    else
      l_pcGraphic = p_pcNew->NewGraphicInSubnet(l_pcMatch->GetNetnumber());
    l_bFirst = false;
    if (!l_pcGraphic) continue;
    l_pcGraphic->SetGraphicState(l_pcMatch->GetGraphicState());
    l_pcGraphic->SetPosXY(l_pcMatch->GetPosX(), l_pcMatch->GetPosY());
    l_pcMatch->SetNewSource(l_pcGraphic);
    l_pcMatch->SetNewTarget(l_pcGraphic);
    // The canvas is found through the old graphic's primitive, so it has to be looked up before
    // that graphic is removed from the canvas.
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcMatch->GetPrimitive())) {
      for (KR_Graphic* l_pcLabel : *l_pcMatch->GetGraphicChildren()) l_pcLabel->RemoveFromCanvas();
      l_pcMatch->RemoveFromCanvas();
      p_pvDrawn->emplace_back(l_pcGraphic, l_pcCanvas);
    }
  }
}

}  // namespace

bool KR_DS_Transformer::TransformTransition(KR_DS_Graph* p_pcGraph,
                                            const std::vector<KR_DS_Node*>& p_vTransitions,
                                            std::vector<wxString> p_vChoices) {
  if (!p_pcGraph) return true;
  KR_DS_Nodeclass* l_pcSource = p_pcGraph->GetNodeclass(wxT("Transition"));
  std::vector<KR_DS_Node*> l_vReplaced;
  // Nodes and choices belong together by index; surplus entries in the longer list are ignored.
  for (size_t i = 0; i < p_vTransitions.size() && i < p_vChoices.size(); ++i) {
    KR_DS_Node* l_pcOld = p_vTransitions[i];
    const wxString& l_sChoice = p_vChoices[i];
    KR_DS_ColListAttribute* l_pcFunctions = l_pcOld ? ColList(l_pcOld, wxT("FunctionList")) : nullptr;
    if (!l_pcFunctions || l_sChoice == wxT("Not Transform")) continue;
    // The node must still be an element of the class "Transition", because the final loop removes
    // replaced nodes from exactly that class.
    if (!l_pcSource || std::find(l_pcSource->GetElements()->begin(), l_pcSource->GetElements()->end(),
                                 l_pcOld) == l_pcSource->GetElements()->end()) {
      continue;
    }
    if (l_sChoice == wxT("Transition")) {
      // The node itself stays in this case; only its function rows change.
      StripSpecialRows(l_pcFunctions);
      continue;
    }
    TransitionKind l_eKind;
    const wxChar* l_pchList;
    if (l_sChoice == wxT("Immediate Transition")) {
      l_eKind = KIND_IMMEDIATE;
      l_pchList = wxT("FunctionList");
    } else if (l_sChoice == wxT("Deterministic Transition")) {
      l_eKind = KIND_DETERMINISTIC;
      l_pchList = wxT("DelayList");
    } else if (l_sChoice == wxT("Scheduled Transition")) {
      l_eKind = KIND_SCHEDULED;
      l_pchList = wxT("PeriodicList");
    } else {
      continue;
    }
    // The choice text doubles as the name of the target node class, so the strings compared above
    // must match the class names exactly.
    KR_DS_Nodeclass* l_pcTarget = p_pcGraph->GetNodeclass(l_sChoice);
    // The new node is created in the net of the old one's first graphic, or in net 1 when the old
    // node has no graphics.
    const unsigned l_nNet =
        l_pcOld->GetGraphics()->empty() ? 1 : l_pcOld->GetGraphics()->front()->GetNetnumber();
    KR_DS_Node* l_pcNew = l_pcTarget ? l_pcTarget->NewElement(l_nNet) : nullptr;
    // Nothing has been moved at this point, so skipping here leaves the old transition as it was.
    if (!l_pcNew) {
      KR_LOGMESSAGE_(wxString::Format(wxT("The transition could not be turned into a %s."),
                                      l_sChoice));
      continue;
    }
    for (const wxChar* l_pchName : {wxT("Name"), wxT("Comment"), wxT("Logic")}) {
      KR_DS_Attribute* l_pcFrom = l_pcOld->GetAttribute(l_pchName);
      KR_DS_Attribute* l_pcTo = l_pcNew->GetAttribute(l_pchName);
      if (l_pcFrom && l_pcTo) l_pcTo->SetValueString(l_pcFrom->GetValueString(), true);
    }
    if (KR_DS_ColListAttribute* l_pcRows = ColList(l_pcNew, l_pchList)) {
      for (unsigned l_nRow = 0; l_nRow < l_pcFunctions->GetRowCount(); ++l_nRow) {
        wxArrayString l_asColumns;
        if (!ConvertFunction(l_eKind, l_pcFunctions->GetCell(l_nRow, 1), &l_asColumns)) continue;
        // Source row 0 is written to the row 0 of the new list, and later rows are appended. If
        // rows 0 and 2 carry over and row 1 does not, they become rows 0 and 1.
        const unsigned l_nTo = l_nRow == 0 ? 0 : l_pcRows->AppendEmptyRow();
        l_pcRows->SetCell(l_nTo, 0, l_pcFunctions->GetCell(l_nRow, 0));
        // Column 0 holds the set name, so the values start at column 1: a schedule of "5", "0",
        // "5" fills columns 1 to 3.
        for (size_t c = 0; c < l_asColumns.size(); ++c)
          l_pcRows->SetCell(l_nTo, unsigned(c + 1), l_asColumns[c]);
      }
    }
    DrawnGraphics l_vDrawn;
    CarryGraphics(l_pcOld, l_pcNew, &l_vDrawn);
    // CarryGraphics redirected the edges between graphics; this does the same for the nodes
    // themselves. It has to happen before the old node is deleted below.
    l_pcOld->SetNewSource(l_pcNew);
    l_pcOld->SetNewTarget(l_pcNew);
    // Where the old transition was drawn, the new node is drawn in its own class's shape.
    for (const auto& l_rDrawn : l_vDrawn) {
      l_rDrawn.first->AddToCanvas(KR_GR_Canvas::ToWindow(l_rDrawn.second), -1, -1, 0);
      l_rDrawn.second->Refresh();
    }
    l_vReplaced.push_back(l_pcOld);
  }
  for (KR_DS_Node* l_pcOld : l_vReplaced) {
    // The node is taken out of its class before it is deleted, so that the class does not keep a
    // pointer to it.
    l_pcSource->RemoveElement(l_pcOld);
    delete l_pcOld;
  }
  return true;
}

bool KR_DS_Transformer::CheckTransition(KR_DS_Graph* p_pcGraph) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(wxT("Transition")) : nullptr;
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return false;
  bool l_bChanged = false;
  std::vector<KR_DS_Node*> l_vSpecial;
  for (KR_DS_Node* l_pcTransition : *l_pcClass->GetElements()) {
    KR_DS_ColListAttribute* l_pcList = ColList(l_pcTransition, wxT("FunctionList"));
    if (!l_pcList) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) {
      wxString l_sFunction = l_pcList->GetCell(l_nRow, 1);
      if (IsSpecialFunction(l_sFunction)) {
        // One special row is enough, and the break keeps a transition from being listed twice.
        l_vSpecial.push_back(l_pcTransition);
        l_bChanged = true;
        break;
      }
      if (RenameOldFunctions(&l_sFunction)) {
        l_pcList->SetCell(l_nRow, 1, l_sFunction);
        l_bChanged = true;
      }
    }
  }
  // Converting waits until the walk above is finished, because TransformTransition removes
  // elements from the very list being walked.
  if (!l_vSpecial.empty()) {
    std::vector<wxString> l_vChoices;
    // A refused dialog, or an answer without exactly one choice per transition, converts nothing;
    // the result still tells that special functions were found.
    if (KR_UserServices::Get()->ChooseTransitionKinds(l_vSpecial, &l_vChoices) &&
        l_vChoices.size() == l_vSpecial.size()) {
      TransformTransition(p_pcGraph, l_vSpecial, l_vChoices);
    }
  }
  return l_bChanged;
}

bool KR_DS_Transformer::Check(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return true;
  // This goes first because replacing characters by underscores can make two names equal, which
  // the uniqueness check then catches.
  CheckElements(p_pcGraph);
  const bool l_bDuplicates = CheckUniqueNames(p_pcGraph);
  // Both results are stored before they are combined, so the transitions are checked even when
  // duplicates were found.
  const bool l_bTransitions = CheckTransition(p_pcGraph);
  return !l_bDuplicates && !l_bTransitions;
}
