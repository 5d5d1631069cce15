/* Grammar of the CANDL net text: the ANDL grammar with coloured net types, colour sets,
   variables and colour functions, places of a colour set, guards and braced values. Colour
   expressions are checked as soon as their text is complete. Every declaration reaches the
   builder as soon as its last token has been read; the header's type and name follow after
   the closing brace. */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {zelkmc::candl::detail}
%define api.parser.class {CandlGrammar}
%define api.value.type variant
%define api.token.constructor
%define api.token.prefix {TOK_}
%param {CandlContext& ctx}

%code requires {
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zelk/andl/Net.h"

namespace zelkmc { namespace candl { namespace detail { struct CandlContext; } } }
using namespace zelkmc::andl;
}

%code {
#include "zelk/andl/AndlContext.h"
#include "zelk/andl/Builder.h"
#include "zelk/candl/CandlContext.h"
#include "zelk/auxi/Convert.h"
#include "zelk/misc/Exception.h"

zelkmc::candl::detail::CandlGrammar::symbol_type candl_scan(void* yyscanner);

namespace zelkmc { namespace candl { namespace detail {
namespace {

CandlGrammar::symbol_type yylex(CandlContext& ctx) { return candl_scan(ctx.m_pScanner); }

builder& b(CandlContext& ctx) { return *ctx.m_pBuilder; }

// The kind defaults of a coloured net are those of its uncoloured counterpart.
int placeDefault(NetType p_type) { return andl::detail::defaultPlaceType(static_cast<NetType>(p_type - COLPN)); }
int transDefault(NetType p_type) { return andl::detail::defaultTransType(static_cast<NetType>(p_type - COLPN)); }

}  // namespace
} } }
}

%token COLPN "colpn" COLXPN "colxpn" COLSPN "colspn" COLGSPN "colgspn" COLXSPN "colxspn"
%token COLCPN "colcpn" COLHPN "colhpn" COLTPN "coltpn"
%token COLORSETS "colorsets" VARIABLES "variables" COLORFUNCTIONS "colorfunctions"
%token STRINGKW "string" ENUM "enum" BACKQUOTE "`"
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
%token <std::string> IDENT NUMBER STRING

%type <std::string> net_name name_item params_opt params expr expr_nb item item_nb item_noid
%type <std::string> item_noeq bracketed paren_brace op op_noeq lb_expr lb_long expr_tail
%type <std::vector<std::string>> const_value_opt lb_rest pos_tail id_list members_opt
%type <std::string> pos_item
%type <std::vector<std::pair<uint32_t, std::string>>> named_list
%type <int> const_type
%type <bool> fix_opt
%type <std::shared_ptr<Condition>> condition
%type <std::shared_ptr<Update>> update
%type <OwnedList<Condition>> conditions_opt conditions
%type <OwnedList<Update>> updates_opt updates
%type <std::string> function_opt braced arc_value checked guard_opt
%type <int> colorset_kind
%type <ColorFunction::Params> cf_params_opt cf_params

%%

net
  : net_type { b(ctx).announceType(ctx.m_netType); } "[" net_name "]" "{" body "}"
      { b(ctx).setType(ctx.m_netType); b(ctx).setName(std::move($4)); }
  ;

net_type
  : "colpn"   { ctx.m_netType = COLPN; }
  | "colxpn"  { ctx.m_netType = COLXPN; }
  | "colspn"  { ctx.m_netType = COLSPN; }
  | "colgspn" { ctx.m_netType = COLGSPN; }
  | "colxspn" { ctx.m_netType = COLXSPN; }
  | "colcpn"  { ctx.m_netType = COLCPN; }
  | "colhpn"  { ctx.m_netType = COLHPN; }
  | "coltpn"  { ctx.m_netType = COLTPN; }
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
  : functions_opt constants_opt colorsets_opt variables_opt colorfunctions_opt places_opt observers_opt
    transitions_opt coarse_opt
  ;

/* Colour sets, variables and colour functions */

colorsets_opt
  : %empty
  | "colorsets" ":" colorset_list
  ;

colorset_list
  : %empty
  | colorset_list colorset_decl
  ;

colorset_decl
  : colorset_kind IDENT "=" checked ";"
      { ctx.checkColorset($1, $2, $4);
        b(ctx).addColorset(std::make_shared<Colorset>($2, $4, $1 < 0 ? CS_INT : $1, true)); }
  ;

/* A kind holds for its own declaration only; none given (-1) is the integer kind. */
colorset_kind
  : %empty   { $$ = -1; }
  | "int"    { $$ = CS_INT; }
  | "enum"   { $$ = CS_ENUM; }
  | "string" { $$ = CS_STRING; }
  ;

variables_opt
  : %empty
  | "variables" ":" variable_list
  ;

variable_list
  : %empty
  | variable_list variable_decl
  ;

variable_decl
  : checked ":" IDENT ";" { b(ctx).addVariable(std::make_shared<Variable>($3, $1)); }
  ;

colorfunctions_opt
  : %empty
  | "colorfunctions" ":" colorfunction_list
  ;

colorfunction_list
  : %empty
  | colorfunction_list colorfunction_decl
  ;

colorfunction_decl
  : IDENT IDENT "(" cf_params_opt ")" "{" expr "}" ";"
      { b(ctx).addColorFunction(std::make_shared<ColorFunction>($2, $1, $4, $7)); }
  ;

