// The scanner of the coloured inscription language over one text. Tokens carry their
// positions: columns counted from 1 on line 1, a line break counting as one column. After the
// end of the text every call answers the end again.
#pragma once
#include <string>

#include "KR_CPN_Grammar.hpp"

namespace KR_CPN {

class KR_CPN_Scanner {
 public:
  // The positions name p_psStreamName, which must outlive the scanner.
  KR_CPN_Scanner(const std::string& p_sText, const std::string* p_psStreamName);
  ~KR_CPN_Scanner();
  KR_CPN_Scanner(const KR_CPN_Scanner&) = delete;
  KR_CPN_Scanner& operator=(const KR_CPN_Scanner&) = delete;

  // The next token's code (0 at the end), its value and position.
  int lex(KR_CPN_Parser::semantic_type* p_pValue, location* p_pWhere);

  // Used by the generated rules.
  location m_Location;

 private:
  void* m_pScanner = nullptr;
  bool m_bAtEnd = false;
};

}  // namespace KR_CPN
