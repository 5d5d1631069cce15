// Runs the scanner and the grammar over one text and appends every complete expression to
// the parse context it is bound to. The text of the last syntax error stays readable.
#pragma once
#include <wx/string.h>

#include <iosfwd>
#include <memory>
#include <string>

class KR_CPN_Parse_Context;

namespace KR_CPN {

class location;

class KR_CPN_Driver {
 public:
  explicit KR_CPN_Driver(KR_CPN_Parse_Context& p_rContext);

  // True when the whole text was accepted; after a syntax error false, with the message in
  // m_sErrorMessage. Trees of expressions ended by ";" before the error stay in the context.
  bool parse_string(const std::string& p_sInput, const std::string& p_sName);
  // The same for a text of the program: it is read as UTF-8, so a character outside the
  // language is an error at its own column.
  bool parse_string(const wxString& p_sInput, const std::string& p_sName = "input");
  bool parse_stream(std::istream& p_rIn, const std::string& p_sName);

  // Called by the parser: stores "Line l Column c[- Column d]: message".
  void error(const location& p_Where, const std::string& p_sMessage);

  KR_CPN_Parse_Context& Context() { return m_rContext; }

  wxString m_sErrorMessage;
  std::string m_sStreamName;

 private:
  KR_CPN_Parse_Context& m_rContext;
};

}  // namespace KR_CPN

std::shared_ptr<KR_CPN::KR_CPN_Driver> make_CPN_Driver(KR_CPN_Parse_Context& p_rContext);
