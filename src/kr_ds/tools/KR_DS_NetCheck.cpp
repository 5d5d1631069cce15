/*
 * Runs the chosen checks on a net and reports through the log and user notes. Check goes through
 * names, ID squeezing, integrity, syntax and fault tree structure in that order, and closes with a
 * verdict drawn from l_bOk and the name faults. CheckDuplicateNodes and FindNameFaults share the
 * walk of ForEachScanned, so they judge the same elements. Rate texts go through a
 * KR_DS_RateTextParser, which must be given the net's names by SetNetNames before
 * CheckRateFunction adds the places of one transition and parses.
 */
#include "kr_ds/tools/KR_DS_NetCheck.h"

#include <map>
#include <set>
#include <type_traits>

#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "kr_gr/KR_Graphic.h"
#include "krsim/Parser.h"

namespace {

// Puts krsim::Parser behind the KR_DS_RateTextParser interface, so that CheckSPN and
// CheckRateFunction work with whatever parser the caller of Check supplies.
class SimulatorParser : public KR_DS_RateTextParser {
 public:
  void SetParameterNames(const std::vector<wxString>& p_vNames) override {
    m_cParser.SetParameterNames(p_vNames);
  }
  void SetPlaceNames(const std::vector<wxString>& p_vNames) override {
    m_cParser.SetPlaceNames(p_vNames);
  }
  void SetLookupNames(const std::vector<wxString>& p_vNames) override {
    m_cParser.SetLookupNames(p_vNames);
  }
  bool Parse(const wxString& p_sText) override {
    // The parser's own error line stays in the log; the check words the refusal itself.
    KR_UserCommand::Hushed l_cHushed;
    return m_cParser.Parse(p_sText);
  }
  // Joins the parser's errors with "; ". CheckSPN and RateProblem read it right after a failed
  // Parse, before another text is parsed.
  wxString Problem() const override {
    wxString l_sProblem;
    for (const wxString& l_sError : m_cParser.GetErrors())
      l_sProblem << (l_sProblem.empty() ? wxT("") : wxT("; ")) << l_sError;
    return l_sProblem;
  }

 private:
  krsim::Parser m_cParser;
};

// Empty for an element without a name attribute as well as for one with an empty name; the name
// checks treat both as unnamed.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// The name is what is checked, and the ID is what Unnamed falls back on to point out an element
// without one.
template <class CLASS>
bool NamedWithIds(CLASS* p_pcClass) {
  return p_pcClass->HasAttributeType(KR_ATTRIBUTE_ID) &&
         p_pcClass->HasAttributeType(KR_ATTRIBUTE_NAME);
}

// Each element of the classes the name check scans, in the graph's order, with its class's
// display name: the node classes of the element tree and the declaration classes, those of
// them that carry IDs and names. A coloured net's declarations live in the tables of nameless
// holders, which are passed over.
template <class VISIT>
void ForEachScanned(KR_DS_Graph* p_pcGraph, VISIT p_fVisit) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree() && NamedWithIds(l_pcClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) p_fVisit(l_pcClass->GetDisplayName(), l_pcNode);
  // Joining the two tree flags in one condition makes a class shown in both trees come up once;
  // two visits would report each of its names as repeated.
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if ((l_pcClass->GetShowInDeclarationTree() || l_pcClass->GetShowInColorsetTree()) && NamedWithIds(l_pcClass))
      for (KR_DS_Metadata* l_pcElement : *l_pcClass->GetElements())
        if (!KR_DS_IsColDeclarationHolder(l_pcElement)) p_fVisit(l_pcClass->GetDisplayName(), l_pcElement);
}

// Gives, for example, "Place with ID=7".
wxString Unnamed(const wxString& p_sClass, KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcId = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  return p_sClass + wxT(" with ID=") + (l_pcId ? l_pcId->GetValueString() : wxString());
}

// The texts joined by commas; past the first ten, how many more there are.
wxString Listed(const std::vector<wxString>& p_vTexts) {
  // Twelve texts give the first ten and " and 2 more"; exactly ten give no such ending.
  constexpr size_t kShown = 10;
  wxString l_sList;
  for (size_t l_n = 0; l_n < p_vTexts.size() && l_n < kShown; ++l_n) l_sList << (l_n ? wxT(", ") : wxT("")) << p_vTexts[l_n];
  if (p_vTexts.size() > kShown) l_sList << wxString::Format(wxT(" and %zu more"), p_vTexts.size() - kShown);
  return l_sList;
}

}  // namespace

