// Item data of the side-pane trees: the item's text and what the item stands for. The
// pointers are not owned. Double-clicking an item asks its data, which by default does nothing.
#pragma once
#include <wx/string.h>
#include <wx/treebase.h>

class KR_DS_Coarse;
class KR_Type;
class KR_WDG_Treectrl;

class KR_TreeItemdata : public wxTreeItemData {
 public:
  explicit KR_TreeItemdata(const wxString& p_sText) : m_sText(p_sText) {}
  ~KR_TreeItemdata() override;
  virtual void OnDoubleClick(KR_WDG_Treectrl* p_pcTree);

  const wxString& GetText() const { return m_sText; }
  void SetText(const wxString& p_sText) { m_sText = p_sText; }

 private:
  wxString m_sText;
};

// An item that may stand for an element class (null when it stands for none).
class KR_ClassTreeItemdata : public KR_TreeItemdata {
 public:
  KR_ClassTreeItemdata(const wxString& p_sText, KR_Type* p_pcClass = nullptr)
      : KR_TreeItemdata(p_sText), m_pcClass(p_pcClass) {}
  KR_Type* GetClass() const { return m_pcClass; }

 private:
  KR_Type* m_pcClass;
};

// An item of the element tree; the class is null on the root and the group items.
class KR_GraphTreeItemdata : public KR_ClassTreeItemdata {
 public:
  using KR_ClassTreeItemdata::KR_ClassTreeItemdata;
};

// An item of the declarations tree; the class is null on the items the graph makes.
class KR_DeclarationTreeItemdata : public KR_ClassTreeItemdata {
 public:
  using KR_ClassTreeItemdata::KR_ClassTreeItemdata;
};

// An item of the coarse tree: the coarse link it stands for (null on the top level) and the
// net number of its subnet (1 without a link).
class KR_CoarseTreeItemdata : public KR_TreeItemdata {
 public:
  KR_CoarseTreeItemdata(const wxString& p_sText, KR_DS_Coarse* p_pcCoarse, unsigned p_nNet)
      : KR_TreeItemdata(p_sText), m_pcCoarse(p_pcCoarse), m_nNetnumber(p_nNet) {}
  KR_DS_Coarse* GetCoarse() const { return m_pcCoarse; }
  unsigned GetNetnumber() const { return m_nNetnumber; }

 private:
  KR_DS_Coarse* m_pcCoarse;
  unsigned m_nNetnumber;
};