cf_params_opt
  : %empty    { }
  | cf_params { $$ = std::move($1); }
  ;

cf_params
  : IDENT IDENT               { $$.emplace_back($1, $2); }
  | cf_params "," IDENT IDENT { $$ = std::move($1); $$.emplace_back($3, $4); }
  ;

/* An expression checked as a colour expression once its last token has been read. */
checked
  : expr { ctx.checkColourExpression($1); $$ = std::move($1); }
  ;

braced
  : "{" expr "}" { ctx.checkColourExpression($2); $$ = std::move($2); }
  ;

/* The value of an arc: the writer prints an empty one as "{}", which reads back empty. */
arc_value
  : braced    { $$ = std::move($1); }
  | "{" "}"   { }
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
      { if ($2 == CT_INT) ctx.m_intConstants.insert($3);
        b(ctx).addConstant(std::make_shared<Constant>(static_cast<ConstType>($2), $3,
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
  : place_kind IDENT IDENT fix_opt "=" expr ";"
      {
        auto l_place = std::make_shared<Place>(static_cast<PlType>(ctx.m_nPlaceType), $3, $6, $2);
        l_place->fixed_ = $4;
        b(ctx).addPlace(std::move(l_place));
      }
  ;

place_kind
  : %empty
      { if (ctx.m_nPlaceType == PL_NONE) ctx.m_nPlaceType = placeDefault(ctx.m_netType); }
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
  : transition_kind IDENT guard_opt ":" conditions_opt ":" updates_opt function_opt ";"
      {
        auto l_trans = std::make_shared<Transition>(static_cast<TrType>(ctx.m_nTransType), $2,
                                                    std::string(), std::move($5), std::move($7), $8);
        l_trans->guard_ = std::move($3);
        b(ctx).addTransition(std::move(l_trans));
      }
  | transition_kind IDENT "{" "rev" "}" guard_opt ":" conditions_opt ":" updates_opt function_opt ";"
      {
        auto l_trans = std::make_shared<Transition>(static_cast<TrType>(ctx.m_nTransType), $2,
                                                    std::string(), std::move($8), std::move($10), $11);
        l_trans->guard_ = std::move($6);
        l_trans->reversible_ = true;
        b(ctx).addTransition(std::move(l_trans));
      }
  ;

guard_opt
  : %empty { }
  | braced { $$ = std::move($1); }
  ;

transition_kind
  : %empty
      { if (ctx.m_nTransType == TR_NONE) ctx.m_nTransType = transDefault(ctx.m_netType); }
  | "stochastic" ":"    { ctx.m_nTransType = TR_STOCHASTIC; }
  | "immediate" ":"     { ctx.m_nTransType = TR_IMMEDIATE; }
  | "deterministic" ":" { ctx.m_nTransType = TR_DETERMINISTIC; }
  | "scheduled" ":"     { ctx.m_nTransType = TR_SCHEDULED; }
  | "continuous" ":"    { ctx.m_nTransType = TR_CONTINUOUS; }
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
  : "[" IDENT ">=" arc_value "]" { $$ = std::make_shared<Condition>($2, $4, COND_GREATER_EQUAL); }
  | "[" IDENT "<" arc_value "]"  { $$ = std::make_shared<Condition>($2, $4, COND_LESS); }
  | "[" IDENT "=" arc_value "]"  { $$ = std::make_shared<Condition>($2, $4, COND_EQUAL); }
  | "[" IDENT arc_value "]"      { $$ = std::make_shared<Condition>($2, $3, COND_BARE); }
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
  : "[" IDENT "+" arc_value "]" { $$ = std::make_shared<Update>($2, '+', $4); }
  | "[" IDENT "-" arc_value "]" { $$ = std::make_shared<Update>($2, '-', $4); }
  | "[" IDENT "=" arc_value "]" { $$ = std::make_shared<Update>($2, '=', $4); }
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
  | STRING    { $$ = std::move($1); }
  | op        { $$ = std::move($1); }
  ;

item_nb
  : paren_brace { $$ = std::move($1); }
  | IDENT       { $$ = std::move($1); }
  | NUMBER      { $$ = std::move($1); }
  | STRING      { $$ = std::move($1); }
  | op          { $$ = std::move($1); }
  ;

item_noid
  : bracketed { $$ = std::move($1); }
  | NUMBER    { $$ = std::move($1); }
  | STRING    { $$ = std::move($1); }
  | op        { $$ = std::move($1); }
  ;

item_noeq
  : bracketed { $$ = std::move($1); }
  | IDENT     { $$ = std::move($1); }
  | NUMBER    { $$ = std::move($1); }
  | STRING    { $$ = std::move($1); }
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
  | "`"  { $$ = "`"; }
  | "~"  { $$ = "~"; }
  ;

%%

namespace zelkmc { namespace candl { namespace detail {

void CandlGrammar::error(const std::string&) { ctx.syntaxError(); }

void parseCandl(FILE* p_file, builder& p_builder) {
  CandlContext l_ctx;
  l_ctx.m_pBuilder = &p_builder;
  CandlScanner l_scanner(l_ctx);
  l_scanner.setInput(p_file);
  CandlGrammar l_grammar(l_ctx);
  if (l_grammar.parse() != 0) l_ctx.syntaxError();
}

} } }