// The caller keeps p_psSeen over all classes, so a place and a transition of one name clash too.
// The first bearer passes silently and each later one is warned of: three bearers give two
// warnings.
bool KR_DS_NetCheck::NoteName(const wxString& p_sClass, const wxString& p_sName,
                              std::set<wxString>* p_psSeen) {
  if (p_psSeen->insert(p_sName).second) return true;
  KR_LOGWARNING_(p_sClass + wxT(" ") + p_sName + wxT(" is not unique!"));
  return false;
}

// Collects the faults without logging or changing anything, unlike CheckDuplicateNodes. No graph
// means no faults.
KR_DS_NameFaults KR_DS_NetCheck::FindNameFaults(KR_DS_Graph* p_pcGraph) {
  KR_DS_NameFaults l_cFaults;
  if (!p_pcGraph) return l_cFaults;
  // The classes of each name, in the order they were met; a name is listed once.
  std::vector<wxString> l_vNames;
  // The map is sorted by name, so l_vNames keeps the order in which the names were met.
  std::map<wxString, std::vector<wxString>> l_mClasses;
  ForEachScanned(p_pcGraph, [&](const wxString& p_sClass, KR_Data* p_pcElement) {
    const wxString l_sName = NameOf(p_pcElement);
    if (l_sName.IsEmpty()) {
      l_cFaults.m_vUnnamed.push_back(Unnamed(p_sClass, p_pcElement));
      return;
    }
    // The lookup creates an empty list for a new name, and an empty list is how the first bearer
    // is recognised. The class is added for every bearer, so the length of the list is the number
    // of bearers.
    std::vector<wxString>& l_rvClasses = l_mClasses[l_sName];
    if (l_rvClasses.empty()) l_vNames.push_back(l_sName);
    l_rvClasses.push_back(p_sClass);
  });
  for (const wxString& l_sName : l_vNames) {
    const std::vector<wxString>& l_rvClasses = l_mClasses[l_sName];
    // One bearer is no fault. A name borne by a place and a transition becomes "a (Place,
    // Transition)", and one borne by two places "a (Place, Place)".
    if (l_rvClasses.size() < 2) continue;
    wxString l_sBearers;
    for (const wxString& l_sClass : l_rvClasses) l_sBearers << (l_sBearers.empty() ? wxT("") : wxT(", ")) << l_sClass;
    l_cFaults.m_vRepeated.push_back(l_sName + wxT(" (") + l_sBearers + wxT(")"));
  }
  return l_cFaults;
}

// The long text for the user: p_sFailure opens it and says what could not be done, then come the
// elements themselves, at most ten of each sort through Listed. Without faults the text is empty,
// p_sFailure included.
wxString KR_DS_NameFaults::Describe(const wxString& p_sFailure) const {
  if (Empty()) return wxString();
  wxString l_sText = p_sFailure + wxT("\n\nThe simulators and the net texts know each node by its name.");
  if (!m_vUnnamed.empty())
    l_sText << (m_vUnnamed.size() == 1 ? wxT(" This node has no name: ") : wxT(" These nodes have no name: "))
            << Listed(m_vUnnamed) << wxT(".");
  if (!m_vRepeated.empty())
    l_sText << (m_vRepeated.size() == 1 ? wxT(" This name is given to more than one: ")
                                        : wxT(" These names are given to more than one: "))
            << Listed(m_vRepeated) << wxT(".");
  l_sText << wxT("\n\nGive each of them a name of its own: double-click it, type the name into \"Name\" and "
                 "press OK. Then try again.");
  return l_sText;
}

// The short form, with numbers in place of the elements. One unnamed node and two repeated names
// give "1 node has no name, 2 names are given to more than one"; a repeated name counts once
// however many bear it. The blank in front and the line break at the end suit the log, and Check
// strips them for the note.
wxString KR_DS_NameFaults::Verdict() const {
  if (Empty()) return wxString();
  wxString l_sFound;
  if (!m_vUnnamed.empty())
    l_sFound << wxString::Format(m_vUnnamed.size() == 1 ? wxT("%zu node has no name") : wxT("%zu nodes have no name"),
                                 m_vUnnamed.size());
  if (!m_vRepeated.empty())
    l_sFound << (l_sFound.empty() ? wxT("") : wxT(", "))
             << wxString::Format(m_vRepeated.size() == 1 ? wxT("%zu name is given to more than one")
                                                         : wxT("%zu names are given to more than one"),
                                 m_vRepeated.size());
  return wxT(" Names missing or repeated: ") + l_sFound +
         wxT(". The simulation and the exports need a name of its own for each node; see the warnings above. \n");
}

