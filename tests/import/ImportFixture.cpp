/*
 * Drives the program's import command without a user and turns the nets it makes into plain text
 * that tests compare by equality. Import queues the answers for the coming dialogs, fires the menu
 * entry and finds the new document by comparing the open documents before and after. Text and Rows
 * read a single attribute, and EdgesOf and AllValues describe a whole graph, while NetContent does
 * the same for a net of the library. The queued answers and the list of shown dialogs are shared
 * state, so set-up, tear-down and several helpers empty that list to keep one step's boxes out of
 * the next step's count.
 */
#include "ImportFixture.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <wx/docview.h>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "zelk/andl/Net.h"

// The answers are queued when the question appears, not in advance, so a file whose names need no
// change leaves no unused answer behind for a later dialog.
ConvertNamesWhenAsked::ConvertNamesWhenAsked() {
  korvel_test::WatchShownDialogs([](const korvel_test::ShownDialog& p_shown) {
    // The title is compared whole, full stop included. Other dialogs pass through untouched and
    // take whatever answers the test queued itself.
    if (p_shown.title != "Change name.") return;
    korvel_test::PushChoiceAnswer("Convert all prohibited characters into underscore.");
    korvel_test::PushDialogAnswer(wxID_OK);
  });
}

// Sets an empty watcher, not the one that was there before the constructor ran, so two of these
// objects should not overlap.
ConvertNamesWhenAsked::~ConvertNamesWhenAsked() { korvel_test::WatchShownDialogs({}); }

// A failed start is a fatal failure in SetUp, so the test body does not run and may rely on
// m_pcApp. Boxes shown during the start are dropped here, so a test counts just its own.
void ImportTest::SetUp() {
  DocumentTest::SetUp();
  ASSERT_TRUE(Start({}));
  korvel_test::TakeShownDialogs();
}

void ImportTest::TearDown() {
  korvel_test::TakeShownDialogs();
  DocumentTest::TearDown();
}

// Binary mode keeps the line ends as given, which matters for tests that expect a line or column
// in an error message. An existing file of that name is overwritten. The stream closes on return,
// so the text is complete on disk before an importer opens it.
std::string ImportTest::Write(const std::string& p_sName, const std::string& p_sText) {
  const std::string l_sPath = m_cDir.file(p_sName);
  std::ofstream l_out(l_sPath, std::ios::binary);
  l_out << p_sText;
  return l_sPath;
}

bool ImportTest::ChooseImport() {
  // The File menu of the frame the user works in: the active net window's, else the main frame's.
  wxFrame* l_pcFrame = m_pcApp->GetMainframe()->GetActiveChild();
  // No child need be active although nets are open; the last document's window then stands in.
  // With no document at all the pointer stays null and the main frame is used below.
  if (!l_pcFrame && !Docs().empty()) l_pcFrame = ViewOf(Docs().back())->GetChildframe();
  return gui_test::ChooseMenuEntry(l_pcFrame ? l_pcFrame : m_pcApp->GetMainframe(), KR_ID_IMPORT);
}

// Clearing the marks first keeps the closing from asking to save. Document pointers a test still
// holds are invalid afterwards.
void ImportTest::CloseAll() {
  for (KR_MDI_Doc* l_pcDoc : Documents()) l_pcDoc->Modify(false);
  m_pcApp->GetDocmanager()->CloseDocuments(true);
  // The frames go at the next idle time; the File menu is the main frame's again after that.
  Settle();
  korvel_test::TakeShownDialogs();
}

// Works on a copy, so the example file itself is not touched. The changed mark is cleared after
// Settle, which also covers a change made while the window comes up.
KR_MDI_Doc* ImportTest::OpenExampleCopy(const std::string& p_sExample) {
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(wxDocManager::GetDocumentManager()->CreateDocument(
      wxString::FromUTF8(CopyExample(p_sExample)), wxDOC_SILENT));
  Settle();
  if (l_pcDoc) l_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
  return l_pcDoc;
}

// Needs a document that is not null, and the pointer must not be used after the call. Unlike
// CloseAll, it leaves the shown dialogs in their list.
void ImportTest::CloseUnsaved(KR_MDI_Doc* p_pcDoc) {
  p_pcDoc->Modify(false);
  wxDocManager::GetDocumentManager()->CloseDocument(p_pcDoc, true);
  Settle();
}

KR_MDI_Doc* ImportTest::Import(const std::string& p_sRoutine, const std::string& p_sPath) {
  const std::vector<KR_MDI_Doc*> l_vBefore = Docs();
  // Both answers must be queued before the menu entry is chosen, because the command runs its
  // dialogs before ChooseImport returns.
  korvel_test::PushMultiChoiceAnswer({p_sRoutine});
  korvel_test::PushFileAnswer(p_sPath);
  if (!ChooseImport()) {
    ADD_FAILURE() << "File/Import was not chosen";
    return nullptr;
  }
  // The new document is the one whose pointer was not in the list before. A refused file gives
  // null without a test failure, so tests of refusals can use the result; a menu entry that could
  // not be chosen is reported as a failure above.
  const std::set<KR_MDI_Doc*> l_sBefore(l_vBefore.begin(), l_vBefore.end());
  for (KR_MDI_Doc* l_pcDoc : Docs())
    if (!l_sBefore.count(l_pcDoc)) return l_pcDoc;
  return nullptr;
}

