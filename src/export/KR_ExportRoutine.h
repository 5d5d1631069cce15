// The interface of an export routine: a way of writing a net to a file of another kind than
// the program's own (another net class, an outside tool's language, code, a picture, a
// report). The export manager owns the registered routines and gives them the net as a narrow
// context, not the document.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include "export/KR_ExportContext.h"

class KR_DLG_ExportProperties;

class KR_ExportRoutine {
 public:
  virtual ~KR_ExportRoutine() = default;

  // Whether the routine can export this net; the same answer every time for a document.
  virtual bool AcceptsDoc(const KR_ExportContext& p_rContext) = 0;
  // True when the file was written.
  virtual bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) = 0;
  // The entry of the export choice list, also the routine's lookup name.
  virtual wxString GetName() = 0;
  virtual wxString GetDescr() = 0;
  // The file extension, without the dot.
  virtual wxString GetExtension() = 0;
  // The description of the file kind in the file filter.
  virtual wxString GetFileDescr() = 0;
  // Adds the routine's option pages to the export dialog; nothing by default.
  virtual bool AddToDialog(KR_DLG_ExportProperties*, const KR_ExportContext&) { return true; }
  // Whether the options entered in the dialog can be used; true by default.
  virtual bool OnDialogOk() { return true; }
  // Whether the file written is a net of one of the program's own classes. Such a file takes
  // the net's own name by default; a file of another kind gets a name of the routine's own
  // where the net's name with its extension could be taken for a net or for another routine's
  // file.
  virtual bool WritesNativeNet() { return false; }
  // Whether the file's name is a name in the file's own language (a function file called by
  // its name, a model named after its file): its default name then holds only letters, digits
  // and "_", and begins with a letter.
  virtual bool NamedAsIdentifier() { return false; }
  // Every file that Write makes or replaces when it writes that main file, the main file first;
  // the export dialog asks once before any of them that exists is replaced. By default only the
  // main file.
  virtual wxArrayString GetFilesToWrite(const KR_ExportContext&, const wxString& p_sFileName) {
    return wxArrayString(1, &p_sFileName);
  }
};
