// The import manager: it owns the registered import routines, one per name, in registration
// order, which is the order of the import choice list.
#pragma once
#include <wx/string.h>

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "import/KR_ImportContext.h"
#include "kr_core/KR_Error.h"

class KR_ImportFTreeBuilder;
class KR_ImportRoutine;
class wxDocument;

class KR_ImportManager : public KR_Error {
 public:
  KR_ImportManager() = default;
  // Deletes the routines in list order.
  ~KR_ImportManager();
  KR_ImportManager(const KR_ImportManager&) = delete;
  KR_ImportManager& operator=(const KR_ImportManager&) = delete;

  // The routine of that exact name, or null.
  KR_ImportRoutine* GetImportRoutine(const wxString& p_sName);
  // Appends the routine, which the manager owns from then on. False for null and for a name
  // already registered (error text naming it); a refused routine stays the caller's.
  bool AddImportRoutine(KR_ImportRoutine* p_pcRoutine);
  // Removes every entry of the routine without deleting it.
  void RemoveImportRoutine(KR_ImportRoutine* p_pcRoutine);

  const std::list<KR_ImportRoutine*>& GetRoutines() const { return m_lRoutines; }

  // What the routines are given of the windows: new net documents with their canvases, the
  // layout dialog, the open net with its modified flag, redraw and trees.
  static KR_ImportContext Context();

  // The import command: the user picks routines, then one file per routine in registration
  // order; each read document is named after its file, marked modified and checked. A read
  // that fails logs no time of an import, closes the documents the routine opened and shows
  // one message naming the routine, the file and the routine's reason (none after a dialog of
  // the routine was cancelled). True when the choice
  // was cancelled or every read succeeded; false at once when a file selector is cancelled.
  bool DoImport();

 private:
  static std::vector<wxDocument*> OpenDocuments();
  // Closes, without asking, every document that is not in the list.
  static void CloseDocumentsSince(const std::vector<wxDocument*>& p_vBefore);
  // The message of a failed read, with the routine's stored error as the reason or a general
  // one where it stored none. A routine the user cancelled (KR_Error::SetCancelled) gets none.
  void ReportFailure(KR_ImportRoutine* p_pcRoutine, const wxString& p_sPath);
  // Names the net the read made (the one opened since p_vBefore; the current one when the
  // routine opened none) after the file and its class's extension, marks it modified, since it
  // has no file of its own yet, and runs the load checks on its graph.
  void FinishImport(const wxString& p_sPath, const std::vector<wxDocument*>& p_vBefore);

  std::list<KR_ImportRoutine*> m_lRoutines;
};

// The DNF import's builder over a new window document, the windows' fault-tree creator.
std::unique_ptr<KR_ImportFTreeBuilder> KR_NewFTreeDocumentBuilder();

// Makes one import routine.
typedef std::function<KR_ImportRoutine*()> KR_ImportRoutineMaker;
// The program's import routines, in the order of the import choice list.
const std::vector<KR_ImportRoutineMaker>& KR_ImportRoutines();
