// The base of the text exporters: before a writer runs, the net is copied into the neutral
// records of KR_ExportRecords.h, filed in ordered maps by id and by name (the arc ends by the
// id of the node they are filed under), which the writer then reads instead of the graph.
// The object owns the records and the arc lists; ClearMaps deletes them. Write runs the whole
// sequence and hands the open file to the writer's one hook, DoWrite.
#pragma once
#include <wx/ffile.h>
#include <wx/string.h>

#include <list>
#include <map>
#include <set>
#include <vector>

#include "export/KR_ExportRecords.h"
#include "export/KR_ExportRoutine.h"
#include "export/KR_ScriptNames.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_Error.h"
#include "kr_core/kr_utilities.h"

class KR_DS_Graph;
class KR_DS_Edge;
class KR_DS_Node;

class KR_ExportPT : public KR_ExportRoutine, public KR_Error {
 public:
  // A routine for place/transition nets.
  KR_ExportPT();
  // A routine for the net classes named: the classes whose nets its format holds.
  explicit KR_ExportPT(std::vector<wxString> p_vClasses);
  // Deletes every record still held, then closes the file.
  ~KR_ExportPT() override;
  KR_ExportPT(const KR_ExportPT&) = delete;
  KR_ExportPT& operator=(const KR_ExportPT&) = delete;

  // True for a document of one of the routine's classes; false (with the check's text)
  // without a document or graph.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Gathers the records, then lets DoWrite fill a file made beside the target, which replaces
  // the target only when every step succeeded: a refusal or any failure leaves an existing
  // target as it was. The error state is cleared first, so it tells of this write alone. A
  // failure is logged once at its end, unless the writer said it already (Fail); a write the
  // user cancelled logs no failure.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;

  // The net's name from the "Name" of its "General" element, else the stem of the file name,
  // as an identifier.
  wxString GetNetName(const wxString& p_fileName) const;
  // Every character but ASCII letters, digits and '_' becomes '_', and a leading digit gets
  // a '_' in front; a change is logged.
  static wxString NormalizeString(const wxString& p_sText);

  // Deletes every record and arc list and leaves all maps empty.
  void ClearMaps();
  // Files a record per constant of a net that keeps its constants one per element, with the
  // value of the active value set. True for a net with the declaration table instead (no
  // records); false without a graph or a constant class, and at a repeated id.
  bool InitConstants();
  // Writes the declarations of a coloured net (colour sets, structured colour sets, variables,
  // constants, functions) into m_file as a text section. False where a declaration table is
  // missing: the sections before it stay written.
  bool WriteDeclarations();
  // Files two records per edge (one under each end); parallel edges of one class between the
  // same nodes merge into one record. A damaged edge is skipped with a warning, the error set
  // and the later edges still filed.
  void InitArcMaps();
  // Files a record per place, continuous place, transition (of the four discrete kinds),
  // continuous transition and parameter of m_graph. A second holder of a name within a kind
  // gets the name "<prefix><id>_<name>_" (logged as a warning). False without a graph, and
  // at the first node whose id its kind already holds (the error is logged and recorded).
  // Expects empty maps.
  bool InitNodes();

  // The printed name of every record of a kind, by id: the name as an identifier, the change
  // logged as "<kind> name <old> was changed to <new>"; a name that another record of the
  // kind already prints as gets "_<id>" behind it, with a warning. Every line of one export
  // that names a node uses this one map.
  template <class RECORD>
  static std::map<long, wxString> PrintedNames(const std::map<long, RECORD*>& p_rIds, const wxString& p_sKind);

