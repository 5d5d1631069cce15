/* Scanner of the coloured inscription language: reentrant, its state in the scanner object
   of one parse. Bytes that no rule turns into a token reach the parser as undefined tokens at
   their own column, also NUL and bytes of 0x80 and above, so nothing ends a text early. */
%option reentrant noyywrap nounput noinput never-interactive batch nodefault
%option prefix="KR_CPN_yy"
%option extra-type="KR_CPN::KR_CPN_Scanner*"

%{
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_Scanner.h"

using Token = KR_CPN::KR_CPN_Parser::token;
using Value = KR_CPN::KR_CPN_Parser::semantic_type;

namespace {
[[noreturn]] void ScannerFatal(const char* p_pchMessage) { throw std::runtime_error(p_pchMessage); }
}

#define YY_FATAL_ERROR(msg) ScannerFatal(msg)
#define YY_DECL int KR_CPN_yylex_(Value* yylval, yyscan_t yyscanner)
#define YY_USER_ACTION yyextra->m_Location.columns(yyleng);
#define TEXT_TOKEN(kind) do { yylval->pText = new std::string(yytext, yyleng); return Token::kind; } while (0)
%}

%%

[0-9]+                  {
                          errno = 0;
                          long long l_nValue = std::strtoll(yytext, nullptr, 10);
                          if (errno == ERANGE || l_nValue > INT32_MAX)
                            throw KR_CPN::KR_CPN_Parser::syntax_error(yyextra->m_Location, "integer out of range");
                          yylval->nValue = static_cast<int32_t>(l_nValue);
                          return Token::INTEGER;
                        }
[0-9]+"."[0-9]*         {
                          double l_dValue = std::strtod(yytext, nullptr);
                          if (!std::isfinite(l_dValue))
                            throw KR_CPN::KR_CPN_Parser::syntax_error(yyextra->m_Location, "number out of range");
                          yylval->dValue = l_dValue;
                          return Token::DOUBLE;
                        }
"Neighbor1D"            { TEXT_TOKEN(NB1DFUNC); }
"Neighbor2D"            { TEXT_TOKEN(NB2DFUNC); }
"all"                   { TEXT_TOKEN(ALLFUNC); }
"abs"                   { TEXT_TOKEN(ABSFUNC); }
"val"                   { TEXT_TOKEN(VALFUNC); }
[A-Za-z_][A-Za-z0-9_]*  { TEXT_TOKEN(IDENTIFIER); }
\"[A-Za-z0-9_]*\"       { TEXT_TOKEN(STRING); }
"++"                    { return Token::CNN; }
"--"                    { return Token::DIFF; }
"<="                    { return Token::LE_OP; }
">="                    { return Token::GE_OP; }
"<>"                    { return Token::NE_OP; }
[&|,=()\[\]:!\-+*/%^<>@`;] { return static_cast<unsigned char>(yytext[0]); }
[ \t\r\n]+              { yyextra->m_Location.step(); }
.|\n                    { return Token::YYUNDEF; }

%%

namespace KR_CPN {

KR_CPN_Scanner::KR_CPN_Scanner(const std::string& p_sText, const std::string* p_psStreamName) {
  if (p_sText.size() > static_cast<size_t>(INT_MAX) - 2) throw std::length_error("expression too long");
  m_Location.initialize(p_psStreamName);
  yyscan_t l_pScanner = nullptr;
  if (KR_CPN_yylex_init_extra(this, &l_pScanner) != 0) throw std::bad_alloc();
  m_pScanner = l_pScanner;
  KR_CPN_yy_scan_bytes(p_sText.data(), static_cast<int>(p_sText.size()), l_pScanner);
}

KR_CPN_Scanner::~KR_CPN_Scanner() { KR_CPN_yylex_destroy(static_cast<yyscan_t>(m_pScanner)); }

int KR_CPN_Scanner::lex(KR_CPN_Parser::semantic_type* p_pValue, location* p_pWhere) {
  m_Location.step();
  int l_nToken = 0;
  if (!m_bAtEnd) l_nToken = KR_CPN_yylex_(p_pValue, static_cast<yyscan_t>(m_pScanner));
  if (l_nToken == 0) m_bAtEnd = true;
  *p_pWhere = m_Location;
  return l_nToken;
}

}  // namespace KR_CPN
