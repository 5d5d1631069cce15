// The export of a place/transition, extended, time or stochastic net as a model file for the
// SMART model checker. The net's records become SMART lists (places, transitions with their
// rates translated, consuming arcs, guards from read and equal arcs, inhibitor arcs); the
// configurator then sets the options and queries in the configuration record, and the file is
// written: a time line, the option header, a small prologue, the model with its measures, and
// the statements that read the model's parameters and print the measures.
//
// Whatever cannot be written faithfully refuses the export with a message and leaves an
// existing file as it was: a rate that does not translate, a reset arc, a name SMART reads as
// a command, or a Cancel in the configurator.
#pragma once
#include <ctime>
#include <functional>
#include <list>

#include "export/KR_ExportPT.h"

class KR_CTL_SMART;
class KR_ExportConfiguration;
class KR_IL_SMART;
class KR_Parser;
struct TreeNode;

struct KR_SMART_Place {
  wxString m_sName;
  wxString m_sMarking;
  long m_nId = 0;
  wxString m_sNetnumber;
};
struct KR_SMART_Transition {
  wxString m_sName;
  wxString m_sFunction;
};
struct KR_SMART_Arc {
  wxString m_sSource;
  wxString m_sTarget;
  wxString m_sMultiplicity;
};
struct KR_SMART_Guard {
  wxString m_sTransition;
  wxString m_sGuard;
};
struct KR_SMART_Hierarchy {
  wxString m_sNet;
  wxString m_sParentNet;
};

class KR_ExportSMART : public KR_ExportPT {
 public:
  // Shows the options and queries of the export and stores them in the configuration as the
  // user leaves them; true for OK, false for Cancel.
  typedef std::function<bool(KR_ExportConfiguration&, KR_ExportSMART&)> Configurator;
  // The local time of the time line.
  typedef std::function<std::tm()> Clock;

  KR_ExportSMART();
  ~KR_ExportSMART() override;

