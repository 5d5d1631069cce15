/*
 * Builds the metadata class tables that store a simulation's views, settings and results in a net,
 * and creates or limits the objects of the settings and results classes. Each attribute row pairs
 * a name with a maker function and, where given, an initial value as text, which the small makers
 * convert. The three public table functions pass their own settings to one shared builder, so the
 * nets differ in the settings class alone. A new graph gets its objects only after its classes
 * have been built from such a table.
 */
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
// Already a function pointer, so the rows write Text without the & that the other makers need.
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;

// The tables hold their initial values as texts, read here in the "C" locale.
KR_DS_Attribute* Bool(const wxString& p_sName, const wxString& p_sInitial) {
  // Just the exact text "1" gives true; an empty text or "true" gives false.
  return new KR_DS_BoolAttribute(p_sName, p_sInitial == wxT("1"));
}
KR_DS_Attribute* Number(const wxString& p_sName, const wxString& p_sInitial) {
  long long l_nValue = 0;
  // The success flag is ignored, so a row must hold a plain whole number: "100" becomes 100.
  p_sInitial.ToLongLong(&l_nValue);
  return new KR_DS_NumberAttribute(p_sName, l_nValue);
}
KR_DS_Attribute* Double(const wxString& p_sName, const wxString& p_sInitial) {
  double l_nValue = 0;
  p_sInitial.ToCDouble(&l_nValue);
  return new KR_DS_DoubleAttribute(p_sName, l_nValue);
}
// Tables without labels or rows: the simulation dialog fills them.
template <KR_COLLIST_TYPE TYPE, unsigned COLUMNS>
KR_DS_Attribute* Table(const wxString& p_sName, const wxString&) {
  // List type and column count are template arguments because a maker receives two strings and
  // nothing else; &Table<5, 7> thus yields a maker for a table of type 5 with seven columns. The
  // initial text is ignored.
  return new KR_DS_ColListAttribute(p_sName, TYPE, COLUMNS);
}

// Not listed anywhere, not drawn: plain data of the simulation dialog.
Class Hidden(const wxChar* p_pchName, std::vector<Attr> p_vAttributes) {
  return Class::Metadata(p_pchName).Lists("000").Attributes(std::move(p_vAttributes));
}


// One object per result view of the simulation dialog: what it shows and how.
Class PlotClass() {
  // The names are the keys by which the dialog finds the values, so they must stay in step with
  // it. The maker fixes the stored type: "ChartWidth" keeps the text "600", while
  // "DefaultLineWidth" becomes the number 2. A consumer has to read each with the matching
  // attribute type.
  return Hidden(KR_DS_META_PLOT, {
      Attr(wxT("Name"), Text),
      Attr(wxT("ID"), &KR_DS_NewIdAttribute),
      Attr(wxT("Comment"), Text),
      Attr(wxT("Nodeclass"), Text, wxT("Place")),
      Attr(wxT("ViewerType"), Text, wxT("xyPlot")),
      Attr(wxT("Results"), Text, wxT("Marking")),
      Attr(wxT("NodeColour"), &Bool, wxT("0")),
      Attr(wxT("RegEx"), Text),
      Attr(wxT("RegExInvert"), &Bool, wxT("0")),
      Attr(wxT("PlaceList"), &Table<2, 1>),
      Attr(wxT("CurveInfo"), &Table<5, 7>),
      Attr(wxT("IsCurrent"), Text, wxT("0")),
      Attr(wxT("ViewTitle"), Text, wxT("Untitled")),
      Attr(wxT("ChartWidth"), Text, wxT("600")),
      Attr(wxT("ChartHeight"), Text, wxT("600")),
      Attr(wxT("WindowWidth"), Text, wxT("600")),
      Attr(wxT("WindowHeight"), Text, wxT("600")),
      Attr(wxT("XAxisTitle"), Text, wxT("Time")),
      Attr(wxT("YAxisTitle"), Text),
      Attr(wxT("DefaultLineWidth"), &Number, wxT("2")),
      Attr(wxT("DefaultLineStyle"), &Number, wxT("100")),
      Attr(wxT("ShowLegend"), &Bool, wxT("1")),
      Attr(wxT("LegendHorizontalPosition"), &Number, wxT("32")),
      Attr(wxT("LegendVerticalPosition"), &Number, wxT("1")),
      Attr(wxT("ShowLines"), &Bool, wxT("1")),
      Attr(wxT("ShowSymbols"), &Bool, wxT("0")),
      Attr(wxT("BarWidth"), &Number, wxT("20")),
      Attr(wxT("IntervalWidth"), &Double, wxT("0")),
      Attr(wxT("XAxisVariable"), Text, wxT("Time")),
      Attr(wxT("XAxisVariableName"), Text, wxT("Simulation Time")),
      Attr(wxT("SumOfNodes"), &Bool, wxT("0")),
      Attr(wxT("FixedXAdjustment"), &Bool, wxT("0")),
      Attr(wxT("FixedYAdjustment"), &Bool, wxT("0")),
      Attr(wxT("X_Axis_Max"), &Double, wxT("1")),
      Attr(wxT("X_Axis_Min"), &Double, wxT("0")),
      Attr(wxT("Y_Axis_Max"), &Double, wxT("1")),
      Attr(wxT("Y_Axis_Min"), &Double, wxT("0")),
      Attr(wxT("X_ZOOM"), &Double, wxT("1")),
      Attr(wxT("Y_ZOOM"), &Double, wxT("1")),
      Attr(wxT("SortCurvesBy"), &Number, wxT("0")),
      Attr(wxT("HistogramFrequencyType"), &Number, wxT("0")),
      });
}

