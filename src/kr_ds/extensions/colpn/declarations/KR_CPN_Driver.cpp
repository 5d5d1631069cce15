/*
 * Turns one text into a bool and a message by running a scanner and a parser that live for a
 * single call. A wide string is encoded as UTF-8 and a stream is read to its end, and both then go
 * through the std::string overload. The parser works on a reference to this driver, and its faults
 * land in error(). The message is not reset when a parse starts, so it has a meaning only after a
 * false result.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"

#include <iterator>
#include <sstream>
#include <stdexcept>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_Scanner.h"

namespace KR_CPN {

KR_CPN_Driver::KR_CPN_Driver(KR_CPN_Parse_Context& p_rContext) : m_rContext(p_rContext) {}

bool KR_CPN_Driver::parse_string(const std::string& p_sInput, const std::string& p_sName) {
  // The scanner is given this member's address, so the name is stored before the scanner exists.
  m_sStreamName = p_sName;
  try {
    KR_CPN_Scanner l_Scanner(p_sInput, &m_sStreamName);
    KR_CPN_Parser l_Parser(*this, l_Scanner);
    return l_Parser.parse() == 0;
  } catch (const std::exception& l_Exc) {
    // Only an exhausted scanner or memory gets here.
    m_sErrorMessage = wxString::FromUTF8(l_Exc.what());
    return false;
  }
}

bool KR_CPN_Driver::parse_string(const wxString& p_sInput, const std::string& p_sName) {
  const wxScopedCharBuffer l_Utf8 = p_sInput.utf8_str();
  return parse_string(std::string(l_Utf8.data(), l_Utf8.length()), p_sName);
}

bool KR_CPN_Driver::parse_stream(std::istream& p_rIn, const std::string& p_sName) {
  std::string l_sText((std::istreambuf_iterator<char>(p_rIn)), std::istreambuf_iterator<char>());
  return parse_string(l_sText, p_sName);
}

void KR_CPN_Driver::error(const location& p_Where, const std::string& p_sMessage) {
  wxString l_sText = wxString::Format("Line %d Column %d", p_Where.begin.line, p_Where.begin.column);
  // The scanner's end is the column after the fault; a fault of no width (the end of the text)
  // ends where it begins.
  int l_nLast = p_Where.end.column - 1 < 1 ? 1 : p_Where.end.column - 1;
  // A range from column 5 to 8 prints "Column 5- Column 7"; an empty range at 5 has a last column
  // of 4, raised here to 5, and prints only its start.
  if (p_Where.begin.line == p_Where.end.line && l_nLast < p_Where.begin.column)
    l_nLast = p_Where.begin.column;
  if (p_Where.begin.line != p_Where.end.line)
    l_sText << "-" << wxString::Format("Line %d Column %d", p_Where.end.line, l_nLast);
  else if (p_Where.begin.column != l_nLast)
    l_sText << "-" << wxString::Format(" Column %d", l_nLast);
  l_sText << ": " << wxString::FromUTF8(p_sMessage.c_str());
  m_sErrorMessage = l_sText;
}

}  // namespace KR_CPN

std::shared_ptr<KR_CPN::KR_CPN_Driver> make_CPN_Driver(KR_CPN_Parse_Context& p_rContext) {
  return std::make_shared<KR_CPN::KR_CPN_Driver>(p_rContext);
}
