// What the net-class tests read off a graph: its element classes with their shortcut keys, a
// prototype's attributes and shape, and the text the native writer makes of the graph.
#pragma once
#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"

namespace ds_test {

inline std::string Str(const wxString& p_sText) { return std::string(p_sText.utf8_str()); }

// "Name:shortcut" per element class of the sort, in the graph's order.
template <class LIST>
std::vector<std::string> Classes(LIST* p_plClasses) {
  std::vector<std::string> l_vOut;
  for (auto* l_pcClass : *p_plClasses)
    l_vOut.push_back(Str(l_pcClass->GetName() + wxT(":") + l_pcClass->GetShortcut()));
  return l_vOut;
}

inline std::vector<std::string> AttributeNames(KR_Data* p_pcPrototype) {
  std::vector<std::string> l_vOut;
  for (KR_DS_Attribute* l_pcAttr : *p_pcPrototype->GetAttributes())
    l_vOut.push_back(Str(l_pcAttr->GetName()));
  return l_vOut;
}

inline KR_Graphic* PrototypeShape(KR_DS_Graph* p_pcGraph, const wxChar* p_pchClass) {
  return p_pcGraph->GetNodeclass(p_pchClass)->GetPrototype()->GetGraphics()->front();
}

// The native file's text of the graph.
inline std::string WriteText(KR_DS_Graph* p_pcGraph) {
  wxStringOutputStream l_cOut;
  KR_XmlWriter l_cWriter;
  EXPECT_TRUE(l_cWriter.Write(p_pcGraph, l_cOut)) << l_cWriter.GetLastError();
  return std::string(l_cOut.GetString().utf8_str());
}

}  // namespace ds_test
