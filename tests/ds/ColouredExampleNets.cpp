/*
 * Builds a drawn example net for a coloured net class, with its declarations, markings, guards,
 * rates and inscriptions written as table cells. BuildColouredExampleNets picks a builder by the
 * class's name. The builder has a NetDrawing make the nodes and arcs, fills their tables through
 * the small helpers and hands the finished graph over with Take. Colours, variables and constants
 * are tied together by name only, so a name changed in a declaration has to change in each
 * inscription, guard and rate that uses it. Markings and parameters carry a "Spare" set beside the
 * main one.
 */
#include "ColouredExampleNets.h"

#include "NetDrawing.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace ds_test {
namespace {

// Gives null for an attribute that is missing or of another type. The helpers here use the result
// at once, so the attribute name has to fit the element's class.
KR_DS_ColListAttribute* Table(KR_DS_Element* p_pcElement, const wxString& p_sAttribute) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sAttribute));
}

// The table's rows replaced by the given ones, cell by cell; missing columns are added.
void SetRows(KR_DS_Element* p_pcElement, const wxString& p_sAttribute,
             std::vector<std::vector<const wxChar*>> p_vRows) {
  KR_DS_ColListAttribute* l_pcTable = Table(p_pcElement, p_sAttribute);
  // Rows that the class made by itself go first, so the given rows are the whole table.
  l_pcTable->Clear();
  for (const std::vector<const wxChar*>& l_vRow : p_vRows) {
    while (l_pcTable->GetColCount() < l_vRow.size()) l_pcTable->AppendEmptyColum();
    // The columns are widened before the row is added, so every cell of the row has its place when
    // it is written.
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_vRow.size(); ++l_nCol)
      l_pcTable->SetCell(l_nRow, l_nCol, l_vRow[l_nCol]);
  }
}

// Takes the first element of the declaration class; the graph has to hold one already, as front()
// of an empty list is undefined.
KR_DS_Metadata* Declaration(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  return p_pcGraph->GetMetadataclass(p_sClass)->GetElements()->front();
}

// Declarations of every kind: colour sets simple, compound and alias, a constant, variables
// and a function, over the colour set of jobs (small, large) and of printers (1 to 2).
void DeclareJobs(KR_DS_Graph* p_pcGraph) {
  SetRows(Declaration(p_pcGraph, KR_DS_CPN_BASICCOLORSETCLASS), wxT("ColorsetList"),
          {{wxT("Dot"), wxT("dot"), wxT("dot"), wxT(""), wxT("")},
           {wxT("Job"), wxT("enum"), wxT("small,large"), wxT(""), wxT("")},
           {wxT("Printer"), wxT("int"), wxT("1-2"), wxT(""), wxT("")}});
  // Printing pairs a job with a printer: two sizes times two printers make four colours, such as
  // (large,2). Both parts are names from the basic table.
  SetRows(Declaration(p_pcGraph, KR_DS_CPN_STRUCTUREDCOLORSETCLASS), wxT("StructuredColorsetList"),
          {{wxT("Printing"), wxT("product"), wxT("Job,Printer"), wxT(""), wxT(""), wxT("")}});
  // Task is a second name for the colours of Job.
  SetRows(Declaration(p_pcGraph, KR_DS_CPN_ALIASCOLORSETCLASS), wxT("AliasColorsetList"),
          {{wxT("Task"), wxT("Job"), wxT("")}});
  // N equals the largest printer number, so the guard p<=N lets both printers through. A smaller N
  // would keep printers idle.
  SetRows(Declaration(p_pcGraph, KR_DS_CPN_CONSTANTCLASS), wxT("ConstantList"),
          {{wxT("N"), wxT("int"), wxT("2"), wxT("printers at work")}});
  // The inscriptions use these names: j stands for one job size and p for one printer within a
  // firing.
  SetRows(Declaration(p_pcGraph, KR_DS_CPN_VARIABLECLASS), wxT("VariableList"),
          {{wxT("j"), wxT("Job"), wxT("")}, {wxT("p"), wxT("Printer"), wxT("")}});
  // The body 3-q swaps the printers, 1 to 2 and 2 to 1, and so stays within the colour set.
  SetRows(Declaration(p_pcGraph, KR_DS_CPN_FUNCTIONCLASS), wxT("FunctionList"),
          {{wxT("Printer"), wxT("other"), wxT("Printer q"), wxT("3-q"), wxT("the printer beside"),
            wxT("")}});
}

