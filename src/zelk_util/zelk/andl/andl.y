/* Grammar of the ANDL net text. Every declaration reaches the builder as soon as its last
   token has been read; the header's type and name follow after the closing brace. */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {zelkmc::andl::detail}
%define api.parser.class {AndlGrammar}
%define api.value.type variant
%define api.token.constructor
%define api.token.prefix {TOK_}
%param {AndlContext& ctx}

%code requires {
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zelk/andl/Net.h"

namespace zelkmc { namespace andl { namespace detail { struct AndlContext; } } }
}

%code {
#include "zelk/andl/AndlContext.h"
#include "zelk/andl/Builder.h"
#include "zelk/auxi/Convert.h"
#include "zelk/misc/Exception.h"

zelkmc::andl::detail::AndlGrammar::symbol_type andl_scan(void* yyscanner);

namespace zelkmc { namespace andl { namespace detail {
namespace {

AndlGrammar::symbol_type yylex(AndlContext& ctx) { return andl_scan(ctx.m_pScanner); }

builder& b(AndlContext& ctx) { return *ctx.m_pBuilder; }

}  // namespace
} } }
}

%token PN "pn" XPN "xpn" SPN "spn" GSPN "gspn" XSPN "xspn" CPN "cpn" HPN "hpn" TPN "tpn"
%token FUNCTIONS "functions" CONSTANTS "constants" VALUESETS "valuesets" PLACES "places"
%token OBSERVERS "observers" TRANSITIONS "transitions" COARSE "coarse"
%token DISCRETE "discrete" CONTINUOUS "continuous" STOCHASTIC "stochastic"
%token IMMEDIATE "immediate" SCHEDULED "scheduled" DETERMINISTIC "deterministic"
%token PLACE "place" TRANSITION "transition" FIX "fix" REV "rev" INT "int" DOUBLE "double"
%token GROUP "group"
%token ARROW "->" ANDAND "&&" OROR "||" LEQ "<=" GEQ ">=" EQEQ "==" NEQ "!="
%token SEMI ";" LBRACE "{" RBRACE "}" LPAREN "(" RPAREN ")" LBRACK "[" RBRACK "]"
%token COMMA "," COLON ":" ASSIGN "=" DOT "." AMP "&" BANG "!" TILDE "~" MINUS "-"
%token PLUS "+" STAR "*" SLASH "/" PERCENT "%" LT "<" GT ">" CARET "^" BAR "|"
%token QUEST "?" AT "@" HASH "#"
%token <std::string> IDENT NUMBER

%type <std::string> net_name name_item params_opt params expr expr_nb item item_nb item_noid
%type <std::string> item_noeq bracketed paren_brace op op_noeq lb_expr lb_long expr_tail
%type <std::vector<std::string>> const_value_opt lb_rest pos_tail id_list members_opt
%type <std::string> pos_item
%type <std::vector<std::pair<uint32_t, std::string>>> named_list
%type <int> const_type
%type <bool> fix_opt rev_opt
%type <std::shared_ptr<Condition>> condition
%type <std::shared_ptr<Update>> update
%type <OwnedList<Condition>> conditions_opt conditions
%type <OwnedList<Update>> updates_opt updates
%type <std::string> function_opt

%%

net
  : net_type { b(ctx).announceType(ctx.m_netType); } "[" net_name "]" "{" body "}"
      { b(ctx).setType(ctx.m_netType); b(ctx).setName(std::move($4)); }
  ;

net_type
  : "pn"   { ctx.m_netType = PN; }
  | "xpn"  { ctx.m_netType = XPN; }
  | "spn"  { ctx.m_netType = SPN; }
  | "gspn" { ctx.m_netType = GSPN; }
  | "xspn" { ctx.m_netType = XSPN; }
  | "cpn"  { ctx.m_netType = CPN; }
  | "hpn"  { ctx.m_netType = HPN; }
  | "tpn"  { ctx.m_netType = TPN; }
  ;

net_name
  : %empty             { }
  | net_name name_item { $$ = std::move($1); $$ += $2; }
  ;

name_item
  : IDENT  { $$ = std::move($1); }
  | NUMBER { $$ = std::move($1); }
  | "."    { $$ = "."; }
  | "-"    { $$ = "-"; }
  ;

body
  : functions_opt constants_opt places_opt observers_opt transitions_opt coarse_opt
  ;

/* Functions */

