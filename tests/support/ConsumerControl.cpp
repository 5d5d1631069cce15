/*
 * Tests whether an outside checker can reject a bad file before its verdict on good ones is
 * believed. Each sample is broken for one format; ControlTaken writes it to a temporary directory
 * and hands the path to a verdict function. An empty verdict means the file was accepted.
 */
#include "ConsumerControl.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "TestPaths.h"

namespace korvel_test {

const BadFile kBadXml = {"xml", "<?xml version=\"1.0\"?>\n<net><place name=\"p\"></net>\n"};
const BadFile kBadNet = {"pn",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel version=\"2\" revision=\"1.21\">\n"
                         "  <netclass name=\"Petri Net\"/>\n  <nodeclasses count=\"1\">\n"
                         "    <nodeclass count=\"1\" name=\"Place\">\n      <node id=\"1\" net=\"1\">\n"};
const BadFile kBadLatex = {"tex",
                           "\\documentclass{article}\n\\begin{document}\n\\commandnobodydefined\n\\end{document}\n"};
// The header is in order, so the error shows only when the program is executed.
const BadFile kBadPostScript = {"eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n1 2 operatornobodydefined\n"};
const BadFile kBadFig = {"fig", "#FIG 3.2\nno figure follows\n"};
const BadFile kBadOctave = {"m", "function control\n  x = (1 + ;\nend\n"};
const BadFile kBadMaria = {"pn",
                           "typedef struct {} t;\nt t = <t;\n\nplace \"p0\" t:1#t;\nthis is no declaration\n"};
// The syntax is valid; only type checking rejects a string bound to an int.
const BadFile kBadStandardML = {"sml", "val x : int = \"no number\";\n"};
// Well-formed XML, so a plain XML check accepts it; the fault is a reactant naming an undeclared
// species.
const BadFile kBadSbml = {"xml",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<sbml xmlns=\"http://www.sbml.org/sbml/level2/version4\" level=\"2\" version=\"4\">\n"
                          "  <model id=\"control\">\n"
                          "    <listOfCompartments><compartment id=\"c\" size=\"1\"/></listOfCompartments>\n"
                          "    <listOfReactions><reaction id=\"r\" reversible=\"false\">\n"
                          "      <listOfReactants><speciesReference species=\"nowhere\"/></listOfReactants>\n"
                          "    </reaction></listOfReactions>\n"
                          "  </model>\n</sbml>\n"};

// Empty only for a normal exit with code 0. A command the shell cannot find gives "exit code 127",
// and one ended by a signal gives "no exit".
std::string CommandVerdict(const std::string& p_sCommand) {
  const int l_nStatus = std::system(p_sCommand.c_str());
  if (WIFEXITED(l_nStatus) && WEXITSTATUS(l_nStatus) == 0) return std::string();
  return WIFEXITED(l_nStatus) ? "exit code " + std::to_string(WEXITSTATUS(l_nStatus)) : std::string("no exit");
}

std::string XmllintVerdict(const std::string& p_sPath) {
  return CommandVerdict("xmllint --noout '" + p_sPath + "' >/dev/null 2>&1");
}

std::string ControlTaken(const std::string& p_sConsumer, const BadFile& p_rFile,
                         const std::function<std::string(const std::string& p_sPath)>& p_fVerdict) {
  // Keyed by consumer name alone: a later call with the same name gets the first answer, even with
  // another file or verdict function.
  static std::map<std::string, std::string> s_mTaken;
  auto l_it = s_mTaken.find(p_sConsumer);
  if (l_it != s_mTaken.end()) return l_it->second;
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file(std::string("control.") + p_rFile.m_pchEnding);
  // The unnamed stream closes at the end of this statement, so the text is flushed before the
  // verdict function reads the file.
  std::ofstream(l_sPath, std::ios::binary) << p_rFile.m_pchText;
  const std::string l_sVerdict = p_fVerdict(l_sPath);
  // The sense flips here: "exit code 1" yields an empty result, and the check can proceed.
  const std::string l_sTaken =
      l_sVerdict.empty() ? p_sConsumer + " takes a file known to be bad (its control) as it takes a good one, so its "
                                         "verdict on the exported files says nothing; the check is skipped"
                         : std::string();
  s_mTaken[p_sConsumer] = l_sTaken;
  return l_sTaken;
}

}  // namespace korvel_test