// A place of the colour set with the given main marking and a second marking set.
KR_DS_Node* ColouredPlace(NetDrawing& p_rNet, const wxString& p_sClass, const wxString& p_sName,
                          double p_nX, double p_nY, const wxChar* p_pchColorset,
                          std::vector<std::vector<const wxChar*>> p_vMarkings) {
  KR_DS_Node* l_pcPlace = p_rNet.Node(p_sClass, p_sName, p_nX, p_nY);
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(p_pchColorset, false);
  // Each row has four cells: colours and count of the main marking, then colours and count of the
  // spare one. The rows are set before the labels because writing them is what makes sure that
  // columns 2 and 3 exist.
  SetRows(l_pcPlace, KR_DS_CPN_MARKINGLIST, std::move(p_vMarkings));
  KR_DS_ColListAttribute* l_pcMarkings = Table(l_pcPlace, KR_DS_CPN_MARKINGLIST);
  l_pcMarkings->SetColLabel(2, wxT("Spare: Color(s)"));
  l_pcMarkings->SetColLabel(3, wxT("Spare: Marking"));
  return l_pcPlace;
}

// Makes the arc first and then writes its coloured inscription into the first row. No row is added
// here, so the arc's class has to bring one with it.
KR_DS_Edge* Inscribed(NetDrawing& p_rNet, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo,
                      const wxChar* p_pchInscription, const wxString& p_sClass = KR_DS_EDGE) {
  KR_DS_Edge* l_pcArc = p_rNet.Arc(p_pcFrom, p_pcTo, wxT("1"), 1, p_sClass);
  Table(l_pcArc, KR_DS_CPN_INSCRIPTION)->SetCell(0, 1u, p_pchInscription);
  return l_pcArc;
}

// Overwrites the guard in the transition's first row, which has to exist. A second call for the
// same transition replaces the earlier guard.
void Guard(KR_DS_Node* p_pcTransition, const wxChar* p_pchGuard) {
  Table(p_pcTransition, KR_DS_CPN_GUARDLIST)->SetCell(0, 1u, p_pchGuard);
}