// An unknown class and an unknown name both give null. If several nodes share the name, the first
// in the class's list is returned.
KR_DS_Node* ImportTest::NodeOf(KR_DS_Graph* p_pcGraph, const std::string& p_sClass, const std::string& p_sName) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(wxString::FromUTF8(p_sClass));
  if (!l_pcClass) return nullptr;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
    if (Text(l_pcNode, "Name") == p_sName) return l_pcNode;
  return nullptr;
}

// An unknown class counts as 0, just like a class without nodes; EdgeCount does the same.
size_t ImportTest::NodeCount(KR_DS_Graph* p_pcGraph, const std::string& p_sClass) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(wxString::FromUTF8(p_sClass));
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

size_t ImportTest::EdgeCount(KR_DS_Graph* p_pcGraph, const std::string& p_sClass) {
  KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(wxString::FromUTF8(p_sClass));
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

std::string ImportTest::EdgesOf(KR_DS_Graph* p_pcGraph) {
  // A multiset sorts the lines but keeps equal ones, so two parallel edges with the same weight
  // show up as two lines.
  std::multiset<std::string> l_sLines;
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      std::string l_sText = l_pcEdge->GetAttribute(wxT("Multiplicity")) ? Text(l_pcEdge, "Multiplicity") : std::string();
      // Where the edge has an inscription table, the second cell of its first row replaces the
      // multiplicity; an empty table gives an empty text. An edge with neither still gets the
      // separating space, as in "Reset Edge p->t ".
      if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION)))
        l_sText = l_pcTable->GetRowCount() ? l_pcTable->GetCell(0, 1u).utf8_string() : std::string();
      l_sLines.insert(l_pcClass->GetName().utf8_string() + " " + Text(l_pcEdge->GetSource(), "Name") + "->" +
                      Text(l_pcEdge->GetTarget(), "Name") + " " + l_sText);
    }
  std::string l_s;
  for (const std::string& l_sLine : l_sLines) l_s += l_sLine + "\n";
  return l_s;
}

// "(none)" stands for a null element or a missing attribute, which keeps both apart from an
// attribute whose value is empty.
std::string ImportTest::Text(KR_Data* p_pcElement, const std::string& p_sAttribute) {
  KR_DS_Attribute* l_pcAttribute = p_pcElement ? p_pcElement->GetAttribute(wxString::FromUTF8(p_sAttribute)) : nullptr;
  return l_pcAttribute ? l_pcAttribute->GetValueString().utf8_string() : std::string("(none)");
}

// Two rows of two cells read "Main|1;High|2", and an empty last cell leaves its bar, as in "Low|".
// A table without rows gives an empty text, a missing one "(none)".
std::string ImportTest::Rows(KR_Data* p_pcElement, const std::string& p_sTable) {
  auto* l_pcTable = p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(wxString::FromUTF8(p_sTable)))
                                : nullptr;
  if (!l_pcTable) return "(none)";
  std::string l_s;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    if (l_nRow) l_s += ";";
    for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
      l_s += (l_nCol ? "|" : "") + l_pcTable->GetCell(l_nRow, l_nCol).utf8_string();
  }
  return l_s;
}

// Reads the first element of the class only; a missing class and one without elements both give
// "(none)".
std::string ImportTest::DeclarationRows(KR_DS_Graph* p_pcGraph, const std::string& p_sClass, const std::string& p_sTable) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(wxString::FromUTF8(p_sClass));
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return "(none)";
  return Rows(l_pcClass->GetElements()->front(), p_sTable);
}

namespace {

// Attributes can own attributes, so the function calls itself with the name so far and a dot as
// prefix. The recursion ends where an element has no attribute list or an empty one.
void AddValues(KR_Data* p_pcOwner, const std::string& p_sPrefix, std::string* p_ps) {
  KR_AttributeList* l_plAttributes = p_pcOwner->GetAttributes();
  if (!l_plAttributes) return;
  for (KR_DS_Attribute* l_pcAttribute : *l_plAttributes) {
    const std::string l_sName = p_sPrefix + l_pcAttribute->GetName().utf8_string();
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttribute)) {
      *p_ps += l_sName + " [" + std::to_string(l_pcTable->GetRowCount()) + "x" + std::to_string(l_pcTable->GetColCount()) + "]";
      // The column labels go on the head line, so a renamed or added column shows as a difference
      // even when the table has no rows.
      for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
        *p_ps += " <" + l_pcTable->GetColLabel(l_nCol).utf8_string() + ">";
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
        *p_ps += "\n  ";
        for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
          *p_ps += (l_nCol ? "|" : "") + l_pcTable->GetCell(l_nRow, l_nCol).utf8_string();
      }
      *p_ps += "\n";
    } else {
      *p_ps += l_sName + " = " + l_pcAttribute->GetValueString().utf8_string() + "\n";
    }
    AddValues(l_pcAttribute, l_sName + ".", p_ps);
  }
}

