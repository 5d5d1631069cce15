// "Import DNF": term files of disjunctive normal forms become new fault trees: the gates and
// edges of a formula, shared and negated literals, refused files without a document, and the
// normal forms of random trees, written with overbars, read back into equivalent trees.
#include <fstream>
#include <set>

#include "DialogAnswers.h"
#include "FaultTreeEditFixture.h"
#include "import/dnf/KR_ImportFTree_DNF.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeDNFCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class DnfImport : public FaultTreeEditTest {
 protected:
  // The base set-up comes first, then the program is started without a file, so a test begins with
  // no document open.
  void SetUp() override {
    FaultTreeEditTest::SetUp();
    ASSERT_TRUE(Start({}));
  }
  // Reads the text as a term file; the new document, or null.
  KR_MDI_Doc* Import(const std::string& p_sText) {
    // The running number gives each call its own file, so several imports in one test do not
    // overwrite one another.
    const std::string l_sPath = m_cDir.file("formula" + std::to_string(++m_nFiles) + ".dnf");
    // The stream is a temporary: it is closed, and its text written out, at the end of this
    // statement, before ReadFile opens the path. Binary mode keeps the line ends as given.
    std::ofstream(l_sPath, std::ios::binary) << p_sText;
    const size_t l_nDocs = Docs().size();
    m_bRead = m_cRoutine.ReadFile(wxString::FromUTF8(l_sPath));
    EXPECT_EQ(m_bRead, Docs().size() == l_nDocs + 1) << "a document exactly when the read succeeds";
    return Docs().size() > l_nDocs ? Docs().back() : nullptr;
  }
  // A basic event is told apart by its Name attribute, a gate just by its class, so two AND gates
  // look the same in the text.
  static std::string Name(KR_DS_Node* p_pcNode) {
    if (p_pcNode->GetClassName() != wxT("Basic Event")) return p_pcNode->GetClassName().utf8_string();
    return p_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
  }
  // "gate(input names)" for every gate and the top event, in class and node order.
  static std::string Edges(KR_DS_Graph* p_pcGraph) {
    std::string l_sText;
    for (const wxChar* l_pchClass : {wxT("Top Event"), wxT("OR"), wxT("AND"), wxT("NEG")})
      for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(l_pchClass)->GetElements()) {
        l_sText += l_pcNode->GetClassName().utf8_string() + "(";
        // Target edges end at the gate, so their source nodes are its inputs. A space follows each
        // input, also the last, hence "AND(X3 ) " in the expected texts.
        for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges())
          l_sText += Name(static_cast<KR_DS_Node*>(l_pcEdge->GetSource())) + " ";
        l_sText += ") ";
      }
    return l_sText;
  }

  // One routine serves all imports of a test, so what a read leaves behind in it would be seen by
  // the next.
  KR_ImportFTree_DNF m_cRoutine{KR_NewFTreeDocumentBuilder()};
  bool m_bRead = false;
  int m_nFiles = 0;
};

TEST_F(DnfImport, TwoConjunctionsMakeAnOrOverTwoAnds) {
  EXPECT_EQ("Import DNF", m_cRoutine.GetName().utf8_string());
  EXPECT_EQ("Import a DNF.", m_cRoutine.GetDescr().utf8_string());
  EXPECT_EQ("DNF file (*.dnf;*.fct)|*.dnf;*.fct", m_cRoutine.GetExtension().utf8_string());
  // The text up to the colon is a title and no part of the formula; "v" separates the
  // conjunctions. X3 stands alone but still gets an AND gate of its own.
  KR_MDI_Doc* l_pcDoc = Import("a small tree:\nX1 X2 v X3\n");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ(KR_DS_FAULTTREE_CLASS, l_pcDoc->GetNetclassName());
  EXPECT_EQ("Top Event(OR ) OR(AND AND ) AND(X1 X2 ) AND(X3 ) ", Edges(l_pcGraph));
  std::string l_sIds;
  for (KR_DS_Node* l_pcEvent : *l_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements())
    l_sIds += Name(l_pcEvent) + "=" + l_pcEvent->GetAttribute(wxT("ID"))->GetValueString().utf8_string() + " ";
  EXPECT_EQ("X1=1 X2=2 X3=3 ", l_sIds);
  // One top event, one OR, two ANDs and three basic events make seven.
  EXPECT_EQ(7u, Nodes(l_pcGraph));
}

TEST_F(DnfImport, ASingleConjunctionHasNoOrGate) {
  // The title may be empty and the last line may lack its line end.
  KR_MDI_Doc* l_pcDoc = Import(":X1 X2");
  ASSERT_NE(nullptr, l_pcDoc);
  EXPECT_EQ("Top Event(AND ) AND(X1 X2 ) ", Edges(l_pcDoc->GetGraph()));
}

TEST_F(DnfImport, ALiteralUsedTwiceIsOneSharedEvent) {
  KR_MDI_Doc* l_pcDoc = Import(":\nX1 X2 v X1 X3\n");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Top Event(OR ) OR(AND AND ) AND(X1 X2 ) AND(X1 X3 ) ", Edges(l_pcGraph));
  KR_DS_Node* l_pcX1 = First(l_pcGraph, wxT("Basic Event"));
  // Makes sure that the first event is the shared one before its logical flag is checked.
  EXPECT_EQ("X1", Name(l_pcX1));
  EXPECT_EQ(3u, Count(wxT("Basic Event"), l_pcGraph));
  EXPECT_TRUE(l_pcX1->GetLogical());
  EXPECT_EQ("1", l_pcX1->GetAttribute(wxT("Logic"))->GetValueString().utf8_string());
}

