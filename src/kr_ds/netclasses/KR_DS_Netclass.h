// The base of every net class: its name, file extension and filter, its capability flags, and
// the hooks through which a graph is filled with the class's element classes and through which
// new nodes, edges and metadata elements are admitted.
#pragma once
#include <wx/string.h>

#include <optional>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Name.h"
#include "kr_ds/KR_Type.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

class KR_Data;
class KR_DS_Edgeclass;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Node;
class KR_GM_Docmanager;
class KR_GM_DocTemplate;

class KR_DS_Netclass : public KR_Error, public KR_Type, public KR_Name {
 public:
  explicit KR_DS_Netclass(const wxString& p_sName);
  ~KR_DS_Netclass() override = default;

  // Registers the class's document template with the manager; false when the class has one
  // already or no manager is given.
  bool AddToGui(KR_GM_Docmanager* p_pcDocmanager);
  // Registers the invisible template of the class's coarse sub-documents unless the manager
  // has it; true when it exists afterwards.
  bool CreateCoarse();
  // Names the graph after the class; derived classes then add their element classes.
  virtual KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph);
  virtual bool CreateInitialElements(KR_DS_Graph* p_pcGraph) { return true; }
  // Whether a new node (metadata element, edge between the two elements) may be added.
  virtual bool NodeRequirement(KR_DS_Node* p_pcNode);
  virtual bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg);
  virtual bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata);
  // For classes of which a graph holds one object at most: whether the metadata's class holds
  // none yet.
  static bool IsFirstOfItsClass(KR_DS_Metadata* p_pcMetadata);
  // Whether an edge the user has drawn from the source to the target is made the other way
  // round; the edge rules are then asked for the turned edge.
  virtual bool TurnsDrawnEdge(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
    return false;
  }

  const wxString& GetExtension() const { return m_sExtension; }
  const wxString& GetFilter() const { return m_sFilter; }
  KR_GM_DocTemplate* GetDocTemplate() const { return m_pcDocTemplate; }
  // What the class can do, taken by its name from the table of net-class capabilities.
  const KR_DS_NetclassFlags& GetFlags() const { return m_cFlags; }

 protected:
  // The edge rules of coarse ends, which stand for their subnets' border nodes: never two
  // coarse ends, and a coarse end never meets its border nodes' class. None when neither end
  // is coarse and the other rules decide.
  static std::optional<bool> CoarseEndsRule(KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg);
  // Whether the source already has an edge of the class to the target; that refusal is shown.
  static bool IsSecondEdge(KR_DS_Edgeclass* p_pcClass, KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg);

  wxString m_sExtension;
  wxString m_sFilter;

 private:
  KR_DS_NetclassFlags m_cFlags;
  // Owned by the document manager.
  KR_GM_DocTemplate* m_pcDocTemplate = nullptr;
};
