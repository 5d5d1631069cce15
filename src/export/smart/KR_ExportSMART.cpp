/*
 * Writes a net as a SMART model, with the user's options and queries around it. DoWrite resets the
 * configuration, takes in the net, runs the configurator and then writes the file from top to
 * bottom. The configuration is the shared state: settings are read from it by key, and its queries
 * are turned into inner and outer statements before the model's head is written. An enabled
 * parameter appears in the head, in references to the model and in the definitions of WritePost,
 * and these have to agree. An error or a cancelled dialog makes DoWrite return false.
 */
#include "export/smart/KR_ExportSMART.h"

#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_Parser.h"
#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "export/smart/KR_DLG_SMART.h"

namespace {

// The option header's keys in their order; the texts of some are written otherwise.
const wxChar* const kOptions[] = {
    wxT("Verbose"),       wxT("Report"),           wxT("GarbageCollection"), wxT("ParameterWarnings"),
    wxT("StateStorage"),  wxT("MarkovStorage"),    wxT("RealFormat"),        wxT("IgnoreWeightClasses"),
    wxT("InfinityString"), wxT("BFSTrace"),        wxT("WriteDotOutput"),    wxT("DotOutputFile"),
    wxT("DotPrecision"),  wxT("DotTitle"),         wxT("EmbedWithElim"),     wxT("EUStrategy"),
    wxT("GarbageUnit"),   wxT("GarbageSize"),      wxT("MatrixByRows"),      wxT("MaxConvergeIters"),
    wxT("MaxNumericalIters"), wxT("MaxPrintedItems"),
};

std::tm LocalNow() {
  const std::time_t l_tNow = std::time(nullptr);
  std::tm l_cTime{};
  localtime_r(&l_tNow, &l_cTime);
  return l_cTime;
}

// The model's parameters in their order: the element, its declaration, its argument.
const wxChar* const kParameters[][3] = {
    {wxT("init_option"), wxT("int n"), wxT("n")},
    {wxT("scaling_factor"), wxT("real scaling_factor"), wxT("scaling_factor")},
    {wxT("time_prob_at_default"), wxT("int time_prob_at_default"), wxT("time_prob_at_default")},
};

// p_nColumn picks the text of each enabled parameter: 1 the declaration for the model's head, 2
// the argument for a reference. Entries are added with a leading ", " and Mid(1) drops the first
// comma but not its blank: init_option and scaling_factor give "( int n, real scaling_factor)" for
// 1 and "( n, scaling_factor)" for 2. With none enabled the result is empty, without brackets.
wxString ParameterList(const KR_ExportConfiguration& p_rConfiguration, int p_nColumn) {
  wxString l_sList;
  for (const auto& l_rParameter : kParameters)
    if (p_rConfiguration.IsEnabled(l_rParameter[0])) l_sList += wxString(wxT(", ")) + l_rParameter[p_nColumn];
  return l_sList.IsEmpty() ? l_sList : wxT("(") + l_sList.Mid(1) + wxT(")");
}

// The configurator dialog, modal, without parent; true for OK.
bool ShowConfigurator(KR_ExportConfiguration& p_rConfiguration, KR_ExportSMART& p_rExport) {
  KR_DLG_SMART l_cDialog(nullptr);
  l_cDialog.SetConfiguration(&p_rConfiguration);
  l_cDialog.SetExportSMART(&p_rExport);
  l_cDialog.CreateNotebookPages();
  return l_cDialog.ShowModal() == wxID_OK;
}

}  // namespace

KR_ExportSMART::KR_ExportSMART()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_TIMEPN_CLASS, KR_DS_SPN_CLASS}),
      m_pcConfiguration(new KR_ExportConfiguration),
      m_pcParser(new KR_Parser),
      m_pcCTL_SMART(new KR_CTL_SMART),
      m_pcIL_SMART(new KR_IL_SMART),
      m_fConfigurator(&ShowConfigurator),
      m_fClock(&LocalNow) {}

KR_ExportSMART::~KR_ExportSMART() {
  delete m_pcConfiguration;
  delete m_pcParser;
  delete m_pcCTL_SMART;
  delete m_pcIL_SMART;
  ClearLists();
  for (KR_SMART_Hierarchy* l_pcRecord : m_lHierarchy) delete l_pcRecord;
}

