// The table viewer: the viewer's title above a read-only grid with one column per shown curve
// and one row per x value.
#pragma once
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

class wxGrid;
class wxStaticText;

// Caption and grid are child windows of the parent, deleted through the viewer's sizer.
class KR_DS_TableViewer : public KR_DS_ResultViewer {
 public:
  KR_DS_TableViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer);
  ~KR_DS_TableViewer() override = default;

  void Create() override;
  // Rebuilds the grid from the shown curves in their list order; without x values or grid it
  // reports the missing one and leaves the grid as it was.
  void Update() override;
  void Destroy() override;

  wxGrid* GetGrid() const { return m_pcTableViewGrid; }
  wxStaticText* GetCaption() const { return m_pcCaption; }

 private:
  wxStaticText* m_pcCaption = nullptr;
  wxGrid* m_pcTableViewGrid = nullptr;
};
