/* Scanner of the colour-expression language: a reentrant scanner whose state lives in the
   parse's own context, so every parse starts outside any comment. */
%option reentrant noyywrap nounput noinput never-interactive batch nodefault
%option prefix="colexpr_"
%option extra-type="zelkmc::colexpr::detail::ColexprParseContext*"

%{
#include <climits>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "colexpr_grammar.hpp"
#include "zelk/misc/Exception.h"

using Token = zelkmc::colexpr::detail::ColexprGrammar::token;
using Value = zelkmc::colexpr::detail::ColexprGrammar::value_type;
using zelkmc::colexpr::Symbol;

namespace {

// Failures inside the generated scanner end the parse, never the process.
[[noreturn]] void scannerFatal(const char* p_message) {
  throw zelkmc::exc::Exc(ZELK_FILELINE, std::string(p_message) + "\n");
}

// A character no token covers would otherwise vanish from the expression ("pä" reading as p).
[[noreturn]] void illegalCharacter(unsigned char p_c) {
  char l_shown[8];
  if (p_c >= 32 && p_c < 127)
    std::snprintf(l_shown, sizeof l_shown, "%c", p_c);
  else
    std::snprintf(l_shown, sizeof l_shown, "\\x%02X", p_c);
  throw zelkmc::exc::ParseExc(ZELK_FILELINE, std::string("colexpr: illegal character \"") + l_shown + "\"\n");
}

}  // namespace

#define YY_FATAL_ERROR(msg) scannerFatal(msg)
#define YY_DECL int colexpr_lex(Value* yylval, yyscan_t yyscanner)
#define SEEN() yyextra->lastToken.assign(yytext, yyleng)
#define TOKEN(kind) do { SEEN(); return Token::kind; } while (0)
#define KIND_TOKEN(kind, symbol) do { SEEN(); yylval->emplace<int>(Symbol::symbol); return Token::kind; } while (0)
#define TEXT_TOKEN(kind, text) do { SEEN(); yylval->emplace<std::string>(text); return Token::kind; } while (0)
#define CHAR_TOKEN() do { SEEN(); return yytext[0]; } while (0)
%}

EXPONENT [eE][+-]?[0-9]+

%%

"/*"([^*]|"*"+[^*/])*"*"+"/"  { }
"/*"([^*]|"*"+[^*/])*"*"*     { }
"//"[^\n\f\r]*          { }
"all"                   { TOKEN(T_ALL); }
"dot"                   { TOKEN(T_DOT_VALUE); }
"DOT"|"DOt"|"DoT"|"Dot" { TOKEN(T_DOT); }
"auto"                  { TOKEN(T_AUTO); }
"number"|"enum"|"string" { TOKEN(T_RESERVED); }
[tT][rR][uU][eE]        { TOKEN(T_TRUE); }
[fF][aA][lL][sS][eE]    { TOKEN(T_FALSE); }
".."                    { TOKEN(T_RANGE); }
[a-zA-Z_][a-zA-Z0-9_]*  { TEXT_TOKEN(T_IDENT, std::string(yytext, yyleng)); }
[0-9]+                  { TEXT_TOKEN(T_INTEGER, std::string(yytext, yyleng)); }
[0-9]+{EXPONENT}        |
[0-9]*"."[0-9]+{EXPONENT}? { TEXT_TOKEN(T_DOUBLE, std::string(yytext, yyleng)); }
\"[a-zA-Z0-9_\-:()\[\]]+\" { TEXT_TOKEN(T_STRING, std::string(yytext + 1, yyleng - 2)); }
"++"                    { TOKEN(T_MPLUS); }
"--"                    { TOKEN(T_MMINUS); }
"<->"                   { KIND_TOKEN(T_IMPL, EQUIVALENT); }
"<-"                    { KIND_TOKEN(T_IMPL, IMPLIED_BY); }
"->"                    { KIND_TOKEN(T_IMPL, IMPLIES); }
"&&"|"&"                { TOKEN(T_AND); }
"||"|"|"                { TOKEN(T_OR); }
"<="                    { KIND_TOKEN(T_CMP, LESS_EQUAL); }
">="                    { KIND_TOKEN(T_CMP, GREATER_EQUAL); }
"!="|"<>"               { KIND_TOKEN(T_CMP, NOT_EQUAL); }
"=="|"="                { KIND_TOKEN(T_CMP, EQUAL); }
">"                     { KIND_TOKEN(T_CMP, GREATER); }
"<"                     { KIND_TOKEN(T_CMP, LESS); }
"!"|"~"                 { TOKEN(T_NOT); }
"\\in"                  { TOKEN(T_ELEM); }
[{},()\[\]\-+*/%^`]     { CHAR_TOKEN(); }
[;:.?#@]                { TOKEN(T_UNUSED); }
[ \t\v\n\f\r]+          { }
.|\n                    { illegalCharacter(static_cast<unsigned char>(yytext[0])); }
<<EOF>>                 { yyextra->lastToken.clear(); return 0; }

%%

namespace zelkmc {
namespace colexpr {
namespace detail {

void runColexprParse(const std::string& p_text, ColexprParseContext& p_context) {
  if (p_text.size() > static_cast<size_t>(INT_MAX) - 2)
    throw exc::ParseExc(ZELK_FILELINE, "colour expression too long\n");
  yyscan_t l_scanner = nullptr;
  if (colexpr_lex_init_extra(&p_context, &l_scanner) != 0) throw std::bad_alloc();
  std::unique_ptr<void, int (*)(yyscan_t)> l_guard(l_scanner, colexpr_lex_destroy);
  colexpr__scan_bytes(p_text.data(), static_cast<int>(p_text.size()), l_scanner);
  ColexprGrammar l_grammar(l_scanner, p_context);
  l_grammar.parse();
}

}  // namespace detail
}  // namespace colexpr
}  // namespace zelkmc
