// The shared base of the ANDL and CANDL imports: the utility library reads the text and hands
// each declaration over as it is read; the routine builds a new document of the net class that
// the net type names, its declarations, and its places and transitions while the file is read,
// each transition with its edges, from its conditions and updates one arc record per place
// (which becomes edges of the matching edge classes). No model of the whole net is held beside
// the graph: a place/transition net whose arcs need the extended class (read, inhibitor, equal
// or reset arcs) is read a second time into a net of that class, and an arc that the class
// still cannot hold is named in the box of the parts left out. The automatic layout dialog is
// offered at the end, as the text carries no positions.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "import/KR_ImportContext.h"
#include "leftout/KR_ImportLeftOut.h"
#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Error.h"

class KR_DS_ColListAttribute;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_MDI_Doc;
class KR_Data;

namespace zelkmc {
namespace andl {
class Net;
struct Place;
struct Transition;
struct Condition;
struct Update;
}  // namespace andl
}  // namespace zelkmc

class KR_ImportNetText : public KR_ImportRoutine, public KR_Error {
 public:
  // The arc record of one place and transition: the texts of the edges to draw, each drawn
  // only when it is set (reset and modifier edges by their flags, with their texts).
  struct Weights {
    KR_DS_Node* m_pcPlace = nullptr;
    KR_DS_Node* m_pcTransition = nullptr;
    wxString m_sPre, m_sPost, m_sInhibitor, m_sRead, m_sEqual, m_sReset, m_sModifier;
    bool m_bReset = false;
    bool m_bModifier = false;
  };

  // Builds its nets through the context.
  explicit KR_ImportNetText(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // True when the reader parsed the file and the document was built; false, with no document,
  // when the reader refused the file or the net type is of the other family; false, the
  // partial document left open, when building it failed.
  bool ReadFile(const wxString& p_sPath) override;

  // The net class of the library's net type, empty for a type this routine does not import.
  virtual wxString NetclassOf(int p_nNetType) const = 0;
  // The type of the extended class beside a place/transition type (xpn beside pn, colxpn
  // beside colpn), which has the further arcs; -1 for every other type.
  static int ExtendedTypeOf(int p_nNetType);

  // The function text of a scheduled transition cut at ",": begin, repetition and end. The
  // number of parts the text has (at most 3); the caller keeps the class's default for the rest.
  static int SplitSchedule(const wxString& p_sText, wxString p_asParts[3]);
  // Writes the schedule's parts into columns 1 to 3 of the row.
  static void WriteSchedule(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, const wxString& p_sText);

  KR_MDI_Doc* GetDocument() const { return m_pcMyDoc; }

 protected:
  // The first line of the two error lines of a failed parse ("While parsing ").
  virtual wxString ParseErrorPrefix() const = 0;
  // The declarations of the net into the new graph.
  virtual void CreateDeclarations(const zelkmc::andl::Net& p_cNet) = 0;
  // The place's attributes beyond its name and fixed flag.
  virtual void FillPlace(KR_DS_Node* p_pcNode, const zelkmc::andl::Place& p_cPlace) = 0;
  // The transition's attributes beyond its name and reversible flag.
  virtual void FillTransition(KR_DS_Node* p_pcNode, const zelkmc::andl::Transition& p_cTransition) = 0;
  // What a condition or update of a known place writes into its arc record; false for a type
  // without a mapping.
  virtual bool ApplyCondition(Weights& p_rWeights, const zelkmc::andl::Condition& p_cCondition) = 0;
  virtual bool ApplyUpdate(Weights& p_rWeights, const zelkmc::andl::Update& p_cUpdate) = 0;
  // Writes the arc's multiplicity or expression into a new edge.
  virtual void SetEdgeText(KR_DS_Edge* p_pcEdge, const wxString& p_sText) = 0;
  // Empties the routine's maps.
  virtual void ClearAll();

  KR_DS_Graph* CreateDocument();
  // The new document with the declarations read so far, made when the first node is read (or
  // at the end of a net without nodes); throws when the net type is not this routine's or the
  // document cannot be made.
  void Begin(const zelkmc::andl::Net& p_cDeclarations);
  // A node read: its graph node, named after it (and after the label a PNML file gives it); a
  // second node of the same name is refused, as the reader's own model refuses it.
  void AddPlace(const zelkmc::andl::Place& p_cPlace, const zelkmc::andl::Net& p_cDeclarations);
  KR_DS_Node* AddTransition(const zelkmc::andl::Transition& p_cTransition, const zelkmc::andl::Net& p_cDeclarations);
  // The edges of a transition's conditions and updates, place by place in the order of their
  // names.
  void CreateArcs(const zelkmc::andl::Transition& p_cTransition, KR_DS_Node* p_pcNode);
  // Draws one edge of that class; null, the arc noted as left out, when the class lacks the
  // edge class or refuses the edge. Throws to read the file again into the extended class when
  // the net is of a place/transition type whose extended class has the edge class.
  KR_DS_Edge* CreateEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sText,
                         const wxString& p_sEdgeclass);
  // A new node of that class shown at the import position; null, the element noted as left
  // out, when the net class has no such node class.
  KR_DS_Node* NewNode(const wxString& p_sClass, const std::string& p_sName);
  // A PNML file names its places and transitions in "name" labels, the reader by their ids:
  // a node built from an id gets the label's text as its name, where the file gives one.
  // The ids stay the reader's identifiers; the import manager's check of the names follows.
  void SetLabel(KR_DS_Node* p_pcNode, const std::string& p_sLabel);
  void doLayout();
  // The named table of the element, or null.
  static KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName);
  // Sets the attribute's text when the element has it; false otherwise.
  static bool SetText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText);
  // The table that takes a transition's function text by the name of its node class, and
  // whether it is the schedule's table.
  static KR_DS_ColListAttribute* FunctionTable(KR_DS_Node* p_pcNode, bool& p_rbPeriodic);

  class Builder;

  // The places by name, which the transitions' arcs name, and the names of the transitions.
  std::unordered_map<std::string, KR_DS_Node*> m_mPlaces;
  std::unordered_set<std::string> m_sTransitions;
  // The node classes of the last place and transition: a node whose kind the text leaves
  // open is of the same kind.
  wxString m_sPlaceClass;
  wxString m_sTransitionClass;
  KR_ImportContext m_cContext;
  int m_nNetType = 0;
  // The type the net is made of in place of the file's (its extended class), or -1.
  int m_nWidened = -1;
  // Whether the extended class has an edge class, for the edge classes asked this read.
  std::map<wxString, bool> m_mExtendedHolds;
  // What the net could not take of the file, told when the read is done.
  KR_ImportLeftOut m_cLeftOut;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  unsigned m_nNet = 0;  // the canvas's net
  KR_MDI_Doc* m_pcMyDoc = nullptr;
  double m_nX = 350;
  double m_nY = 250;
};

// The text as the library's, and back.
std::string KR_Narrow(const wxString& p_sText);
wxString KR_Wide(const std::string& p_sText);
