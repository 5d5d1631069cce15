// "Import TINA": a drawing file with one line per place ("p x y name marking"), transition
// ("t x y name"), arc ("e source ... target ... weight") or note ("h ...") becomes a new
// place/transition net drawn at the positions the file gives.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>

#include "import/drawing/KR_ImportDrawing.h"

class KR_DS_Node;
class KR_Graphic;
class KR_TextLines;

class KR_ImportTINA : public KR_ImportDrawing {
 public:
  using KR_ImportDrawing::KR_ImportDrawing;

  // True when the file was read into a new document (also when lines were skipped, which the
  // log names); false, with the reason as the last error, when the file cannot be opened, is
  // too large, holds no place or transition line (then no document is made), or no document
  // can be made.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import TINA"); }
  wxString GetDescr() override { return wxT("Import a ndr."); }
  wxString GetExtension() override { return wxT("TINA files (*.ndr)|*.ndr"); }

  // A coordinate as a whole number: the token, else its part before the first ".", else
  // before the first ","; -1 when none of them is a number.
  static long ToLong(const wxString& p_sText);
  // The target and the weight of an arc line's tokens after the source: position values are
  // passed over.
  static void SplitArc(const wxArrayString& p_asTokens, wxString* p_psTarget, wxString* p_psWeight);

 private:
  bool Parse(KR_TextLines& p_cFile);
  bool ParsePlace(const wxString& p_sLine);
  bool ParseTrans(const wxString& p_sLine);
  bool ParseNode(const wxString& p_sLine, const wxString& p_sClass, std::map<wxString, KR_DS_Node*>* p_pmNodes,
                 std::map<wxString, KR_Graphic*>* p_pmGraphics);
  bool ParseArc(const wxString& p_sLine);
  bool ParseComment(const wxString& p_sLine);

  bool m_bParseError = false;
  size_t m_nLine = 0;  // of the line read, from 0
  std::map<wxString, KR_DS_Node*> m_mPlaces;
  std::map<wxString, KR_DS_Node*> m_mTransitions;
  std::map<wxString, KR_Graphic*> m_mPlaceGraphics;
  std::map<wxString, KR_Graphic*> m_mTransitionGraphics;
};
