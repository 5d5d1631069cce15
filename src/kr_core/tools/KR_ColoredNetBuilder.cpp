/*
 * Turns a coloured graph into the library's net in one pass: after the class check, operator()
 * fills a local builder with the declarations, then the places, then the transitions, and takes
 * the finished net from it last. The steps share the graph pointer, which must be set before they
 * run, and the builder handed from one to the next. Each reads tables or attributes cell by cell
 * and composes text in the library's notation. Rate tables go through one pair of helpers, used
 * both for transitions and by the public ValueSetText.
 */
#include "kr_core/tools/KR_ColoredNetBuilder.h"

#include <wx/tokenzr.h>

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
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"

using namespace zelkmc::andl;

namespace {

// Takes the text by value, so the caller's string stays as it was, and replaces every occurrence;
// calls can therefore be nested, as Rewrite does.
wxString Replaced(wxString p_sText, const wxString& p_sOld, const wxString& p_sNew) {
  p_sText.Replace(p_sOld, p_sNew, true);
  return p_sText;
}

// Ignores case, so "True" and "TRUE" count too. Callers use it to leave out a guard that would
// restrict nothing.
bool IsTrue(const wxString& p_sText) { return p_sText.IsSameAs(wxT("true"), false); }

// The cell of value set p_nSet of a value table: "FunctionList" and "DelayList" hold set k in
// column k+1 after the predicate, "PeriodicList" in columns 3k+1 to 3k+3 (joined by ",").
wxString RateCell(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, bool p_bPeriodic, unsigned p_nSet) {
  const unsigned l_nSet = p_nSet;
  if (!p_bPeriodic) return p_pcTable->GetCell(p_nRow, l_nSet + 1).Trim(true).Trim(false);
  // Set 1 of a schedule table starts at column 3*1+1 = 4 and takes columns 4, 5 and 6; in the
  // other tables set 1 is the single column 2.
  const unsigned l_nFirst = 3 * l_nSet + 1;
  const wxString l_sBegin = p_pcTable->GetCell(p_nRow, l_nFirst), l_sRepetition = p_pcTable->GetCell(p_nRow, l_nFirst + 1),
                 l_sEnd = p_pcTable->GetCell(p_nRow, l_nFirst + 2);
  // A set left blank is no schedule, not ",,".
  if (l_sBegin.IsEmpty() && l_sRepetition.IsEmpty() && l_sEnd.IsEmpty()) return wxString();
  // A partly filled set keeps both commas, so the position of each part stays readable: begin "0",
  // no repetition and end "10" give "0,,10".
  return (l_sBegin + wxT(",") + l_sRepetition + wxT(",") + l_sEnd).Trim(true).Trim(false);
}

// The rate text of one value set: the rows' predicates as guards before their cells.
wxString RateText(KR_DS_ColListAttribute* p_pcTable, bool p_bPeriodic, unsigned p_nSet) {
  wxString l_sFunction;
  // Without a table the loop does not run and the text is empty, so callers may pass null.
  for (unsigned l_nRow = 0; p_pcTable && l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    const wxString l_sValue = RateCell(p_pcTable, l_nRow, p_bPeriodic, p_nSet);
    // A row without a value in this set is dropped together with its predicate; a guard with
    // nothing behind it would be no term.
    if (l_sValue.IsEmpty()) continue;
    const wxString l_sPredicate = p_pcTable->GetCell(l_nRow, 0u).Trim(true).Trim(false);
    // The separator depends on the text so far, not on the row number, because earlier rows may
    // have been dropped. Rows ("x = a", "0.5"), ("x = b", "") and ("true", "2") give "[x = a] 0.5
    // ++ 2".
    if (!l_sFunction.IsEmpty()) l_sFunction += wxT(" ++ ");
    if (!l_sPredicate.IsEmpty() && !IsTrue(l_sPredicate)) l_sFunction += wxT("[") + l_sPredicate + wxT("] ");
    l_sFunction += l_sValue;
  }
  return l_sFunction;
}

}  // namespace

// Gives the text as the table has it, without Rewrite: a "<>" in a predicate stays here, while
// CreateTransitions turns it into "!=" for the net.
wxString KR_ColoredNetBuilder::ValueSetText(KR_DS_ColListAttribute* p_pcTable, bool p_bPeriodic, unsigned p_nSet) {
  return RateText(p_pcTable, p_bPeriodic, p_nSet);
}

