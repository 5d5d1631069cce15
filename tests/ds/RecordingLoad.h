// A load target that writes every loading call as one line of text, so a test compares the
// calls a loader makes, in order and with their arguments, against a table.
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"

namespace ds_test {

// Turns each loading call into its name and arguments as text and appends that line to one public
// list, so the list's order is the order of the calls. Nothing is checked or acted on: a call with
// odd arguments or out of turn is recorded like any other. Overloads stay distinguishable in the
// text, as integer markings carry "long:" and arcs given by index carry "#" before each number.
// The class does not empty the list itself, so a test that records a second load with the same
// object must clear it in between.
class RecordingLoad : public KR_DS_SimulatorLoad {
 public:
  std::vector<std::string> m_asCalls;

  void SetParameterNames(const std::vector<wxString>& p_as) override { Add("SetParameterNames(" + Join(p_as) + ")"); }
  void SetParameterValues(const std::vector<double>& p_ad) override { Add("SetParameterValues(" + Join(p_ad) + ")"); }
  void SetPlaceCount(unsigned long p_n) override { Add(wxString::Format("SetPlaceCount(%lu)", p_n)); }
  void SetPlaceNames(const std::vector<wxString>& p_as) override { Add("SetPlaceNames(" + Join(p_as) + ")"); }
  // The values pass through double to share the number join: 1 and 2 give "SetInitialMarking(long:
  // 1 2)".
  void SetInitialMarking(const std::vector<long>& p_an) override {
    Add("SetInitialMarking(long: " + Join(std::vector<double>(p_an.begin(), p_an.end())) + ")");
  }
  void SetInitialMarking(const std::vector<double>& p_ad) override { Add("SetInitialMarking(" + Join(p_ad) + ")"); }
  void SetFixedPlaces(const std::vector<bool>& p_ab) override { Add("SetFixedPlaces(" + Join(p_ab) + ")"); }
  void SetPlaceTypes(const std::vector<bool>& p_ab) override { Add("SetPlaceTypes(" + Join(p_ab) + ")"); }
  void SetTransitionCount(unsigned long p_n) override { Add(wxString::Format("SetTransitionCount(%lu)", p_n)); }
  void ClearTransitions() override { Add("ClearTransitions()"); }
  void AddTransition(const wxString& p_sName, const wxString& p_sFunction, int p_nKind) override {
    Add(wxString::Format("AddTransition(%s, %s, %d)", p_sName, p_sFunction, p_nKind));
  }
  void ClearPreArcs() override { Add("ClearPreArcs()"); }
  void ClearPostArcs() override { Add("ClearPostArcs()"); }
  // The cast gives %d the integer it needs, so expected lines hold the arc type's number, not its
  // name.
  void AddPreArcConstant(const wxString& p_sT, const wxString& p_sP, krsim::ArcTypes p_e, double p_d) override {
    Add(wxString::Format("AddPreArcConstant(%s, %s, %d, %g)", p_sT, p_sP, int(p_e), p_d));
  }
  void AddPreArcFunction(const wxString& p_sT, const wxString& p_sP, krsim::ArcTypes p_e, const wxString& p_s) override {
    Add(wxString::Format("AddPreArcFunction(%s, %s, %d, %s)", p_sT, p_sP, int(p_e), p_s));
  }
  void AddPostArcConstant(const wxString& p_sT, const wxString& p_sP, double p_d) override {
    Add(wxString::Format("AddPostArcConstant(%s, %s, %g)", p_sT, p_sP, p_d));
  }
  void AddPostArcFunction(const wxString& p_sT, const wxString& p_sP, const wxString& p_s) override {
    Add(wxString::Format("AddPostArcFunction(%s, %s, %s)", p_sT, p_sP, p_s));
  }
  // Transition 0 and place 2 with type 0 and weight 1 give "AddPreArcConstant(#0, #2, 0, 1)".
  void AddPreArcConstant(unsigned long p_nT, unsigned long p_nP, int p_nType, double p_d) override {
    Add(wxString::Format("AddPreArcConstant(#%lu, #%lu, %d, %g)", p_nT, p_nP, p_nType, p_d));
  }
  void AddPostArcConstant(unsigned long p_nT, unsigned long p_nP, double p_d) override {
    Add(wxString::Format("AddPostArcConstant(#%lu, #%lu, %g)", p_nT, p_nP, p_d));
  }
  void AddPreArcFunction(unsigned long p_nT, unsigned long p_nP, int p_nType, const wxString& p_s) override {
    Add(wxString::Format("AddPreArcFunction(#%lu, #%lu, %d, %s)", p_nT, p_nP, p_nType, p_s));
  }
  void AddPostArcFunction(unsigned long p_nT, unsigned long p_nP, const wxString& p_s) override {
    Add(wxString::Format("AddPostArcFunction(#%lu, #%lu, %s)", p_nT, p_nP, p_s));
  }
  void ClearLookupTables() override { Add("ClearLookupTables()"); }
  void AddLookupTable(const wxString& p_sName, const std::vector<double>& p_adX, const std::vector<double>& p_adY,
                      double p_dDefault) override {
    // The brackets show where each list ends, and an empty one still appears as "[]".
    Add(wxString::Format("AddLookupTable(%s, [%s], [%s], %g)", p_sName, Join(p_adX), Join(p_adY), p_dDefault));
  }

 private:
  void Add(const wxString& p_s) { m_asCalls.push_back(p_s.utf8_string()); }
  // Names are separated by one blank and not quoted, so a name that contains a blank reads like
  // two.
  static wxString Join(const std::vector<wxString>& p_as) {
    wxString l_s;
    for (const wxString& l_sOne : p_as) l_s += (l_s.empty() ? "" : " ") + l_sOne;
    return l_s;
  }
  // %g keeps six significant digits and drops trailing zeros: 2.0 is written "2" and 1234567 is
  // written "1.23457e+06". Values that differ only beyond that give the same line.
  static wxString Join(const std::vector<double>& p_ad) {
    wxString l_s;
    for (double l_d : p_ad) l_s += (l_s.empty() ? "" : " ") + wxString::Format("%g", l_d);
    return l_s;
  }
  // Flags are joined without blanks, one digit per place: true, false, true gives "101".
  static wxString Join(const std::vector<bool>& p_ab) {
    wxString l_s;
    for (bool l_b : p_ab) l_s += l_b ? "1" : "0";
    return l_s;
  }
};

}  // namespace ds_test
