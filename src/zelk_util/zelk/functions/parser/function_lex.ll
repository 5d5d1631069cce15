/* Scanner of the rate-function text language: a reentrant scanner whose state lives in the
   parse's own context. */
%option reentrant noyywrap nounput noinput never-interactive batch nodefault
%option prefix="function_"
%option extra-type="zelkmc::functions::detail::ParseContext*"

%{
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <memory>
#include <string>

#include "function_grammar.hpp"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/parser/FunctionParseRun.h"

using Token = zelkmc::functions::detail::FunctionGrammar::token;
using Value = zelkmc::functions::detail::FunctionGrammar::value_type;

namespace {

// Failures inside the generated scanner end the parse, never the process.
[[noreturn]] void scannerFatal(const char* p_message) {
  throw zelkmc::exc::Exc(ZELK_FILELINE, std::string(p_message) + "\n");
}

// Decimal conversion that does not depend on the process's locale.
double toDouble(const char* p_text) {
  static locale_t s_c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(p_text, nullptr, s_c);
}

[[noreturn]] void illegalCharacter(unsigned char p_c, unsigned p_position) {
  char l_shown[8];
  if (p_c >= 32 && p_c < 127)
    std::snprintf(l_shown, sizeof l_shown, "%c", p_c);
  else
    std::snprintf(l_shown, sizeof l_shown, "\\x%02X", p_c);
  throw zelkmc::functions::ParseException(ZELK_FILELINE, std::string("illegal character: ") + l_shown + " ",
                                          p_position);
}

}  // namespace

#define YY_FATAL_ERROR(msg) scannerFatal(msg)
#define YY_DECL int function_lex(Value* yylval, yyscan_t yyscanner)
#define TOKEN(kind) do { yyextra->charNr += yyleng; return Token::kind; } while (0)
#define CHAR_TOKEN(c) do { yyextra->charNr += yyleng; return c; } while (0)
%}

EXPONENT [eE][+-]?[0-9]+

%%

"oo"                    { yylval->emplace<double>(std::numeric_limits<double>::max()); TOKEN(ID_DOUBLE); }
"INFINITY"|"\\infty"    { yylval->emplace<int>(2147483647); TOKEN(ID_INTEGER); }
[tT][rR][uU][eE]        { yylval->emplace<int>(1); TOKEN(ID_INTEGER); }
[fF][aA][lL][sS][eE]    { yylval->emplace<int>(0); TOKEN(ID_INTEGER); }

"("                     { CHAR_TOKEN('('); }
")"                     { CHAR_TOKEN(')'); }
"["                     { CHAR_TOKEN('['); }
"]"                     { CHAR_TOKEN(']'); }
","                     { CHAR_TOKEN(','); }
"{"                     { TOKEN(ID_BRACE_OPEN); }
"}"                     { TOKEN(ID_BRACE_CLOSE); }
"*"                     { TOKEN(ID_MUL); }
"+"                     { TOKEN(ID_ADD); }
":"                     { TOKEN(ID_COLON); }
"="                     { TOKEN(ID_EQ); }
"|"                     { TOKEN(ID_OR); }
"&"                     { TOKEN(ID_AND); }
"/"                     { TOKEN(ID_DIV); }
"%"                     { TOKEN(ID_MOD); }
"-"                     { TOKEN(ID_MINUS); }
"^"                     { TOKEN(ID_POW_CH); }
"#"                     { TOKEN(ID_HASH); }

