/*
 * Runs the name and transition checks of KR_DS_Transformer on small graphs built in memory and
 * compares the resulting names, comments, function rows and questions with expected ones. Dialogs
 * are answered by ScriptedServices, which has to be installed through KR_UserServices before a
 * check runs and is taken out again in TearDown. A test puts raw names or function rows into
 * nodes, sets the scripted answers, calls the check, then reads back the attributes and the
 * recorded questions. Return values differ in sense: CheckUniqueNames and CheckTransition return
 * true when they found something, while Check returns true when nothing is left to report.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

// Answers the choice and the text prompts from scripts and records what was asked.
class ScriptedServices : public KR_UserServices {
 public:
  int ChooseOne(const wxString& p_sCaption, const wxString& p_sMessage,
                const wxArrayString& p_asChoices) override {
    // Caption and message are joined with "|", so one recorded string lets a test check both, as
    // in "Duplicate name.|There were elements found...".
    m_vAsked.push_back(p_sCaption + wxT("|") + p_sMessage);
    m_asChoices = p_asChoices;
    // The same answer is given to every question until a test changes it. In the name checks 0
    // converts, 1 asks for names by hand, and 2 or -1 leaves the names alone.
    return m_nChoice;
  }
  bool PromptText(const wxString& p_sCaption, const wxString&, wxString* p_psText) override {
    m_vAsked.push_back(p_sCaption);
    // An exhausted script acts as Cancel and leaves the caller's text untouched. This also ends a
    // loop that keeps asking until it gets a usable name.
    if (m_dEntries.empty()) return false;
    *p_psText = m_dEntries.front();
    m_dEntries.pop_front();
    return true;
  }
  int MessageBox(const wxString& p_sMessage, const wxString&, long, wxWindow*, int,
                 int) override {
    // Only the message is kept, without the caption, so a warning can be found by comparing the
    // whole recorded string with its text.
    m_vAsked.push_back(p_sMessage);
    return wxOK;
  }

  bool ChooseTransitionKinds(const std::vector<KR_DS_Node*>& p_vTransitions,
                             std::vector<wxString>* p_pvChoices) override {
    // Records how many transitions were offered, for example "kinds for 1", rather than which
    // ones.
    m_vAsked.push_back(wxString::Format(wxT("kinds for %lu"),
                                        static_cast<unsigned long>(p_vTransitions.size())));
    // On Cancel the output vector is not written, so a caller sees whatever it held before.
    if (m_vKinds.empty()) return false;
    *p_pvChoices = m_vKinds;
    return true;
  }

  // Starts as -1, the answer for a cancelled choice, so a test that expects a conversion has to
  // set it first.
  int m_nChoice = -1;
  std::vector<wxString> m_vKinds;  // empty: Cancel
  std::deque<wxString> m_dEntries;  // runs out: Cancel
  // Holds the questions of all four dialogs in the order they came. Tests that run several checks
  // clear it in between, or the counts would add up.
  std::vector<wxString> m_vAsked;
  wxArrayString m_asChoices;
};

// The checked name assignment asks for another name while the name is no identifier; the
// script answers Cancel, which keeps the previous name.
bool CancelPrompt(const wxString&, const wxString&, wxString&) { return false; }

// Supplies an empty graph of the KR_DS_SimplePed net class with both sources of user input, the
// services and the name prompt, replaced by scripted ones.
class NameChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Install hands back the services that were active before; they are kept so that TearDown can
    // put them back for the tests that follow.
    m_pcPrevious = KR_UserServices::Install(&m_cServices);
    m_pfPrompt = KR_DS_NameAttribute::SetNamePrompt(&CancelPrompt);
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  void TearDown() override {
    // The graph goes first, while the scripted services and the prompt are still installed, so
    // nothing its destruction might ask reaches a real dialog.
    m_pcGraph.reset();
    KR_DS_NameAttribute::SetNamePrompt(m_pfPrompt);
    KR_UserServices::Install(m_pcPrevious);
  }
  // A node with the name set without the check, as a reader sets it.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName,
                   const wxString& p_sComment = wxEmptyString) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    EXPECT_NE(nullptr, l_pcNode);
    // With the check switched on, a name such as "a b" would be put to CancelPrompt, which
    // refuses, and the node would never carry the bad name the tests need.
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    l_pcNode->GetAttribute(wxT("Comment"))->SetValueString(p_sComment, false);
    return l_pcNode;
  }
  static wxString Name(KR_Data* p_pcElement) {
    return p_pcElement->GetAttribute(wxT("Name"))->GetValueString();
  }
  static wxString Comment(KR_Data* p_pcElement) {
    return p_pcElement->GetAttribute(wxT("Comment"))->GetValueString();
  }
  static wxString Id(KR_Data* p_pcElement) {
    // The id is read back from the node because generated names contain it: an element with id 5
    // named "a" would become "_P_5_a". Tests build their expected names from it instead of
    // assuming a number.
    return p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_ID)->GetValueString();
  }

  ScriptedServices m_cServices;
  KR_UserServices* m_pcPrevious = nullptr;
  KR_DS_NameAttribute::NamePrompt m_pfPrompt = nullptr;
  // Declared before the graph, which is built with a pointer to it. Members are destroyed in
  // reverse order, so the net class outlives the graph even if TearDown did not reset it.
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

// Gives six places and one transition their names, answers "convert" once and compares names and
// comments. A leading digit gets an underscore put in front, while a prohibited character is
// replaced by one: "2abc" becomes "_2abc" and "a b-c" becomes "a_b_c". The two UTF-8 bytes of the
// umlaut are a single character, so they yield one underscore.
TEST_F(NameChecks, IdentifierConversionTable) {
  const struct {
    const char* m_pchName;
    const char* m_pchConverted;  // null: not reported
  } l_aCases[] = {
      {"2abc", "_2abc"}, {"a b-c", "a_b_c"}, {"Z\xc3\xa4hler", "Z_hler"},
      {"_x", nullptr},   {"", nullptr},      {"ok_1", nullptr},
  };
  std::vector<KR_DS_Node*> l_vNodes;
  for (const auto& l_cCase : l_aCases)
    l_vNodes.push_back(Node(wxT("Place"), wxString::FromUTF8(l_cCase.m_pchName), wxT("old")));
  KR_DS_Node* l_pcTransition = Node(wxT("Transition"), wxT("t 1"));
  m_cServices.m_nChoice = 0;
  // The result is false although four names are converted: bad identifiers are settled here and
  // are not reported to the caller.
  EXPECT_FALSE(KR_DS_Transformer().CheckElements(m_pcGraph.get()));

  ASSERT_EQ(1u, m_cServices.m_vAsked.size());
  // The four are "2abc", "a b-c", the name with the umlaut and the transition's "t 1". The empty
  // name, "_x" and "ok_1" are not counted, and all four share one question.
  EXPECT_TRUE(m_cServices.m_vAsked[0].StartsWith(wxT("Change name.|There are 4 elements found")));
  ASSERT_EQ(3u, m_cServices.m_asChoices.size());
  EXPECT_EQ(wxString(wxT("Convert all prohibited characters into underscore.")),
            m_cServices.m_asChoices[0]);
  for (size_t i = 0; i < l_vNodes.size(); ++i) {
    SCOPED_TRACE(l_aCases[i].m_pchName);
    if (l_aCases[i].m_pchConverted) {
      EXPECT_EQ(wxString::FromUTF8(l_aCases[i].m_pchConverted), Name(l_vNodes[i]));
      // The old name is appended on a new line, so a comment the user wrote survives the
      // conversion.
      EXPECT_EQ(wxT("old\n//old name:") + wxString::FromUTF8(l_aCases[i].m_pchName),
                Comment(l_vNodes[i]));
    } else {
      EXPECT_EQ(wxString::FromUTF8(l_aCases[i].m_pchName), Name(l_vNodes[i]));
      EXPECT_EQ(wxString(wxT("old")), Comment(l_vNodes[i]));
    }
  }
  EXPECT_EQ(wxString(wxT("t_1")), Name(l_pcTransition));
  // With an empty comment there is no line break in front of the old name.
  EXPECT_EQ(wxString(wxT("//old name:t 1")), Comment(l_pcTransition));
}

// Covers the answers that change nothing, the singular and plural forms of the message, and the
// cases in which no question may appear.
TEST_F(NameChecks, IdentifierCheckAnswers) {
  EXPECT_TRUE(KR_DS_Transformer::BadNamesMessage(1).StartsWith(wxT("There is 1 element found")));
  EXPECT_TRUE(KR_DS_Transformer::BadNamesMessage(3).StartsWith(wxT("There are 3 elements found")));

  const struct {
    const char* m_pchWhat;
    int m_nChoice;
    const char* m_pchName;
    const char* m_pchComment;
  } l_aCases[] = {
      {"do nothing", 2, "a b", ""},
      {"cancel", -1, "a b", ""},
      // By hand: the checked assignment asks; the script cancels, so the name stays.
      {"by hand, cancelled", 1, "a b", ""},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    // Each case gets its own graph, since a bad name left by the case before would be counted
    // again. Assigning it destroys the old graph, so node pointers from an earlier pass must not
    // be used afterwards.
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_Node* l_pcNode = Node(wxT("Place"), wxT("a b"));
    m_cServices.m_nChoice = l_cCase.m_nChoice;
    m_cServices.m_vAsked.clear();
    EXPECT_FALSE(KR_DS_Transformer().CheckElements(m_pcGraph.get()));
    EXPECT_EQ(1u, m_cServices.m_vAsked.size());
    EXPECT_EQ(wxString::FromUTF8(l_cCase.m_pchName), Name(l_pcNode));
    EXPECT_EQ(wxString::FromUTF8(l_cCase.m_pchComment), Comment(l_pcNode));
  }

  // Nothing to report: no question at all.
  m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  Node(wxT("Place"), wxT("fine"));
  m_cServices.m_vAsked.clear();
  EXPECT_FALSE(KR_DS_Transformer().CheckElements(m_pcGraph.get()));
  // A null graph is accepted and counts as having nothing to report, without a question.
  EXPECT_FALSE(KR_DS_Transformer().CheckElements(nullptr));
  EXPECT_TRUE(m_cServices.m_vAsked.empty());
}

// Names are compared across classes and with regard to case: the place "a" collides with the
// transition "a", but not with the place "A". Of the two equal names only one has to change.
TEST_F(NameChecks, DuplicatesMadeUnique) {
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("a"), wxT("first"));
  KR_DS_Node* l_pcTransition = Node(wxT("Transition"), wxT("a"));
  KR_DS_Node* l_pcOther = Node(wxT("Place"), wxT("A"));
  m_cServices.m_nChoice = 0;
  // True means duplicates were found, even though the conversion has already resolved them.
  EXPECT_TRUE(KR_DS_Transformer().CheckUniqueNames(m_pcGraph.get()));
  ASSERT_EQ(1u, m_cServices.m_vAsked.size());
  EXPECT_EQ(wxString(wxT("Duplicate name.|There were elements found, having duplicate names.\n"
                         "After conversion the original names are saved in the Comment.")),
            m_cServices.m_vAsked[0]);
  // The place is met first and renamed; the transition, met last, keeps the name.
  EXPECT_EQ(wxT("_P_") + Id(l_pcPlace) + wxT("_a"), Name(l_pcPlace));
  EXPECT_EQ(wxString(wxT("first\n//old name:a")), Comment(l_pcPlace));
  EXPECT_EQ(wxString(wxT("a")), Name(l_pcTransition));
  EXPECT_EQ(wxString(wxT("A")), Name(l_pcOther)) << "names differing in case are no duplicates";
}

// Names of a few megabytes, as a file may hold: equal ones are duplicates, ones that differ only
// in their last letter are not, and empty names never are.
TEST_F(NameChecks, LongAndEmptyNames) {
  // Two characters plus 3 * 2^20, so 3145730 in all. The long names share this start, and a
  // comparison that stopped early or cut the names short would take them for equal.
  const wxString l_sLong = wxT("p_") + wxString(wxT('n'), 3 << 20);
  const struct {
    const char* m_pchWhat;
    std::vector<wxString> m_vNames;
    bool m_bDuplicate;
  } l_aCases[] = {
      {"equal long names", {l_sLong + wxT("a"), wxT("q"), l_sLong + wxT("a")}, true},
      {"long names differing at their end", {l_sLong + wxT("a"), l_sLong + wxT("b"), l_sLong}, false},
      {"empty names", {wxEmptyString, wxT("q"), wxEmptyString}, false},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    std::vector<KR_DS_Node*> l_vNodes;
    for (const wxString& l_sName : l_cCase.m_vNames) l_vNodes.push_back(Node(wxT("Place"), l_sName));
    m_cServices.m_nChoice = 0;
    m_cServices.m_vAsked.clear();
    EXPECT_EQ(l_cCase.m_bDuplicate, KR_DS_Transformer().CheckUniqueNames(m_pcGraph.get()));
    EXPECT_EQ(l_cCase.m_bDuplicate ? 1u : 0u, m_cServices.m_vAsked.size());
    // The first of two equal names is renamed, the last keeps it; nothing else changes.
    for (size_t i = 0; i < l_vNodes.size(); ++i) {
      const bool l_bRenamed = l_cCase.m_bDuplicate && i == 0;
      // Compares two truth values instead of the names, so a failure prints an index and not
      // megabytes of text.
      EXPECT_EQ(l_bRenamed, Name(l_vNodes[i]) != l_cCase.m_vNames[i]) << i;
    }
    if (l_cCase.m_bDuplicate)
      EXPECT_TRUE(Name(l_vNodes[0]) == wxT("_P_") + Id(l_vNodes[0]) + wxT("_") + l_cCase.m_vNames[0]);
  }
}

// With three equal names the first two are renamed and the last keeps "x". The first one's
// generated name is already carried by a transition, so "_2" is appended to it; a rename that
// ignored this would only swap one duplicate for another.
TEST_F(NameChecks, ThreeEqualNamesAndGeneratedNamesThatAreTaken) {
  KR_DS_Node* l_pcFirst = Node(wxT("Place"), wxT("x"));
  KR_DS_Node* l_pcSecond = Node(wxT("Place"), wxT("x"));
  KR_DS_Node* l_pcThird = Node(wxT("Place"), wxT("x"));
  // Another element already carries the name the first would be given.
  Node(wxT("Transition"), wxT("_P_") + Id(l_pcFirst) + wxT("_x"));
  m_cServices.m_nChoice = 0;
  EXPECT_TRUE(KR_DS_Transformer().CheckUniqueNames(m_pcGraph.get()));
  EXPECT_EQ(wxString(wxT("x")), Name(l_pcThird));
  EXPECT_EQ(wxT("_P_") + Id(l_pcSecond) + wxT("_x"), Name(l_pcSecond));
  EXPECT_EQ(wxT("_P_") + Id(l_pcFirst) + wxT("_x_2"), Name(l_pcFirst));
  // Nothing is left duplicate.
  m_cServices.m_vAsked.clear();
  // A second run on the same graph shows that the generated names themselves collide with nothing.
  EXPECT_FALSE(KR_DS_Transformer().CheckUniqueNames(m_pcGraph.get()));
  EXPECT_TRUE(m_cServices.m_vAsked.empty());
}

// Answer 1 asks for a new name for the place, the first of the two equal elements; the transition
// keeps "a" in all four cases.
TEST_F(NameChecks, DuplicatesByHand) {
  const struct {
    const char* m_pchWhat;
    std::vector<const char*> m_vEntries;
    const char* m_pchName;
    const char* m_pchComment;
    // Only the entry "a" earns a warning, because the transition still has that name; the next
    // entry, "c", is then taken. An empty entry is accepted at once, as empty names are not
    // duplicates.
    size_t m_nWarnings;
  } l_aCases[] = {
      {"unique entry", {"b"}, "b", "//old name:a", 0},
      {"taken entry first", {"a", "c"}, "c", "//old name:a", 1},
      {"empty entry", {""}, "", "//old name:a", 0},
      {"cancelled", {}, "a", "", 0},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("a"));
    KR_DS_Node* l_pcTransition = Node(wxT("Transition"), wxT("a"));
    m_cServices.m_nChoice = 1;
    m_cServices.m_vAsked.clear();
    m_cServices.m_dEntries.clear();
    for (const char* l_pchEntry : l_cCase.m_vEntries)
      m_cServices.m_dEntries.push_back(wxString::FromUTF8(l_pchEntry));
    // The result is true whether the new name was entered or the prompt cancelled; it tells that
    // duplicates were found, not that they remain.
    EXPECT_TRUE(KR_DS_Transformer().CheckUniqueNames(m_pcGraph.get()));
    EXPECT_EQ(wxString::FromUTF8(l_cCase.m_pchName), Name(l_pcPlace));
    EXPECT_EQ(wxString::FromUTF8(l_cCase.m_pchComment), Comment(l_pcPlace));
    EXPECT_EQ(wxString(wxT("a")), Name(l_pcTransition));
    // The record mixes the first question, the prompts and the warnings, so the warnings are
    // picked out by their exact text.
    size_t l_nWarnings = 0;
    for (const wxString& l_sAsked : m_cServices.m_vAsked)
      l_nWarnings += l_sAsked == wxT("Please enter a unique name.");
    EXPECT_EQ(l_cCase.m_nWarnings, l_nWarnings);
  }
}

// Both "do nothing" and Cancel leave the name as it is, yet the check returns true. CheckElements
// differs here: it returns false after the same answers.
TEST_F(NameChecks, DoNothingStillReportsDuplicates) {
  for (int l_nChoice : {2, -1}) {
    SCOPED_TRACE(l_nChoice);
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("a"));
    Node(wxT("Transition"), wxT("a"));
    m_cServices.m_nChoice = l_nChoice;
    EXPECT_TRUE(KR_DS_Transformer().CheckUniqueNames(m_pcGraph.get()));
    EXPECT_EQ(wxString(wxT("a")), Name(l_pcPlace));
  }
}

// ConvertFunction takes the arguments out of a firing function and spreads them over the value
// columns of the new kind. It returns false when the function does not belong to that kind, as
// with TimedFiring for an immediate transition.
TEST(TransitionKinds, ConversionTable) {
  typedef KR_DS_Transformer T;
  // Periodic functions give three columns: the first argument, the last but one, and the last. So
  // (1, 2, 3, 10) gives 1, 3, 10, and (1,10) gives 1, 1, 10. A lone 7 has no last but one, so the
  // middle stays empty. Without a closing bracket the function is still carried, but with three
  // empty columns. An empty ImmediateFiring() counts as 1.
  const struct {
    T::TransitionKind m_eKind;
    const char* m_pchFunction;
    std::vector<const char*> m_vColumns;  // empty: not carried
  } l_aCases[] = {
      {T::KIND_IMMEDIATE, "ImmediateFiring( 3 )", {"3"}},
      {T::KIND_IMMEDIATE, "ImmediateFiring()", {"1"}},
      {T::KIND_IMMEDIATE, "ImmediateFiring(\n2*k\t)", {"2*k"}},
      {T::KIND_IMMEDIATE, "TimedFiring(4)", {}},
      {T::KIND_DETERMINISTIC, "TimedFiring(4)", {"4"}},
      {T::KIND_DETERMINISTIC, "TimedFiring(f(2))", {"f(2)"}},
      {T::KIND_DETERMINISTIC, "MassAction(1)", {}},
      {T::KIND_SCHEDULED, "FixedTimedFiring_Single(5)", {"5", "0", "5"}},
      {T::KIND_SCHEDULED, "FixedTimedFiring_Periodic(1,2,10)", {"1", "2", "10"}},
      {T::KIND_SCHEDULED, "FixedTimedFiring_Periodic(1, 2, 3, 10)", {"1", "3", "10"}},
      {T::KIND_SCHEDULED, "FixedTimedFiring_Periodic(1,10)", {"1", "1", "10"}},
      {T::KIND_SCHEDULED, "FixedTimedFiring_Periodic(7)", {"7", "", "7"}},
      {T::KIND_SCHEDULED, "FixedTimedFiring_Periodic(7", {"", "", ""}},
      {T::KIND_SCHEDULED, "TimedFiring(4)", {}},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchFunction);
    SCOPED_TRACE(l_cCase.m_eKind);
    wxArrayString l_asColumns;
    const bool l_bCarried =
        T::ConvertFunction(l_cCase.m_eKind, wxString::FromUTF8(l_cCase.m_pchFunction), &l_asColumns);
    EXPECT_EQ(!l_cCase.m_vColumns.empty(), l_bCarried);
    if (!l_bCarried) continue;
    // The sizes must agree before the loop, which indexes the expected columns by the position in
    // the converted ones.
    ASSERT_EQ(l_cCase.m_vColumns.size(), l_asColumns.size());
    for (size_t i = 0; i < l_asColumns.size(); ++i)
      EXPECT_EQ(wxString::FromUTF8(l_cCase.m_vColumns[i]), l_asColumns[i]) << i;
  }
}

// Checks the helpers that recognise, rename and take apart function texts; they are static, so no
// graph or services are needed.
TEST(TransitionKinds, SpecialAndOldFunctionNames) {
  typedef KR_DS_Transformer T;
  // A special name is found anywhere in the text, so "MyTimedFiringRate" counts as well. The match
  // is case-sensitive, which is why "timedfiring(2)" below does not.
  for (const char* l_pchSpecial : {"ImmediateFiring(1)", "TimedFiring(2)", "x*FixedTimedFiring_Single(5)",
                                   "FixedTimedFiring_Periodic(1,2,3)", "MyTimedFiringRate"}) {
    EXPECT_TRUE(T::IsSpecialFunction(wxString::FromUTF8(l_pchSpecial))) << l_pchSpecial;
  }
  for (const char* l_pchPlain : {"MassAction(1)", "Immediate(1)", "timedfiring(2)"})
    EXPECT_FALSE(T::IsSpecialFunction(wxString::FromUTF8(l_pchPlain))) << l_pchPlain;

  const struct {
    const char* m_pchBefore;
    const char* m_pchAfter;  // null: unchanged
  } l_aRenames[] = {
      {"BioMassAction(2)", "MassAction(2)"},
      {"BioMassAction(2)+BioMassAction(3)", "MassAction(2)+MassAction(3)"},
      {"BioLevelInterpretation(1,2)", "LevelInterpretation(1,2)"},
      // One run replaces only the first of the two old names.
      {"BioMassAction(1)*BioLevelInterpretation(2)", "MassAction(1)*BioLevelInterpretation(2)"},
      {"MassAction(1)", nullptr},
  };
  for (const auto& l_cCase : l_aRenames) {
    SCOPED_TRACE(l_cCase.m_pchBefore);
    wxString l_sFunction = wxString::FromUTF8(l_cCase.m_pchBefore);
    // The return value tells whether the text was changed; an unchanged text must come back
    // exactly as it went in.
    EXPECT_EQ(l_cCase.m_pchAfter != nullptr, T::RenameOldFunctions(&l_sFunction));
    EXPECT_EQ(wxString::FromUTF8(l_cCase.m_pchAfter ? l_cCase.m_pchAfter : l_cCase.m_pchBefore),
              l_sFunction);
  }
  // Spaces, tabs and line breaks are removed inside the function as well as around it.
  EXPECT_EQ(wxString(wxT("f(a,b)")), T::StripFunction(wxT(" f( a,\tb )\r\n")));
  // Without a closing bracket after the opening one there is no argument text. The next line has
  // both brackets in the wrong order and must give the same empty result.
  EXPECT_EQ(wxString(), T::ArgumentText(wxT("f(")));
  EXPECT_EQ(wxString(), T::ArgumentText(wxT(")f(")));
}

namespace {

// A stochastic net with a place and a transition joined by arcs both ways; the transition's
// function list holds the given rows (set name, function).
class TransitionConversion : public ::testing::Test {
 protected:
  // Test bodies also call this directly to start over with a new graph, so it has to set both node
  // pointers anew; the old ones belong to the graph that is replaced.
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    m_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
    m_pcTransition = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    ASSERT_TRUE(m_pcPlace && m_pcTransition);
    m_pcTransition->GetAttribute(wxT("Name"))->SetValueString(wxT("t1"), false);
    m_pcTransition->GetAttribute(wxT("Comment"))->SetValueString(wxT("note"), false);
    m_pcTransition->GetAttribute(wxT("Logic"))->SetValueString(wxT("1"), false);
    m_pcTransition->GetGraphics()->front()->SetPosXY(70, 30);
    m_pcTransition->GetGraphics()->front()->SetGraphicState(KR_STATE_NORMAL);
    KR_DS_Edgeclass* l_pcArcs = m_pcGraph->GetEdgeclass(wxT("Edge"));
    // The place is the source of the first arc and the transition that of the second, so a
    // conversion has to move one incoming and one outgoing arc.
    ASSERT_NE(nullptr, l_pcArcs->NewElement(1, m_pcPlace->GetGraphics()->front(),
                                            m_pcTransition->GetGraphics()->front()));
    ASSERT_NE(nullptr, l_pcArcs->NewElement(1, m_pcTransition->GetGraphics()->front(),
                                            m_pcPlace->GetGraphics()->front()));
  }
  void Rows(const std::vector<std::pair<const char*, const char*>>& p_vRows) {
    // The list is only ever extended, not shortened, so a test that wants fewer rows has to call
    // SetUp first. Column 0 takes the set name and column 1 the function.
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(
        m_pcTransition->GetAttribute(wxT("FunctionList")));
    while (l_pcList->GetRowCount() < p_vRows.size()) l_pcList->AppendEmptyRow();
    for (unsigned r = 0; r < p_vRows.size(); ++r) {
      l_pcList->SetCell(r, 0, wxString::FromUTF8(p_vRows[r].first));
      l_pcList->SetCell(r, 1, wxString::FromUTF8(p_vRows[r].second));
    }
  }
  // The rows of the list as "set|value|value..." lines.
  static std::vector<wxString> Table(KR_Data* p_pcElement, const wxChar* p_pchList) {
    // A missing attribute, or one that is not a column list, gives an empty table, which then
    // fails the comparison instead of crashing the test.
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchList));
    std::vector<wxString> l_vRows;
    if (!l_pcList) return l_vRows;
    for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r) {
      wxString l_sRow = l_pcList->GetCell(r, 0);
      for (unsigned c = 1; c < l_pcList->GetColCount(); ++c) l_sRow << wxT("|") << l_pcList->GetCell(r, c);
      l_vRows.push_back(l_sRow);
    }
    return l_vRows;
  }
  // The choice is also the name of the class the new node belongs to, so the node is looked up
  // there as that class's first element. The result is null if the class does not exist or has no
  // elements. Callers continue with the returned node, as the old transition has left its class.
  KR_DS_Node* Convert(const wxString& p_sChoice) {
    EXPECT_TRUE(KR_DS_Transformer().TransformTransition(m_pcGraph.get(), {m_pcTransition},
                                                         {p_sChoice}));
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sChoice);
    return l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front()
                                                            : nullptr;
  }

  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_Node* m_pcPlace = nullptr;
  KR_DS_Node* m_pcTransition = nullptr;
};

}  // namespace

TEST_F(TransitionConversion, ReplacedNodeKeepsNameCommentLogicPositionAndArcs) {
  Rows({{"Main", "ImmediateFiring( 3 )"}});
  KR_DS_Node* l_pcNew = Convert(wxT("Immediate Transition"));
  ASSERT_NE(nullptr, l_pcNew);
  EXPECT_TRUE(m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->empty());
  EXPECT_EQ(wxString(wxT("t1")), l_pcNew->GetAttribute(wxT("Name"))->GetValueString());
  EXPECT_EQ(wxString(wxT("note")), l_pcNew->GetAttribute(wxT("Comment"))->GetValueString());
  EXPECT_EQ(wxString(wxT("1")), l_pcNew->GetAttribute(wxT("Logic"))->GetValueString());
  // The argument loses its surrounding spaces, and the function name is gone: "ImmediateFiring( 3
  // )" becomes the plain value 3.
  EXPECT_EQ(std::vector<wxString>{wxT("Main|3")}, Table(l_pcNew, wxT("FunctionList")));
  ASSERT_EQ(1u, l_pcNew->GetGraphics()->size());
  KR_Graphic* l_pcGraphic = l_pcNew->GetGraphics()->front();
  EXPECT_EQ(70, l_pcGraphic->GetPosX());
  EXPECT_EQ(30, l_pcGraphic->GetPosY());
  // Source edges are those that start at the node and target edges those that end there, so each
  // list has one arc, with the place at its other end.
  ASSERT_EQ(1u, l_pcNew->GetSourceEdges()->size());
  ASSERT_EQ(1u, l_pcNew->GetTargetEdges()->size());
  EXPECT_EQ(m_pcPlace, l_pcNew->GetSourceEdges()->front()->GetTarget());
  EXPECT_EQ(m_pcPlace, l_pcNew->GetTargetEdges()->front()->GetSource());
  // The place is checked too: exactly one outgoing arc means that the arc to the old transition
  // was replaced and not merely doubled.
  EXPECT_EQ(1u, m_pcPlace->GetSourceEdges()->size());
  EXPECT_EQ(l_pcNew, m_pcPlace->GetSourceEdges()->front()->GetTarget());
}

TEST_F(TransitionConversion, RowsCarriedByKind) {
  const struct {
    const char* m_pchChoice;
    // The kinds keep their values in differently named lists, so the list to read depends on the
    // chosen class.
    const wxChar* m_pchList;
    std::vector<std::pair<const char*, const char*>> m_vRows;
    std::vector<wxString> m_vExpected;
  } l_aCases[] = {
      {"Immediate Transition", wxT("FunctionList"), {{"Main", "ImmediateFiring()"}}, {wxT("Main|1")}},
      {"Deterministic Transition", wxT("DelayList"), {{"Main", "TimedFiring(4)"}}, {wxT("Main|4")}},
      {"Scheduled Transition", wxT("PeriodicList"), {{"Main", "FixedTimedFiring_Single(5)"}},
       {wxT("Main|5|0|5")}},
      {"Scheduled Transition", wxT("PeriodicList"),
       {{"Main", "FixedTimedFiring_Periodic(1,2,10)"}}, {wxT("Main|1|2|10")}},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchChoice);
    SCOPED_TRACE(l_cCase.m_vRows[0].second);
    // The conversion removed the transition of the previous case, so the next one needs a new
    // graph.
    SetUp();
    Rows(l_cCase.m_vRows);
    KR_DS_Node* l_pcNew = Convert(wxString::FromUTF8(l_cCase.m_pchChoice));
    ASSERT_NE(nullptr, l_pcNew);
    EXPECT_EQ(l_cCase.m_vExpected, Table(l_pcNew, l_cCase.m_pchList));
  }

  // Only row 1 is special: the new node keeps its default row 0 and gets the carried row after it.
  SetUp();
  Rows({{"Main", "MassAction(1)"}, {"Slow", "TimedFiring(9)"}});
  KR_DS_Node* l_pcNew = Convert(wxT("Deterministic Transition"));
  ASSERT_NE(nullptr, l_pcNew);
  const std::vector<wxString> l_vRows = Table(l_pcNew, wxT("DelayList"));
  ASSERT_EQ(2u, l_vRows.size());
  EXPECT_EQ(wxString(wxT("Slow|9")), l_vRows[1]);
}

// Choosing "Transition" keeps the node and removes its special rows. When all rows are special one
// row still remains, here "A|1", so the list does not end up empty.
TEST_F(TransitionConversion, KeptTransitionLosesItsSpecialRows) {
  Rows({{"A", "ImmediateFiring(1)"}, {"B", "TimedFiring(2)"}, {"C", "FixedTimedFiring_Single(3)"}});
  EXPECT_TRUE(KR_DS_Transformer().TransformTransition(m_pcGraph.get(), {m_pcTransition},
                                                       {wxT("Transition")}));
  EXPECT_EQ(std::vector<wxString>{wxT("A|1")}, Table(m_pcTransition, wxT("FunctionList")));

  SetUp();
  Rows({{"A", "MassAction(1)"}, {"B", "TimedFiring(2)"}, {"C", "MassAction(3)"}});
  EXPECT_TRUE(KR_DS_Transformer().TransformTransition(m_pcGraph.get(), {m_pcTransition},
                                                       {wxT("Not Transform")}));
  // "Not Transform" leaves all three rows alone, the special one included, so the second call
  // starts from the same list.
  EXPECT_EQ(3u, Table(m_pcTransition, wxT("FunctionList")).size());
  EXPECT_TRUE(KR_DS_Transformer().TransformTransition(m_pcGraph.get(), {m_pcTransition},
                                                       {wxT("Transition")}));
  // Only the middle row goes; the rows around it keep their order and their functions.
  EXPECT_EQ((std::vector<wxString>{wxT("A|MassAction(1)"), wxT("C|MassAction(3)")}),
            Table(m_pcTransition, wxT("FunctionList")));
}

// This net class gives the conversion no "Immediate Transition" to create. The call still returns
// true, so the result does not tell whether a node was replaced; the old transition has to stay,
// or it would be lost.
TEST(TransitionConversionMissingClass, TransitionStaysWhenTheNewClassIsMissing) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcTransition = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcTransition);
  EXPECT_TRUE(KR_DS_Transformer().TransformTransition(&l_cGraph, {l_pcTransition},
                                                       {wxT("Immediate Transition")}));
  EXPECT_EQ(1u, l_cGraph.GetNodeclass(wxT("Transition"))->GetElements()->size());
}

namespace {

// Adds scripted services to the transition fixture, for the checks that may ask which kind each
// special transition should become.
class TransitionCheck : public TransitionConversion {
 protected:
  void SetUp() override {
    m_pcPrevious = KR_UserServices::Install(&m_cServices);
    // This override hides the base version, which has to be called explicitly to build the graph.
    TransitionConversion::SetUp();
  }
  // The services are a member of the derived class and are destroyed before the graph in the base,
  // so they must be uninstalled before destruction starts.
  void TearDown() override { KR_UserServices::Install(m_pcPrevious); }

  ScriptedServices m_cServices;
  KR_UserServices* m_pcPrevious = nullptr;
};

}  // namespace

TEST_F(TransitionCheck, OldFunctionNamesAreRenamedWithoutAsking) {
  Rows({{"Main", "MassAction(1)"}, {"Other", "BioMassAction(2)"},
        {"Third", "BioLevelInterpretation(1,2)"}});
  // Each row is handled by itself, so both old names are replaced in one check although they stand
  // in different rows. True reports that something was changed.
  EXPECT_TRUE(KR_DS_Transformer().CheckTransition(m_pcGraph.get()));
  EXPECT_EQ((std::vector<wxString>{wxT("Main|MassAction(1)"), wxT("Other|MassAction(2)"),
                                   wxT("Third|LevelInterpretation(1,2)")}),
            Table(m_pcTransition, wxT("FunctionList")));
  EXPECT_TRUE(m_cServices.m_vAsked.empty());
  // Nothing left to change: the check has nothing to report.
  EXPECT_FALSE(KR_DS_Transformer().CheckTransition(m_pcGraph.get()));
  // Check has the opposite sense: true here means that the graph has nothing to report.
  EXPECT_TRUE(KR_DS_Transformer().Check(m_pcGraph.get()));
}

TEST_F(TransitionCheck, SpecialTransitionsAreOfferedAndConverted) {
  Rows({{"Main", "BioMassAction(2)"}, {"Fast", "ImmediateFiring(4)"}, {"Late", "BioMassAction(3)"}});
  // Cancel: nothing is converted, but the check still reports the special transition.
  EXPECT_TRUE(KR_DS_Transformer().CheckTransition(m_pcGraph.get()));
  // No kinds are scripted yet, so the dialog is cancelled. One transition is offered, although it
  // has three rows.
  EXPECT_EQ(std::vector<wxString>{wxT("kinds for 1")}, m_cServices.m_vAsked);
  EXPECT_EQ((std::vector<wxString>{wxT("Main|MassAction(2)"), wxT("Fast|ImmediateFiring(4)"),
                                   wxT("Late|BioMassAction(3)")}),
            Table(m_pcTransition, wxT("FunctionList")))
      << "rows after the special one are not read";

  // One kind is given for the one transition on offer. The special row is still in the list after
  // the Cancel above, so the next check offers the transition again.
  m_cServices.m_vKinds = {wxT("Immediate Transition")};
  EXPECT_FALSE(KR_DS_Transformer().Check(m_pcGraph.get()));
  EXPECT_TRUE(m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->empty());
  ASSERT_EQ(1u, m_pcGraph->GetNodeclass(wxT("Immediate Transition"))->GetElements()->size());
  KR_DS_Node* l_pcNew = m_pcGraph->GetNodeclass(wxT("Immediate Transition"))->GetElements()->front();
  const std::vector<wxString> l_vRows = Table(l_pcNew, wxT("FunctionList"));
  ASSERT_EQ(2u, l_vRows.size());
  // "Fast" was row 1 of the old list, so it comes after the new node's default row; the two mass
  // action rows are not carried over.
  EXPECT_EQ(wxString(wxT("Fast|4")), l_vRows[1]);
}

TEST_F(NameChecks, CheckReportsOnlyDuplicatesAndTransitions) {
  // Converted identifiers alone leave nothing to report.
  Node(wxT("Place"), wxT("a b"));
  m_cServices.m_nChoice = 0;
  // The bad name "a b" is converted to "a_b" on the way, which takes one question, and the graph
  // then passes.
  EXPECT_TRUE(KR_DS_Transformer().Check(m_pcGraph.get()));
  EXPECT_EQ(1u, m_cServices.m_vAsked.size());
  // The new transition has the name the place was just given, so this duplicate exists only
  // because of the earlier conversion. The check reports it even though answer 0 resolves it.
  Node(wxT("Transition"), wxT("a_b"));
  EXPECT_FALSE(KR_DS_Transformer().Check(m_pcGraph.get()));
  EXPECT_TRUE(KR_DS_Transformer().Check(nullptr));
}