// Small and large jobs queue for two printers; the extended net holds back the jobs of a
// paused printer and clears the finished jobs.
std::unique_ptr<KR_DS_Graph> SharedPrinters(KR_DS_Netclass* p_pcNetclass, bool p_bExtended) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Shared printers"),
                    p_bExtended
                        ? wxT("Jobs of two sizes wait for two printers. A printer that is paused "
                              "finishes no job; finished jobs are cleared when a printer is paused.")
                        : wxT("Jobs of two sizes wait for two printers; a printer prints one job "
                              "and is free again for the next."));
  // The declarations come before the nodes, whose colour sets, guards and inscriptions name them.
  DeclareJobs(l_cNet.Graph());
  const wxString l_sPlace = KR_DS_DISCRETE_PLACE, l_sTransition = KR_DS_DISCRETE_TRANS;
  // The main marking queues two small jobs and one large one; the spare marking queues one small
  // job and three large ones.
  KR_DS_Node* l_pcQueue = ColouredPlace(l_cNet, l_sPlace, wxT("queue"), 80, 100, wxT("Job"),
                                        {{wxT("small"), wxT("2"), wxT("small"), wxT("1")},
                                         {wxT("large"), wxT("1"), wxT("large"), wxT("3")}});
  KR_DS_Node* l_pcStart = l_cNet.Node(l_sTransition, wxT("start"), 240, 100);
  // The empty colour with a count of 0 gives a place without tokens, while the row keeps its four
  // cells.
  KR_DS_Node* l_pcBusy = ColouredPlace(l_cNet, l_sPlace, wxT("busy"), 400, 100, wxT("Printing"),
                                       {{wxT(""), wxT("0"), wxT(""), wxT("0")}});
  KR_DS_Node* l_pcFinish = l_cNet.Node(l_sTransition, wxT("finish"), 560, 100);
  // all() puts one token of each colour: both printers are free in the main marking, and only
  // printer 1 in the spare one.
  KR_DS_Node* l_pcFree = ColouredPlace(l_cNet, l_sPlace, wxT("free"), 400, 260, wxT("Printer"),
                                       {{wxT("all()"), wxT("1"), wxT("1"), wxT("1")}});
  // Example of a firing with j=large and p=2: a large job leaves the queue, printer 2 leaves free,
  // and (large,2) arrives on busy.
  Guard(l_pcStart, wxT("p<=N"));
  Inscribed(l_cNet, l_pcQueue, l_pcStart, wxT("j"));
  Inscribed(l_cNet, l_pcFree, l_pcStart, wxT("p"));
  Inscribed(l_cNet, l_pcStart, l_pcBusy, wxT("(j,p)"));
  Inscribed(l_cNet, l_pcBusy, l_pcFinish, wxT("(j,p)"));
  // The printer goes back to free with the same p that was taken from busy, so free and busy
  // together hold a fixed number of printers, two in the main marking.
  Inscribed(l_cNet, l_pcFinish, l_pcFree, wxT("p"));
  // The plain net is complete here, and a finished job simply disappears. What follows needs
  // inhibitor, read and reset edges, so it is built only for the extended class.
  if (!p_bExtended) return l_cNet.Take();
  KR_DS_Node* l_pcDone = ColouredPlace(l_cNet, l_sPlace, wxT("done"), 720, 100, wxT("Job"),
                                       {{wxT("all()"), wxT("0"), wxT("all()"), wxT("0")}});
  // Printer 2 is paused in the spare marking only, which fits its absence from free there.
  KR_DS_Node* l_pcPaused = ColouredPlace(l_cNet, l_sPlace, wxT("paused"), 560, 260,
                                         wxT("Printer"), {{wxT(""), wxT("0"), wxT("2"), wxT("1")}});
  KR_DS_Node* l_pcClear = l_cNet.Node(l_sTransition, wxT("clear"), 720, 340);
  // A small job may finish on either printer, a large one only on printer 2.
  Guard(l_pcFinish, wxT("j=small|p=2"));
  Inscribed(l_cNet, l_pcFinish, l_pcDone, wxT("j"));
  // While paused holds p, finish is blocked for that printer alone; the other one goes on.
  Inscribed(l_cNet, l_pcPaused, l_pcFinish, wxT("p"), KR_DS_INHIBITOR_EDGE);
  Inscribed(l_cNet, l_pcPaused, l_pcClear, wxT("1"), KR_DS_READ_EDGE);
  // The reset edge empties done of both job sizes when clear fires, and an empty done does not
  // hold clear back.
  Inscribed(l_cNet, l_pcDone, l_pcClear, wxT("all()"), KR_DS_RESET_EDGE);
  return l_cNet.Take();
}

// A parameter with its value in the main set and a second one.
KR_DS_Node* Parameter(NetDrawing& p_rNet, const wxString& p_sName, double p_nX, double p_nY,
                      const wxChar* p_pchMain, const wxChar* p_pchSpare) {
  KR_DS_Node* l_pcParameter = p_rNet.Node(KR_DS_PARAM, p_sName, p_nX, p_nY);
  // The sets are rows here, each with its name and value, whereas a place keeps its sets side by
  // side in columns.
  SetRows(l_pcParameter, wxT("ParameterList"), {{wxT("Main"), p_pchMain}, {wxT("Spare"), p_pchSpare}});
  return l_pcParameter;
}

// Each row pairs a condition on the colours with the rate that applies where the condition holds.
void Rates(KR_DS_Node* p_pcTransition, std::vector<std::vector<const wxChar*>> p_vRows) {
  SetRows(p_pcTransition, wxT("FunctionList"), std::move(p_vRows));
}