wxString KR_ColoredNetBuilder::Rewrite(const wxString& p_sText) {
  return Replaced(Replaced(Replaced(p_sText, wxT("all()"), wxT("all")), wxT("auto()"), wxT("auto")), wxT("<>"),
                  wxT("!="));
}

bool KR_ColoredNetBuilder::operator()(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return false;
  m_pcGraph = p_pcGraph;
  const int l_nType = NetType();
  // A range test, so it relies on the coloured net types lying side by side from COLPN to COLHPN.
  if (l_nType < COLPN || l_nType > COLHPN) return false;
  // Kept apart from the result of Guarded: the body returns true even when a declaration table is
  // missing, and this flag carries that outcome out. An exception leaves it false.
  bool l_bComplete = false;
  const bool l_bBuilt = Guarded([this, l_nType, &l_bComplete]() {
    simple_net_builder l_cBuilder;
    l_cBuilder.setType(zelkmc::andl::NetType(l_nType));
    l_cBuilder.setName(Narrow(NetName()));
    // Each result goes into a variable of its own instead of one && chain, which would stop at the
    // first missing table and leave the later declarations out of the net.
    const bool l_bConstants = CreateConstants(l_cBuilder);
    const bool l_bColorsets = CreateColorsets(l_cBuilder);
    const bool l_bVariables = CreateVariables(l_cBuilder);
    const bool l_bFunctions = CreateColorFunctions(l_cBuilder);
    CreatePlaces(l_cBuilder);
    CreateTransitions(l_cBuilder);
    // Assigned only after every step has run, so an exception thrown earlier leaves the previous
    // net in place.
    m_pcNet = l_cBuilder.get();
    l_bComplete = l_bConstants && l_bColorsets && l_bVariables && l_bFunctions;
    return true;
  });
  return l_bBuilt && l_bComplete;
}

