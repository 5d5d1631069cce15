// What the routines that build a new net share: a new open document of a net class with its
// view and canvas, made the current document, and the automatic layout dialog offered for it.
// What the routines that read values into the open net share: its graph, modified flag and redraw.
#pragma once
#include <wx/string.h>

#include "kr_core/KR_TextFile.h"

class KR_Data;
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

  // A new document of the class through its template, shown, marked modified and made the core
  // registry's current document; its graph, or null (logged) when the class has no template
  // or the document has no view.
  KR_DS_Graph* Create(const wxString& p_sNetclass);
  // The modal "Layout Properties" dialog for the document; a cancelled one leaves the nodes.
  void OfferLayout();
  // Closes the document without the question to save it: a net begun from a file that then
  // failed to read is no work of the user's.
  void Discard();
};

// The open net a routine reads values into: its graph, its modified flag and its view's redraw.
// An empty one (no net document is current) has no graph and does nothing.
class KR_ImportOpenNet {
 public:
  // The document manager's current document when that is a net document.
  static KR_ImportOpenNet Current();
  // The core registry's current document.
  static KR_ImportOpenNet CoreCurrent();

  KR_DS_Graph* GetGraph() const;
  // Marks the document modified.
  void SetModified() const;
  // Redraws the document's first view.
  void Refresh() const;

 private:
  KR_MDI_Doc* m_pcDoc = nullptr;
};

// Builds the net's declaration tree anew and brings the other trees of its window up to date.
void KR_RefreshDeclarationTree(KR_DS_Graph* p_pcGraph);

// Sets the attribute's text when the element has it; false otherwise.
bool KR_SetAttributeText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText);

// Writes the text into row 0, column 1 of the element's table (its first value or function),
// making the row when the table is empty; nothing without such a table.
void KR_SetFirstCell(KR_Data* p_pcElement, const wxString& p_sTable, const wxString& p_sText);