functions_opt
  : %empty
  | "functions" ":" function_list
  ;

function_list
  : %empty
  | function_list function_decl
  ;

function_decl
  : IDENT "(" params_opt ")" "=" expr ";"
      { b(ctx).addFunction(std::make_shared<Function>($1, $3, $6)); }
  ;

params_opt
  : %empty { }
  | params { $$ = std::move($1); }
  ;

params
  : IDENT            { $$ = std::move($1); }
  | params "," IDENT { $$ = std::move($1); $$ += ','; $$ += $3; }
  ;

/* Constants */

constants_opt
  : %empty
  | "constants" ":" valuesets_opt constant_list
  ;

valuesets_opt
  : %empty
  | "valuesets" "[" valueset_names "]"
  ;

valueset_names
  : IDENT                    { b(ctx).registerValueSet($1); }
  | valueset_names ":" IDENT { b(ctx).registerValueSet($3); }
  ;

constant_list
  : %empty
  | constant_list constant_decl
  ;

constant_decl
  : group_opt const_type IDENT const_value_opt ";"
      { b(ctx).addConstant(std::make_shared<Constant>(static_cast<ConstType>($2), $3,
                                                      b(ctx).lastRegisteredGroup(), $4)); }
  ;

group_opt
  : %empty
  | IDENT ":" { b(ctx).registerGroup($1); }
  ;

const_type
  : "int"    { $$ = CT_INT; }
  | "double" { $$ = CT_DOUBLE; }
  ;

/* "= [" opens either a value list or an expression that begins with a bracketed item: an
   expression followed directly by "]" closes the item; a first item "name =" makes the list a
   named one. */
const_value_opt
  : %empty         { }
  | "=" expr_nb    { $$.push_back(std::move($2)); }
  | "=" "[" lb_rest { $$ = std::move($3); }
  ;

lb_rest
  : "]"                        { $$.emplace_back(); }
  | ":" pos_tail "]"           { $$.emplace_back(); for (auto& s : $2) $$.push_back(std::move(s)); }
  | lb_expr ":" pos_tail "]"   { $$.push_back(std::move($1)); for (auto& s : $3) $$.push_back(std::move(s)); }
  | lb_expr "]" expr_tail      { $$.push_back("[" + $1 + "]" + $3); }
  | named_list "]"
      {
        for (auto& l_item : $1) {
          if ($$.size() <= l_item.first) $$.resize(l_item.first + 1);
          $$[l_item.first] = std::move(l_item.second);
        }
      }
  ;

pos_tail
  : pos_item              { $$.push_back(std::move($1)); }
  | pos_tail ":" pos_item { $$ = std::move($1); $$.push_back(std::move($3)); }
  ;

pos_item
  : %empty { }
  | expr   { $$ = std::move($1); }
  ;

named_list
  : IDENT "=" expr
      { $$.emplace_back(b(ctx).getValueSetPosition($1), std::move($3)); }
  | named_list ":" IDENT "=" expr
      { $$ = std::move($1); $$.emplace_back(b(ctx).getValueSetPosition($3), std::move($5)); }
  ;

/* The first item after "= [" when it is no named item: a lone identifier only before "]" or
   ":", otherwise any expression not continuing an identifier with "=". */
lb_expr
  : lb_long { $$ = std::move($1); }
  | IDENT   { $$ = std::move($1); }
  ;

lb_long
  : item_noid       { $$ = std::move($1); }
  | IDENT item_noeq { $$ = std::move($1); $$ += $2; }
  | lb_long item    { $$ = std::move($1); $$ += $2; }
  ;

expr_tail
  : %empty         { }
  | expr_tail item { $$ = std::move($1); $$ += $2; }
  ;

/* Places */

places_opt
  : %empty
  | "places" ":" place_list
  ;

place_list
  : %empty
  | place_list place_decl
  ;

place_decl
  : place_kind IDENT fix_opt "=" expr ";"
      {
        auto l_place = std::make_shared<Place>(static_cast<PlType>(ctx.m_nPlaceType), $2, $5);
        l_place->fixed_ = $3;
        b(ctx).addPlace(std::move(l_place));
      }
  ;

place_kind
  : %empty
      { if (ctx.m_nPlaceType == PL_NONE) ctx.m_nPlaceType = defaultPlaceType(ctx.m_netType); }
  | "discrete" ":"   { ctx.m_nPlaceType = PL_DISCRETE; }
  | "continuous" ":" { ctx.m_nPlaceType = PL_CONTINUOUS; }
  ;

