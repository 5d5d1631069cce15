// The files of the INA analysis tool: the net file of a place/transition or time net (places
// with their markings and their pre- and post-transitions, then the tables of place and
// transition names), and the interval and duration files of a time net.
#pragma once
#include "export/KR_ExportPT.h"

class KR_ExportINA : public KR_ExportPT {
 public:
  KR_ExportINA();
  wxString GetName() override { return wxT("Export to INA"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in INA Format"); }
  wxString GetExtension() override { return wxT("pnt"); }
  wxString GetFileDescr() override { return wxT("INA Files"); }

 protected:
  bool DoWrite() override;

 private:
  bool WritePlPrePost();
  bool WritePlaces();
  bool WriteTransitions();
};

// One line per transition with its earliest and latest firing time.
class KR_ExportTIM : public KR_ExportPT {
 public:
  KR_ExportTIM();
  wxString GetName() override { return wxT("Export to INA - time intervalls"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in INA Format TIM"); }
  wxString GetExtension() override { return wxT("tim"); }
  wxString GetFileDescr() override { return wxT("INA Files TIM"); }

 protected:
  bool DoWrite() override;

 private:
  bool WriteTransitions();
};

// One line per transition with its duration.
class KR_ExportTMD : public KR_ExportPT {
 public:
  KR_ExportTMD();
  wxString GetName() override { return wxT("Export to INA - time durations"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in INA Format TMD"); }
  wxString GetExtension() override { return wxT("tmd"); }
  wxString GetFileDescr() override { return wxT("INA Files TMD"); }

 protected:
  bool DoWrite() override;

 private:
  bool WriteTransitions();
};
