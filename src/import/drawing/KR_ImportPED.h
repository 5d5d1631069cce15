// "Import PED": a net in the PED text format of version 4.3 becomes a new place/transition net
// with its places, transitions, coarse nodes with their subnets, notes and arcs, every graphic
// at the position and in the subnet the file gives, labels and bend points included. The net
// is built while the file is read.
#pragma once
#include <wx/string.h>

#include <map>

#include "import/drawing/KR_ImportDrawing.h"

class KR_DS_Node;
class KR_Graphic;
class wxRegEx;
class KR_TextLines;

class KR_ImportPED : public KR_ImportDrawing {
 public:
  using KR_ImportDrawing::KR_ImportDrawing;

  // True when the file had the header and every block was read. A file without the header is
  // refused with a message before any document is made; a later failure leaves the document
  // with what was read before it (the import leaves it unnamed). A logic place or transition
  // that occurs again, under its element number or under another one with the same name, is
  // one node with a further graphic.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import PED"); }
  wxString GetDescr() override { return wxT("Import a ped."); }
  wxString GetExtension() override { return wxT("PED files (*.ped)|*.ped"); }

  // A comment line of a place or transition as the user wrote it: escaped quotes and
  // backslashes undone, the surrounding quotes removed.
  static wxString CleanCommentLine(const wxString& p_sLine);
  // A note's text line: its first run of four blanks and its surrounding quotes removed.
  static wxString CleanNoteLine(const wxString& p_sLine);

 private:
  // A drawing in this notation says more per node than a TINA drawing: its net costs about 40
  // bytes a byte of the file (a ring measured), and the reading one more.
  static const unsigned PED_READ_FACTOR = 48;
  typedef std::map<long, KR_DS_Node*> NodeMap;
  typedef std::map<long, KR_Graphic*> GraphicMap;

  bool Parse();
  // The line at the index, empty at and after the end of the file.
  // Why the block of the kind that starts on the line failed, at the line the parse stopped on.
  wxString BlockFault(const wxString& p_sKind, size_t p_nStart) const;
  wxString Line(size_t p_nLine) const;
  bool AtEnd() const;
  bool ParseNode(const wxString& p_sNumber, bool p_bPlace);
  bool ParseCoarse(const wxString& p_sNumber);
  bool ParseComment();
  bool ParseArc();
  // Places a graphic of the node from a graphic line of a place or transition block.
  void PlaceNodeGraphic(KR_DS_Node* p_pcNode, const wxRegEx& p_cLine, GraphicMap* p_pmGraphics);
  // The node and graphic a kind letter, element and graphic number of an arc line name.
  bool FindEnd(const wxString& p_sKind, const wxString& p_sElement, const wxString& p_sGraphic, KR_DS_Node** p_ppcNode,
               KR_Graphic** p_ppcGraphic);
  static long ToLong(const wxString& p_sText);

  bool m_bParseError = false;
  KR_TextLines* m_pcFile = nullptr;
  size_t m_nLine = 0;
  NodeMap m_mPlaces;
  NodeMap m_mTransitions;
  NodeMap m_mCoarseNodes;
  GraphicMap m_mPlaceGraphics;
  GraphicMap m_mTransitionGraphics;
  GraphicMap m_mCoarseGraphics;
};
