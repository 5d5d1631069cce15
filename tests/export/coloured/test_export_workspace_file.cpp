// The workspace export of coloured nets, its file: prolog, document type, references and
// ISO-8859-1 bytes; the refusals that leave an existing file as it was; the declarations and
// guards compiled by a Standard ML compiler; and the export reached through File/Export.
#include "ConsumerControl.h"
#include "WorkspaceExport.h"

using namespace workspace_test;

// The file: the declaration on line 1, the document type on line 2, the root on line 3; the
// generator before the net; every reference names an element of the file; no id is generated
// below 100; libxml2 reads it; a name with a letter of ISO-8859-1 stands in the file as that
// one byte.
TEST_F(WorkspaceExportTest, TheFileIsWellFormedIso88591WithItsDocumentType) {
  NewNet(wxT("Colored Petri Net"));
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxString::FromUTF8("caf\xC3\xA9"), 300, 200);
  KR_DS_Node* l_pcTrans = Node(wxT("Transition"), wxT("t"), 500, 200);
  ASSERT_TRUE(l_pcPlace && l_pcTrans);
  Colorset(l_pcPlace, wxT("Dot"));
  Marking(l_pcPlace, {{wxT("dot"), wxT("1")}});
  ASSERT_NE(nullptr, Arc(wxT("Edge"), l_pcPlace, l_pcTrans, wxT("dot")));
  ASSERT_NE(nullptr, Arc(wxT("Edge"), l_pcTrans, l_pcPlace, wxT("dot")));
  const std::string l_sFile = m_cDir.file("file.cpn");
  ASSERT_TRUE(Export(l_sFile)) << m_sError;

  ASSERT_EQ(0, std::system("xmllint --version >/dev/null 2>&1")) << "xmllint (libxml2-utils) is needed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  EXPECT_TRUE(XmllintAccepts(l_sFile));
  const std::string l_sText = ReadText(l_sFile);
  std::vector<std::string> l_vLines;
  std::istringstream l_cIn(l_sText);
  for (std::string l_sLine; std::getline(l_cIn, l_sLine) && l_vLines.size() < 4;) l_vLines.push_back(l_sLine);
  ASSERT_EQ(4u, l_vLines.size());
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", l_vLines[0]);
  EXPECT_EQ("<!DOCTYPE workspaceElements PUBLIC \"-//CPN//DTD CPNXML 1.0//EN\" \"" +
                Utf8(KR_CPNToolXmlWriter::DOCTYPE_SYSTEM_ID) + "\">",
            l_vLines[1]);
  EXPECT_EQ("<workspaceElements>", l_vLines[2]);
  EXPECT_EQ("  <generator tool=\"CPN Tools\" version=\"2.2.0\" format=\"6\"/>", l_vLines[3]);
  EXPECT_NE(std::string::npos, l_sText.find("<text>caf\xE9</text>"));
  EXPECT_EQ(std::string::npos, l_sText.find("caf\xC3\xA9"));

  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  EXPECT_EQ("generator cpnet", ChildNames(l_pcRoot));
  std::set<std::string> l_sIds;
  std::vector<std::string> l_vRefs;
  Walk(l_pcRoot, [&](wxXmlNode* p_pcNode) {
    wxString l_sValue;
    if (p_pcNode->GetAttribute(wxT("id"), &l_sValue)) {
      EXPECT_TRUE(l_sIds.insert(Utf8(l_sValue)).second) << "twice: " << Utf8(l_sValue);
      long l_nNumber = 0;
      if (l_sValue != wxT("id0") && l_sValue != wxT("id1")) {
        EXPECT_TRUE(l_sValue.Mid(2).ToLong(&l_nNumber) && l_nNumber >= 100) << Utf8(l_sValue);
      }
    }
    for (const wxChar* l_pchRef : {wxT("idref"), wxT("instance"), wxT("page")})
      if (p_pcNode->GetAttribute(l_pchRef, &l_sValue)) l_vRefs.push_back(Utf8(l_sValue));
  });
  EXPECT_EQ(6u, l_vRefs.size());
  for (const std::string& l_sRef : l_vRefs) {
    EXPECT_EQ(1u, l_sIds.count(l_sRef)) << l_sRef;
  }
  EXPECT_EQ("caf\xC3\xA9", TextOf(Children(Children(Children(l_pcRoot, wxT("cpnet")).at(0), wxT("page")).at(0),
                                           wxT("place")).at(0)));
}