bool KR_ExportSMART::DoWrite() {
  // Partitions and pool start empty, whatever an earlier export left.
  while (m_pcConfiguration->GetPartition_count() > 0) m_pcConfiguration->deletePartition(1);
  // Runs after the partitions are gone, because deletePartition hands its places back to the pool.
  // Taking number 1 each time works in both loops since the rest move down.
  while (m_pcConfiguration->GetfromAllusableElementsforPartition_Count() > 0)
    m_pcConfiguration->DeletefromAllusableElementsforPartition(m_pcConfiguration->GetItemAllusableElementsforPartition(1));
  // The class of the net written, not of the last one asked about.
  m_sNetclassName = m_graph && m_graph->GetNetclass() ? m_graph->GetNetclass()->GetName() : wxString();
  m_bRates = KR_DS_NetclassTraits::OfGraph(m_graph).Simulates(KR_DS_SIMULATION_STOCHASTIC);
  if (!Preprocessing()) return false;
  if (!m_bNamesValid) {
    // An error that is already set is kept rather than overwritten by this general text.
    if (!IsError()) SetLastError(wxT("a name of the net is a command in SMART"));
    return false;
  }
  m_pcConfiguration->SetConfigurationElement(wxT("netname"), false, wxT("SPN_") + GetNetName(m_fileName));
  m_pcConfiguration->SetConfigurationElement(wxT("nettype"), false, m_sNetclassName);
  m_pcConfiguration->SetConfigurationElement(wxT("place_count"), false, wxString::Format(wxT("%llu"), (unsigned long long)m_nPlaceCount));
  m_pcConfiguration->SetConfigurationElement(wxT("transitions_count"), false,
                                             wxString::Format(wxT("%llu"), (unsigned long long)m_nTransitionCount));
  m_pcConfiguration->SetConfigurationElement(wxT("arcs_count"), false, wxString::Format(wxT("%llu"), (unsigned long long)m_nArcCount));
  m_pcConfiguration->SetConfigurationElement(wxT("partition_depth_default"), false, wxT("1"));
  m_pcConfiguration->SetConfigurationElement(wxT("partition_min_number_default"), false, wxT("3"));
  // Queries of an earlier export must not carry over, nor the default-time parameter, which
  // Transform_CTL_IL_toSMART can switch on but not off.
  for (const wxChar* l_pchKey : {wxT("CTL_data"), wxT("SteadyState_data"), wxT("Transiente_data"), wxT("time_prob_at_default")})
    m_pcConfiguration->SetConfigurationElement(l_pchKey, false, wxString());
  // DoWrite makes its own first write to m_file after this point, so a cancel comes before the
  // header line.
  if (!m_fConfigurator(*m_pcConfiguration, *this)) {
    KR_LOGWARNING_(KR_AT(wxT("abort settings-menue")));
    SetLastError(wxT("the SMART configurator was cancelled, so nothing was written"));
    // The user's decision: no failure to report.
    SetCancelled();
    return false;
  }
  m_file.Write(wxT("// export time ") + AscTime(m_fClock()) + wxT("\n"));
  // Has to precede the model's head: it may enable time_prob_at_default, and
  // Get_parameterhead_string below lists that parameter only when it is enabled.
  Transform_CTL_IL_toSMART();
  WritePre();
  m_file.Write(wxT("spn ") + m_pcConfiguration->GetValue(wxT("netname")) + Get_parameterhead_string() + wxT(" := {\n"));
  WritePlaces();
  WriteInit();
  WritePartitions();
  WriteTransitions();
  WriteArcs();
  WriteGuards();
  WriteInhibitor();
  if (m_bRates) WriteFiring();
  WriteIn();
  m_file.Write(wxT("};\n"));
  WritePost();
  if (IsError()) return false;
  KR_WarnTimingLeftOut(wxT("SMART's model has no time intervals or durations"), m_graph);
  return true;
}

