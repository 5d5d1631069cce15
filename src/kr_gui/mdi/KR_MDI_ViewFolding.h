// The Folding commands of a coloured net's view: "Generate master nets", "Generate twin nets"
// and "Colorize", each running one generator on the view's net. A run that changed the net,
// also one that failed afterwards, marks the net modified, so that the change is not lost
// unnoticed.
#pragma once

class KR_MDI_View;

class KR_MDI_ViewFolding {
 public:
  // Binds the three commands to the view.
  static void Bind(KR_MDI_View* p_pcView);
  // On success each logs its line ("A master net has been generated.", ...) and redraws.
  static void OnGenerateMasterNets(KR_MDI_View* p_pcView);
  static void OnGenerateTwinNets(KR_MDI_View* p_pcView);
  static void OnColorizeAnyNets(KR_MDI_View* p_pcView);
};