// The caller owns the parser. SimulatorParser itself is visible only in this source, so this is
// the way for others to get one.
std::unique_ptr<KR_DS_RateTextParser> KR_DS_RateTextParser::CreateSimulatorParser() {
  return std::make_unique<SimulatorParser>();
}

bool KR_DS_NetCheck::CanSqueeze() const {
  return m_pcGraph && m_pcGraph->HasAttributeType(KR_ATTRIBUTE_ID);
}

// Tells whether either syntax check applies; IsColoured then decides which of the two Check runs.
bool KR_DS_NetCheck::CanCheckSyntax() const {
  if (!m_pcGraph || !m_pcGraph->GetNetclass()) return false;
  // The simulating classes and the coloured ones; told by name ignoring case, as always.
  const KR_DS_NetclassTraits l_cFlags =
      KR_DS_NetclassTraits::ForNameIgnoringCase(m_pcGraph->GetNetclass()->GetName());
  return l_cFlags.Simulates() || l_cFlags.m_bColored;
}

bool KR_DS_NetCheck::IsColoured() const {
  return m_pcGraph && m_pcGraph->GetNetclass() &&
         KR_DS_NetclassTraits::ForNameIgnoringCase(m_pcGraph->GetNetclass()->GetName()).m_bColored;
}

// Returns true whatever is found, so a caller cannot read the outcome from it; l_bOk only chooses
// the closing line of the log.
bool KR_DS_NetCheck::Check(const Options& p_cOptions, KR_DS_RateTextParser* p_pcParser) {
  KR_LOGMESSAGE_(wxT(" The check results for this net are as follows: \n"));
  bool l_bOk = true;
  KR_DS_NameFaults l_cNames;
  if (p_cOptions.m_bDuplicates) {
    CheckDuplicateNodes();
    // The simulators and the net texts know places and transitions by their names; other
    // graphs (fault trees, for one) are analysed without them. Taken after the name
    // transformer, which may have made the names unique.
    if (m_pcGraph && m_pcGraph->GetNodeclass(wxT("Place"))) l_cNames = FindNameFaults(m_pcGraph);
  }
  if (p_cOptions.m_bSqueeze && CanSqueeze()) Squeeze();
  if (p_cOptions.m_bIntegrity && m_pcGraph) {
    // The limit is static and so shared by all graphics. It is therefore changed only around
    // CheckIntegrity and put back afterwards; an early return in between would leave the changed
    // limit in force for other nets.
    const double l_nLimit = KR_Graphic::GetMaxChildDistance();
    if (p_cOptions.m_bRepositioning)
      KR_Graphic::SetMaxChildDistance(KR_Graphic::GetDefaultChildOffset());
    // The call stands to the left of l_bOk so that an earlier failure cannot skip it. The syntax
    // checks below are written the same way for the same reason.
    l_bOk = m_pcGraph->CheckIntegrity() && l_bOk;
    if (p_cOptions.m_bRepositioning) KR_Graphic::SetMaxChildDistance(l_nLimit);
  }
  // Coloured nets are sorted out first and go to their own checker, so CheckSPN does not see them
  // even if their class also simulates.
  if (p_cOptions.m_bSyntax && CanCheckSyntax() && IsColoured()) {
    KR_CPN_SyntaxChecking l_cChecker;
    l_cChecker.SetGraph(m_pcGraph);
    l_bOk = l_cChecker.SyntaxChecking() && l_bOk;
  } else if (p_cOptions.m_bSyntax && CanCheckSyntax()) {
    // Keeps the fallback parser alive until CheckSPN is done; p_pcParser only borrows it. A parser
    // handed in by the caller stays the caller's.
    std::unique_ptr<KR_DS_RateTextParser> l_pcOwn;
    if (!p_pcParser) {
      l_pcOwn = KR_DS_RateTextParser::CreateSimulatorParser();
      p_pcParser = l_pcOwn.get();
    }
    l_bOk = CheckSPN(*p_pcParser) && l_bOk;
  }
  // A fault tree names what keeps its analyses from running, and warns of what they leave out.
  if (p_cOptions.m_bIntegrity && m_pcGraph && m_pcGraph->GetNetclass() &&
      KR_DS_NetclassTraits::ForNameIgnoringCase(m_pcGraph->GetNetclass()->GetName()).m_bFaultTreeSettings) {
    // A structure fault counts as an error and clears l_bOk, while a node beside the tree only
    // brings a warning and leaves the verdict alone.
    for (const wxString& l_sFault : KR_DS_FTreeLogicalExpressionReader::StructureFaults(m_pcGraph)) {
      KR_LOGERROR_(l_sFault);
      l_bOk = false;
    }
    for (KR_DS_Node* l_pcBeside : KR_DS_FTreeLogicalExpressionReader::BesideTheTree(m_pcGraph))
      KR_LOGWARNING_(KR_DS_FTreeLogicalExpressionReader::BesideTheTreeWarning(l_pcBeside));
  }
  // Missing or repeated names are no fault of the net's structure, but they keep the
  // simulation and the exports from running: the verdict does not call such a net faultless.
  if (!l_cNames.Empty()) {
    KR_LOGWARNING_(l_cNames.Verdict());
    KR_UserCommand::Note(l_cNames.Verdict().Strip(wxString::both));
  }
  // There are three endings: errors give the error line, a net without errors but with name faults
  // ends on the warning above, and only a net with neither gets " No errors found."
  if (!l_bOk)
    KR_LOGERROR_(wxT(" Errors found. \n"));
  else if (l_cNames.Empty())
    KR_LOGMESSAGE_(wxT(" No errors found. \n"));
  return true;
}