// Three species decay, each at its own rate, into a common product.
std::unique_ptr<KR_DS_Graph> SpeciesDecay(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Decay of three species"),
                    wxT("Three species of one substance decay into a common product; the "
                        "heaviest decays at twice the rate k of the others."));
  KR_DS_Graph* l_pcGraph = l_cNet.Graph();
  // This net declares its own colour sets instead of calling DeclareJobs, since it shares only Dot
  // with the printer nets.
  SetRows(Declaration(l_pcGraph, KR_DS_CPN_BASICCOLORSETCLASS), wxT("ColorsetList"),
          {{wxT("Dot"), wxT("dot"), wxT("dot"), wxT(""), wxT("")},
           {wxT("Species"), wxT("int"), wxT("1-3"), wxT(""), wxT("")}});
  SetRows(Declaration(l_pcGraph, KR_DS_CPN_VARIABLECLASS), wxT("VariableList"),
          {{wxT("s"), wxT("Species"), wxT("")}});
  // The constant names the species with the faster decay, and both rate conditions refer to it.
  // Its value has to be one of the species 1 to 3.
  SetRows(Declaration(l_pcGraph, KR_DS_CPN_CONSTANTCLASS), wxT("ConstantList"),
          {{wxT("heavy"), wxT("int"), wxT("3"), wxT("")}});
  // The place is continuous, so amounts may be fractions: 10.5 of each species makes 31.5 in all,
  // and the spare marking makes 12.
  KR_DS_Node* l_pcSpecies = ColouredPlace(l_cNet, KR_DS_CONTINUOUS_PLACE, wxT("substance"), 100,
                                          100, wxT("Species"),
                                          {{wxT("all()"), wxT("10.5"), wxT("all()"), wxT("4")}});
  KR_DS_Node* l_pcProduct = ColouredPlace(l_cNet, KR_DS_CONTINUOUS_PLACE, wxT("product"), 400,
                                          100, wxT("Dot"),
                                          {{wxT("dot"), wxT("0"), wxT("dot"), wxT("0")}});
  KR_DS_Node* l_pcDecay = l_cNet.Node(KR_DS_CONTINUOUS_TRANS, wxT("decay"), 250, 100);
  // The two conditions exclude each other and together cover every species. With the main k of
  // 0.1, species 3 decays with the constant 0.2 and species 1 and 2 with 0.1; the spare k of 0.3
  // gives 0.6 and 0.3.
  Rates(l_pcDecay, {{wxT("s=heavy"), wxT("MassAction(2*k)")}, {wxT("s<>heavy"), wxT("MassAction(k)")}});
  // True for every species, so the guard holds none of them back.
  Guard(l_pcDecay, wxT("s>=1"));
  Parameter(l_cNet, wxT("k"), 250, 240, wxT("0.1"), wxT("0.3"));
  Inscribed(l_cNet, l_pcSpecies, l_pcDecay, wxT("s"));
  // Each unit taken from a species arrives as one unit of the uncoloured dot, so substance and
  // product together keep their sum.
  Inscribed(l_cNet, l_pcDecay, l_pcProduct, wxT("dot"));
  return l_cNet.Take();
}

// Two tanks fill while their valve is open; a valve closes once its tank holds 8 units.
std::unique_ptr<KR_DS_Graph> TwoTanks(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Two tanks with valves"),
                    wxT("Two tanks fill at the rate inflow while their valves are open; a valve "
                        "shuts when its tank reaches 8 and opens again after a delay."));
  KR_DS_Graph* l_pcGraph = l_cNet.Graph();
  SetRows(Declaration(l_pcGraph, KR_DS_CPN_BASICCOLORSETCLASS), wxT("ColorsetList"),
          {{wxT("Dot"), wxT("dot"), wxT("dot"), wxT(""), wxT("")},
           {wxT("Tank"), wxT("int"), wxT("1-2"), wxT(""), wxT("")}});
  SetRows(Declaration(l_pcGraph, KR_DS_CPN_VARIABLECLASS), wxT("VariableList"),
          {{wxT("t"), wxT("Tank"), wxT("")}});
  KR_DS_Node* l_pcFill = l_cNet.Node(KR_DS_CONTINUOUS_TRANS, wxT("fill"), 100, 100);
  // One row with the condition true serves both tanks, which fill at the same rate.
  Rates(l_pcFill, {{wxT("true"), wxT("inflow")}});
  KR_DS_Node* l_pcLevel = ColouredPlace(l_cNet, KR_DS_CONTINUOUS_PLACE, wxT("level"), 300, 100,
                                        wxT("Tank"), {{wxT("all()"), wxT("1.5"), wxT("all()"), wxT("0")}});
  // With the main value 2, a tank goes from 1.5 to 8 in 6.5 / 2 = 3.25 time units.
  Parameter(l_cNet, wxT("inflow"), 500, 100, wxT("2"), wxT("3"));
  // Each tank has one valve token, either on open or on shut. In the spare marking tank 1 is open
  // and tank 2 shut, so a change to one of the two places needs the matching change to the other.
  KR_DS_Node* l_pcOpen = ColouredPlace(l_cNet, KR_DS_DISCRETE_PLACE, wxT("open"), 100, 300,
                                       wxT("Tank"), {{wxT("all()"), wxT("1"), wxT("1"), wxT("1")}});
  // An immediate transition takes no time, so a valve shuts as soon as its tank is full enough.
  KR_DS_Node* l_pcClose = l_cNet.Node(KR_DS_IMMEDIATE_TRANS, wxT("close"), 300, 340);
  Guard(l_pcClose, wxT("t<=2"));
  KR_DS_Node* l_pcShut = ColouredPlace(l_cNet, KR_DS_DISCRETE_PLACE, wxT("shut"), 500, 300,
                                       wxT("Tank"), {{wxT(""), wxT("0"), wxT("2"), wxT("1")}});
  KR_DS_Node* l_pcReopen = l_cNet.Node(KR_DS_DETERMINISTIC_TRANS, wxT("reopen"), 300, 480);
  // The valve of tank 1 opens again after 5 time units, that of tank 2 after 7.
  SetRows(l_pcReopen, wxT("DelayList"), {{wxT("t=1"), wxT("5")}, {wxT("t<>1"), wxT("7")}});
  Inscribed(l_cNet, l_pcFill, l_pcLevel, wxT("t"));
  // A read edge only asks for the open valve. An ordinary edge would use up the valve token while
  // the tank fills.
  Inscribed(l_cNet, l_pcOpen, l_pcFill, wxT("t"), KR_DS_READ_EDGE);
  // The inscription asks for 8 units of the colour t, so each tank is judged by its own level, and
  // the read edge takes nothing out of it.
  Inscribed(l_cNet, l_pcLevel, l_pcClose, wxT("8`t"), KR_DS_READ_EDGE);
  Inscribed(l_cNet, l_pcOpen, l_pcClose, wxT("t"));
  Inscribed(l_cNet, l_pcClose, l_pcShut, wxT("t"));
  Inscribed(l_cNet, l_pcShut, l_pcReopen, wxT("t"));
  // The token returns with its colour unchanged, so closing and reopening never mix up the tanks.
  Inscribed(l_cNet, l_pcReopen, l_pcOpen, wxT("t"));
  return l_cNet.Take();
}