// What cannot be written makes the export fail with the reason named, and an existing file of
// that name stays byte for byte as it was, with no temporary file left beside it.
TEST_F(WorkspaceExportTest, AFailedExportLeavesTheExistingFileAsItWas) {
  const struct {
    const char* m_pchLabel;
    std::function<void()> m_fBreak;
    const char* m_pchReason;
  } l_aCases[] = {
      {"int set that is no range",
       [this] { korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: Gaps | int | 1,3,7\n")); },
       "\"Gaps\" with the colours 1,3,7"},
      {"name beyond ISO-8859-1",
       [this] { Node(wxT("Transition"), wxString::FromUTF8("\xCF\x80"), 700, 300); },
       "\"\xCF\x80\""},
      {"marking that does not compute",
       [this] { Marking(m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front(), {{wxT("nocolour"), wxT("1")}}); },
       "The place \"p\""},
      {"save that fails",
       [] {
         KR_AtomicFile::SetFault([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_RENAME ? 5 : 0; });
       },
       ""},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_DS_Node *l_pcPlace = nullptr, *l_pcTrans = nullptr;
    ASSERT_TRUE(DotNet(wxT("Colored Petri Net"), &l_pcPlace, &l_pcTrans));
    const std::string l_sFile = m_cDir.file(std::string(l_rCase.m_pchLabel) + ".cpn");
    ASSERT_TRUE(Export(l_sFile)) << m_sError;
    const std::string l_sBefore = ReadText(l_sFile);
    l_rCase.m_fBreak();
    EXPECT_FALSE(Export(l_sFile));
    KR_AtomicFile::SetFault({});
    EXPECT_FALSE(m_sError.empty());
    EXPECT_NE(std::string::npos, m_sError.find(l_rCase.m_pchReason)) << m_sError;
    EXPECT_EQ(l_sBefore, ReadText(l_sFile));
    EXPECT_TRUE(HiddenFiles(m_cDir.path()).empty());
    // A failure does not stick to the routine: the repaired net exports again.
    m_pcDoc->Modify(false);
  }
}

// The declarations and the rewritten guards of a net over ints and bools are Standard ML that
// Debian's compiler accepts, with the variables bound to stubs; the guard as the net holds it
// is not.
TEST_F(WorkspaceExportTest, DeclarationsAndGuardsCompileAsStandardML) {
  ASSERT_EQ(0, std::system("command -v poly >/dev/null 2>&1")) << "poly (polyml) is needed";
  NewNet(wxT("Colored Petri Net"));
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: I | int | 0-9\n"
                                                           "colorset: B | bool | true,false\n"
                                                           "variable: x | I\n"
                                                           "variable: y | I\n"
                                                           "variable: b | B\n"
                                                           "constant: N | int | 4\n"
                                                           "constant: F | bool | false\n"
                                                           "function: int | f | int y,int x | x-y\n"
                                                           "function: bool | g | bool c | c\n")));
  const wxString l_asGuards[] = {wxT("x%2=1 & b | y>N"), wxT("f(x,y)>0 & g(b)"), wxT("x%N=0|F")};
  double l_dX = 200;
  for (const wxString& l_sGuard : l_asGuards) {
    KR_DS_Node* l_pcTrans = Node(wxT("Transition"), wxT("t"), l_dX += 150, 200);
    ASSERT_NE(nullptr, l_pcTrans);
    First(l_pcTrans, wxT("GuardList"), l_sGuard);
  }
  const std::string l_sFile = m_cDir.file("ml.cpn");
  ASSERT_TRUE(Export(l_sFile)) << m_sError;
  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  wxXmlNode* l_pcNet = Children(l_pcRoot, wxT("cpnet")).at(0);
  std::string l_sProgram;
  for (wxXmlNode* l_pcMl : Children(Children(l_pcNet, wxT("globbox")).at(0), wxT("ml"))) {
    std::string l_sText = TextOf(l_pcMl);
    l_sProgram += l_sText + (l_sText.back() == ';' ? "\n" : ";\n");
  }
  EXPECT_EQ(4u, std::count(l_sProgram.begin(), l_sProgram.end(), '\n'));
  l_sProgram += "val x = 3; val y = 2; val b = true;\n";
  const std::string l_sDeclarations = l_sProgram;
  size_t l_nGuards = 0;
  for (wxXmlNode* l_pcTrans : Children(Children(l_pcNet, wxT("page")).at(0), wxT("trans"))) {
    l_sProgram += "val _ = (" + TextOf(Children(l_pcTrans, wxT("cond")).at(0)) + ") : bool;\n";
    ++l_nGuards;
  }
  EXPECT_EQ(3u, l_nGuards);
  const auto Compile = [this](const std::string& p_sProgram, std::string* p_psOutput) {
    const std::string l_sSource = m_cDir.file("decls.sml");
    std::ofstream(l_sSource) << p_sProgram;
    const std::string l_sOutput = m_cDir.file("poly.out");
    const int l_nStatus =
        std::system(("poly -q --error-exit < '" + l_sSource + "' > '" + l_sOutput + "' 2>&1").c_str());
    *p_psOutput = ReadText(l_sOutput);
    return WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : -1;
  };
  std::string l_sOutput;
  EXPECT_EQ(0, Compile(l_sProgram, &l_sOutput)) << l_sProgram << l_sOutput;
  EXPECT_EQ(1, Compile(l_sDeclarations + "val _ = (x%2=1) : bool;\n", &l_sOutput));
  EXPECT_NE(std::string::npos, l_sOutput.find("Static Errors")) << l_sOutput;
}