Class ResultsClass() {
  return Hidden(KR_DS_META_SIMRESULTS, {
      Attr(wxT("marking"), Text),
      Attr(wxT("marking square"), Text),
      Attr(wxT("firing rate"), Text),
  });
}

// The simulation's interval, output step and simulator, then what the kind of net adds.
KR_DS_ClassTable SimulationClasses(std::vector<Attr> p_vSettings) {
  std::vector<Attr> l_vSettings{
      Attr(wxT("interval start"), &Double, wxT("0")),
      Attr(wxT("interval end"), &Double, wxT("100")),
      Attr(wxT("output step"), &Number, wxT("100")),
      Attr(wxT("simulator"), &Number, wxT("0")),
  };
  // Appending keeps the four common settings in front. Stochastic nets end up with five
  // attributes, continuous nets with six and hybrid nets with seven.
  l_vSettings.insert(l_vSettings.end(), p_vSettings.begin(), p_vSettings.end());
  return KR_DS_ClassTable{
      {PlotClass(), Hidden(KR_DS_META_SIMPROPERTIES, std::move(l_vSettings)), ResultsClass()}};
}

}  // namespace

const KR_DS_ClassTable& KR_DS_StochasticMetadataClasses() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and no other file's static initialisation has to run earlier.
  static const KR_DS_ClassTable s_cTable =
      SimulationClasses({Attr(wxT("simulator properties"), &Table<5, 2>)});
  return s_cTable;
}

const KR_DS_ClassTable& KR_DS_ContinuousMetadataClasses() {
  // The semantics number goes between the common settings and the property table, and its key is
  // spelt with a capital S.
  static const KR_DS_ClassTable s_cTable =
      SimulationClasses({Attr(wxT("simulator Semantics"), &Number, wxT("0")),
                         Attr(wxT("simulator properties"), &Table<5, 2>)});
  return s_cTable;
}

const KR_DS_ClassTable& KR_DS_HybridMetadataClasses() {
  // Simulator and ODE solver each get their own property table of the same shape, so the entries
  // of one never mix with those of the other.
  static const KR_DS_ClassTable s_cTable =
      SimulationClasses({Attr(wxT("ODE Solver"), &Number, wxT("2")),
                         Attr(wxT("simulator properties"), &Table<5, 2>),
                         Attr(wxT("ODE Solver properties"), &Table<5, 2>)});
  return s_cTable;
}

void KR_DS_AddSimulationObjects(KR_DS_Graph* p_pcGraph) {
  // A null graph is ignored, and a class the graph does not know is skipped silently, so calling
  // this before the classes are built adds nothing.
  if (!p_pcGraph) return;
  // The metadata rule keeps these at one: a net read from a file that held them gets none.
  for (const wxChar* l_pchClass : {KR_DS_META_SIMPROPERTIES, KR_DS_META_SIMRESULTS})
    if (KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(l_pchClass))
      l_pcClass->NewElement(1);
}

bool KR_DS_SimulationObjectAllowed(KR_DS_Metadata* p_pcMetadata) {
  if (!p_pcMetadata) return false;
  const wxString& l_sClass = p_pcMetadata->GetClassName();
  // Views pass here without a count, since a net may hold many of them. For the two single-object
  // classes the answer depends on whether this object is the first of its class.
  if (l_sClass != KR_DS_META_SIMPROPERTIES && l_sClass != KR_DS_META_SIMRESULTS) return true;
  return KR_DS_Netclass::IsFirstOfItsClass(p_pcMetadata);
}
