// The abstract base of every attribute: a named, typed value owned by a node, edge, metadata
// element or another attribute. It owns its child attributes and its graphics (one attribute
// graphic per view of its owner); the kinds store, print and parse the value as a value string.
#pragma once
#include <optional>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_Name.h"

class KR_WDG_DialogBase;

class KR_DS_Attribute : public KR_Error, public KR_Data, public KR_Name {
 public:
  KR_DS_Attribute(const wxString& p_sName, KR_ATTRIBUTE_TYPE p_eType);
  // Deletes the child attributes, then the graphics.
  ~KR_DS_Attribute() override;

  // Same name, type and value.
  bool Equals(KR_Data* p_pcOther) override;
  // Takes the attribute from its owner; the caller owns it afterwards.
  bool Remove() override;
  wxString GetClassName() override { return GetName(); }
  // Takes over the other attribute's graphics; the other is removed and marked deleted.
  bool MergeData(KR_Data* p_pcElement) override;
  bool Update(bool p_bFlag) override;
  KR_DS_Attribute* GetAttribute(const wxString& p_sName) override;
  KR_AttributeList* GetAttributes() override { return &m_lAttributes; }
  KR_DS_Attribute* AddAttribute(KR_DS_Attribute* p_pcAttr) override;
  KR_DS_Attribute* RemoveAttribute(KR_DS_Attribute* p_pcAttr) override;

  // A new attribute of the same kind, name and value (with copies of the graphics when asked).
  virtual KR_DS_Attribute* Clone(bool p_bWithGraphics) = 0;
  virtual wxString GetValueString() = 0;
  // The check flag asks expression and name attributes to test the text.
  virtual bool SetValueString(const wxString& p_sValue, bool p_bCheck) = 0;
  // Whether storing the text with the check may join the owner with other elements or split
  // it: an edit of several values makes such a write last, once every other value is taken.
  virtual bool JoinsElements(const wxString& p_sValue) { return false; }
  virtual bool OnMerge(KR_Data* p_pcElement) { return true; }
  virtual bool OnSplit(KR_DS_Attribute* p_pcAttr) { return true; }
  // Keeps exactly one attribute graphic per graphic of the owner.
  virtual bool CheckIntegrity();
  virtual bool Equals(KR_DS_Attribute* p_pcOther, bool p_bValue, bool p_bName, bool p_bType);
  // Sets the value from an attribute of the same name and type.
  virtual bool CopyValueFrom(KR_DS_Attribute* p_pcOther);

  KR_ATTRIBUTE_TYPE GetAttributeType() const { return m_eAttributeType; }
  KR_Data* GetParent() const { return m_pcParent; }
  void SetParent(KR_Data* p_pcParent) { m_pcParent = p_pcParent; }
  // Completes a clone: graphics when asked, then clones of the children; null on failure.
  KR_DS_Attribute* CloneBase(KR_DS_Attribute* p_pcClone, bool p_bWithGraphics);
  bool GetGlobalShow() const { return m_bGlobalShow; }
  bool SetGlobalShow(bool p_bShow);
  // Shows or hides the attribute's graphics and keeps the state as the attribute's own flag.
  bool SetShow(bool p_bShow) override;
  // The class-wide show state of a prototype attribute: the state last given to SetShow, so an
  // attribute drawn nowhere still keeps it; before any, the state of its graphics. Not copied
  // into clones (an element's own graphics carry its state) and not written to the net file.
  bool GetShowFlag();
  // Hands the first graphic of the list that belongs to this attribute to the other one.
  bool Split(KR_DS_Attribute* p_pcAttr, KR_GraphicList* p_plGraphics);
  // Puts this attribute's graphics of the owner graphic's view on the canvas.
  bool ShowGraphic(KR_Graphic* p_pcGraphic);
  KR_WDG_DialogBase* RegisterDialogWidget(KR_WDG_DialogBase* p_pcWidget);
  // The owner's name for messages ("a -> b" for an edge).
  wxString GetParentName();
  // "_" + class abbreviation + "_" + id + "_" for an owner without a name.
  wxString MakeParentName();

 private:
  KR_Data* m_pcParent = nullptr;
  KR_ATTRIBUTE_TYPE m_eAttributeType;
  bool m_bGlobalShow = false;
  // Unset until SetShow, when the graphics the net class made decide.
  std::optional<bool> m_obShow;
  KR_AttributeList m_lAttributes;
};
