// The workspace export of coloured nets, its file: prolog, document type, references and
// ISO-8859-1 bytes; the refusals that leave an existing file as it was; the declarations and
// guards compiled by a Standard ML compiler; and the export reached through File/Export.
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
    korvel_test::PushMultiChoiceAnswer({"Export to CPN tool"});
    korvel_test::PushDialogAction([l_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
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