// The constant table is required, the parameter class is not: a graph without parameters still
// succeeds. Parameters become double constants of the group "param", beside the table's own in
// "all".
bool KR_ColoredNetBuilder::CreateConstants(simple_net_builder& p_rcBuilder) {
  KR_DS_ColListAttribute* l_pcConstants = m_pcGraph->GetFirstTable(KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList"));
  if (!l_pcConstants) return false;
  for (unsigned l_nRow = 0; l_nRow < l_pcConstants->GetRowCount(); ++l_nRow) {
    const wxString l_sType = l_pcConstants->GetCell(l_nRow, 1u);
    // Rows of another type are passed over without a message; the comparison is case-sensitive.
    if (l_sType != wxT("double") && l_sType != wxT("int")) continue;
    p_rcBuilder.addConstant(std::make_shared<Constant>(l_sType == wxT("double") ? CT_DOUBLE : CT_INT,
                                                       Narrow(l_pcConstants->GetCell(l_nRow, 0u)), "all",
                                                       std::vector<std::string>{Narrow(l_pcConstants->GetCell(l_nRow, 2u))}));
  }
  KR_DS_Nodeclass* l_pcParameters = m_pcGraph->GetNodeclass(KR_DS_PARAM);
  if (!l_pcParameters) return true;
  const std::vector<KR_Data*> l_vParameters(l_pcParameters->GetElements()->begin(), l_pcParameters->GetElements()->end());
  // The set names are gathered over all parameters before the first value is read, because
  // SetValues needs the complete list to give each parameter one value per set. If one parameter
  // has sets A and B and another only A, both get two values, the second parameter's value in
  // force standing in for B.
  const std::vector<std::string> l_vSets = RegisterValueSets(p_rcBuilder, l_vParameters, wxT("ParameterList"));
  for (KR_DS_Node* l_pcParameter : *l_pcParameters->GetElements()) {
    const std::vector<std::string> l_vValues = SetValues(l_pcParameter, wxT("ParameterList"), l_vSets);
    p_rcBuilder.addConstant(std::make_shared<Constant>(CT_DOUBLE, Narrow(NameOf(l_pcParameter)), "param", l_vValues));
  }
  return true;
}

// Basic sets are added before the structured ones, whose definitions are built from other sets. A
// missing structured table gives false with the basic sets already in the builder.
bool KR_ColoredNetBuilder::CreateColorsets(simple_net_builder& p_rcBuilder) {
  KR_DS_ColListAttribute* l_pcBasic = m_pcGraph->GetFirstTable(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"));
  if (!l_pcBasic) return false;
  for (unsigned l_nRow = 0; l_nRow < l_pcBasic->GetRowCount(); ++l_nRow) {
    const wxString l_sType = l_pcBasic->GetCell(l_nRow, 1u);
    // The default for every type text not matched below, "int" included.
    int l_nType = CS_INT;
    if (l_sType == wxT("dot")) l_nType = CS_DOT;
    else if (l_sType == wxT("enum")) l_nType = CS_ENUM;
    else if (l_sType == wxT("string")) l_nType = CS_STRING;
    // The braces make the cell a set and each hyphen becomes a range: "1-3,7" turns into
    // "{1..3,7}".
    const wxString l_sDefinition = Replaced(wxT("{") + l_pcBasic->GetCell(l_nRow, 2u) + wxT("}"), wxT("-"), wxT(".."));
    p_rcBuilder.addColorset(std::make_shared<Colorset>(Narrow(l_pcBasic->GetCell(l_nRow, 0u)), Narrow(l_sDefinition),
                                                       l_nType, true));
  }
  KR_DS_ColListAttribute* l_pcStructured =
      m_pcGraph->GetFirstTable(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"));
  if (!l_pcStructured) return false;
  for (unsigned l_nRow = 0; l_nRow < l_pcStructured->GetRowCount(); ++l_nRow) {
    const wxString l_sType = l_pcStructured->GetCell(l_nRow, 1u);
    const wxString l_sDefinition = l_pcStructured->GetCell(l_nRow, 2u);
    wxString l_sText;
    // With the definition "A,B" a product gives "PROD(A,B)" and a union "A+B". Any other type cell
    // is taken as the name of a set to be restricted: type "A" with "x<>1" gives "A[x<>1]", whose
    // operator is rewritten when the set is added.
    if (l_sType == wxT("product")) l_sText = wxT("PROD(") + l_sDefinition + wxT(")");
    else if (l_sType == wxT("union")) l_sText = Replaced(l_sDefinition, wxT(","), wxT("+"));
    else l_sText = l_sType + wxT("[") + l_sDefinition + wxT("]");
    p_rcBuilder.addColorset(std::make_shared<Colorset>(Narrow(l_pcStructured->GetCell(l_nRow, 0u)),
                                                       Narrow(Replaced(l_sText, wxT("<>"), wxT("!="))), CS_INT, true));
  }
  return true;
}

bool KR_ColoredNetBuilder::CreateVariables(simple_net_builder& p_rcBuilder) {
  KR_DS_ColListAttribute* l_pcVariables = m_pcGraph->GetFirstTable(KR_DS_CPN_VARIABLECLASS, wxT("VariableList"));
  if (!l_pcVariables) return false;
  // An empty table adds nothing and still counts as success; just a missing one gives false.
  for (unsigned l_nRow = 0; l_nRow < l_pcVariables->GetRowCount(); ++l_nRow)
    p_rcBuilder.addVariable(std::make_shared<Variable>(Narrow(l_pcVariables->GetCell(l_nRow, 0u)),
                                                       Narrow(l_pcVariables->GetCell(l_nRow, 1u))));
  return true;
}

bool KR_ColoredNetBuilder::CreateColorFunctions(simple_net_builder& p_rcBuilder) {
  KR_DS_ColListAttribute* l_pcFunctions = m_pcGraph->GetFirstTable(KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList"));
  if (!l_pcFunctions) return false;
  for (unsigned l_nRow = 0; l_nRow < l_pcFunctions->GetRowCount(); ++l_nRow) {
    ColorFunction::Params l_lParams;
    // In this mode the tokenizer yields no empty pieces, so an empty parameter cell gives an empty
    // parameter list and doubled commas do no harm.
    wxStringTokenizer l_cPieces(l_pcFunctions->GetCell(l_nRow, 2u), wxT(","), wxTOKEN_STRTOK);
    while (l_cPieces.HasMoreTokens()) {
      const wxString l_sPiece = l_cPieces.GetNextToken();
      // A piece needs a blank to be split into a pair: "A x,B y" gives ("A", "x") and ("B", "y"),
      // while a piece of one word is left out.
      if (!l_sPiece.Contains(wxT(" "))) continue;
      l_lParams.emplace_back(Narrow(l_sPiece.BeforeFirst(wxT(' '))), Narrow(l_sPiece.AfterFirst(wxT(' '))));
    }
    // The first two arguments are swapped against the table: column 1 is passed before column 0.
    p_rcBuilder.addColorFunction(std::make_shared<ColorFunction>(
        Narrow(l_pcFunctions->GetCell(l_nRow, 1u)), Narrow(l_pcFunctions->GetCell(l_nRow, 0u)), l_lParams,
        Narrow(Replaced(l_pcFunctions->GetCell(l_nRow, 3u), wxT("<>"), wxT("!=")))));
  }
  return true;
}

bool KR_ColoredNetBuilder::CreatePlaces(simple_net_builder& p_rcBuilder) {
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    if (!IsPlaceClass(l_pcClass)) continue;
    // Whatever is not labelled continuous, an unlabelled class included, becomes discrete.
    const PlType l_eKind =
        PlaceKind(l_pcClass->GetDisplayName()) == PL_CONTINUOUS ? PL_CONTINUOUS : PL_DISCRETE;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      wxString l_sMarking;
      if (KR_DS_ColListAttribute* l_pcMarkings = TableOf(l_pcNode, KR_DS_CPN_MARKINGLIST)) {
        // Set k holds its colours in column 2k and its counts in column 2k+1.
        const unsigned l_nColour = 2 * (m_nMarkingSet < 0 ? l_pcMarkings->GetActiveColumn() : unsigned(m_nMarkingSet));
        // Both columns of the set must exist: set 2 uses columns 4 and 5 and so needs six.
        // Otherwise no row is read and the marking stays empty.
        const bool l_bHasSet = l_nColour + 1 < l_pcMarkings->GetColCount();
        for (unsigned l_nRow = 0; l_bHasSet && l_nRow < l_pcMarkings->GetRowCount(); ++l_nRow) {
          wxString l_sColour = l_pcMarkings->GetCell(l_nRow, l_nColour);
          wxString l_sCount = l_pcMarkings->GetCell(l_nRow, l_nColour + 1);
          // The defaults make every row a complete term, a blank one "0`all"; that is why the
          // separator below can go by the row number.
          if (l_sColour.IsEmpty()) l_sColour = wxT("all");
          if (l_sCount.IsEmpty()) l_sCount = wxT("0");
          if (l_nRow > 0) l_sMarking += wxT("++");
          // A cell that is a multiset of its own takes the row's count as a whole.
          if (KR_CPN_SyntaxChecking::IsMultisetCell(l_sColour)) l_sColour = wxT("(") + l_sColour + wxT(")");
          // Rows ("a", "2") and ("b", "1") give "2`a++1`b".
          l_sMarking += l_sCount + wxT("`") + l_sColour;
        }
      } else {
        l_sMarking = TextOf(l_pcNode, wxT("Marking"));
      }
      auto l_pcPlace = std::make_shared<Place>(l_eKind, Narrow(NameOf(l_pcNode)), Narrow(Rewrite(l_sMarking)),
                                               Narrow(TextOf(l_pcNode, KR_DS_CPN_COLORSETNAME)));
      FlagOf(l_pcNode, wxT("Fixed"), l_pcPlace->fixed_);
      p_rcBuilder.addPlace(l_pcPlace);
    }
  }
  return true;
}

bool KR_ColoredNetBuilder::CreateTransitions(simple_net_builder& p_rcBuilder) {
  // Serves the edges of both directions: column 1 of the active row where the inscription is a
  // table, else the attribute's plain text.
  auto l_fExpression = [](KR_DS_Edge* p_pcEdge) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcEdge, KR_DS_CPN_INSCRIPTION);
    return Narrow(Rewrite(l_pcTable ? l_pcTable->GetActiveCellValue(1) : TextOf(p_pcEdge, KR_DS_CPN_INSCRIPTION)));
  };
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    if (!IsTransitionClass(l_pcClass)) continue;
    // The number is cast straight to the library's type, so the values TransitionKind returns must
    // stay equal to those of TrType.
    const TrType l_eKind = TrType(TransitionKind(l_pcClass->GetDisplayName()));
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto l_pcTransition = std::make_shared<Transition>(l_eKind, Narrow(NameOf(l_pcNode)));
      if (KR_DS_ColListAttribute* l_pcGuard = TableOf(l_pcNode, KR_DS_CPN_GUARDLIST)) {
        const wxString l_sGuard = l_pcGuard->GetActiveCellValue(1).Trim(true).Trim(false);
        if (!l_sGuard.IsEmpty() && !IsTrue(l_sGuard))
          l_pcTransition->guard_ = Narrow(Rewrite(wxT("[") + l_sGuard + wxT("]")));
      }
      // Edges that start at the transition lead to its output places and add tokens, whatever
      // their class.
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges())
        l_pcTransition->updates_->push_back(
            std::make_shared<Update>(Narrow(NameOf(l_pcEdge->GetTarget())), '+', l_fExpression(l_pcEdge)));
      // For edges that end at the transition the class decides: a plain edge takes tokens, a reset
      // edge sets the place, and the others become conditions that change no marking. An edge of a
      // class not listed adds nothing.
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges()) {
        const std::string l_sExpression = l_fExpression(l_pcEdge);
        const std::string l_sPlace = Narrow(NameOf(l_pcEdge->GetSource()));
        const wxString l_sClass = l_pcEdge->GetClassName();
        if (l_sClass == KR_DS_EDGE)
          l_pcTransition->updates_->push_back(std::make_shared<Update>(l_sPlace, '-', l_sExpression));
        else if (l_sClass == KR_DS_RESET_EDGE)
          l_pcTransition->updates_->push_back(std::make_shared<Update>(l_sPlace, '=', l_sExpression));
        else if (l_sClass == KR_DS_READ_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sExpression, COND_GREATER_EQUAL);
        else if (l_sClass == KR_DS_INHIBITOR_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sExpression, COND_LESS);
        else if (l_sClass == KR_DS_EQUAL_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sExpression, COND_EQUAL);
        else if (l_sClass == KR_DS_MODIFIER_EDGE)
          l_pcTransition->addCondition(l_sPlace, l_sExpression, COND_BARE);
      }
      // The first table found wins, in the order rate, delay, schedule; the schedule layout is
      // switched on solely when the last one is used.
      KR_DS_ColListAttribute* l_pcRates = TableOf(l_pcNode, KR_DS_CPN_RATEFUNCTIONLIST);
      bool l_bPeriodic = false;
      if (!l_pcRates) l_pcRates = TableOf(l_pcNode, wxT("DelayList"));
      if (!l_pcRates) l_bPeriodic = (l_pcRates = TableOf(l_pcNode, wxT("PeriodicList"))) != nullptr;
      // The active column counts value sets, not table columns; RateCell converts it. Without a
      // table the function is empty.
      l_pcTransition->function_ =
          Narrow(Rewrite(RateText(l_pcRates, l_bPeriodic, l_pcRates ? l_pcRates->GetActiveColumn() : 0)));
      // Every function set, where there are several: the unfolded instances keep each set's rates.
      const unsigned l_nSets = !l_pcRates || l_pcRates->GetColCount() < 1 ? 0
                               : l_bPeriodic                            ? (l_pcRates->GetColCount() - 1) / 3
                                                                        : l_pcRates->GetColCount() - 1;
      // A schedule table of seven columns has (7-1)/3 = 2 sets, a rate table of two columns has
      // one, which function_ already covers. A set without values still adds an empty text, so
      // entry k remains set k.
      for (unsigned l_nSet = 0; l_nSets > 1 && l_nSet < l_nSets; ++l_nSet)
        l_pcTransition->functionSets_.push_back(Narrow(Rewrite(RateText(l_pcRates, l_bPeriodic, l_nSet))));
      FlagOf(l_pcNode, wxT("Reversible"), l_pcTransition->reversible_);
      p_rcBuilder.addTransition(l_pcTransition);
    }
  }
  return true;
}