fix_opt
  : %empty          { $$ = false; }
  | "{" "fix" "}"   { $$ = true; }
  ;

/* Observers */

observers_opt
  : %empty
  | "observers" ":" observer_list
  ;

observer_list
  : %empty
  | observer_list observer_decl
  ;

observer_decl
  : IDENT "=" expr ";" { b(ctx).addObserver(std::make_shared<Observer>($1, $3)); }
  ;

/* Transitions */

transitions_opt
  : %empty
  | "transitions" ":" transition_list
  ;

transition_list
  : %empty
  | transition_list transition_decl
  ;

transition_decl
  : transition_kind IDENT rev_opt ":" conditions_opt ":" updates_opt function_opt ";"
      {
        auto l_trans = std::make_shared<Transition>(static_cast<TrType>(ctx.m_nTransType), $2,
                                                    std::string(), std::move($5), std::move($7), $8);
        l_trans->reversible_ = $3;
        b(ctx).addTransition(std::move(l_trans));
      }
  ;

transition_kind
  : %empty
      { if (ctx.m_nTransType == TR_NONE) ctx.m_nTransType = defaultTransType(ctx.m_netType); }
  | "stochastic" ":"    { ctx.m_nTransType = TR_STOCHASTIC; }
  | "immediate" ":"     { ctx.m_nTransType = TR_IMMEDIATE; }
  | "deterministic" ":" { ctx.m_nTransType = TR_DETERMINISTIC; }
  | "scheduled" ":"     { ctx.m_nTransType = TR_SCHEDULED; }
  | "continuous" ":"    { ctx.m_nTransType = TR_CONTINUOUS; }
  ;

rev_opt
  : %empty        { $$ = false; }
  | "{" "rev" "}" { $$ = true; }
  ;

conditions_opt
  : %empty     { }
  | conditions { $$ = std::move($1); }
  ;

conditions
  : condition                { $$ = std::make_unique<List<Condition>>(); $$->push_back(std::move($1)); }
  | conditions "&" condition { $$ = std::move($1); $$->push_back(std::move($3)); }
  ;

condition
  : "[" IDENT ">=" expr "]" { $$ = std::make_shared<Condition>($2, $4, COND_GREATER_EQUAL); }
  | "[" IDENT "<" expr "]"  { $$ = std::make_shared<Condition>($2, $4, COND_LESS); }
  | "[" IDENT "=" expr "]"  { $$ = std::make_shared<Condition>($2, $4, COND_EQUAL); }
  | "[" IDENT "]"           { $$ = std::make_shared<Condition>($2, std::string(), COND_BARE); }
  ;

updates_opt
  : %empty  { }
  | updates { $$ = std::move($1); }
  ;

updates
  : update             { $$ = std::make_unique<List<Update>>(); $$->push_back(std::move($1)); }
  | updates "&" update { $$ = std::move($1); $$->push_back(std::move($3)); }
  ;

update
  : "[" IDENT "+" expr "]" { $$ = std::make_shared<Update>($2, '+', $4); }
  | "[" IDENT "-" expr "]" { $$ = std::make_shared<Update>($2, '-', $4); }
  | "[" IDENT "=" expr "]" { $$ = std::make_shared<Update>($2, '=', $4); }
  ;

function_opt
  : %empty   { }
  | ":" expr { $$ = std::move($2); }
  ;

/* Coarse nodes */

coarse_opt
  : %empty
  | "coarse" ":" coarse_list
  ;

coarse_list
  : %empty
  | coarse_list coarse_decl
  ;

coarse_decl
  : coarse_kind IDENT members_opt ";"
      { b(ctx).addCoarse(std::make_shared<Coarse>(ctx.m_nCoarseType, $2, $3)); }
  ;

coarse_kind
  : %empty           { if (ctx.m_nCoarseType == 2) ctx.syntaxError(); }
  | "place" ":"      { ctx.m_nCoarseType = COARSE_PLACE; }
  | "transition" ":" { ctx.m_nCoarseType = COARSE_TRANSITION; }
  ;

members_opt
  : %empty             { }
  | "=" "[" id_list "]" { $$ = std::move($3); }
  | "=" IDENT          { $$.push_back(std::move($2)); }
  ;

id_list
  : IDENT             { $$.push_back(std::move($1)); }
  | id_list ":" IDENT { $$ = std::move($1); $$.push_back(std::move($3)); }
  ;

