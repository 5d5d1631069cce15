// The export manager: it owns the registered export routines in registration order, which is
// the order of the export choice list. Routines of one name may stand side by side as long as
// they accept different documents.
#pragma once
#include <wx/string.h>

#include <functional>
#include <list>
#include <vector>

#include "export/KR_ExportContext.h"
#include "kr_core/KR_Error.h"

class KR_ExportRoutine;
class KR_MDI_Doc;

class KR_ExportManager : public KR_Error {
 public:
  KR_ExportManager() = default;
  // Deletes the routines in list order.
  ~KR_ExportManager();
  KR_ExportManager(const KR_ExportManager&) = delete;
  KR_ExportManager& operator=(const KR_ExportManager&) = delete;

  // The first routine of that exact name; with a document, only among the routines that
  // accept it. Null when none.
  KR_ExportRoutine* GetExportRoutine(const wxString& p_sName, KR_MDI_Doc* p_pcDoc);
  // Appends the routine, which the manager owns from then on; false only for null. A name
  // already registered is kept too, with an error text naming it.
  bool AddExportRoutine(KR_ExportRoutine* p_pcRoutine);
  // Removes every entry of the routine without deleting it.
  void RemoveExportRoutine(KR_ExportRoutine* p_pcRoutine);

  // The export command: offers the routines that accept the document, in registration
  // order, and runs the export dialog of each one chosen, which proposes the routine's name of
  // DefaultFileNames. Before the first dialog the ids of the net are renumbered and repeated
  // names are offered for renaming. False when a chosen routine did not write its file; true
  // when there was nothing to do or every file was written.
  bool DoExport(KR_MDI_Doc* p_pcDoc);
  // The document's folder, with its separator, and the file's name without its extension.
  static wxString DefaultFileName(const wxString& p_sDocFile);
  // The default file names (paths without extension) of the routines chosen in one run, in
  // their order. A routine takes the net's own name unless another routine of the run writes
  // the same extension, or it writes a file of another kind with the extension of a net class;
  // then the net's name is followed by "-" and the routine's short name. No two are alike. The
  // name of a routine whose file is named as an identifier has "_" for every other character.
  static std::vector<wxString> DefaultFileNames(const wxString& p_sDocFile,
                                                const std::vector<KR_ExportRoutine*>& p_vRoutines);
  // The routine's name without "Export to ", in small letters, with its words joined by "-"
  // ("Export to CPN tool": "cpn-tool").
  static wxString ShortName(KR_ExportRoutine* p_pcRoutine);

  const std::list<KR_ExportRoutine*>& GetRoutines() const { return m_lRoutines; }

  // What a routine is given of the document (an empty context, without a graph, for none).
  static KR_ExportContext Context(KR_MDI_Doc* p_pcDoc);

 private:
  std::list<KR_ExportRoutine*> m_lRoutines;
};

// Makes one export routine.
typedef std::function<KR_ExportRoutine*()> KR_ExportRoutineMaker;
// The program's export routines, in the order of the export choice list.
const std::vector<KR_ExportRoutineMaker>& KR_ExportRoutines();