bool KR_DS_NetCheck::CheckDuplicateNodes() {
  if (!m_pcGraph) return false;
  // One set serves all scanned classes, since a name has to be unique across them and not just
  // within its class.
  std::set<wxString> l_sSeen;
  bool l_bUnique = true;
  ForEachScanned(m_pcGraph, [&l_sSeen, &l_bUnique](const wxString& p_sClass, KR_Data* p_pcElement) {
    const wxString l_sName = NameOf(p_pcElement);
    if (l_sName.IsEmpty())
      KR_LOGWARNING_(Unnamed(p_sClass, p_pcElement) + wxT(" has no name!"));
    else if (!NoteName(p_sClass, l_sName, &l_sSeen))
      l_bUnique = false;
  });
  if (l_bUnique) {
    KR_LOGMESSAGE_(wxT(" All Nodes have unique names.\n"));
    return true;
  }
  KR_LOGERROR_(wxT(" Not all Nodes have unique names!\n\nSee log (Alt+3) for more details!\n"));
  KR_DS_Transformer l_cTransformer;
  // Reached only when a name is repeated. The transformer may rename elements, which is why Check
  // gathers its own name faults after this method; the result stays false, as it tells how the
  // names were found.
  l_cTransformer.CheckUniqueNames(m_pcGraph);
  return false;
}

bool KR_DS_NetCheck::Squeeze() {
  const bool l_bOk = m_pcGraph && m_pcGraph->SqueezeIdAttributes();
  KR_LOGMESSAGE_(wxT(" The net has been squeezed.\n"));
  return l_bOk;
}

// Needs a graph; both callers test for one first. If the net has no class for constants the
// parser's parameter names are left as they are, whereas the lookup names are set in any case, to
// an empty list if there are no tables.
void KR_DS_NetCheck::SetNetNames(KR_DS_RateTextParser& p_rParser) const {
  if (KR_DS_Metadataclass* l_pcConstants = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)) {
    std::vector<wxString> l_vNames;
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements())
      l_vNames.push_back(NameOf(l_pcConstant));
    p_rParser.SetParameterNames(l_vNames);
  }
  std::vector<wxString> l_vLookups;
  if (KR_DS_Nodeclass* l_pcTables = m_pcGraph->GetNodeclass(wxT("LookupTable")))
    for (KR_DS_Node* l_pcTable : *l_pcTables->GetElements()) l_vLookups.push_back(NameOf(l_pcTable));
  p_rParser.SetLookupNames(l_vLookups);
}

// One wording for CheckSPN and RateProblem, such as "transition 't1': the function 'k*' cannot be
// used: " and the parser's problem. Without a problem text it ends after "used".
wxString KR_DS_NetCheck::RateRefusal(const wxString& p_sTransition, const wxString& p_sText,
                                     const wxString& p_sProblem) {
  return wxT("transition '") + p_sTransition + wxT("': the function '") + p_sText + wxT("' cannot be used") +
         (p_sProblem.IsEmpty() ? wxString() : wxT(": ") + p_sProblem);
}

