// Helpers of the native file tests: writing a graph to text, reading text into a graph,
// editing written text, documents that hold a graph (for the compress flag), and a net class
// of the place/transition family under another name with the classes of older layouts.
#pragma once
#include <gtest/gtest.h>
#include <wx/docview.h>

#include <memory>
#include <string>

#include "kr_core/KR_XmlReader.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

class KR_MDI_Doc;

namespace native_test {

// The graph as the writer's text (UTF-8).
std::string WriteText(KR_DS_Graph* p_pcGraph);
// Reads the text into the graph; the reader's result.
bool ReadText(KR_DS_Graph* p_pcGraph, const std::string& p_sText, KR_XmlReader* p_pcReader);
// The text with the first (every) occurrence replaced; a missing one fails the test.
std::string ReplaceOnce(std::string p_sText, const std::string& p_sFrom, const std::string& p_sTo);
std::string ReplaceAll(std::string p_sText, const std::string& p_sFrom, const std::string& p_sTo);
// Nodes and edges of all classes.
size_t ElementCount(KR_DS_Graph* p_pcGraph);
// Whether the file is well-formed to libxml2; true when xmllint is not installed.
bool WellFormed(const std::string& p_sPath);

// A document manager with documents that own their graphs, all removed at the end.
class Documents {
 public:
  Documents();
  ~Documents();
  KR_MDI_Doc* Add(KR_DS_Graph* p_pcGraph);

 private:
  std::unique_ptr<wxDocManager> m_pcManager;
};

// "Petri Net" classes under the given name, plus what older files of other net classes
// hold: "Transition, Continuous" (with a "FunctionList"), "Parameter" (with a
// "ParameterList"), a "MarkingList" on places, a "Read Edge", a "Plot" metadata class and
// constants of type "double".
class OldLayoutNetclass : public KR_DS_SimplePed {
 public:
  explicit OldLayoutNetclass(const wxString& p_sName) : KR_DS_SimplePed(p_sName) {}
  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
};

}  // namespace native_test