// A template, since the node, edge and metadata class lists have different types but are read in
// the same way. A class without elements still writes its head line with (0), so it differs from a
// missing class.
template <class CLASSES>
void AddClasses(CLASSES* p_plClasses, std::string* p_ps) {
  for (auto* l_pcClass : *p_plClasses) {
    *p_ps += "class " + l_pcClass->GetName().utf8_string() + " (" + std::to_string(l_pcClass->GetElements()->size()) + ")\n";
    for (KR_Data* l_pcElement : *l_pcClass->GetElements()) AddValues(l_pcElement, " ", p_ps);
  }
}

}  // namespace

// Elements stay in list order, unlike in EdgesOf, so a different order gives a different text. The
// ends of an edge are not written; EdgesOf tells those.
std::string ImportTest::AllValues(KR_DS_Graph* p_pcGraph) {
  std::string l_s;
  AddClasses(p_pcGraph->GetNodeclasses(), &l_s);
  AddClasses(p_pcGraph->GetEdgeclasses(), &l_s);
  AddClasses(p_pcGraph->GetMetadataclasses(), &l_s);
  return l_s;
}

// The places and transitions lists must exist, while the other lists may be null. The net's own
// name and type are not part of the text, so a caller that cares compares them separately.
std::string NetContent(const zelkmc::andl::Net& p_net) {
  using namespace zelkmc::andl;
  std::vector<std::string> l_vLines;
  if (p_net.constants_)
    for (const auto& l_pcConstant : *p_net.constants_) {
      // Each value brings its own leading bar, so the values 1, 2 and 3 end the line with
      // "|1|2|3".
      std::string l_sValues;
      for (const std::string& l_sValue : l_pcConstant->values_) l_sValues += "|" + l_sValue;
      l_vLines.push_back("constant " + std::to_string(int(l_pcConstant->type_)) + " " + l_pcConstant->name_ + " " +
                         l_pcConstant->group_ + l_sValues);
    }
  if (p_net.functions_)
    for (const auto& l_pcFunction : *p_net.functions_)
      l_vLines.push_back("function " + l_pcFunction->name_ + "(" + l_pcFunction->params_ + ") = " + l_pcFunction->body_);
  for (const auto& l_pcPlace : *p_net.places_)
    l_vLines.push_back("place " + l_pcPlace->name_ + (l_pcPlace->fixed_ ? "{fix} " : " ") + l_pcPlace->colorset_ +
                       " = " + l_pcPlace->marking_);
  for (const auto& l_pcTransition : *p_net.transitions_) {
    // A transition of kind 0 and one marked stochastic thus give the same line.
    const int l_nKind = l_pcTransition->type_ == TR_STOCHASTIC ? 0 : int(l_pcTransition->type_);
    l_vLines.push_back("transition " + std::to_string(l_nKind) + " " + l_pcTransition->name_ +
                       (l_pcTransition->reversible_ ? "{rev}" : "") + " : " + l_pcTransition->function_);
    // Arcs and tests are lines of their own that carry the transition's name, so their order
    // within a transition does not count once the lines are sorted.
    if (l_pcTransition->updates_)
      for (const auto& l_pcUpdate : *l_pcTransition->updates_)
        l_vLines.push_back("arc " + l_pcTransition->name_ + " " + l_pcUpdate->place_ + " " +
                           std::to_string(int(l_pcUpdate->type_)) + " " + l_pcUpdate->value_);
    if (l_pcTransition->conditions_)
      for (const auto& l_pcCondition : *l_pcTransition->conditions_)
        l_vLines.push_back("test " + l_pcTransition->name_ + " " + l_pcCondition->place_ + " " +
                           std::to_string(int(l_pcCondition->type_)) + " " + l_pcCondition->value_);
  }
  if (p_net.colorsets_)
    for (const auto& l_pcSet : *p_net.colorsets_) l_vLines.push_back("colorset " + l_pcSet->name_ + " = " + l_pcSet->definition_);
  if (p_net.variables_)
    for (const auto& l_pcVariable : *p_net.variables_)
      l_vLines.push_back("variable " + l_pcVariable->name_ + " : " + l_pcVariable->colorset_);
  // Sorting makes the order of records irrelevant, while a record that occurs twice still gives
  // two lines.
  std::sort(l_vLines.begin(), l_vLines.end());
  std::string l_s;
  for (const std::string& l_sLine : l_vLines) l_s += l_sLine + "\n";
  return l_s;
}
