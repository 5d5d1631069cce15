// "Import DNF": reads a term file that states a top event as a disjunctive normal form and
// builds a new fault tree from it: a top event fed by an OR gate (none for a single
// conjunction), one AND gate per conjunction, one basic event per distinct literal (shared, and
// marked logical, when a literal occurs more than once), and a NEG gate in front of every
// literal occurrence that carries an overbar.
#pragma once
#include <wx/string.h>

#include <list>
#include <memory>
#include <set>

#include "import/KR_ImportRoutine.h"
#include "import/dnf/KR_ImportFTreeBuilder.h"
#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_FTree_TermParser;
class KR_FTree_TermScanner;

class KR_ImportFTree_DNF : public KR_ImportRoutine, public KR_Error {
 public:
  // Builds its trees through the builder.
  explicit KR_ImportFTree_DNF(std::unique_ptr<KR_ImportFTreeBuilder> p_pcBuilder);
  ~KR_ImportFTree_DNF() override;

  // Reads the file and builds the new document. False, with a message and no document, for a
  // file that can not be opened, a word that is no term, or a formula without any literal.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import DNF"); }
  wxString GetDescr() override { return wxT("Import a DNF."); }
  wxString GetExtension() override { return wxT("DNF file (*.dnf;*.fct)|*.dnf;*.fct"); }

  // The terms of the last file in reading order: literals as written, "OR" and "NEG".
  const std::list<wxString>& GetTerms() const { return m_plTerms; }

 private:
  // Builds the tree from the terms; false when the document can not be made.
  bool CreateGraph(const std::list<wxString>& p_lTerms);
  // The basic event of that name, marked logical; null when there is none.
  KR_DS_Node* HasDuplicateNode(const wxString& p_sLiteral);
  // A new basic event for the literal, with its name and its identifier.
  KR_DS_Node* NewEvent(const wxString& p_sLiteral);
  // Joins the events of one conjunction to its gate, each through a NEG gate when its
  // occurrence is negated.
  void drawEdges(const std::list<KR_DS_Node*>& p_lNodes, KR_DS_Node* p_pcGate);
  bool Refuse(const wxString& p_sText);

  std::unique_ptr<KR_ImportFTreeBuilder> m_pcBuilder;
  // The graph of the document built last.
  KR_DS_Graph* m_pcGraph = nullptr;
  std::unique_ptr<KR_FTree_TermParser> m_pcParser;
  std::unique_ptr<KR_FTree_TermScanner> m_pcScanner;
  std::list<wxString> m_plTerms;
  // The identifiers that literals written as "X" and a plain number ask for.
  std::set<long> m_sWrittenIds;
  long m_nNextFreeId = 1;
};
