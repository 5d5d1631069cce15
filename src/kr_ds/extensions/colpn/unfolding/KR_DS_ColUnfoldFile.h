// The unfolding file (".ufd"): the seven maps of an unfolding holder as text, so that a large
// coloured net need not be unfolded anew before every simulation. Keywords start with a
// backslash; every value stands in braces and is taken verbatim up to its matching closing
// brace, with "\", "{" and "}" inside it escaped by a backslash. Reals are written so that
// they read back as the same number.
#pragma once
#include <wx/string.h>

#include <string>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

class KR_DS_ColPN_Unfolding;

// The seven maps of an unfolding in the order of the file.
struct KR_CPN_UnfoldingMaps {
  KR_CPN_UnfoldedPlaces m_mmDiscPlaces, m_mmContPlaces;
  KR_CPN_UnfoldedTransitions m_mmStochTransitions, m_mmContTransitions, m_mmImmTransitions, m_mmDetTransitions,
      m_mmSchedTransitions;
};

class KR_DS_ColUnfoldFile {
 public:
  // The holder whose maps are written or filled; borrowed.
  explicit KR_DS_ColUnfoldFile(KR_DS_ColPN_Unfolding* p_pcUnfolding) : m_pcUnfolding(p_pcUnfolding) {}
  virtual ~KR_DS_ColUnfoldFile() = default;

  // Writes the holder's seven maps through a temporary file that replaces the target only when
  // everything was written. False, with the reason in GetError, when any step fails; the
  // previous file then stays as it was.
  bool DoWrite(const wxString& p_sPath);
  // Reads the file into the holder's maps, adding entries and replacing entries of the same
  // name. The whole file is parsed first: a file that cannot be opened or read, or does not
  // parse, leaves the maps as they were and is false, with the reason (and the line) in
  // GetError.
  bool DoRead(const wxString& p_sPath);
  const wxString& GetError() const { return m_sError; }

  // The base name of the path (no folder, no extension) with every character that is not an
  // ASCII letter or digit replaced by "_".
  static wxString GetNetName(const wxString& p_sPath);
  // An integer as text, and the shortest text of a real that reads back as the same number;
  // both independent of the locale.
  static wxString IntText(int64_t p_nValue);
  static wxString RealText(double p_dValue);
  // The multiplicity text of an arc as the number gives it: an integer for an arc of a
  // discrete place, else a real.
  static wxString DerivedMultiplicityText(const KR_CPN_UnfoldedArcInfo& p_rcArc);

  // The bytes of a file as UTF-8: a byte-order mark chooses the encoding, else UTF-8, and
  // bytes that are not UTF-8 are read as Latin-1.
  static std::string Utf8Text(std::string p_sBytes);
  // The whole text of the file for the holder's maps. The holder's Abort is looked at as the
  // records are written; an abort gives an empty text and sets *p_pbAborted.
  std::string Text(const wxString& p_sNetName, bool* p_pbAborted = nullptr) const;
  // Parses a whole UTF-8 text into the maps; false with the reason (and the line) when it does
  // not parse, the maps then holding what was read before.
  static bool ParseText(const std::string& p_sText, KR_CPN_UnfoldingMaps& p_rMaps, wxString* p_psError);

 private:
  // ParseText into fresh maps, which replace the holder's entries of the same names only when
  // the whole text parsed.
  bool Parse(const std::string& p_sText);

  KR_DS_ColPN_Unfolding* m_pcUnfolding;
  wxString m_sError;
};