  // Gives every printed name that is taken already a "_<id>" (and "_" more while that is
  // taken too), with the warning "<kind> name <name> is a reserved or taken word; <kind> <id>
  // is printed as <new>", and takes the names: the kinds of one program text stay apart from
  // each other and from the words of its language.
  static void SettleNames(std::map<long, wxString>& p_rPrinted, const wxString& p_sKind, std::set<wxString>& p_rTaken);
  // The constants' and then the parameters' printed names, settled against the names taken,
  // and both kinds' own names (cleared first) leading to them.
  void SettleValueNames(std::set<wxString>& p_rTaken, std::map<long, wxString>* p_pmConstants,
                        std::map<long, wxString>* p_pmParameters, std::map<wxString, wxString>* p_pmByName) const;
  // The printed names of a kind, settled against the names taken (which they then join).
  template <class RECORD>
  static std::map<long, wxString> SettledNames(const std::map<long, RECORD*>& p_rIds, const wxString& p_sKind,
                                               std::set<wxString>& p_rTaken) {
    std::map<long, wxString> l_mPrinted = PrintedNames(p_rIds, p_sKind);
    SettleNames(l_mPrinted, p_sKind, p_rTaken);
    return l_mPrinted;
  }
  // The names of one program text: constants, places (discrete, then continuous) and
  // transitions (discrete, then continuous) as identifiers, unique across the kinds and none
  // of the reserved words; the constants' and places' own names lead to their printed names,
  // those that begin like a number too (m_mByName is for the names a formula's parser read).
  struct ProgramNames {
    std::map<long, wxString> m_mConstants;
    std::map<KR_DS_Node*, wxString> m_mNodes;
    std::map<wxString, wxString> m_mByName;
  };
  ProgramNames PrintProgramNames(std::set<wxString> p_setReserved) const;
  // The formula text with every whole name the map holds (cut as script names are) replaced by
  // its printed name.
  static wxString WithPrintedNames(const wxString& p_sText, const std::map<wxString, wxString>& p_rByName);
  // The constants' own names to their printed names, for the values of a program text.
  KR_ScriptNameLookup ConstantNames(const ProgramNames& p_rNames) const;
  // The value of the owner (a constant or place named in the error) as a script expression
  // (KR_ScriptValue); false, with the error set and said (Fail), for a text the script would
  // run as code.
  bool ScriptValueOf(const wxString& p_sOwner, const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup,
                     wxString* p_psOut);
  // Enters each record's own name with its printed name, where the name is not entered yet
  // and does not begin like a number: formulas name nodes and constants by their own names.
  // A name that begins like a number is entered too where the names are looked up only for
  // those that a formula's parser read as names (the continuous rates read "2x" as one).
  template <class RECORD>
  static void AddPrintedByName(const std::map<long, RECORD*>& p_rIds, const std::map<long, wxString>& p_rPrinted,
                               std::map<wxString, wxString>* p_pmByName, bool p_bNumberLike = false);

  // The name as it may stand between double quotes: a quote becomes "'", a line end a
  // blank, with a warning.
  static wxString QuotableName(const wxString& p_sName);
  // The cells 1 .. count of the active row of the node's table (row 0 when the active row is
  // gone); the given defaults, with a warning naming the transition, when it has no such table.
  static std::vector<wxString> ActiveRowCells(KR_DS_Node* p_pcNode, const wxString& p_sTable,
                                              const std::vector<wxString>& p_vDefault, long p_nId);

  typedef std::list<KR_DiscrArc*> KR_DiscrArcList;
  typedef std::list<KR_ContArc*> KR_ContArcList;
  // The arc list filed under the id; an empty list where none is (nothing is added to the map).
  static const KR_DiscrArcList& ArcsOf(const std::map<long, KR_DiscrArcList*>& p_rMap, long p_nId);

 protected:
  // Writes the whole file through m_file; the records are filled. False on failure.
  virtual bool DoWrite() = 0;
  // Puts the file DoWrite wrote (in the session) in place; false, with the error set, when it
  // could not. A writer of more files than one puts them in place together here.
  virtual bool CommitFile(KR_AtomicFile::Session& p_rSession);
  // Makes the text this write's error and logs it now, located where the writer failed, for a
  // writer that goes on after a failure and would otherwise leave only its last one in the
  // log: the write's end does not log that text again.
  void Fail(const wxString& p_sText, const char* p_pchFile = __builtin_FILE(), int p_nLine = __builtin_LINE());

  // The net being written, as the export manager gave it.
  KR_ExportContext m_cContext;
  KR_DS_Graph* m_graph = nullptr;
  wxString m_fileName;
  wxFFile m_file;

  std::map<long, KR_Place*> m_mPlaceIds;
  std::map<wxString, KR_Place*> m_mPlaceNames;
  std::map<long, KR_ContPlace*> m_mContPlaceIds;
  std::map<wxString, KR_ContPlace*> m_mContPlaceNames;
  std::map<long, KR_Transition*> m_mTransitionIds;
  std::map<wxString, KR_Transition*> m_mTransitionNames;
  std::map<long, KR_ContTransition*> m_mContTransitionIds;
  std::map<wxString, KR_ContTransition*> m_mContTransitionNames;
  std::map<long, KR_Parameter*> m_mParameterIds;
  std::map<wxString, KR_Parameter*> m_mParameterNames;
  // Arcs out of discrete transitions, by their target.
  std::map<long, KR_DiscrArcList*> m_mPlaceInArcs;
  // Arcs out of places, by the place.
  std::map<long, KR_DiscrArcList*> m_mPlaceOutArcs;
  // Arcs out of places, by their target.
  std::map<long, KR_DiscrArcList*> m_mTransitionInArcs;
  // Arcs out of discrete transitions, by the transition.
  std::map<long, KR_DiscrArcList*> m_mTransitionOutArcs;
  std::map<long, KR_ContArcList*> m_mContPlaceInArcs;
  std::map<long, KR_ContArcList*> m_mContPlaceOutArcs;
  std::map<long, KR_ContArcList*> m_mContTransitionInArcs;
  std::map<long, KR_ContArcList*> m_mContTransitionOutArcs;
  std::map<long, KR_Constant*> m_mConstantIds;
  std::map<wxString, KR_Constant*> m_mConstantNames;

