// The document that shows one subnet of an open net. It shows the graph of the net's document
// and owns nothing of it; saving goes to the net's document, the modified flag is shared with
// it, and its title is the net's followed by ": " and the subnet's name.
#pragma once
#include "kr_gui/mdi/KR_MDI_Doc.h"

class KR_DS_Coarse;

class KR_MDI_CoarseDoc : public KR_MDI_Doc {
 public:
  KR_MDI_CoarseDoc();
  // Leaves the graph to the net's document and leaves the net's set of subnet documents.
  ~KR_MDI_CoarseDoc() override;

  // All three save the net's document; false without one.
  bool Save() override;
  bool SaveAs() override;
  bool OnSaveDocument(const wxString& p_sPath) override;
  // True only when the document may really close; otherwise the view hides its window.
  bool OnCloseDocument() override;
  // Sets the flag here, in the net's document and in its other subnet documents.
  void Modify(bool p_bModified) override;
  // A subnet document never makes a graph: it returns the one it shows.
  KR_DS_Graph* InitGraph(KR_DS_Netclass* p_pcNetclass) override;
  // Takes the net's graph once (later calls return the first) and gives the frame the
  // graph's menus and hierarchy tree.
  KR_DS_Graph* SetGraph(KR_DS_Graph* p_pcGraph) override;
  void SetNameSuffix(const wxString& p_sSuffix) override;
  // The net's title, ": " and the name suffix; the window shows it.
  void UpdateTitle();
  // Makes the document a subnet document of p_pcParent and marks them modified.
  void AttachTo(KR_MDI_Doc* p_pcParent);

  // Opens or raises the window of the coarse node's subnet (made on first use); false when
  // there is no net document for its graph or no subnet template for its net class.
  static bool ShowSubnet(KR_DS_Coarse* p_pcCoarse, bool p_bShow);
  // Renames and redraws the subnet's window when it is open; true when there is none.
  static bool UpdateSubnet(KR_DS_Coarse* p_pcCoarse);
  // The open subnet document of the coarse node, or null.
  static KR_MDI_CoarseDoc* FindSubnet(KR_DS_Coarse* p_pcCoarse);
  // The net document's open subnet document of that net number, or null.
  static KR_MDI_CoarseDoc* FindSubnet(KR_MDI_Doc* p_pcNetDoc, unsigned p_nNet);
  // Closes that subnet document for good, without a save question; true when one was open.
  static bool CloseSubnet(KR_MDI_Doc* p_pcNetDoc, unsigned p_nNet);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_CoarseDoc);
};
