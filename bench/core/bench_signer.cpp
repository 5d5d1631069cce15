// The signer on a net holding one long multi-line text: its digests, and the toolkit's loader
// and writer on the same text as the reference (what the signer used before; its loader grows a
// text node by concatenation for every line).
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "kr_core/KR_Signer.h"

namespace {

std::map<long, std::string>& Files() {
  static std::map<long, std::string> s_mFiles;
  return s_mFiles;
}

// A net file whose place comment is p_nMiB MiB of short lines; written once per size.
const std::string& NetFile(long p_nMiB) {
  std::string& l_sFile = Files()[p_nMiB];
  if (!l_sFile.empty()) return l_sFile;
  std::string l_sLines = "first line \xc3\xa4\n";
  while (l_sLines.size() < size_t(p_nMiB) << 20) l_sLines += "k" + std::to_string(l_sLines.size()) + " = 0.5 * k;\n";
  l_sFile = wxFileName::CreateTempFileName(wxT("korvel-bench-signer")).utf8_string();
  std::ofstream(l_sFile, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<?xml-stylesheet type=\"text/xsl\" href=\"/xsl/krped2svg.xsl\"?>\n"
         "<Korvel version=\"2\" revision=\"1.21\">\n  <netclass name=\"Petri Net\"/>\n"
         "  <nodeclasses count=\"1\">\n    <nodeclass count=\"1\" name=\"Place\">\n"
         "      <node id=\"1\" net=\"1\">\n        <attribute name=\"Comment\" id=\"2\" net=\"1\">\n"
         "          <![CDATA[" << l_sLines << "]]>\n          <graphics count=\"0\"/>\n"
         "        </attribute>\n        <graphics count=\"1\"><graphic x=\"20.00\" y=\"20.00\" id=\"3\" net=\"1\"/></graphics>\n"
         "      </node>\n    </nodeclass>\n  </nodeclasses>\n</Korvel>\n";
  return l_sFile;
}

void BM_SignerLongText(benchmark::State& p_state) {
  const wxString l_sFile = wxString::FromUTF8(NetFile(p_state.range(0)));
  for (auto _ : p_state) {
    KR_Signer l_cSigner(l_sFile);
    if (l_cSigner.getSignatureOfFile().empty() || l_cSigner.getSignatureOfStructure().empty()) {
      p_state.SkipWithError("no digest");
      break;
    }
  }
  p_state.counters["text_MiB"] = static_cast<double>(p_state.range(0));
}

// The toolkit loading and writing the document again, without digesting it.
void BM_ToolkitLoadAndSaveLongText(benchmark::State& p_state) {
  std::ifstream l_cIn(NetFile(p_state.range(0)), std::ios::binary);
  const std::string l_sText((std::istreambuf_iterator<char>(l_cIn)), std::istreambuf_iterator<char>());
  for (auto _ : p_state) {
    wxMemoryInputStream l_cStream(l_sText.data(), l_sText.size());
    wxXmlDocument l_cDoc;
    wxMemoryOutputStream l_cOut;
    if (!l_cDoc.Load(l_cStream, wxT("UTF-8")) || !l_cDoc.Save(l_cOut, 2)) {
      p_state.SkipWithError("the toolkit could not load the text");
      break;
    }
  }
  p_state.counters["text_MiB"] = static_cast<double>(p_state.range(0));
}

BENCHMARK(BM_SignerLongText)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
// 1 MiB only: the time grows with the square of the number of lines.
BENCHMARK(BM_ToolkitLoadAndSaveLongText)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wxInitializer l_cToolkit;
  if (!l_cToolkit.IsOk()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& l_rFile : Files()) std::remove(l_rFile.second.c_str());
  return 0;
}
