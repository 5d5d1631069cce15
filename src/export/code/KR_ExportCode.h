// The base of the two code writers of stochastic nets (C++ and CUDA): the tables both print
// from the same records, so both print a net alike: the constants and parameters, the place
// and transition names as identifiers that are unique and no word of the languages or of the
// generated code, and the initial marking.
#pragma once
#include <map>
#include <vector>

#include "export/KR_ExportPT.h"

class KR_ExportCode : public KR_ExportPT {
 public:
  explicit KR_ExportCode(std::vector<wxString> p_vClasses) : KR_ExportPT(std::move(p_vClasses)) {}

  // Whether the character cuts a rate text into names: one of "()+*/^=<>!%&|,-".
  static bool IsDelimiter(wxUniChar p_cChar);

 protected:
  // Fills the printed names of the constants, parameters, places and transitions, by record
  // id: identifiers, unique across the four kinds, and no word of the languages or of the
  // generated code ("a place named delta" would redefine the table).
  void PrintNames();
  // The text of a rate, value or marking as an expression of the code: blanks and line ends
  // removed, every name of a place (a key of the map) written as the marking entry
  // m[printed name], every own name of a constant or parameter as its printed name; the rest
  // passes unchanged.
  wxString Expression(const wxString& p_sText, const std::map<wxString, wxString>& p_rPlaces) const;
  // One line "const <type> <name> = <value>;" per constant, a blank line, one line
  // "const double <name> = <value>;" per parameter, a blank line; by name or by id. A type
  // that is no word is printed as double.
  void WriteConstants(bool p_bByName);
  // The printed names of the places or transitions in id order, separated by ", ", each in
  // double quotes when asked.
  wxString NameList(const std::map<long, wxString>& p_rNames, bool p_bQuoted) const;
  // The places' markings in id order, separated by ", ": the marking as typed where asked and
  // present, else the evaluated number.
  wxString MarkingList(bool p_bTyped) const;

  std::map<long, wxString> m_mConstantPrinted;
  std::map<long, wxString> m_mParameterPrinted;
  std::map<long, wxString> m_mPlacePrinted;
  std::map<long, wxString> m_mTransitionPrinted;
  // A constant's or parameter's own name to its printed name.
  std::map<wxString, wxString> m_mValueNames;
};