// Offered for the coloured place/transition and extended nets only, and reached through
// File/Export as a user does: the file is written and the net stays as it was, unmodified.
TEST_F(WorkspaceExportTest, FileExportWritesTheWorkspaceOfAnOpenNet) {
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn"), CopyExample("printers_with_priority.colxpn"),
                     CopyExample("species_decay.colcpn"), CopyExample("two_tanks.colhpn"),
                     CopyExample("producer_consumer.pn")}));
  m_bStarted = true;
  Settle();
  ASSERT_EQ(5u, Docs().size());
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  const bool l_abOffered[] = {true, true, false, false, false};
  for (size_t l_n = 0; l_n < 5; ++l_n) {
    SCOPED_TRACE(Utf8(Docs()[l_n]->GetNetclassName()));
    EXPECT_EQ(l_abOffered[l_n], nullptr != dynamic_cast<KR_ExportColExtPT2CPNTool*>(
                                               l_pcManager->GetExportRoutine(wxT("Export to CPN tool"), Docs()[l_n])));
  }
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
  Stop();
  for (const char* l_pchExample : {"shared_printers.colpn", "printers_with_priority.colxpn"}) {
    SCOPED_TRACE(l_pchExample);
    ASSERT_TRUE(Start({CopyExample(l_pchExample)}));
    Settle();
    ASSERT_EQ(1u, Docs().size());
    KR_MDI_Doc* l_pcDoc = Docs().front();
    const std::string l_sBefore = Dump(l_pcDoc->GetGraph());
    const std::string l_sFile = m_cDir.file(std::string(l_pchExample) + ".cpn");
    ExportThroughMenu(l_pcDoc, l_sFile);
    // The choice and the export dialog, and no message.
    std::string l_sShown;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
    EXPECT_EQ("Export: \nExport Properties: \n", l_sShown);
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    EXPECT_EQ(l_sBefore, Dump(l_pcDoc->GetGraph()));
    EXPECT_FALSE(l_pcDoc->IsModified());
    wxXmlNode* l_pcRoot = Load(l_sFile);
    ASSERT_NE(nullptr, l_pcRoot);
    wxXmlNode* l_pcPage = Children(Children(l_pcRoot, wxT("cpnet")).at(0), wxT("page")).at(0);
    EXPECT_EQ(l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size(),
              Children(l_pcPage, wxT("place")).size());
    EXPECT_EQ(l_pcDoc->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements()->size(),
              Children(l_pcPage, wxT("trans")).size());
    Stop();
  }
}