void KR_ExportSMART::Transform_CTL_IL_toSMART() {
  m_asInnerStatements.Clear();
  m_asOuterStatements.Clear();
  // The transient lines first: one without a time gives the model its default-time parameter,
  // which every reference to the model then carries.
  struct Transient {
    wxString m_sTime, m_sCondition;
  };
  std::vector<Transient> l_vTransients;
  for (const wxString& l_sLine : KR_Parser::SplitwxString(m_pcConfiguration->GetValue(wxT("Transiente_data")), wxT("\n"))) {
    const int l_nAt = l_sLine.Find(wxT(" at "));
    if (l_nAt == wxNOT_FOUND) {
      KR_LOGWARNING_(KR_AT(wxT("transient query without \" at \" left out: ") + l_sLine));
      continue;
    }
    // For "10 at a>1" the separator is at 2, which gives the time "10" and the condition "a>1"; "
    // at a>1" gives an empty time.
    l_vTransients.push_back({l_sLine.Left(l_nAt).Strip(wxString::both), l_sLine.Mid(l_nAt + 4)});
  }
  // Only a condition that passes the check switches the parameter on, so a line that is skipped
  // later does not make the user enter a time that no query needs.
  for (const Transient& l_rTransient : l_vTransients)
    if (l_rTransient.m_sTime.IsEmpty() && m_pcIL_SMART->IL_Check(l_rTransient.m_sCondition).IsEmpty())
      m_pcConfiguration->SetConfigurationElement(wxT("time_prob_at_default"), true, wxString());
  // Built after the loop above so that it carries the default-time argument: SPN_a with that
  // parameter alone becomes "SPN_a( time_prob_at_default)".
  const wxString l_sModel = m_pcConfiguration->GetValue(wxT("netname")) + Get_parameter_string();
  m_pcIL_SMART->Set_netname_parameter_string(l_sModel);
  m_pcCTL_SMART->Set_netname_parameter_string(l_sModel);
  int l_nIL = 0, l_nCTL = 0;
  for (const wxString& l_sLine : KR_Parser::SplitwxString(m_pcConfiguration->GetValue(wxT("SteadyState_data")), wxT("\n"))) {
    // The transforms below receive only a number, so they work on the condition that this check
    // leaves in m_pcIL_SMART. Check and transforms must stay together, with no other check between
    // them. A line that fails is skipped without using up a number.
    if (!m_pcIL_SMART->IL_Check(l_sLine).IsEmpty()) continue;
    const wxString l_sNumber = wxString::Format(wxT("%d"), ++l_nIL);
    m_asOuterStatements.Add(m_pcIL_SMART->Transform_IL_prob_outer(l_sNumber));
    m_asInnerStatements.Add(m_pcIL_SMART->Transform_IL_prob_inner(l_sNumber));
  }
  for (const Transient& l_rTransient : l_vTransients) {
    // Checked again although the earlier loop may have done so, because the transforms need this
    // line's condition and not the last one checked. The numbering goes on from the steady-state
    // queries: after two of those the first transient query is 3.
    if (!m_pcIL_SMART->IL_Check(l_rTransient.m_sCondition).IsEmpty()) continue;
    const wxString l_sNumber = wxString::Format(wxT("%d"), ++l_nIL);
    m_asOuterStatements.Add(m_pcIL_SMART->Transform_IL_probat_outer(l_sNumber, l_rTransient.m_sTime));
    m_asInnerStatements.Add(m_pcIL_SMART->Transform_IL_probat_inner(l_sNumber, l_rTransient.m_sTime));
  }
  // CTL queries are numbered on their own from 1, with the same pairing of check and transforms.
  for (const wxString& l_sStatement : m_pcCTL_SMART->Statements(m_pcConfiguration->GetValue(wxT("CTL_data")))) {
    if (!m_pcCTL_SMART->CTL_Check(l_sStatement).IsEmpty()) continue;
    const wxString l_sNumber = wxString::Format(wxT("%d"), ++l_nCTL);
    m_asOuterStatements.Add(m_pcCTL_SMART->Transform_CTL_SMART_outer(l_sNumber));
    m_asInnerStatements.Add(m_pcCTL_SMART->Transform_CTL_SMART_inner(l_sNumber));
  }
}

