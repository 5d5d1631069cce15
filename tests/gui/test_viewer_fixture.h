// Shared pieces of the result viewer tests: a "Plot" view element of a real net class, result
// matrices and a frame to put viewers in.
#pragma once
#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"

namespace viewer_test {

using Matrix = std::vector<std::vector<double>>;

// A continuous net's graph with one fresh "Plot" element holding the class's defaults.
class PlotView {
 public:
  PlotView() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    m_pcView = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT)->NewElement(1);
  }
  KR_DS_Metadata* Get() const { return m_pcView; }
  wxString Value(const wxString& p_sKey) const {
    KR_DS_Attribute* l_pcAttribute = m_pcView->GetAttribute(p_sKey);
    return l_pcAttribute ? l_pcAttribute->GetValueString() : wxString(wxT("<missing>"));
  }
  void Set(const wxString& p_sKey, const wxString& p_sValue) {
    m_pcView->GetAttribute(p_sKey)->SetValueString(p_sValue, true);
  }
  // Takes the attribute out of the element, as an older or damaged net would lack it.
  void Remove(const wxString& p_sKey) {
    delete m_pcView->RemoveAttribute(m_pcView->GetAttribute(p_sKey));
  }

 private:
  KR_DS_ContinuousPed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_Metadata* m_pcView = nullptr;
};

// A shown frame with a vertical sizer for a viewer's windows.
class ViewerFrame {
 public:
  explicit ViewerFrame(const wxSize& p_cSize = wxSize(700, 700)) {
    m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("viewer"), wxDefaultPosition, p_cSize);
    m_pcSizer = new wxBoxSizer(wxVERTICAL);
    m_pcFrame->SetSizer(m_pcSizer);
    m_pcFrame->Show();
  }
  ~ViewerFrame() { m_pcFrame->Destroy(); }
  wxFrame* Frame() const { return m_pcFrame; }
  wxSizer* Sizer() const { return m_pcSizer; }

 private:
  wxFrame* m_pcFrame;
  wxSizer* m_pcSizer;
};

}  // namespace viewer_test
