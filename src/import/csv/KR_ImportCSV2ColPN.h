// "Import Color Petri Net Declarations from CSV": a sectioned text file ("Declarations:",
// "Place:", "Transition:", "Parameter:") written into the open coloured net: colour sets,
// constants, variables and functions by name, the value tables of the nodes it names (in the
// columns and value sets the file lists; every other table and value stays as it was).
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "import/KR_ImportContext.h"
#include "import/KR_ImportJournal.h"
#include "import/KR_ImportRoutine.h"
#include "leftout/KR_ImportSkipped.h"
#include "kr_core/KR_Error.h"

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Node;
class KR_TextLines;

class KR_ImportCSV2ColPN : public KR_ImportRoutine, public KR_Error {
 public:
  // Reads into the open net the context gives.
  explicit KR_ImportCSV2ColPN(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // True when every section was read into the open net. The net changes only after the whole
  // file was read: a file that fails leaves it as it was, with the reason stored.
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import Color Petri Net Declarations from CSV"); }
  wxString GetDescr() override { return wxT("Import a csv."); }
  wxString GetExtension() override { return wxT("CSV files (*.csv)|*.csv"); }

  // What an import costs, measured (the import's memory tests): READ_FACTOR bytes a byte of the
  // file (held, read and checked) and CHANGE_COST a line that changes a table (200 bytes a row
  // of short cells, 340 a constant, 1,900 a row of 120 bytes, which its bytes count for); a
  // line that changes nothing costs nothing. The changes are counted by the first reading,
  // before the net changes.
  static const unsigned READ_FACTOR = 16;
  static const unsigned CHANGE_COST = 512;
  // The bytes an import of a file of that many bytes making that many changes needs at the most.
  static unsigned long long Needed(unsigned long long p_nBytes, unsigned long long p_nChanges);

 private:
  bool Parse(KR_TextLines& p_cFile);
  // Each reads the lines after its header, leaves m_nLine on the line that ended the section
  // (the line count at the end of the file) and answers whether the section was read.
  bool ParseDeclarations(KR_TextLines& p_cFile);
  bool ParsePlacesTransitions(KR_TextLines& p_cFile);
  bool ParseParameters(KR_TextLines& p_cFile);
  bool ParseColorset(const wxString& p_sLine);
  bool ParseConstant(const wxString& p_sLine);
  bool ParseVariable(const wxString& p_sLine);
  bool ParseFunction(const wxString& p_sLine);
  // Writes the cells into the row of the declaration table whose key column holds the key, or
  // into a new row; false without the class, its element or the table.
  bool Upsert(const wxString& p_sClass, const wxString& p_sTable, unsigned p_nKeyColumn,
              const std::vector<wxString>& p_asCells);
  KR_DS_Node* FindNode(const wxString& p_sClass, const wxString& p_sName);
  // Stores the fault with the number of the line read; false.
  bool LineFault(const wxString& p_sFault);
  // A line of a table section without ";": 1 for the header of the next section (which ends
  // it); 0 for a line of the section that changes nothing (a class without columns, which
  // becomes the current class, or a node without rows of the current one); -1, with the fault
  // stored, for a node line before any class.
  int BareLine(const wxString& p_sLine, wxString* p_psClass, KR_DS_Node** p_ppcPrevious,
               bool (*p_fnIsClass)(const wxString&));
  // The columns of the named node's table that the labels of the class line (line
  // p_nLabelLine) name, in the labels' order: any of its columns where its value sets keep their
  // rows apart (p_bSetsApart), else all of them as the table has them. False, with the fault
  // stored, when the table lacks a column, would lose columns it holds together, or the labels
  // name a column twice.
  bool NodeColumns(KR_DS_Node* p_pcNode, KR_DS_ColListAttribute* p_pcTable, bool p_bSetsApart,
                   const std::vector<wxString>& p_asLabels, size_t p_nLabelLine, std::vector<unsigned>* p_pvColumns);
  // The node as a message names it: its class and name.
  static wxString NodeLabel(KR_DS_Node* p_pcNode);
  // A change of the table: made at once in the second reading of the file, the table kept as it
  // was before its first change; none in the first.
  void Change(KR_DS_ColListAttribute* p_pcTable, const std::function<void()>& p_fChange);
  // The line read names no node of the net (or declares an unknown kind of colour set) and is
  // skipped: counted in the first reading, for the one summary of them all, with the name it
  // gives (none for a line that continues the one before).
  void Skip(KR_ImportSkipped* p_pcSkipped, const wxString& p_sName);

  KR_ImportContext m_cContext;
  KR_DS_Graph* m_pcGraph = nullptr;
  // The file is read twice: first only to check every line, then, when all of it reads, to
  // make the changes line by line. Nothing of the file is held beyond its own bytes.
  bool m_bApply = false;
  // The rows of each declaration table by the hash of their key (the table's cell tells the key
  // itself), and the nodes of each class by name (the first of a name), made when first asked
  // for.
  std::map<KR_DS_ColListAttribute*, std::unordered_multimap<size_t, unsigned>> m_mRows;
  std::map<wxString, std::unordered_map<wxString, KR_DS_Node*>> m_mNodes;
  size_t m_nLine = 0;
  // Counted by the first reading: the changes of tables, and the lines skipped.
  unsigned long long m_nChanges = 0;
  KR_ImportSkipped m_cNoNode, m_cUnknownSet;
  // The tables as they were before the second reading changed them.
  KR_ImportJournal m_cJournal;
};
