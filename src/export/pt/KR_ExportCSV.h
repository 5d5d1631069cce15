// The node-value exports: a net's markings, rate functions, delays, periods, parameter and
// constant values as a semicolon-separated text that the CSV imports read back. A stochastic
// net is written in three blocks (places, transitions, constants), each with one column per
// value set; a coloured net in four sections (declarations, places, transitions, parameters),
// the nodes' tables row by row. An empty block keeps its header; a line end inside a value is
// written as a blank, so that every row stays one line.
#pragma once
#include "export/KR_ExportPT.h"

// The value with every line end as a blank.
wxString KR_CsvCell(const wxString& p_sValue);

class KR_ExportCSV : public KR_ExportPT {
 public:
  KR_ExportCSV();
  wxString GetName() override { return wxT("Export to CSV"); }
  wxString GetDescr() override { return wxT("Export Nodevalues in CSV Format"); }
  wxString GetExtension() override { return wxT("csv"); }
  wxString GetFileDescr() override { return wxT("CSV Files"); }

  // "Place;Marking" and a line per place.
  bool WritePlaces();
  // "Transition" and the value sets of the first transition; a line per transition with one
  // cell per value set of its own table, firing kinds written as "ImmediateFiring(...)",
  // "TimedFiring(...)" and "FixedTimedFiring_Periodic(...)".
  bool WriteTransitions();
  // "Constant Class" and the value sets of the first constant; a line per constant.
  bool WriteParameters();

 protected:
  bool DoWrite() override;
};

class KR_ExportColSPN2CSV : public KR_ExportPT {
 public:
  KR_ExportColSPN2CSV();
  wxString GetName() override { return wxT("Export to CSV"); }
  wxString GetDescr() override { return wxT("Export Nodevalues in CSV Format"); }
  wxString GetExtension() override { return wxT("csv"); }
  wxString GetFileDescr() override { return wxT("CSV Files"); }

  bool WritePlaces();
  bool WriteTransitions();
  // "Parameter:" and, for a net without parameters, nothing more.
  bool WriteParameters();
  // The block of one node class: its header (class name and the column labels of the first
  // node's table), then per node its name and its table's rows.
  bool WritePlaceType(const wxString& p_sClass);
  bool WriteTransType(const wxString& p_sClass);

 protected:
  bool DoWrite() override;

 private:
  bool WriteClassBlock(const wxString& p_sClass, const wxString& p_sTable);
};
