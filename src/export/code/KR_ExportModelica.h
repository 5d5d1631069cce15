// A stochastic, continuous or hybrid net as a Modelica model built from the components of an
// outside Petri-net library: one parameter per constant, one component per place and per
// continuous, stochastic, deterministic or immediate transition (its class names its kind and
// its numbers of input and output connectors), and one connect line per connector pair. Beside
// the model it can write a simulation script. The writer reads the graph itself.
#pragma once
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "leftout/KR_ArcsLeftOut.h"
#include "export/KR_ExportPT.h"
#include "export/KR_ExportProgress.h"
#include "kr_core/KR_AtomicFile.h"

class KR_DS_RateWriter;
struct KR_DS_RateNode;

class KR_ExportModelica : public KR_ExportPT {
 public:
  // What the option page "Simulation" holds; the page starts from these defaults each time.
  struct Simulation {
    bool m_bGenerate = true;
    wxString m_sStart = wxT("0");
    wxString m_sEnd = wxT("100");
    wxString m_sIntervals = wxT("100");
    wxString m_sTolerance = wxT("1e-4");
  };

  KR_ExportModelica();
  ~KR_ExportModelica() override;
  wxString GetName() override { return wxT("Export to Modelica "); }
  wxString GetDescr() override { return wxT("Export a Petri Net in Modelica Format"); }
  wxString GetExtension() override { return wxT("mo"); }
  wxString GetFileDescr() override { return wxT("Modelica Files"); }
  bool NamedAsIdentifier() override { return true; }
  // The model and, when the page (or the options) ask for it, the script beside it.
  wxArrayString GetFilesToWrite(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;

  // The page "Simulation": the script's check box and its four values, at their defaults.
  bool AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) override;
  // Takes the page's values. With the script asked for, values it cannot take
  // (SimulationRefusal) are refused in a box naming the field: false, the options as they were.
  // The page stays in use until the dialog goes: an OK whose question about replacing the files
  // is answered No, or whose write fails, takes the values typed after it again.
  bool OnDialogOk() override;
  // The model and its script, which replace the files there together or not at all.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;

  // The options of the next write (the dialog sets them from its page).
  const Simulation& GetSimulation() const { return m_cSimulation; }
  void SetSimulation(const Simulation& p_rSimulation) { m_cSimulation = p_rSimulation; }

  // The model's name for the export file: its name without folder and last extension, as an
  // identifier ("a.b.mo" gives "a_b").
  static wxString ModelName(const wxString& p_sFileName);
  // The script's path: beside the model, with the model file's stem and ".mos".
  static wxString ScriptName(const wxString& p_sFileName);
  // The text as a string literal of the language, quotes included: backslash, double quote and
  // line ends escaped.
  static wxString StringLiteral(const wxString& p_sText);
  // Why the script cannot be run with these values, naming the field: a start or end time that
  // is no decimal number, an end not after the start, a number of intervals that is no whole
  // number above 0, a tolerance that is no number above 0. Empty when it can; blanks around a
  // value do not count.
  static wxString SimulationRefusal(const Simulation& p_rSimulation);

 protected:
  // Writes the model; with the script asked for, writes the script beside it once the model's
  // text is complete, where CommitFile puts both in place together, so that a failure of either
  // leaves both previous files. Values the script cannot take are refused before anything is
  // written. The transitions and the places are told to the context's progress as they go; a
  // stop asked there cancels the export, which then writes neither file.
  bool DoWrite() override;
  bool CommitFile(KR_AtomicFile::Session& p_rSession) override;

 private:
  bool TransformParameters();
  bool TransformPlaces();
  bool TransformTransitions();
  void TransformEdges();
  bool WriteSimulationFile(const wxString& p_sModelName);

  wxString MakeModelicaPlace(const wxString& p_sKind, KR_DS_Node* p_pcNode);
  wxString MakeModelicaContinuousTransition(KR_DS_Node* p_pcNode);
  wxString MakeModelicaStochasticTransition(KR_DS_Node* p_pcNode);
  wxString MakeModelicaDiscreteTransition(KR_DS_Node* p_pcNode);
  // The node's printed name; an empty one is written with a warning.
  wxString GetNodeName(KR_DS_Node* p_pcNode);
  // Whether a standard edge leads from the one node to the other.
  bool CheckForExistingEdge(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo);
  // The transition's weight modifiers; adds its connect lines.
  wxString GetNodeArcsWeights(KR_DS_Node* p_pcTransition);
  wxString GetArcWeight(KR_DS_Edge* p_pcEdge, const wxString& p_sFormula);
  wxString GetExtendedArcsMultiplicity(long p_nIndex, KR_DS_Node* p_pcPlace, KR_DS_Node* p_pcTransition);
  // The names a value of the model may read: constants by their printed names, places by their
  // tokens ("<printed name>.t").
  KR_ScriptNameLookup ValueNames() const;
  // The arc's weight as a value of the model (KR_ScriptValue); false, with the error naming the
  // arc, for a text the model would run as code.
  bool WeightOf(KR_DS_Edge* p_pcEdge, const wxString& p_sText, wxString* p_psOut);
  void AddConnection(KR_DS_Edge* p_pcEdge);
  wxString MakeConnector(KR_DS_Edge* p_pcEdge, long p_nOut, long p_nIn);
  // The transition's rate as the simulator reads it, written as Modelica writes it, with the
  // patterns written out and places as "<name>.t"; false (with the error set) without its
  // function table or for a rate Modelica cannot say. Every rate of a write is written by one
  // writer.
  bool RateOf(KR_DS_Node* p_pcTransition, wxString* p_psRate);
  // A constant or place of a rate by its printed name, a place by its tokens ("<name>.t").
  wxString PrintedName(const KR_DS_RateNode& p_rName) const;
  // Notes an arc that no connector stands for (once).
  void LeaveOutArc(KR_DS_Edge* p_pcEdge);
  // Notes the scheduled transitions with their arcs, and warns once of everything not written.
  void WarnUnwritten();

  // The printed names of the write under way: identifiers of the language, none of its words.
  ProgramNames m_cNames;
  wxString m_sConnections;
  // The nodes and arcs not written, named in one warning.
  KR_ArcsLeftOut m_cLeftOut;
  std::set<KR_DS_Edge*> m_setArcsLeftOut;
  std::map<int64_t, long> m_mInPorts;
  std::map<int64_t, long> m_mOutPorts;
  // The transitions' component lines, made before the places, whose connector counts they fix.
  std::vector<wxString> m_vTransitionLines;
  // What every value, rate and marking of the write under way reads, made once for the write.
  KR_ScriptNameLookup m_fValueNames;
  std::unique_ptr<KR_DS_RateWriter> m_pcRates;
  std::map<KR_DS_Node*, wxString> m_mStartMarkings;
  KR_ExportProgress m_cProgress;

  Simulation m_cSimulation;
  KR_AtomicFile::Session m_cScript;

  // The page's controls, null once the dialog that owns them is gone.
  wxWeakRef<wxCheckBox> m_pcSimulationFile;
  wxWeakRef<wxTextCtrl> m_pcStartTime;
  wxWeakRef<wxTextCtrl> m_pcEndTime;
  wxWeakRef<wxTextCtrl> m_pcIntervals;
  wxWeakRef<wxTextCtrl> m_pcTolerance;
};