// Jobs of two sizes arrive at a print shop and wait for one of two printers; large jobs take
// twice as long. A printer that jams is cleared of its job, which is lost.
std::unique_ptr<KR_DS_Graph> PrintShop(KR_DS_Netclass* p_pcNetclass) {
  NetDrawing l_cNet(p_pcNetclass, wxT("Print shop"),
                    wxT("Jobs of two sizes arrive at the rate lambda and wait for one of two "
                        "printers, which finish small jobs at the rate mu and large ones at half "
                        "of it. A jammed printer loses its jobs until it is repaired."));
  KR_DS_Graph* l_pcGraph = l_cNet.Graph();
  // Brings the colour sets Job, Printer and Printing as well as j, p and N, which the rows below
  // use by name.
  DeclareJobs(l_pcGraph);
  const wxString l_sPlace = KR_DS_DISCRETE_PLACE;
  KR_DS_Node* l_pcArrive = l_cNet.Node(KR_DS_STOCHASTIC_TRANS, wxT("arrive"), 80, 100);
  // The transition has no place before it, so mass action comes down to the constant rate lambda.
  Rates(l_pcArrive, {{wxT("true"), wxT("MassAction(lambda)")}});
  // The spare marking says all() in the first row and needs nothing from the second, whose last
  // two cells are empty texts that keep the row four cells wide.
  KR_DS_Node* l_pcQueue = ColouredPlace(l_cNet, l_sPlace, wxT("queue"), 240, 100, wxT("Job"),
                                        {{wxT("small"), wxT("2"), wxT("all()"), wxT("1")},
                                         {wxT("large"), wxT("1"), wxT(""), wxT("")}});
  KR_DS_Node* l_pcStart = l_cNet.Node(KR_DS_IMMEDIATE_TRANS, wxT("start"), 400, 100);
  // For an immediate transition these values are weights, not rates. With one job of each size
  // waiting and a printer free, the large job starts with probability 2/3.
  SetRows(l_pcStart, wxT("FunctionList"), {{wxT("j=large"), wxT("2")}, {wxT("j=small"), wxT("1")}});
  Guard(l_pcStart, wxT("p<=N"));
  KR_DS_Node* l_pcFree = ColouredPlace(l_cNet, l_sPlace, wxT("free"), 400, 260, wxT("Printer"),
                                       {{wxT("all()"), wxT("1"), wxT("1"), wxT("1")}});
  KR_DS_Node* l_pcBusy = ColouredPlace(l_cNet, l_sPlace, wxT("busy"), 560, 100, wxT("Printing"),
                                       {{wxT(""), wxT("0"), wxT(""), wxT("0")}});
  KR_DS_Node* l_pcFinish = l_cNet.Node(KR_DS_STOCHASTIC_TRANS, wxT("finish"), 720, 100);
  // Large jobs finish at half the rate: with the main mu of 0.4, a small job takes 2.5 time units
  // on average and a large one 5.
  Rates(l_pcFinish, {{wxT("j=small"), wxT("MassAction(mu)")}, {wxT("j=large"), wxT("MassAction(mu/2)")}});
  // In the main marking no printer is jammed. The spare one has printer 2 jammed and therefore
  // missing from free.
  KR_DS_Node* l_pcJammed = ColouredPlace(l_cNet, l_sPlace, wxT("jammed"), 720, 260, wxT("Printer"),
                                         {{wxT(""), wxT("0"), wxT("2"), wxT("1")}});
  KR_DS_Node* l_pcRepair = l_cNet.Node(KR_DS_DETERMINISTIC_TRANS, wxT("repair"), 560, 340);
  // The condition true gives both printers the same repair time of 10.
  SetRows(l_pcRepair, wxT("DelayList"), {{wxT("true"), wxT("10")}});
  Parameter(l_cNet, wxT("lambda"), 80, 260, wxT("0.5"), wxT("1"));
  Parameter(l_cNet, wxT("mu"), 240, 260, wxT("0.4"), wxT("0.2"));
  // One arrival brings a job of each size, because all() stands for one token of every colour of
  // the queue.
  Inscribed(l_cNet, l_pcArrive, l_pcQueue, wxT("all()"));
  Inscribed(l_cNet, l_pcQueue, l_pcStart, wxT("j"));
  Inscribed(l_cNet, l_pcFree, l_pcStart, wxT("p"));
  Inscribed(l_cNet, l_pcStart, l_pcBusy, wxT("(j,p)"));
  Inscribed(l_cNet, l_pcBusy, l_pcFinish, wxT("(j,p)"));
  Inscribed(l_cNet, l_pcFinish, l_pcFree, wxT("p"));
  // A jammed printer cannot finish its job, while the other one is not held up by it.
  Inscribed(l_cNet, l_pcJammed, l_pcFinish, wxT("p"), KR_DS_INHIBITOR_EDGE);
  Inscribed(l_cNet, l_pcJammed, l_pcRepair, wxT("p"));
  // Repair moves the printer from jammed to free, keeping its number.
  Inscribed(l_cNet, l_pcRepair, l_pcFree, wxT("p"));
  Inscribed(l_cNet, l_pcBusy, l_pcRepair, wxT("all()"), KR_DS_RESET_EDGE);
  return l_cNet.Take();
}

}  // namespace

