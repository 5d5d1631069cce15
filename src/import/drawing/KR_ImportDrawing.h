// What the drawing imports share: the new place/transition net they draw into, with its view
// and canvas, made while the file is read.
#pragma once
#include <utility>
#include <vector>

#include "import/KR_ImportContext.h"
#include "import/KR_ImportRoutine.h"
#include "leftout/KR_ImportSkipped.h"
#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_GUI_Canvas;
class KR_MDI_Doc;

class KR_ImportDrawing : public KR_ImportRoutine, public KR_Error {
 public:
  // Draws into new documents made through the context.
  explicit KR_ImportDrawing(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // The document of the latest import, or null.
  KR_MDI_Doc* GetDocument() const { return m_pcMyDoc; }

 protected:
  // A new, shown "Petri Net" document made the current one; false when none can be made.
  // (A harness that reads files without windows draws into a graph of its own instead.)
  virtual bool CreateGraph();

  // What a drawing's net costs, in bytes a byte of its file (a ring of short node and arc lines
  // of a TINA drawing measured): a file whose net would not fit into the memory left is refused
  // before it is read.
  static const unsigned READ_FACTOR = 224;

  // A line (numbered from 0) passed over for that reason ("they ..."), with what it names or
  // its own text: told with the others of the reason in one summary once the file is read.
  void Skip(const wxString& p_sWhy, size_t p_nLine, const wxString& p_sName);
  // One warning for each reason, then forgets them.
  void TellSkipped();

  KR_ImportContext m_cContext;
  KR_MDI_Doc* m_pcMyDoc = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;

 private:
  // The reasons in the order first met (a handful), each with its lines.
  std::vector<std::pair<wxString, KR_ImportSkipped>> m_vSkipped;
};