// Literals whose rest is no plain number keep their overbars, and get identifiers of their
// own: X01 is not the event X1.
TEST_F(DnfImport, NegatedLiteralsWrittenWithoutAPlainNumberKeepTheirNegation) {
  // The bars stand in columns 0 and 4, right over the first letters of X_a and X01; X1 has none
  // above it. The underscore inside X_a belongs to the name and is no bar.
  KR_MDI_Doc* l_pcDoc = Import("T:\n_   _\nX_a X01 v X1");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Top Event(OR ) OR(AND AND ) AND(NEG NEG ) AND(X1 ) NEG(X_a ) NEG(X01 ) ",
            Edges(l_pcGraph));
  // A set drops duplicates, so three entries prove that the identifiers differ. X1 keeps the 1
  // from its own number, which X01 must not take as well.
  std::set<std::string> l_sIds;
  for (KR_DS_Node* l_pcEvent : *l_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements())
    l_sIds.insert(l_pcEvent->GetAttribute(wxT("ID"))->GetValueString().utf8_string());
  EXPECT_EQ(3u, l_sIds.size());
  EXPECT_EQ(1u, l_sIds.count("1"));
}

TEST_F(DnfImport, RefusedFilesMakeNoDocument) {
  // The first three texts hold a word the reader does not know: "OR" instead of "v", a small x,
  // and a bar on the same line as its literal. "v ( )" has permitted signs but no literal, and the
  // last text has no colon to start a formula.
  const struct {
    const char* m_pchText;
    const char* m_pchMessage;
  } l_acCases[] = {
      {"T: X1 OR X2\n", " The file contains components which are not a member of logical expressions!"},
      {"T: x1\n", " The file contains components which are not a member of logical expressions!"},
      {"T: _X1\n", " The file contains components which are not a member of logical expressions!"},
      {"T: v ( )\n", " The file contains no logical expression!"},
      {"no colon at all\n", " The file contains no logical expression!"},
  };
  for (const auto& l_rCase : l_acCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    korvel_test::TakeShownDialogs();
    EXPECT_EQ(nullptr, Import(l_rCase.m_pchText));
    EXPECT_FALSE(m_bRead);
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ(l_rCase.m_pchMessage, l_vShown[0].message);
    EXPECT_EQ("Error", l_vShown[0].title);
    // A refused read must leave no terms behind, even where a good literal such as X1 came before
    // the bad word.
    EXPECT_TRUE(m_cRoutine.GetTerms().empty());
  }
  // ReadFile is called directly here, since Import() would create the file first.
  EXPECT_FALSE(m_cRoutine.ReadFile(wxString::FromUTF8(m_cDir.file("missing.dnf"))));
  EXPECT_TRUE(Docs().empty());
}

// The normal form of a random tree, printed as a term file with an overbar over each negated
// literal, is read back into a tree of the same truth table.
TEST_F(DnfImport, NormalFormsOfRandomTreesComeBackEquivalent) {
  for (unsigned l_nSeed = 1; l_nSeed <= 8; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    NewTree(KR_DS_FAULTTREE_CLASS);
    KR_DS_Node* l_pcTop = RandomTree(l_nSeed, 4);
    const ds_test::FaultTreeTable l_cTable = Table(m_pcGraph);
    KR_DS_FTreeLogicalExpressionReader l_cReader;
    // The reader has to collect the expression from the top event before DoDeMorgan() can hand it
    // to the creater.
    l_cReader.FindLogicalExpression(l_pcTop);
    KR_DS_FTreeDNFCreater l_cCreater(m_pcGraph);
    const auto& l_lForm = l_cCreater.CreateDNF(l_cReader.DoDeMorgan());
    std::string l_sBars, l_sLine;
    for (const wxString& l_sEntry : l_lForm) {
      if (!l_sLine.empty()) l_sLine += ' ';
      std::string l_sWord = "v";
      if (l_sEntry != wxT("OR")) {
        // The first two characters of an entry are its prefix, and "X0" marks a negated literal:
        // X03 is written as X3 with a bar, X13 as X3 without one.
        l_sWord = "X" + l_sEntry.Mid(2).utf8_string();
        if (l_sEntry.StartsWith(wxT("X0"))) {
          // The line does not hold the new word yet, so its length is the column where the word
          // will start. After "X1 " the bars are padded to three blanks and the bar lands in
          // column 3, over the X of the next literal.
          l_sBars.resize(l_sLine.size(), ' ');
          l_sBars += '_';
        }
      }
      l_sLine += l_sWord;
    }
    // An empty form has to be passed over before the import, because a file without a literal is
    // refused and the ASSERT below would fail.
    if (l_lForm.empty()) continue;  // a tree that never fails has no term
    KR_MDI_Doc* l_pcDoc = Import("random tree " + std::to_string(l_nSeed) + ":\n" + l_sBars + "\n" + l_sLine);
    ASSERT_NE(nullptr, l_pcDoc) << l_sBars << "\n" << l_sLine;
    KR_DS_Node* l_pcImported = First(l_pcDoc->GetGraph(), wxT("Top Event"));
    // The imported tree is evaluated over the leaves of the source tree instead of comparing two
    // tables, since a normal form may lack events that do not matter to the result.
    for (uint64_t l_nState = 0; l_nState < l_cTable.m_vRows.size(); ++l_nState)
      EXPECT_EQ(l_cTable.m_vRows[l_nState],
                ds_test::FaultTreeOccurs(l_pcImported, ds_test::LeafState(l_cTable.m_vLeaves, l_nState)))
          << l_sBars << "\n" << l_sLine << "\nstate " << l_nState;
  }
}

}  // namespace