 private:
  // Files one node's record under its id and its (possibly new) name; false for an id the
  // kind holds already.
  template <class RECORD, class MAKE>
  bool Collect(KR_DS_Node* p_pcNode, std::map<long, RECORD*>& p_rIds, std::map<wxString, RECORD*>& p_rNames,
               const wxString& p_sPrefix, const wxString& p_sKind, MAKE p_fMake);
  // Opens m_file on a new file beside m_fileName, runs DoWrite, and puts the file in place.
  bool WriteAside();

  // The net classes whose documents the routine offers to write.
  std::vector<wxString> m_vClasses;
  // The last failure of this write that Fail logged.
  wxString m_sSaid;
};

// Files one arc record under the key, taking it over; a record of an edge of the same class
// to the same far node takes its multiplicity instead ("2" and "3" give 5, "2+3").
template <class ARC>
void AddArcToMap(std::map<long, std::list<ARC*>*>& p_rMap, long p_nKey, ARC* p_pcArc);
// Whether the two edges are of one edge class.
bool DeleteDuplicateArcs(KR_DS_Edge* p_pcA, KR_DS_Edge* p_pcB);

template <class RECORD>
std::map<long, wxString> KR_ExportPT::PrintedNames(const std::map<long, RECORD*>& p_rIds, const wxString& p_sKind) {
  std::map<long, wxString> l_mPrinted;
  std::set<wxString> l_sTaken;
  for (const auto& l_rEntry : p_rIds) {
    const wxString& l_sName = l_rEntry.second->m_sName;
    wxString l_sPrinted = NormalizeString(l_sName);
    if (l_sPrinted != l_sName)
      KR_LOGWARNING_(wxString::Format(wxT("%s name %s was changed to %s"), p_sKind, l_sName, l_sPrinted));
    if (l_sTaken.count(l_sPrinted)) {
      const wxString l_sUnique = l_sPrinted + wxString::Format(wxT("_%ld"), l_rEntry.first);
      KR_LOGWARNING_(wxString::Format(wxT("%s name %s is printed already; %s %ld is printed as %s"), p_sKind,
                                      l_sPrinted, p_sKind, l_rEntry.first, l_sUnique));
      l_sPrinted = l_sUnique;
    }
    l_sTaken.insert(l_sPrinted);
    l_mPrinted[l_rEntry.first] = l_sPrinted;
  }
  return l_mPrinted;
}

template <class RECORD>
void KR_ExportPT::AddPrintedByName(const std::map<long, RECORD*>& p_rIds, const std::map<long, wxString>& p_rPrinted,
                                   std::map<wxString, wxString>* p_pmByName, bool p_bNumberLike) {
  for (const auto& l_rEntry : p_rIds) {
    // A name that begins like a number is no name of a text cut into pieces: its text stays a number.
    const wxString& l_sName = l_rEntry.second->m_sName;
    if (l_sName.IsEmpty() || (!p_bNumberLike && ((l_sName[0] >= '0' && l_sName[0] <= '9') || l_sName[0] == '.')))
      continue;
    auto l_itPrinted = p_rPrinted.find(l_rEntry.first);
    if (l_itPrinted != p_rPrinted.end()) p_pmByName->emplace(l_sName, l_itPrinted->second);
  }
}

// Deletes the records of one kind and empties both of its maps.
template <class RECORD>
void ClearIdNameMaps(std::map<long, RECORD*>& p_rIds, std::map<wxString, RECORD*>& p_rNames) {
  for (auto& l_rEntry : p_rIds) delete l_rEntry.second;
  p_rIds.clear();
  p_rNames.clear();
}

// Deletes the arc records and lists of one arc map and empties it.
template <class ARC>
void ClearArcMap(std::map<long, std::list<ARC*>*>& p_rMap) {
  for (auto& l_rEntry : p_rMap) {
    if (!l_rEntry.second) continue;
    for (ARC* l_pcArc : *l_rEntry.second) delete l_pcArc;
    delete l_rEntry.second;
  }
  p_rMap.clear();
}