// Checks a single text, for instance before it is stored; an empty result means that there is
// nothing to object to, which is also the answer without a graph. The text is parsed as given,
// whereas CheckSPN expands it first. A fresh parser is made per call, so no names are left over
// from another net.
wxString KR_DS_NetCheck::RateProblem(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcTransition, const wxString& p_sText) {
  if (!p_pcGraph) return wxString();
  KR_DS_NetCheck l_cCheck(p_pcGraph);
  std::unique_ptr<KR_DS_RateTextParser> l_pcParser = KR_DS_RateTextParser::CreateSimulatorParser();
  l_cCheck.SetNetNames(*l_pcParser);
  if (l_cCheck.CheckRateFunction(*l_pcParser, p_sText, p_pcTransition)) return wxString();
  return RateRefusal(p_pcTransition ? NameOf(p_pcTransition) : wxString(), p_sText, l_pcParser->Problem());
}

bool KR_DS_NetCheck::CheckSPN(KR_DS_RateTextParser& p_rParser) {
  if (!m_pcGraph) return false;
  // These names hold for the whole net and are set once, before the loops; the place names differ
  // per transition and are set by CheckRateFunction.
  SetNetNames(p_rParser);
  // Per transition class: its list attribute and how a row becomes the text the parser reads.
  struct Kind {
    const wxString* m_psClass;
    const wxChar* m_pchList;
    const wxChar* m_pchCall;  // null: cell 1 as it is
    // How many cells, counted from cell 1, are joined by commas into the text.
    unsigned m_nCells;
  };
  // A deterministic row with "5" in cell 1 is parsed as "TimedFiring(5)", and a scheduled row with
  // 1, 2 and 10 in cells 1 to 3 as "FixedTimedFiring_Periodic(1,2,10)". A new transition class is
  // checked only once it has an entry here.
  const Kind l_aKinds[] = {
      {&KR_DS_STOCHASTIC_TRANS, wxT("FunctionList"), nullptr, 1},
      {&KR_DS_CONTINUOUS_TRANS, wxT("FunctionList"), nullptr, 1},
      {&KR_DS_IMMEDIATE_TRANS, wxT("FunctionList"), wxT("ImmediateFiring("), 1},
      {&KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"), wxT("TimedFiring("), 1},
      {&KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"), wxT("FixedTimedFiring_Periodic("), 3},
  };
  bool l_bOk = true;
  for (const Kind& l_cKind : l_aKinds) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(*l_cKind.m_psClass);
    // A net class need not have every kind of transition; a missing one is passed over without an
    // error.
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcTransition : *l_pcClass->GetElements()) {
      auto* l_pcList =
          dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(l_cKind.m_pchList));
      if (!l_pcList) continue;
      for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) {
        wxString l_sText;
        // Starts at 1, so cell 0 of the row is not part of the parsed text.
        for (unsigned l_nCell = 1; l_nCell <= l_cKind.m_nCells; ++l_nCell) {
          if (l_nCell > 1) l_sText << wxT(",");
          // Each cell is expanded by itself, before the commas and the enclosing call are put
          // around it.
          l_sText << KR_DS_StNetLoader::ExpandFunction(m_pcGraph, l_pcList->GetCell(l_nRow, l_nCell));
        }
        if (l_cKind.m_pchCall) l_sText = l_cKind.m_pchCall + l_sText + wxT(")");
        if (CheckRateFunction(p_rParser, l_sText, l_pcTransition)) continue;
        // The loop goes on after a refusal, so one run notes every refused row and not just the
        // first.
        l_bOk = false;
        // In the words the simulators use when a simulation starts on the same text.
        KR_UserCommand::Note(RateRefusal(NameOf(l_pcTransition), l_sText, p_rParser.Problem()));
      }
    }
  }
  return l_bOk;
}

// Only the places at the start of the transition's incoming arcs are made known to the parser.
// Without a transition the place names are not touched and the parser keeps those it has.
bool KR_DS_NetCheck::CheckRateFunction(KR_DS_RateTextParser& p_rParser, const wxString& p_sText,
                                       KR_DS_Node* p_pcTransition) {
  if (p_pcTransition) {
    std::vector<wxString> l_vPlaces;
    std::set<wxString> l_sSeen;
    for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
      if (!l_pcEdge->GetSource()) continue;
      const wxString l_sName = NameOf(l_pcEdge->GetSource());
      // Several arcs may come from one place, such as a read arc beside a normal one; the set lets
      // its name in once, and the vector keeps the order of the arcs.
      if (l_sSeen.insert(l_sName).second) l_vPlaces.push_back(l_sName);
    }
    // Set anew for each call with a transition, even when the list is empty, so the places of the
    // transition checked before are not carried over.
    p_rParser.SetPlaceNames(l_vPlaces);
  }
  return p_rParser.Parse(p_sText);
}
