// The windows' side of the imports, which the import manager gives the routines through their
// context: a new open document of a net class with its view and canvas, made the current
// document, the automatic layout dialog offered for it, and the open net a routine reads values
// into, with its modified flag, its redraw and its trees.
#pragma once
#include <wx/string.h>

class KR_DS_Graph;
class KR_GUI_Canvas;
class KR_MDI_Doc;
class KR_MDI_View;

struct KR_ImportDocument {
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_MDI_View* m_pcView = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  // The net of the canvas, which the new nodes and edges are made in.
  unsigned m_nNetnumber = 0;

  // The document manager's current document when that is a net document, and the core
  // registry's current document; empty (no document) without one. Neither has a canvas.
  static KR_ImportDocument Current();
  static KR_ImportDocument CoreCurrent();

  // A new document of the class through its template, shown, marked modified and made the core
  // registry's current document; its graph, or null (logged) when the class has no template
  // or the document has no view.
  KR_DS_Graph* Create(const wxString& p_sNetclass);
  // The document's graph; null without a document.
  KR_DS_Graph* GetGraph() const;
  // The modal "Layout Properties" dialog for the document; a cancelled one leaves the nodes.
  // Nothing without a document.
  void OfferLayout() const;
  // Closes the document without the question to save it: a net begun from a file that then
  // failed to read is no work of the user's.
  void Discard();
  // Marks the document modified; nothing without one.
  void SetModified() const;
  // Redraws the document's first view.
  void Redraw() const;
  // Shows the core registry's current graph on the active child frame's canvas, then refreshes
  // the document.
  void RefreshFrame() const;
};

// Builds the net's declaration tree anew and brings the other trees of its window up to date.
void KR_RefreshDeclarationTree(KR_DS_Graph* p_pcGraph);
