// "Import Color Petri Net Declarations from CSV": a sectioned text file ("Declarations:",
// "Place:", "Transition:", "Parameter:") written into the open coloured net: colour sets,
// constants, variables and functions by name, the value tables of the nodes it names.
#pragma once
#include <wx/string.h>

#include <vector>

#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Error.h"

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Node;
class wxTextFile;

class KR_ImportCSV2ColPN : public KR_ImportRoutine, public KR_Error {
 public:
  // True when every section was read into the open net; the lines before a failing section
  // keep what they changed.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import Color Petri Net Declarations from CSV"); }
  wxString GetDescr() override { return wxT("Import a csv."); }
  wxString GetExtension() override { return wxT("CSV files (*.csv)|*.csv"); }

 private:
  bool Parse(wxTextFile& p_cFile);
  // Each reads the lines after its header, leaves m_nLine on the line that ended the section
  // (the line count at the end of the file) and answers whether the section was read.
  bool ParseDeclarations(wxTextFile& p_cFile);
  bool ParsePlacesTransitions(wxTextFile& p_cFile);
  bool ParseParameters(wxTextFile& p_cFile);
  bool ParseColorset(const wxString& p_sLine);
  bool ParseConstant(const wxString& p_sLine);
  bool ParseVariable(const wxString& p_sLine);
  bool ParseFunction(const wxString& p_sLine);
  // Writes the cells into the row of the declaration table whose key column holds the key, or
  // into a new row; false without the class, its element or the table.
  bool Upsert(const wxString& p_sClass, const wxString& p_sTable, unsigned p_nKeyColumn,
              const std::vector<wxString>& p_asCells);
  KR_DS_Node* FindNode(const wxString& p_sClass, const wxString& p_sName);

  KR_DS_Graph* m_pcGraph = nullptr;
  bool m_bParseError = false;
  size_t m_nLine = 0;
};
