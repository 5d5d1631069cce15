// The option page that the GCM and PRISM exports share, and what stands behind it: an optional
// boundedness file (a bound per place), the order in which the places are written (Plain,
// Reverse, Random, two weight heuristics, or a place-ordering file), the checks of both files
// when the page is confirmed, and the ordering itself over the exporter's records.
//
// The page checks the files against the document it was opened for; the ordering file is read
// once, at the confirmation, and the order taken from it is kept for the write, so a file that
// changes afterwards changes nothing.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <random>
#include <vector>

#include "export/KR_ExportPT.h"

class KR_DLG_ExportProperties;
class KR_DS_Graph;
class wxFilePickerCtrl;
class wxRadioButton;

class KR_PlaceOrdering {
 public:
  enum Choice { PLAIN = 0, REVERSE, RANDOM, NOACK1, NOACK2, FROM_FILE };

  // The exporter's records the ordering works on.
  struct Records {
    const std::map<long, KR_Place*>& m_rPlaces;
    const std::map<long, KR_Transition*>& m_rTransitions;
    // By place: the arcs from its pre-transitions and to its post-transitions.
    const std::map<long, KR_ExportPT::KR_DiscrArcList*>& m_rPlaceIn;
    const std::map<long, KR_ExportPT::KR_DiscrArcList*>& m_rPlaceOut;
    // By transition: its pre-place and post-place arcs.
    const std::map<long, KR_ExportPT::KR_DiscrArcList*>& m_rTransitionIn;
    const std::map<long, KR_ExportPT::KR_DiscrArcList*>& m_rTransitionOut;
  };

  // The page carries the title (the tool's name).
  explicit KR_PlaceOrdering(const wxString& p_sTitle);

  // Adds the page: a boundedness file, the six orderings with Noack2 chosen, an ordering file.
  bool AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext);
  // Takes the page's choice and files and checks the files; false (after a message) keeps the
  // dialog open.
  bool OnDialogOk();
  // The checks of the confirmation for the choice and files set now, against the places of
  // the net.
  bool Check(KR_DS_Graph* p_pcGraph);

  void SetChoice(Choice p_eChoice) { m_eChoice = p_eChoice; }
  Choice GetChoice() const { return m_eChoice; }
  void SetBoundednessFile(const wxString& p_sFile) { m_sBoundednessFile = p_sFile; }
  const wxString& GetBoundednessFile() const { return m_sBoundednessFile; }
  void SetOrderingFile(const wxString& p_sFile) { m_sOrderingFile = p_sFile; }
  const wxString& GetOrderingFile() const { return m_sOrderingFile; }
  // The seed of the shuffle of Random; without one it is seeded from the system.
  void SetSeed(unsigned p_nSeed) { m_cRandom.seed(p_nSeed); }

  // Reads the boundedness file against these place names; false after a message. The table
  // keeps the lines read up to a failure.
  bool ReadBoundedness(const std::vector<wxString>& p_vPlaces);
  // The place names of the ordering file, checked against these; false after a message.
  bool FromFile(std::vector<wxString>& p_rList, const std::vector<wxString>& p_vPlaces);
  const std::vector<wxString>& GetBoundedNames() const { return m_vBoundedNames; }
  const std::vector<wxString>& GetBounds() const { return m_vBounds; }
  // The bound of the place of that name as the file writes it; empty when the file has none.
  wxString GetMax(const wxString& p_sName) const;

  // The place ids in the chosen order. An ordering file that no longer fits the places gives
  // the ids in ascending order, with a warning.
  std::vector<long> Order(const Records& p_rNet);
  // The weight heuristics: the ids in their order.
  static std::vector<long> Noack(const Records& p_rNet, bool p_bSecond);
  // The position of the largest weight (the first of equals); without any positive weight the
  // first position not yet placed.
  static size_t FindIdxOfMax(const std::vector<float>& p_vWeights, const std::vector<bool>& p_vAssigned);

  // The name a place carries in the net (not the record's name, which a clash may change).
  static wxString NetName(const KR_Place* p_pcPlace);
  // The names of the places of the net in their class's order.
  static std::vector<wxString> PlaceNames(KR_DS_Graph* p_pcGraph);

 private:
  wxString m_sTitle;
  Choice m_eChoice = NOACK2;
  wxString m_sBoundednessFile;
  wxString m_sOrderingFile;
  std::vector<wxString> m_vBoundedNames;
  std::vector<wxString> m_vBounds;
  // The names of the ordering file as read at the confirmation.
  std::vector<wxString> m_vFileOrder;
  std::mt19937 m_cRandom{std::random_device{}()};

  KR_DS_Graph* m_pcGraph = nullptr;
  std::vector<wxRadioButton*> m_vButtons;
  wxFilePickerCtrl* m_pcBoundednessPicker = nullptr;
  wxFilePickerCtrl* m_pcOrderingPicker = nullptr;
};
