// One step of an interaction command's chain: it turns the list of elements it is given (which
// belongs to the caller) into the elements the next step or the command works on. Processors
// mark elements with an interaction state and attach marker attributes whose names begin with
// "#IA#"; releasing an element strips them again. A processor made by Copy shares its
// parameters with the one it was copied from and never deletes them.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <list>

class KR_Data;
class KR_DS_Attribute;
class KR_DS_Graph;
class KR_IA_Command;

// The interaction state of an element (and the state a filter gives).
enum KR_IA_STATE : uint32_t {
  KR_IA_STATE_NONE = 0,
  KR_IA_STATE_SELECTED = 1,
  KR_IA_STATE_MARKED = 2
};

// How a filter compares an element's attribute E with a parameter P (and how the attribute
// translator builds its attributes); values above 10 are refused everywhere.
enum KR_IA_COMPARE_OP {
  KR_IA_CMP_EXISTS = 0,
  KR_IA_CMP_EQUAL = 1,
  KR_IA_CMP_NOT_EQUAL = 2,
  KR_IA_CMP_CONTAINS = 3,
  KR_IA_CMP_CONTAINS_LIST = 4,
  KR_IA_CMP_NOT_CONTAINS = 5,
  KR_IA_CMP_CONTAINED = 6,
  KR_IA_CMP_CONTAINED_EACH = 7,
  KR_IA_CMP_NOT_CONTAINED = 8,
  KR_IA_CMP_LESS = 9,
  KR_IA_CMP_GREATER = 10
};

// Which neighbours a position setter adds.
enum KR_IA_POSITION_T { KR_IA_POS_SAME = 0, KR_IA_POS_POST = 1, KR_IA_POS_PRE = 2 };

// Marker attribute names.
#define KR_IA_MARKER wxT("#IA#")
#define KR_IA_MARKER_VALUE wxT("#IA#VALUE#")
#define KR_IA_MARKER_MULTI wxT("#IA#MULTI#")
#define KR_IA_MARKER_PARENT wxT("#IA#PARENT#")

typedef std::list<KR_Data*> KR_IA_DataList;

class KR_IA_DataProcessor {
 public:
  KR_IA_DataProcessor() = default;
  virtual ~KR_IA_DataProcessor() = default;
  KR_IA_DataProcessor(const KR_IA_DataProcessor&) = delete;
  KR_IA_DataProcessor& operator=(const KR_IA_DataProcessor&) = delete;

  // A processor of the same class sharing the parameters (shared flag set).
  virtual KR_IA_DataProcessor* Copy() = 0;
  // Works on the list in place and returns it; null for a null list.
  virtual KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) = 0;

  // Copy() bound to the command.
  KR_IA_DataProcessor* InitializedCopy(KR_IA_Command* p_pcCommand);
  // A new one-entry list, processed; the caller owns it. Null for a null element.
  KR_IA_DataList* DoProcessing(KR_Data* p_pcElement);
  // Every node, then every edge of the graph (with the marked-only flag only the selected
  // ones, when there are any), processed in a new list the caller owns. Null for no graph.
  KR_IA_DataList* DoProcessing(KR_DS_Graph* p_pcGraph);

  // With p_bRelease deletes a temporary element (an attribute of no element, or an element
  // whose class belongs to no graph) and leaves everything else alone. Without it strips the
  // markers and clears state 1 (every state with p_bReset).
  static void ReleaseData(KR_Data* p_pcElement, bool p_bRelease, bool p_bReset);
  // Removes and deletes every "#IA#" attribute, also those of attributes of the element.
  static void RemoveAttachedAttributes(KR_Data* p_pcElement);
  static void RemoveAttachedAttributes(const std::list<KR_DS_Attribute*>* p_plAttributes);
  // Adds the attribute to the element; an attribute the element refuses (it holds an equal
  // one) is deleted. False when refused.
  static bool Attach(KR_Data* p_pcElement, KR_DS_Attribute* p_pcAttr);
  // Takes the attribute from its owner (if any) and adds it to the element as Attach does.
  static bool MoveTo(KR_Data* p_pcElement, KR_DS_Attribute* p_pcAttr);
  // Visits every node, then every edge (then, when asked, every metadata element) of the graph,
  // classes and elements in their order.
  static void ForEachElement(KR_DS_Graph* p_pcGraph, const std::function<void(KR_Data*)>& p_fVisit,
                             bool p_bMetadata = false);
  // Whether the name is that of a marker attribute.
  static bool IsMarker(const wxString& p_sName);
  // Attribute equality by value and type (and name, when asked), as the attributes' own Equals
  // tells it; two lists are compared as multisets of their entries without writing their texts.
  static bool EqualValues(KR_DS_Attribute* p_pcA, KR_DS_Attribute* p_pcB, bool p_bName);

  KR_IA_Command* GetCommand() const { return m_pcCommand; }
  void SetCommand(KR_IA_Command* p_pcCommand) { m_pcCommand = p_pcCommand; }
  bool GetMarkedOnly() const { return m_bMarkedOnly; }
  void SetMarkedOnly(bool p_bMarkedOnly) { m_bMarkedOnly = p_bMarkedOnly; }
  bool IsShared() const { return m_bShared; }

 protected:
  // Whether the marked-only flag passes the element through unchanged.
  bool Skips(KR_Data* p_pcElement) const;
  // Makes the copy share: the marked-only flag and the shared flag.
  KR_IA_DataProcessor* Shared(KR_IA_DataProcessor* p_pcCopy) const;
  // The frame every list walk shares: entries the marked-only flag passes over go to the
  // result unchanged, each other one goes to p_fEach with the result to append to; the result
  // then replaces the list's entries. Null for a null list.
  KR_IA_DataList* Walk(KR_IA_DataList* p_plElements,
                       const std::function<void(KR_Data*, KR_IA_DataList*)>& p_fEach) const;
  // Replaces the list's entries by the result's, keeping the list object; returns it.
  static KR_IA_DataList* Replace(KR_IA_DataList* p_plElements, const KR_IA_DataList& p_lResult);
  // The source graph of the owning command, and its target graph; null without.
  KR_DS_Graph* SourceGraph() const;
  KR_DS_Graph* TargetGraph() const;

  KR_IA_Command* m_pcCommand = nullptr;
  bool m_bShared = false;
  bool m_bMarkedOnly = false;
};