// Gives an empty list for a class without an example here, so callers have to expect one. The file
// name's ending goes with the net class.
std::vector<ExampleNet> BuildColouredExampleNets(KR_DS_Netclass* p_pcNetclass) {
  std::vector<ExampleNet> l_vNets;
  // The comparisons after a builder has run use this copy and no longer touch the net class, which
  // the builder has passed on to its drawing.
  const wxString l_sClass = p_pcNetclass->GetName();
  if (l_sClass == KR_DS_COLPN_CLASS)
    l_vNets.push_back({"shared_printers.colpn", SharedPrinters(p_pcNetclass, false)});
  // The same builder serves both printer nets; the flag adds the parts that need the extended
  // class's edges.
  if (l_sClass == KR_DS_COLEPN_CLASS)
    l_vNets.push_back({"printers_with_priority.colxpn", SharedPrinters(p_pcNetclass, true)});
  if (l_sClass == KR_DS_COLCPN_CLASS)
    l_vNets.push_back({"species_decay.colcpn", SpeciesDecay(p_pcNetclass)});
  if (l_sClass == KR_DS_COLHPN_CLASS)
    l_vNets.push_back({"two_tanks.colhpn", TwoTanks(p_pcNetclass)});
  if (l_sClass == KR_DS_COLSPN_CLASS)
    l_vNets.push_back({"print_shop.colspn", PrintShop(p_pcNetclass)});
  return l_vNets;
}

}  // namespace ds_test
