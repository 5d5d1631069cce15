// Viewer attributes: one named setting of a result viewer, shown by the viewer properties dialog
// as a check box, a choice list or a text field, and read back from that control on Update.
#pragma once
#include <wx/string.h>

#include <vector>

class wxCheckBox;
class wxChoice;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// The attribute holds its value; it does not know which field of its viewer it stands for.
// Controls belong to the page they are created on; an attribute only keeps a reference that
// Update reads while that page exists.
class KR_DS_ViewerAttribute {
 public:
  KR_DS_ViewerAttribute(const wxString& p_sName, const wxString& p_sCategory,
                        const wxString& p_sDisplayName);
  virtual ~KR_DS_ViewerAttribute() = default;
  KR_DS_ViewerAttribute(const KR_DS_ViewerAttribute&) = delete;
  KR_DS_ViewerAttribute& operator=(const KR_DS_ViewerAttribute&) = delete;

  virtual void SetCategory(const wxString& p_sCategory) { m_sCategory = p_sCategory; }
  virtual wxString GetCategory() { return m_sCategory; }
  virtual void SetDisplayName(const wxString& p_sName) { m_sDisplayName = p_sName; }
  virtual wxString GetDisplayName() { return m_sDisplayName; }
  virtual wxString GetValueString() { return m_sValue; }
  virtual void SetValueString(const wxString& p_sValue) { m_sValue = p_sValue; }
  virtual wxString GetName() { return m_sName; }
  // Builds the label and control on p_pcParent in a row appended to p_pcSizer.
  virtual void Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) = 0;
  // Reads the control back into the attribute; without a control nothing changes.
  virtual void Update() = 0;

 private:
  wxString m_sName;
  wxString m_sCategory;
  wxString m_sDisplayName;
  wxString m_sValue;
};

// A two-state check box labelled with the display name; its value starts true.
class KR_DS_ViewerAttributeCheckBox : public KR_DS_ViewerAttribute {
 public:
  using KR_DS_ViewerAttribute::KR_DS_ViewerAttribute;
  // A new attribute holding this value; the caller owns it.
  static KR_DS_ViewerAttributeCheckBox* New(const wxString& p_sName, const wxString& p_sCategory,
                                            const wxString& p_sDisplayName, bool p_bValue);
  void Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) override;
  void Update() override;

  bool GetValue() const { return m_bValue; }
  void SetValue(bool p_bValue) { m_bValue = p_bValue; }

 private:
  wxCheckBox* m_pcControl = nullptr;
  bool m_bValue = true;
};

// A choice of items; the value is the selected index, and Update also stores the item's text
// as the value string.
class KR_DS_ViewerAttributeList : public KR_DS_ViewerAttribute {
 public:
  using KR_DS_ViewerAttribute::KR_DS_ViewerAttribute;
  // A new attribute with these items and this selection; the caller owns it.
  static KR_DS_ViewerAttributeList* New(const wxString& p_sName, const wxString& p_sCategory,
                                        const wxString& p_sDisplayName,
                                        const std::vector<wxString>& p_asItems, int p_nSelection);
  void Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) override;
  void Update() override;

  std::vector<wxString>& GetItems() { return m_asItems; }
  void AddItem(const wxString& p_sItem) { m_asItems.push_back(p_sItem); }
  int GetSelection() const { return m_nSelection; }
  void SetSelection(int p_nSelection) { m_nSelection = p_nSelection; }

 private:
  wxChoice* m_pcControl = nullptr;
  std::vector<wxString> m_asItems;
  int m_nSelection = 0;
};

// A single-line text field holding the value string.
class KR_DS_ViewerAttributeText : public KR_DS_ViewerAttribute {
 public:
  using KR_DS_ViewerAttribute::KR_DS_ViewerAttribute;
  // A new attribute holding this text; the caller owns it.
  static KR_DS_ViewerAttributeText* New(const wxString& p_sName, const wxString& p_sCategory,
                                        const wxString& p_sDisplayName, const wxString& p_sValue);
  void Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) override;
  void Update() override;

 private:
  wxTextCtrl* m_pcControl = nullptr;
};
