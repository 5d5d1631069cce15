// What an import routine is given of the program: new net documents, the layout dialog and the
// open net it reads values into, not the documents, views and canvases themselves. The import
// manager fills it; a routine keeps it from its making on. An empty context makes no document
// and finds no open net, so a routine given one reads nothing into the program; a member left
// empty is never called.
#pragma once
#include <wx/string.h>

#include <functional>

class KR_DS_Graph;
class KR_GUI_Canvas;
class KR_MDI_Doc;

struct KR_ImportContext {
  // A net a routine builds or fills: its graph (null for none), the canvas its new elements are
  // shown on and the net of that canvas they are made in, and its document. The canvas and the
  // document are handles: they tell the net apart and are handed back to the context or to the
  // elements' own showing; no routine looks into them.
  struct Net {
    KR_DS_Graph* m_pcGraph = nullptr;
    KR_GUI_Canvas* m_pcCanvas = nullptr;
    unsigned m_nNetnumber = 0;
    KR_MDI_Doc* m_pcDoc = nullptr;
  };

  // A new document of the net class through its template, shown, marked modified and made the
  // core registry's current document. Without a graph (logged) when the class has no template
  // or the document no view or canvas; the document then is the one begun, when there is one.
  std::function<Net(const wxString& p_sNetclass)> m_fNewNet;
  // The modal "Layout Properties" dialog for the document; a cancelled one leaves the nodes.
  std::function<void(KR_MDI_Doc*)> m_fOfferLayout;
  // Closes the document without the question to save it: a net begun from a file that then
  // failed to read is no work of the user's.
  std::function<void(KR_MDI_Doc*)> m_fDiscard;

  // The open net a routine reads values into: the document manager's current document when
  // that is a net document, and the core registry's current document (the one made current
  // last). No graph without one; neither has a canvas.
  std::function<Net()> m_fOpenNet;
  std::function<Net()> m_fCoreOpenNet;
  // Marks the document modified.
  std::function<void(KR_MDI_Doc*)> m_fSetModified;
  // Redraws the document's first view.
  std::function<void(KR_MDI_Doc*)> m_fRedraw;
  // Shows the current net on the canvas of the active window, then refreshes the document.
  std::function<void(KR_MDI_Doc*)> m_fRefreshFrame;
  // Builds the net's declaration tree anew and brings the other trees of its window up to date.
  std::function<void(KR_DS_Graph*)> m_fRefreshTrees;

  // The routines call the members through these: a member left empty makes no net and does
  // nothing, and none is handed a missing document or graph.
  Net NewNet(const wxString& p_sNetclass) const { return m_fNewNet ? m_fNewNet(p_sNetclass) : Net(); }
  Net OpenNet() const { return m_fOpenNet ? m_fOpenNet() : Net(); }
  Net CoreOpenNet() const { return m_fCoreOpenNet ? m_fCoreOpenNet() : Net(); }
  void OfferLayout(KR_MDI_Doc* p_pcDoc) const { Call(m_fOfferLayout, p_pcDoc); }
  void Discard(KR_MDI_Doc* p_pcDoc) const { Call(m_fDiscard, p_pcDoc); }
  void SetModified(KR_MDI_Doc* p_pcDoc) const { Call(m_fSetModified, p_pcDoc); }
  void Redraw(KR_MDI_Doc* p_pcDoc) const { Call(m_fRedraw, p_pcDoc); }
  void RefreshFrame(KR_MDI_Doc* p_pcDoc) const { Call(m_fRefreshFrame, p_pcDoc); }
  void RefreshTrees(KR_DS_Graph* p_pcGraph) const { Call(m_fRefreshTrees, p_pcGraph); }

 private:
  template <class T>
  static void Call(const std::function<void(T*)>& p_fMember, T* p_pcWhat) {
    if (p_fMember && p_pcWhat) p_fMember(p_pcWhat);
  }
};