namespace {

// The colour sets of the file as Standard ML types, and one value of each: an enumeration a
// datatype, a range of ints an int, a product a tuple.
std::string SmlOfColourSets(wxXmlNode* p_pcGlobbox, std::map<std::string, std::string>* p_pmValue) {
  std::string l_sProgram;
  for (wxXmlNode* l_pcColor : Children(p_pcGlobbox, wxT("color"))) {
    const std::string l_sName = TextOf(Children(l_pcColor, wxT("id")).at(0));
    for (wxXmlNode* l_pcKind : Children(l_pcColor)) {
      const std::string l_sKind = Utf8(l_pcKind->GetName());
      if (l_sKind == "enum") {
        std::string l_sCases;
        for (wxXmlNode* l_pcId : Children(l_pcKind, wxT("id"))) {
          l_sCases += (l_sCases.empty() ? "" : " | ") + TextOf(l_pcId);
          if (!p_pmValue->count(l_sName)) (*p_pmValue)[l_sName] = TextOf(l_pcId);
        }
        l_sProgram += "datatype " + l_sName + " = " + l_sCases + ";\n";
      } else if (l_sKind == "int") {
        l_sProgram += "type " + l_sName + " = int;\n";
        (*p_pmValue)[l_sName] = TextOf(Children(Children(l_pcKind, wxT("with")).at(0), wxT("ml")).at(0));
      } else if (l_sKind == "bool") {
        l_sProgram += "type " + l_sName + " = bool;\n";
        (*p_pmValue)[l_sName] = "true";
      } else if (l_sKind == "product") {
        std::string l_sType, l_sValue;
        for (wxXmlNode* l_pcId : Children(l_pcKind, wxT("id"))) {
          l_sType += (l_sType.empty() ? "" : " * ") + TextOf(l_pcId);
          l_sValue += (l_sValue.empty() ? "" : ", ") + (*p_pmValue)[TextOf(l_pcId)];
        }
        l_sProgram += "type " + l_sName + " = " + l_sType + ";\n";
        (*p_pmValue)[l_sName] = "(" + l_sValue + ")";
      }
    }
  }
  return l_sProgram;
}

}  // namespace

