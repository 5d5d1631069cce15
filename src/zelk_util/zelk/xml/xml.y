/* Grammar of the library's XML reader: one root element with attributes, text and nested
   elements; an optional XML declaration at the start; comments are dropped. */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {zelkmc::xml::detail}
%define api.parser.class {XmlGrammar}
%define api.value.type variant
%define api.token.constructor
%define api.token.prefix {TOK_}
%param {XmlContext& ctx}

%code requires {
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zelk/xml/XmlTree.h"

namespace zelkmc { namespace xml { namespace detail { struct XmlContext; } } }
}

%code {
#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Log.h"
#include "zelk/misc/Exception.h"
#include "zelk/xml/XmlContext.h"

zelkmc::xml::detail::XmlGrammar::symbol_type xml_scan(void* yyscanner);

namespace zelkmc { namespace xml { namespace detail {
namespace {
XmlGrammar::symbol_type yylex(XmlContext& ctx) { return xml_scan(ctx.m_pScanner); }
}  // namespace
} } }
}

%token DECL_START DECL_END END_OPEN SLASH EQUALS CLOSE
%token <std::string> START_TAG NAME VALUE COMMENT VERSION ENCODING STANDALONE
/* The text as read, and the same trimmed with its references replaced. */
%token <std::pair<std::string, std::string>> TEXT

%type <std::unique_ptr<midi_xml>> element
%type <std::vector<midi_xml_attribute>> attribute_list
%type <std::pair<std::string, std::string>> attribute
%type <std::vector<midi_xml_node>> element_tail content

%%

document
  : prolog element misc_list { ctx.m_root = std::move($2); }
  ;

prolog
  : xml_declaration_opt misc_list
  ;

xml_declaration_opt
  : %empty
  | DECL_START { echo("\n<?xml "); } VERSION { echo($3); } encoding_opt standalone_opt DECL_END { echo("?>\n"); }
  ;

encoding_opt
  : %empty
  | ENCODING { echo($1); }
  ;

standalone_opt
  : %empty
  | STANDALONE { echo($1); }
  ;

misc_list
  : %empty
  | misc_list COMMENT { echo($2); }
  ;

element
  : START_TAG
      {
        if (++ctx.m_nDepth > kMaxXmlDepth) ctx.depthError();
        echo("\n<" + $1);
      }
    attribute_list
      {
        if (ctx.m_pHandler) {
          ctx.m_pHandler->open(ctx.m_path, $1, $3);
          ctx.m_path.push_back($1);
        }
      }
    element_tail
      {
        if (ctx.m_pHandler) ctx.m_path.pop_back();
        $$ = std::make_unique<midi_xml>(std::move($1), std::move($3), std::move($5));
        --ctx.m_nDepth;
      }
  ;

element_tail
  : SLASH CLOSE { echo("/>\n"); }
  | CLOSE { echo(">\n"); } content END_OPEN NAME CLOSE
      {
        /* The end tag's name is not compared with the start tag's. */
        echo("\n</" + $5 + ">\n");
        $$ = std::move($3);
      }
  ;

content
  : %empty { }
  | content TEXT
      {
        echo($2.first);
        $$ = std::move($1);
        if (!ctx.m_pHandler || ctx.m_pHandler->keepsText(ctx.m_path)) $$.emplace_back($2.second);
      }
  | content COMMENT { echo($2); $$ = std::move($1); }
  | content element
      {
        $$ = std::move($1);
        if (!ctx.m_pHandler || !ctx.m_pHandler->take(ctx.m_path, $2)) {
          midi_xml_node l_node($2.release());
          $$.push_back(std::move(l_node));
        }
      }
  ;

attribute_list
  : %empty { }
  | attribute_list attribute { $$ = std::move($1); $$.emplace_back($2.first, $2.second); }
  ;

attribute
  : NAME              { echo(" " + $1); $$ = std::make_pair($1, std::string()); }
  | NAME EQUALS VALUE { echo(" " + $1 + "=" + $3); $$ = std::make_pair($1, $3); }
  ;

%%

namespace zelkmc { namespace xml { namespace detail {

void XmlGrammar::error(const std::string&) { ctx.syntaxError(); }

void XmlContext::syntaxError(const std::string& p_sReason) const {
  std::string l_msg = "XML: Parse error on the line " + aux::toString(m_nLine) + " column " +
                      aux::toString(m_nColumn) + " near \"" + m_sText + "\"";
  if (!p_sReason.empty()) l_msg += ": " + p_sReason;
  throw exc::ParseExc(ZELK_FILELINE, l_msg + "\n");
}

void XmlContext::depthError() const {
  throw exc::ParseExc(ZELK_FILELINE, "XML: the elements nest more than " + aux::toString(kMaxXmlDepth) + " deep on the line " +
                                         aux::toString(m_nLine) + " (column " + aux::toString(m_nColumn) +
                                         "); a text nested deeper is not read\n");
}

void echo(const std::string& p_sPiece) {
  if (aux::loglevel() >= aux::logDebug) aux::logIt(aux::logDebug, false) << p_sPiece;
}

} } }