  // True for place/transition, extended, time and stochastic nets.
  wxString GetName() override { return wxT("Export to SMART"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in SMART Format"); }
  wxString GetExtension() override { return wxT("smart"); }
  wxString GetFileDescr() override { return wxT("SMART Files"); }

  // The configurator is the SMART configurator dialog unless another is set.
  void SetConfigurator(const Configurator& p_fConfigurator) { m_fConfigurator = p_fConfigurator; }
  void SetClock(const Clock& p_fClock) { m_fClock = p_fClock; }
  // Draws the net anew in its window, as the context given to Write says; nothing without one.
  void RedrawNet() const {
    if (m_cContext.m_fRedraw) m_cContext.m_fRedraw();
  }
  // The local time by the export's clock.
  std::tm Now() const { return m_fClock(); }
  // The time in the 24 characters of asctime, without its line feed.
  static wxString AscTime(const std::tm& p_cTime);

  KR_ExportConfiguration* GetConfiguration() const { return m_pcConfiguration; }
  KR_CTL_SMART* GetCTL() const { return m_pcCTL_SMART; }
  KR_IL_SMART* GetIL() const { return m_pcIL_SMART; }

  // The rate language: its token rules and grammar.
  static wxArrayString Get_Function_Tokendef();
  static wxArrayString Get_Function_grammar();
  // The transition's rate in SMART syntax; empty, with the reason in p_psError, when it cannot
  // be translated (an empty rate is such a reason too).
  wxString Functiontransform(KR_Transition* p_pcTransition, wxString* p_psError = nullptr);
  // Returns the name; a SMART command word clears the names' validity with an error logged.
  wxString checkname(const wxString& p_sName);
  // Whether the name is one of SMART's command words, in any case.
  static bool IsCommand(const wxString& p_sName);
  // Gives every printed name that is a command word its id ("buffer" of place 2 becomes
  // "buffer_2"), with the warning the other writers give for a reserved word.
  static void SettleCommandNames(std::map<long, wxString>& p_rPrinted, const wxString& p_sKind);

  // Fills the measure and print statements from the queries of the configuration.
  void Transform_CTL_IL_toSMART();
  wxString Get_parameterhead_string() const;
  wxString Get_parameter_string() const;
  // Removes repeated entries, keeping the first of each.
  static wxArrayString DeleteDublicate(const wxArrayString& p_asList);

  // The net side: lists of SMART records from the base's records, and the net hierarchy.
  bool Preprocessing();
  bool LoadHierarchy_Net();
  wxString GetRootofHierarchy();
  wxArrayString GetChildofNet(const wxString& p_sNet, bool p_bRecursive);
  const wxArrayString& GetPlaceNames() const { return m_asPlaceNames; }

  // Replaces the partitions of the configuration by one per net at the coarse depth of
  // "partition_depth" with its places and those of its subnets, dropping those with fewer
  // than "partition_min_number" places; the places left over form a last partition.
  bool AutoPartition();
  // The partition statement of the model for the mode of "partition"; nothing without items.
  bool WritePartitions();
  // One item per partition of the record: its places joined by ":".
  static wxArrayString PartitionItems(const KR_ExportConfiguration& p_rConfiguration);

 protected:
  bool DoWrite() override;

 private:
  bool WritePre();
  bool WritePost();
  bool WritePlaces();
  bool WriteInit();
  bool WriteTransitions();
  bool WriteArcs();
  bool WriteGuards();
  bool WriteInhibitor();
  bool WriteFiring();
  bool WriteIn();
  // One section line: the opening, a blank, the items joined by the separator, the closing;
  // nothing at all for no items.
  void WriteSection(const wxString& p_sOpen, const wxArrayString& p_asItems, const wxString& p_sSeparator,
                    const wxString& p_sClose);
  void ClearLists();

  // The rewrites of a parsed rate; false with the reason when it cannot stand in SMART.
  bool Transform_TIdentifier_Parameter(TreeNode* p_pcNode);
  wxString Tokenlist_TIdentifier_Place(TreeNode* p_pcNode);
  void Transform_Token_Place_tk(TreeNode* p_pcNode);
  bool Transform_Multiplicity(TreeNode* p_pcNode, const wxString& p_sTransition, wxString* p_psError);
  bool Transform_BiomassAction(TreeNode* p_pcNode, const wxString& p_sTransition);
  bool Transform_BioLevelInterpretation(TreeNode* p_pcNode, const wxString& p_sTransition);
  bool Transform_BinominalCoefficient(TreeNode* p_pcNode);
  bool Transform_TNumber_check(TreeNode* p_pcNode);
  // The consuming input arcs of the transition, by its printed name.
  std::vector<KR_SMART_Arc*> InputArcs(const wxString& p_sTransition) const;

  bool m_bNamesValid = true;
  wxArrayString m_asInnerStatements;
  wxArrayString m_asOuterStatements;
  wxString m_sNetclassName;
  // The net's class simulates stochastically: its transitions carry rates.
  bool m_bRates = false;
  uint64_t m_nPlaceCount = 0;
  uint64_t m_nTransitionCount = 0;
  uint64_t m_nArcCount = 0;
  wxArrayString m_asPlaceNames;
  std::list<KR_SMART_Place*> m_lPlaces;
  std::list<KR_SMART_Transition*> m_lTransitions;
  std::list<KR_SMART_Arc*> m_lArcs;
  std::list<KR_SMART_Arc*> m_lInhibitorArcs;
  std::list<KR_SMART_Guard*> m_lGuards;
  std::list<KR_SMART_Hierarchy*> m_lHierarchy;
  // The printed names of this export, by record id, and the places' by their own names (rates
  // name places by their own names).
  std::map<long, wxString> m_mPlaceNamesById;
  std::map<long, wxString> m_mTransitionNamesById;
  std::map<wxString, wxString> m_mPlaceNamesByName;
  KR_ExportConfiguration* m_pcConfiguration;
  KR_Parser* m_pcParser;
  KR_CTL_SMART* m_pcCTL_SMART;
  KR_IL_SMART* m_pcIL_SMART;
  Configurator m_fConfigurator;
  Clock m_fClock;
};