bool KR_ExportSMART::WritePre() {
  for (const wxChar* l_pchKey : kOptions) {
    if (!m_pcConfiguration->IsEnabled(l_pchKey)) continue;
    const wxString l_sKey = l_pchKey;
    wxString l_sValue = m_pcConfiguration->GetValue(l_sKey);
    // The value is adapted to its key: a Verbose value of TRUE is written as true, and a DotTitle
    // value of net is put in double quotes.
    if (l_sKey == wxT("Verbose") || l_sKey == wxT("Report")) l_sValue.MakeLower();
    if (l_sKey == wxT("InfinityString") || l_sKey == wxT("DotOutputFile") || l_sKey == wxT("DotTitle"))
      l_sValue = wxT("\"") + l_sValue + wxT("\"");
    m_file.Write(wxT("# ") + l_sKey + wxT(" ") + l_sValue + wxT("\n"));
  }
  m_file.Write(wxT("// function for Bionominalformal\n"));
  // Both helpers are text for SMART to evaluate. bfact is the factorial, ending at n==0 with 1,
  // and bbinom divides one factorial by two others: bbinom(4,2) is 24/(2*2) = 6.
  m_file.Write(wxT("bigint bfact(int n) := cond(n==0,1,bfact(n-1)*n);\n"));
  m_file.Write(wxT("real bbinom(int n, int k):=(bfact(n))/(bfact(k)*bfact(n-k));\n"));
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportSMART::WritePost() {
  // The names defined here are the arguments listed in kParameters, so they are written before the
  // lines below that refer to the model.
  if (m_pcConfiguration->IsEnabled(wxT("init_option"))) m_file.Write(wxT("int n := read_int(\"n\");\n"));
  if (m_pcConfiguration->IsEnabled(wxT("scaling_factor"))) {
    m_file.Write(wxT("print(\" scaling_factor := sf_mass/sf_n \\n\");\n"));
    m_file.Write(wxT("int sf_n := read_int(\"sf_n\");\n"));
    m_file.Write(wxT("real sf_mass := read_real(\"scalingfactor_mass\");\n"));
    m_file.Write(wxT("real scaling_factor := sf_mass/sf_n;\n"));
  }
  if (m_pcConfiguration->IsEnabled(wxT("time_prob_at_default")))
    m_file.Write(wxT("int time_prob_at_default := read_real(\"time_prob_at_default\");\n"));
  // The same expression as in Transform_CTL_IL_toSMART, so the state and arc counts refer to the
  // model with the same arguments as the queries.
  const wxString l_sModel = m_pcConfiguration->GetValue(wxT("netname")) + Get_parameter_string();
  if (m_pcConfiguration->IsEnabled(wxT("num_states")))
    m_file.Write(wxT("print(\"\\t Number of embedded MC states.. = \",") + l_sModel + wxT(".numstates, \"\\n\");\n"));
  if (m_pcConfiguration->IsEnabled(wxT("num_arcs")))
    m_file.Write(wxT("print(\"\\t Number of embedded MC arcs.. = \",") + l_sModel + wxT(".numarcs, \"\\n\");\n"));
  for (const wxString& l_sStatement : m_asOuterStatements) m_file.Write(l_sStatement);
  m_file.Write(wxT("\n"));
  return true;
}

wxString KR_ExportSMART::AscTime(const std::tm& p_cTime) {
  char l_achTime[64] = {0};
  asctime_r(&p_cTime, l_achTime);
  // asctime_r puts a newline after its 24 characters; cutting it off keeps the export time on one
  // comment line, to which DoWrite adds its own line end.
  return wxString::FromAscii(l_achTime).Left(24);
}

wxString KR_ExportSMART::Get_parameterhead_string() const { return ParameterList(*m_pcConfiguration, 1); }

wxString KR_ExportSMART::Get_parameter_string() const { return ParameterList(*m_pcConfiguration, 2); }

// Keeps the first of equal entries and the order: a, b, a gives a, b. Index is case-sensitive by
// default, so A and a are two entries.
wxArrayString KR_ExportSMART::DeleteDublicate(const wxArrayString& p_asList) {
  wxArrayString l_asOnce;
  for (const wxString& l_sEntry : p_asList)
    if (l_asOnce.Index(l_sEntry) == wxNOT_FOUND) l_asOnce.Add(l_sEntry);
  return l_asOnce;
}