"Scheduled"             { TOKEN(ID_SCHEDULED); }
"ScheduledFiring"       { TOKEN(ID_SCHEDULED); }
"BioMassAction"         { TOKEN(ID_BIOMASS); }
"MassAction"            { TOKEN(ID_BIOMASS); }
"BioLevelInterpretation" { TOKEN(ID_BIOLEVEL); }
"LevelInterpretation"   { TOKEN(ID_BIOLEVEL); }
"linlog"                { TOKEN(ID_LINLOG); }
"nlinlog"               { TOKEN(ID_NLINLOG); }
"binomial"              { TOKEN(ID_BINOMIAL); }
"sqr"|"SQR"             { TOKEN(ID_SQR); }
"sqrt"|"SQRT"           { TOKEN(ID_SQRT); }
"sin"|"SIN"             { TOKEN(ID_SIN); }
"asin"|"ASIN"           { TOKEN(ID_ASIN); }
"abs"|"ABS"             { TOKEN(ID_ABS); }
"ceil"|"CEIL"           { TOKEN(ID_CEIL); }
"floor"|"FLOOR"         { TOKEN(ID_FLOOR); }
"cos"|"COS"             { TOKEN(ID_COS); }
"acos"|"ACOS"           { TOKEN(ID_ACOS); }
"tan"|"TAN"             { TOKEN(ID_TAN); }
"atan"|"ATAN"           { TOKEN(ID_ATAN); }
"log"|"LOG"             { TOKEN(ID_LOG); }
"log10"|"LOG10"         { TOKEN(ID_LOG10); }
"min"|"MIN"             { TOKEN(ID_MIN); }
"max"|"MAX"             { TOKEN(ID_MAX); }
"pow"|"POW"             { TOKEN(ID_POW); }
"exp"|"EXP"             { TOKEN(ID_EXP); }
"sum"|"SUM"             { TOKEN(ID_SUM); }
"prod"|"PROD"           { TOKEN(ID_PROD); }
"count"                 { TOKEN(ID_COUNT); }
"CountXY"               { TOKEN(ID_COUNTXY); }
"Move2DGrid"            { TOKEN(ID_MOVE2DGRID); }
"d"                     { TOKEN(ID_DERIVATIVE); }
"d2"                    { TOKEN(ID_DERIVATIVE_TWO); }
"EQS"                   { TOKEN(ID_EQUAL_SUFFIX); }
"SUBSTR"                { TOKEN(ID_SUBSTR); }
"CONCAT"                { TOKEN(ID_CONCAT); }
"LENGTH"                { TOKEN(ID_LENGTH); }
"PRED"                  { TOKEN(ID_PRED); }
"SUCC"                  { TOKEN(ID_SUCC); }

"//"[^\n\0]*\n          { ++yyextra->lineNr; }
"//"[^\n\0]*            { throw zelkmc::functions::ParseException(ZELK_FILELINE, "Unexpected end-of-file in comment",
                                                                  yyextra->charNr); }

"@{"[^@]*"}@"           { yylval->emplace<std::string>(yytext, yyleng); TOKEN(ID_REGEX); }
[a-zA-Z_][a-zA-Z0-9_]*  { yylval->emplace<std::string>(yytext, yyleng); TOKEN(ID_STRING); }
\"[a-zA-Z0-9_()\-:\[\]]+\" { yylval->emplace<std::string>(yytext + 1, yyleng - 2); TOKEN(ID_QSTRING); }
[0-9]+                  {
                          int l_value = 0;
                          auto l_res = std::from_chars(yytext, yytext + yyleng, l_value);
                          if (l_res.ec == std::errc()) {
                            yylval->emplace<int>(l_value);
                            TOKEN(ID_INTEGER);
                          }
                          // Too large for an integer: keep its value as a real.
                          yylval->emplace<double>(toDouble(yytext));
                          TOKEN(ID_DOUBLE);
                        }
[0-9]+"."[0-9]+{EXPONENT}? |
"."[0-9]+{EXPONENT}?    |
[0-9]+{EXPONENT}        { yylval->emplace<double>(toDouble(yytext)); TOKEN(ID_DOUBLE); }

[ \t\r]+                { }
\n                      { ++yyextra->lineNr; }
.|\0                    { illegalCharacter(static_cast<unsigned char>(yytext[0]), yyextra->charNr); }

%%

namespace zelkmc {
namespace functions {
namespace detail {

void runFunctionParse(ParseContext& p_context) {
  const std::string& l_text = *p_context.text;
  if (l_text.size() > static_cast<size_t>(INT_MAX) - 2)
    throw ParseException(ZELK_FILELINE, "rate function text too long", 0);
  yyscan_t l_scanner = nullptr;
  if (function_lex_init_extra(&p_context, &l_scanner) != 0) throw std::bad_alloc();
  std::unique_ptr<void, int (*)(yyscan_t)> l_guard(l_scanner, function_lex_destroy);
  function__scan_bytes(l_text.data(), static_cast<int>(l_text.size()), l_scanner);
  FunctionGrammar l_grammar(l_scanner, p_context);
  l_grammar.parse();
}

}  // namespace detail
}  // namespace functions
}  // namespace zelkmc
