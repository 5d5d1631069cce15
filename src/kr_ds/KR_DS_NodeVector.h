// A node set of one net: one signed value per node of its system's node list (0: not in the
// set), with an "ID", a "Name" and a "Comment". The vector is at once a data element and its
// own (shapeless) graphic, so that the property dialog can edit its attributes. Owned by its
// system; it owns its attributes but never the nodes.
#pragma once
#include <cstdint>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_Name.h"
#include "kr_gr/KR_Graphic.h"

class KR_DS_Graph;
class KR_DS_NodeVector;
class KR_DS_NodeVectorSystem;

typedef std::vector<int64_t> KR_NodeValues;

// Walks the node vectors of a system; the default visit does nothing and answers true.
class KR_DS_Visitor {
 public:
  virtual ~KR_DS_Visitor() = default;
  virtual bool Visit(KR_DS_NodeVector* p_pcVector) { return true; }
};

class KR_DS_NodeVector : public KR_Error, public KR_Name, public KR_Data, public KR_Graphic {
 public:
  // The graph is not kept; the system is not owned.
  KR_DS_NodeVector(KR_DS_Graph* p_pcGraph, KR_DS_NodeVectorSystem* p_pcSystem);
  // Deletes the attributes.
  ~KR_DS_NodeVector() override;

  // Refuses null and an attribute that already has an owner; the attribute, or null.
  KR_DS_Attribute* AddAttribute(KR_DS_Attribute* p_pcAttr) override;
  KR_DS_Attribute* GetAttribute(const wxString& p_sName) override;
  bool HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) override;
  KR_DS_Attribute* GetFirstAttributeByType(KR_ATTRIBUTE_TYPE p_eType) override;
  KR_AttributeList* GetAttributes() override { return &m_lAttributes; }
  // Hands the attribute back to the caller, who then owns it; null when it is not listed.
  KR_DS_Attribute* RemoveAttribute(KR_DS_Attribute* p_pcAttr) override;
  bool AddDialogAttributes(KR_DialogAttributeMap* p_pmAttributes) override;
  // Takes the vector out of its system without deleting it.
  bool Remove() override;
  // The class of the first listed node, so that the property dialog finds its widgets.
  wxString GetClassName() override;
  KR_ElementClass* GetClassObject() override;
  // Opens the property dialog on this vector; the result of updating it afterwards.
  bool EditProperties() override;
  // A node vector has no shape and is never copied.
  wxShape* GetPrimitive() override { return nullptr; }
  KR_Graphic* Clone(KR_Data* p_pcParent) override { return nullptr; }

  bool Accept(KR_DS_Visitor* p_pcVisitor);
  // The value of the "ID" attribute, or -1 without one.
  int64_t GetVectorId();
  // The text of the attribute of that name, empty without one.
  wxString GetText(const wxString& p_sName);

  const KR_NodeValues& GetValues() const { return m_vValues; }
  void SetValues(const KR_NodeValues& p_vValues) { m_vValues = p_vValues; }
  KR_DS_NodeVectorSystem* GetNodeVectorSystem() const { return m_pcNvs; }

 private:
  KR_NodeValues m_vValues;
  KR_DS_NodeVectorSystem* m_pcNvs;
  KR_AttributeList m_lAttributes;
};
