// What an export routine is given of the net it writes: the graph, the names, the drawing and the
// document's modified flag, not the document. The export manager makes it from the document
// (KR_ExportManager::Context); an empty one has no graph.
#pragma once
#include <wx/icon.h>
#include <wx/string.h>

#include <functional>

class KR_DS_Coarse;
class KR_DS_Graph;
class KR_DS_Netclass;
class KR_MDI_Doc;
class wxDiagram;
class wxTreeCtrl;

struct KR_ExportContext {
  KR_DS_Graph* m_pcGraph = nullptr;
  wxString m_sNetclassName;
  // The document's file, empty for a net never saved, and its name as the user reads it.
  wxString m_sFileName;
  wxString m_sReadableName;
  // The drawing, for pictures and the report.
  wxDiagram* m_pcDiagram = nullptr;
  // The document as a handle, which tells two nets apart (the report keeps its pages' choices
  // for the net they were made for); no routine looks into it.
  KR_MDI_Doc* m_pcDoc = nullptr;
  // The document's modified flag: read, and put back after a routine changed the net for a while.
  std::function<bool()> m_fIsModified;
  std::function<void(bool)> m_fSetModified;
  // The net class the program makes new nets of the named class with, null when it makes none
  // (no such document template): a routine writing a net of another class builds it from this.
  std::function<KR_DS_Netclass*(const wxString&)> m_fTemplateNetclass;
  // The drawing of a coarse node's subnet, or of the whole net's top level for none: a subnet
  // never opened is opened (hidden) for it, and the net's modified flag stays as it was. Null
  // when the level has none.
  std::function<wxDiagram*(KR_DS_Coarse*)> m_fLevelDiagram;
  // The net's coarse tree in the main frame's side pane, made on first use (null without a main
  // frame); its items carry a KR_CoarseTreeItemdata each. Null in a context made without a
  // document.
  std::function<wxTreeCtrl*()> m_fCoarseTree;
  // The program's icon, for a title page's logo; null where the program shows none.
  std::function<wxIcon()> m_fProductIcon;
  // Draws the current net anew on the canvas of the active window, after an option page changed
  // what it shows; null where there is no window.
  std::function<void()> m_fRedraw;
  // Shows how far a long export has come: the share done (0 to 1) and what it does now. False
  // once the user asked to stop it: the routine then stops and writes nothing. Null where
  // nothing is shown (the routine runs to its end).
  std::function<bool(double, const wxString&)> m_fProgress;
};
