// The common base of node, edge and metadata classes: one kind of element of a net class, with
// a name, an id counter that several classes may share, the graph it belongs to, a shortcut and
// the tree flags, and the registration of animators and of the class's graphic widget.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Name.h"
#include "kr_ds/KR_Type.h"

class KR_DS_Animator;
class KR_DS_Graph;
class KR_WDG_DialogBase;

// The counter of the visible "ID" attributes; classes built with one counter share it.
typedef std::shared_ptr<int64_t> KR_IdCountPtr;

class KR_ElementClass : public KR_Error, public KR_Type, public KR_Name {
 public:
  // An empty counter makes the class own a new one that starts at -1.
  KR_ElementClass(KR_ELEMENT_TYPE p_eType, const wxString& p_sName, KR_IdCountPtr p_pnIdCount);
  ~KR_ElementClass() override = default;

  virtual bool HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) { return false; }
  // Registers a prototype animator (owned by the registry, deleted here when refused) and
  // marks the graph animatable.
  virtual bool AddAnimator(KR_DS_Animator* p_pcAnimator);

  // The counter's present value; the counter moves on by one.
  int64_t GetNewIdCount() { return (*m_pnIdCount)++; }
  // Raises the counter above the value so that it is never handed out again; true.
  bool TestIdCount(int64_t p_nValue);
  // Sets an owned counter to 0; a shared counter is left alone.
  void ResetIdCount();
  KR_IdCountPtr& GetIdCountPtr() { return m_pnIdCount; }
  bool GetOwnsIdCount() const { return m_bOwnsIdCount; }
  // Registers the widget under "net class|class"; null, and the widget stays with the
  // caller, when the class has no graph or the graph no net class.
  KR_WDG_DialogBase* RegisterGraphicWidget(KR_WDG_DialogBase* p_pcWidget);

  KR_DS_Graph* GetParentGraph() const { return m_pcGraph; }
  const wxString& GetShortcut() const { return m_sShortcut; }
  void SetShortcut(const wxString& p_sShortcut) { m_sShortcut = p_sShortcut; }
  bool GetShowInElementTree() const { return m_bShowInElementTree; }
  void SetShowInElementTree(bool p_bShow) { m_bShowInElementTree = p_bShow; }
  bool GetShowInDeclarationTree() const { return m_bShowInDeclarationTree; }
  void SetShowInDeclarationTree(bool p_bShow) { m_bShowInDeclarationTree = p_bShow; }
  bool GetShowInColorsetTree() const { return m_bShowInColorsetTree; }
  void SetShowInColorsetTree(bool p_bShow) { m_bShowInColorsetTree = p_bShow; }

 protected:
  void SetParentGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }

 private:
  KR_IdCountPtr m_pnIdCount;
  bool m_bOwnsIdCount;
  KR_DS_Graph* m_pcGraph = nullptr;
  wxString m_sShortcut;
  bool m_bShowInElementTree = true;
  bool m_bShowInDeclarationTree = false;
  bool m_bShowInColorsetTree = false;
};
