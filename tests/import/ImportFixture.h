// What the import tests share: the program started without nets, a net text written into the
// test's folder, the import command chosen through the main frame's File menu, and the counts
// and texts of an imported document's elements.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"

namespace zelkmc {
namespace andl {
class Net;
}
}  // namespace zelkmc

class KR_Data;
class KR_DS_Graph;
class KR_DS_Node;
class KR_MDI_Doc;

// Names, markings, functions, constants and arc weights of a library net, with colour sets and
// variables: one sorted line per record, a default (stochastic) transition kind written as 0.
std::string NetContent(const zelkmc::andl::Net& p_net);

// While it lives, the question of names that are no identifiers ("Change name.") is answered as
// the user converts them.
class ConvertNamesWhenAsked {
 public:
  ConvertNamesWhenAsked();
  ~ConvertNamesWhenAsked();
  ConvertNamesWhenAsked(const ConvertNamesWhenAsked&) = delete;
  ConvertNamesWhenAsked& operator=(const ConvertNamesWhenAsked&) = delete;
};

class ImportTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the text into the test's folder under that name; the path.
  std::string Write(const std::string& p_sName, const std::string& p_sText);
  // File/Import in the main frame; whether the entry was there, enabled and handled.
  bool ChooseImport();
  // The import routines' documents: every open net document.
  std::vector<KR_MDI_Doc*> Documents() const { return Docs(); }
  // Imports the file with the named routine through the menu (the layout dialog cancelled);
  // the new document, or null.
  KR_MDI_Doc* Import(const std::string& p_sRoutine, const std::string& p_sPath);
  // Closes every document without asking, so that the next file starts alone.
  void CloseAll();
  // A copy of the example opened as a document, unmodified, with the boxes its opening showed
  // taken; null when it does not open.
  KR_MDI_Doc* OpenExampleCopy(const std::string& p_sExample);
  // Closes the document without asking.
  void CloseUnsaved(KR_MDI_Doc* p_pcDoc);

  // The node of that class and name, or null.
  static KR_DS_Node* NodeOf(KR_DS_Graph* p_pcGraph, const std::string& p_sClass, const std::string& p_sName);
  static size_t NodeCount(KR_DS_Graph* p_pcGraph, const std::string& p_sClass);
  static size_t EdgeCount(KR_DS_Graph* p_pcGraph, const std::string& p_sClass);
  // "class source->target text" per edge, sorted, one a line; the text is the multiplicity or
  // the first inscription.
  static std::string EdgesOf(KR_DS_Graph* p_pcGraph);
  // The attribute's value text; the table's rows as "a|b|c" joined by ";".
  static std::string Text(KR_Data* p_pcElement, const std::string& p_sAttribute);
  static std::string Rows(KR_Data* p_pcElement, const std::string& p_sTable);
  // The rows of the declaration table of the metadata class's first element.
  static std::string DeclarationRows(KR_DS_Graph* p_pcGraph, const std::string& p_sClass, const std::string& p_sTable);
  // Every value of the net, value by value: each element of each class with its attributes
  // (texts, and tables with their column labels, rows and cells), one line each.
  static std::string AllValues(KR_DS_Graph* p_pcGraph);
};
