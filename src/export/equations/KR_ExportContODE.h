// The differential equations of the continuous places of a continuous or hybrid net, written
// for outside numerical work: as plain text, as an Octave function file that integrates them
// with lsode, and as a Matlab function file that integrates them with ode15s at the tolerances
// lsode keeps in the Octave file. The three share the walk over the continuous places and the
// right-hand sides of the place-equation builder, and tell their progress as they go; the two
// script files also share the rewriting of place names into state-vector elements.
#pragma once
#include <map>
#include <vector>

#include "export/KR_ExportPT.h"
#include "export/KR_ExportProgress.h"

// The stages of an equation export as its progress shows them: the rates, which take the
// most, the equations (and the other entries of the LaTeX equations), and the text of the file.
enum KR_EquationStage { KR_EQUATION_RATES, KR_EQUATION_EQUATIONS, KR_EQUATION_TEXT };
const std::vector<KR_ExportProgress::Stage>& KR_EquationStages();

class KR_DS_Graph;
class KR_DS_PlaceODE;
class KR_Error;
// Builds the equations of the graph for an equation export, their rates told to the progress
// as the stage of the rates, a step for each continuous transition. False where a rate cannot
// be written, with the equations' reason set on the owner, and where the user stopped, with
// nothing set: the stop is no failure.
bool KR_BuildEquations(KR_DS_PlaceODE& p_rEquations, KR_DS_Graph* p_pcGraph, KR_ExportProgress& p_rProgress,
                       KR_Error& p_rOwner);

// What equations of the continuous places cannot hold of a net with discrete parts, named in
// one warning: each discrete place, held at its initial marking; each discrete transition and
// each arc that enters no equation (every arc of a discrete transition, an ordinary arc between
// a discrete place and a continuous transition, a reset arc), left out. Empty for a net without
// them. p_sTarget names what is written ("The ODE text", "The Octave script").
wxString KR_DiscretePartsWarning(KR_DS_Graph* p_pcGraph, const wxString& p_sTarget);

class KR_ExportContODE : public KR_ExportPT {
 public:
  // One continuous place in element order.
  struct Place {
    wxString m_sName;
    wxString m_sPrinted;  // the name as the script's variable; the own name in the text form
    wxString m_sMarking;  // the text as entered
    wxString m_sRightSide;  // "0" for a fixed place
  };

 protected:
  // p_sStopped: the log line of an export the user stopped.
  KR_ExportContODE(std::vector<wxString> p_vClasses, const wxString& p_sStopped);

  // The continuous places of the graph with their right-hand sides, whose rates are written as
  // the language named writes them (the rate language itself for the text). False, with the
  // reason, when the equation builder cannot load the net or a rate cannot be written. For a
  // script the places and constants are printed as the script's identifiers (m_cNames) in the
  // right-hand sides, names Matlab takes; a file name the script cannot be run by is warned
  // of, with the name it can. The rates and the places are told to the context's progress as
  // they go, and once more each place by FunctionRightSides for a script; a stop asked there
  // cancels the export (false, without a box), and so does one at BeginText, which starts the
  // text's stage.
  bool CollectPlaces(std::vector<Place>* p_pvPlaces, bool p_bScript, const wxString& p_sLanguage);
  bool BeginText();
  // Gives every printed name that Matlab does not take (one beginning with "_") a name it takes,
  // in every map of m_cNames, with a warning.
  void MatlabNames();
  // The right-hand side with every whole place name replaced by "x(" + position + 1 + ")",
  // the position being that of the place of that name in the element order.
  static wxString VectorForm(const wxString& p_sRightSide, const std::map<wxString, long>& p_mPositions);
  // Printed place name to its position in the element order; the first place of a name holds it.
  static std::map<wxString, long> Positions(const std::vector<Place>& p_vPlaces);
  // The right sides of the equation function: each place's in vector form, in place order,
  // and the lines that define the functions they call that neither language has (the arcs'
  // conditions Read, Equal and Inhibit, fabs and sqr). False, with the error naming the place
  // and what it reads, when one reads a name the script defines nowhere or calls a function it
  // has not: such a file stops where it is run.
  bool FunctionRightSides(const std::vector<Place>& p_vPlaces, const wxString& p_sLanguage,
                          std::vector<wxString>* p_pvRightSides, wxString* p_psHelpers);
  // The output file's name without folder and extension.
  wxString BaseName() const;
  // The text as it may stand between single quotes, in a comment line too: a quote doubled,
  // a line end a blank.
  static wxString Quoted(const wxString& p_sText);
  // The constants' printed names, each after ", ".
  wxString ConstantArguments() const;
  // "% definition of constants" and one line per constant in ascending id, then a blank line.
  // False, with the error naming the constant, for a value that is no expression of numbers
  // and constants.
  bool ConstantsBlock(wxString* p_psBlock);
  // The places' name list, their marking variables and the initial marking vector, each
  // block ended as the two script files need it. False, with the error naming the place, for
  // a marking that is no expression of numbers and constants.
  bool PlaceBlocks(const std::vector<Place>& p_vPlaces, const wxString& p_sMarkingOpen, wxString* p_psNames,
                   wxString* p_psVariables, wxString* p_psMarking);
  // The solver's output written out and plotted, with the file base name in the commented lines.
  wxString OutputLines(const wxString& p_sResult) const;
  // Lines that give each discrete place read by a right side its initial marking, with a
  // comment line saying so; empty when no right side reads one. A script's lines (p_bScript)
  // are statements of its equation function under the printed names, ended by ";"; the text's
  // name the places as its equations do.
  wxString DiscretePlaceLines(const std::vector<Place>& p_vPlaces, bool p_bScript) const;
  // Logs KR_DiscretePartsWarning of the net written.
  void WarnDiscreteParts(const wxString& p_sTarget) const;

  // The script's identifiers for the write under way.
  ProgramNames m_cNames;
  KR_ExportProgress m_cProgress;
};

// One equation per continuous place: "d" name "/dt = " right-hand side.
class KR_ExportContODE2Text : public KR_ExportContODE {
 public:
  KR_ExportContODE2Text();
  wxString GetName() override { return wxT("Export ODEs to Text"); }
  wxString GetDescr() override { return wxT("Export ODEs to Text File"); }
  wxString GetExtension() override { return wxT("txt"); }
  wxString GetFileDescr() override { return wxT("Text Files"); }

 protected:
  bool DoWrite() override;
};

// An Octave function file that integrates the equations with lsode and plots the result.
class KR_ExportContODE2Octave : public KR_ExportContODE {
 public:
  KR_ExportContODE2Octave();
  wxString GetName() override { return wxT("Export ODEs to Octave"); }
  wxString GetDescr() override { return wxT("Export ODEs to Octave Format"); }
  wxString GetExtension() override { return wxT("m"); }
  bool NamedAsIdentifier() override { return true; }
  wxString GetFileDescr() override { return wxT("Octave Files"); }

 protected:
  bool DoWrite() override;
};

// A Matlab function file that integrates the equations with ode15s and plots the result.
class KR_ExportCPN2Matlab : public KR_ExportContODE {
 public:
  KR_ExportCPN2Matlab();
  // The trailing blank tells it from the routines of other nets' Matlab scripts.
  wxString GetName() override { return wxT("Export ODEs to Matlab "); }
  wxString GetDescr() override { return wxT("Export ODEs to Matlab Format"); }
  wxString GetExtension() override { return wxT("m"); }
  bool NamedAsIdentifier() override { return true; }
  wxString GetFileDescr() override { return wxT("Matlab Files"); }

 protected:
  bool DoWrite() override;
};