// A coloured stochastic net with an immediate transition: every kind of transition is a
// transition of the workspace, so the file of print_shop is written through File/Export; its
// colour sets, variables, declarations, guards, arc inscriptions (one of them "all()" of its
// place's colour set: the other one is the reset arc's, which is left out) and initial
// markings compile as Standard ML.
TEST_F(WorkspaceExportTest, EveryTransitionKindIsATransitionAndPrintShopCompiles) {
  ASSERT_EQ(0, std::system("command -v poly >/dev/null 2>&1")) << "poly (polyml) is needed";
  KR_MDI_Doc* l_pcDoc = StartWithExample("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sFile = m_cDir.file("print_shop.cpn");
  ExportThroughMenu(l_pcDoc, l_sFile);
  std::string l_sShown;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
  EXPECT_EQ("", l_sShown);
  ASSERT_TRUE(XmllintAccepts(l_sFile));
  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  wxXmlNode* l_pcNet = Children(l_pcRoot, wxT("cpnet")).at(0);
  wxXmlNode* l_pcPage = Children(l_pcNet, wxT("page")).at(0);
  // Every transition of every kind, and every arc.
  size_t l_nTransitions = 0, l_nArcs = 0;
  for (const wxChar* l_pchKind : {wxT("Transition"), wxT("Immediate Transition"), wxT("Deterministic Transition"),
                                  wxT("Scheduled Transition")})
    if (KR_DS_Nodeclass* l_pcClass = l_pcDoc->GetGraph()->GetNodeclass(l_pchKind)) l_nTransitions += l_pcClass->GetElements()->size();
  // The ordinary arcs, and each read arc as an arc there and one back; the other kinds have no
  // form in the workspace.
  for (KR_DS_Edgeclass* l_pcClass : *l_pcDoc->GetGraph()->GetEdgeclasses())
    if (l_pcClass->GetName() == wxT("Edge") || l_pcClass->GetName() == wxT("Read Edge"))
      l_nArcs += (l_pcClass->GetName() == wxT("Read Edge") ? 2 : 1) * l_pcClass->GetElements()->size();
  ASSERT_GT(l_pcDoc->GetGraph()->GetNodeclass(wxT("Immediate Transition"))->GetElements()->size(), 0u);
  EXPECT_EQ(l_nTransitions, Children(l_pcPage, wxT("trans")).size());
  EXPECT_EQ(l_nArcs, Children(l_pcPage, wxT("arc")).size());
  std::set<std::string> l_setNames;
  for (wxXmlNode* l_pcTrans : Children(l_pcPage, wxT("trans"))) l_setNames.insert(TextOf(l_pcTrans));
  EXPECT_EQ(1u, l_setNames.count("start"));

  wxXmlNode* l_pcGlobbox = Children(l_pcNet, wxT("globbox")).at(0);
  std::map<std::string, std::string> l_mValue;
  std::string l_sProgram = SmlOfColourSets(l_pcGlobbox, &l_mValue);
  for (wxXmlNode* l_pcVar : Children(l_pcGlobbox, wxT("var"))) {
    const std::string l_sType = TextOf(Children(Children(l_pcVar, wxT("type")).at(0), wxT("id")).at(0));
    ASSERT_TRUE(l_mValue.count(l_sType)) << l_sType;
    l_sProgram += "val " + TextOf(Children(l_pcVar, wxT("id")).at(0)) + " = " + l_mValue[l_sType] + ";\n";
  }
  for (wxXmlNode* l_pcMl : Children(l_pcGlobbox, wxT("ml"))) {
    const std::string l_sText = TextOf(l_pcMl);
    l_sProgram += l_sText + (l_sText.back() == ';' ? "\n" : ";\n");
  }
  size_t l_nGuards = 0;
  for (wxXmlNode* l_pcTrans : Children(l_pcPage, wxT("trans"))) {
    const std::string l_sGuard = TextOf(Children(l_pcTrans, wxT("cond")).at(0));
    if (l_sGuard.empty()) continue;
    l_sProgram += "val _ = (" + l_sGuard + ") : bool;\n";
    ++l_nGuards;
  }
  EXPECT_LT(0u, l_nGuards);
  // Arc inscriptions and initial markings: multisets ("n`c" joined by "++") as lists, and each
  // colour set's "all()" in a structure of its name; a word of the net's own language (a bare
  // "all") is unbound and fails.
  l_sProgram += "infix 8 ++; fun (a : 'a list) ++ (b : 'a list) = a @ b;\n"
                "infix 9 `; fun (n : int) ` c = List.tabulate (n, fn _ => c);\n";
  for (const auto& l_rValue : l_mValue)
    l_sProgram += "structure " + l_rValue.first + " = struct fun all () = [" + l_rValue.second + "] end;\n";
  size_t l_nInscriptions = 0, l_nMarkings = 0, l_nAll = 0;
  for (wxXmlNode* l_pcArc : Children(l_pcPage, wxT("arc"))) {
    const std::string l_sText = TextOf(Children(Children(l_pcArc, wxT("annot")).at(0), wxT("text")).at(0));
    if (l_sText.empty()) continue;
    l_sProgram += "val _ = (" + l_sText + ");\n";
    ++l_nInscriptions;
    l_nAll += l_sText.find(".all()") != std::string::npos;
  }
  for (wxXmlNode* l_pcPlace : Children(l_pcPage, wxT("place")))
    for (wxXmlNode* l_pcInit : Children(l_pcPlace, wxT("initmark"))) {
      l_sProgram += "val _ = (" + TextOf(l_pcInit) + ");\n";
      ++l_nMarkings;
    }
  EXPECT_EQ(l_nArcs, l_nInscriptions);
  EXPECT_LT(0u, l_nMarkings);
  EXPECT_EQ(1u, l_nAll);
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("poly", korvel_test::kBadStandardML, [](const std::string& p_sPath) {
    return korvel_test::CommandVerdict("poly -q --error-exit < '" + p_sPath + "' >/dev/null 2>&1");
  });
  const std::string l_sSource = m_cDir.file("print_shop.sml"), l_sOutput = m_cDir.file("poly.out");
  std::ofstream(l_sSource) << l_sProgram;
  const int l_nStatus = std::system(("poly -q --error-exit < '" + l_sSource + "' > '" + l_sOutput + "' 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(l_nStatus) && WEXITSTATUS(l_nStatus) == 0) << l_sProgram << ReadText(l_sOutput);
  l_pcDoc->Modify(false);
}

// "Export to CPN tool" of print_shop through File/Export: the workspace has ordinary arcs only,
// so the inhibitor arc from jammed to finish and the reset arc from busy to repair are left out
// and named, with their kinds, in one warning the log shows; every arc written is one of the
// net's eight ordinary arcs, in its own direction, counted by hand: arrive to queue, queue and
// free to start, start to busy, busy to finish, finish to free, jammed to repair, repair to free.
// No arc joins jammed and finish, nor busy and repair, any more.
TEST_F(WorkspaceExportTest, ThePrintShopsInhibitorAndResetArcsAreLeftOutAndNamed) {
  KR_MDI_Doc* l_pcDoc = StartWithExample("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sFile = m_cDir.file("print_shop.cpn");
  korvel_test::LogCapture l_cLog;
  ExportThroughMenu(l_pcDoc, l_sFile);
  const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, " arc");
  ASSERT_EQ(1u, l_vWarnings.size());
  EXPECT_NE(std::string::npos, l_vWarnings[0].find("The CPN tool has no inhibitor, equal, reset or modifier arcs: the "
                                                   "inhibitor arc from jammed to finish is left out; the reset arc from "
                                                   "busy to repair is left out."))
      << l_vWarnings[0];
  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  wxXmlNode* l_pcPage = Children(Children(l_pcRoot, wxT("cpnet")).at(0), wxT("page")).at(0);
  std::map<std::string, std::string> l_mNameOf;
  for (const wxChar* l_pchKind : {wxT("place"), wxT("trans")})
    for (wxXmlNode* l_pcNode : Children(l_pcPage, l_pchKind)) l_mNameOf[Utf8(l_pcNode->GetAttribute(wxT("id")))] = TextOf(l_pcNode);
  std::multiset<std::string> l_setArcs;
  for (wxXmlNode* l_pcArc : Children(l_pcPage, wxT("arc"))) {
    const std::string l_sPlace = l_mNameOf[Utf8(Children(l_pcArc, wxT("placeend")).at(0)->GetAttribute(wxT("idref")))];
    const std::string l_sTrans = l_mNameOf[Utf8(Children(l_pcArc, wxT("transend")).at(0)->GetAttribute(wxT("idref")))];
    l_setArcs.insert(l_pcArc->GetAttribute(wxT("orientation")) == wxT("PtoT") ? l_sPlace + ">" + l_sTrans
                                                                            : l_sTrans + ">" + l_sPlace);
  }
  EXPECT_EQ((std::multiset<std::string>{"arrive>queue", "queue>start", "free>start", "start>busy", "busy>finish",
                                        "finish>free", "jammed>repair", "repair>free"}),
            l_setArcs);
  l_pcDoc->Modify(false);
}