/* Expressions: the texts of their tokens joined with nothing between them. */

expr
  : item      { $$ = std::move($1); }
  | expr item { $$ = std::move($1); $$ += $2; }
  ;

expr_nb
  : item_nb      { $$ = std::move($1); }
  | expr_nb item { $$ = std::move($1); $$ += $2; }
  ;

item
  : bracketed { $$ = std::move($1); }
  | IDENT     { $$ = std::move($1); }
  | NUMBER    { $$ = std::move($1); }
  | op        { $$ = std::move($1); }
  ;

item_nb
  : paren_brace { $$ = std::move($1); }
  | IDENT       { $$ = std::move($1); }
  | NUMBER      { $$ = std::move($1); }
  | op          { $$ = std::move($1); }
  ;

item_noid
  : bracketed { $$ = std::move($1); }
  | NUMBER    { $$ = std::move($1); }
  | op        { $$ = std::move($1); }
  ;

item_noeq
  : bracketed { $$ = std::move($1); }
  | IDENT     { $$ = std::move($1); }
  | NUMBER    { $$ = std::move($1); }
  | op_noeq   { $$ = std::move($1); }
  ;

bracketed
  : paren_brace      { $$ = std::move($1); }
  | "[" expr "]"     { $$ = "[" + $2 + "]"; }
  ;

paren_brace
  : "(" expr ")" { $$ = "(" + $2 + ")"; }
  | "{" expr "}" { $$ = "{" + $2 + "}"; }
  ;

op
  : op_noeq { $$ = std::move($1); }
  | "="     { $$ = "="; }
  ;

op_noeq
  : "->" { $$ = "->"; }
  | "&&" { $$ = "&&"; }
  | "||" { $$ = "||"; }
  | "<=" { $$ = "<="; }
  | ">=" { $$ = ">="; }
  | "==" { $$ = "=="; }
  | "!=" { $$ = "!="; }
  | "+"  { $$ = "+"; }
  | "-"  { $$ = "-"; }
  | "*"  { $$ = "*"; }
  | "/"  { $$ = "/"; }
  | "%"  { $$ = "%"; }
  | "^"  { $$ = "^"; }
  | ","  { $$ = ","; }
  | "."  { $$ = "."; }
  | "<"  { $$ = "<"; }
  | ">"  { $$ = ">"; }
  | "&"  { $$ = "&"; }
  | "|"  { $$ = "|"; }
  | "!"  { $$ = "!"; }
  | "@"  { $$ = "@"; }
  | "#"  { $$ = "#"; }
  ;

%%

namespace zelkmc { namespace andl { namespace detail {

void AndlGrammar::error(const std::string&) { ctx.syntaxError(); }

int defaultPlaceType(NetType p_type) {
  if (p_type == CPN) return PL_CONTINUOUS;
  if (p_type == HPN) return PL_DISCRETE;
  return PL_NONE;
}

int defaultTransType(NetType p_type) {
  switch (p_type) {
    case CPN: return TR_CONTINUOUS;
    case SPN: case GSPN: case XSPN: case HPN: return TR_STOCHASTIC;
    default: return TR_NONE;
  }
}

void AndlContext::syntaxError(const std::string& p_sReason) const {
  std::string l_msg = std::string(m_pFormat) + ": Parse error on the line " + aux::toString(m_nLine) + " column " +
                      aux::toString(m_nColumn) + " near \"" + m_sText + "\"";
  if (!p_sReason.empty()) l_msg += ": " + p_sReason;
  throw exc::ParseExc(ZELK_FILELINE, l_msg + "\n");
}

void AndlContext::depthError() const {
  throw exc::ParseExc(ZELK_FILELINE, std::string(m_pFormat) + ": the brackets nest more than " + aux::toString(kMaxAndlDepth) +
                                         " deep on the line " + aux::toString(m_nLine) + " (column " + aux::toString(m_nColumn) +
                                         "); a text nested deeper is not read\n");
}

void parseAndl(FILE* p_file, builder& p_builder) {
  AndlContext l_ctx;
  l_ctx.m_pBuilder = &p_builder;
  AndlScanner l_scanner(l_ctx);
  l_scanner.setInput(p_file);
  AndlGrammar l_grammar(l_ctx);
  if (l_grammar.parse() != 0) l_ctx.syntaxError();
}

} } }
