// The report's last sections: the net's hierarchy as a linked tree and as one figure per chosen
// level (drawn through the TikZ picture context), the references and the glossary.
#include <wx/checkbox.h>
#include <wx/treectrl.h>

#include "export/picture/KR_ExportPicture.h"
#include "export/picture/KR_LatexDC.h"
#include "export/report/KR_ExportReport.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "ogl/ogl.h"

namespace {

// A level's name: its copy-tree text after the level number.
wxString NameOf(const wxString& p_sText) { return p_sText.AfterFirst(wxT(' ')); }

}  // namespace

// Writes the parent file Hierarchy.tex and hands its stream to the two subsections, which each
// write a file of their own and commit it against that stream. The tree appears only if its box is
// ticked, while the figures are always written.
bool KR_ExportReport::WriteHierarchy() {
  const wxString l_sFile = wxT("Hierarchy.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\newpage\n\\section{Hierarchy}\nThis section contains information about the net hierarchy."));
  // This must be set before either subsection runs, because DescendsInto reads it for both. A
  // missing check box counts as unticked.
  m_bIncludeSubtrees = m_pcIncludeSubtreesCheckBox && m_pcIncludeSubtreesCheckBox->GetValue();
  if (m_pcHierarchyTreeCheckBox && m_pcHierarchyTreeCheckBox->GetValue()) {
    WriteHierarchyTree(l_pcOut);
    // WriteHierarchyTree redefines the style of every node as a thick black frame, outside any
    // group, so it would carry over into the pictures that follow. This second definition replaces
    // it before the level figures come.
    KR_ReportPut(l_pcOut, wxT("\\tikzstyle{every node}=[draw=none]\n"));
  }
  WriteHierarchyFigure(l_pcOut);
  return CloseSection(l_sFile, l_cSession);
}

// Climbs from parent to parent until a selected one is found or the root has been passed. The
// item's own selection does not count, so a chosen level with no chosen level above it gives
// false.
bool KR_ExportReport::IsAncestorSelected(const wxTreeItemId& p_cItem) const {
  if (!p_cItem.IsOk() || !m_pcHierarchyTree) return false;
  const wxTreeItemId l_cParent = m_pcHierarchyTree->GetItemParent(p_cItem);
  if (!l_cParent.IsOk()) return false;
  return m_pcHierarchyTree->IsSelected(l_cParent) || IsAncestorSelected(l_cParent);
}

// Reduces the tree's selection to the levels that start a run of their own. With A, its child B
// and an unrelated C selected, the result is A and C; B is left to the descent from A. Both
// subsections call this, so they start from the same levels. Without a tree control the list is
// empty and the callers print a note instead.
std::vector<wxTreeItemId> KR_ExportReport::WrittenLevels() {
  std::vector<wxTreeItemId> l_vLevels;
  if (!m_pcHierarchyTree) return l_vLevels;
  wxArrayTreeItemIds l_aSelected;
  m_pcHierarchyTree->GetSelections(l_aSelected);
  // A level below a chosen level shows only where the descent from that one reaches it.
  for (const wxTreeItemId l_cItem : l_aSelected)
    if (l_vLevels.empty() || !IsAncestorSelected(l_cItem)) l_vLevels.push_back(l_cItem);
  return l_vLevels;
}

// Decides for the tree and the figures alike whether the levels below an item are written, which
// keeps the two in step. With subtrees included the answer is always yes, and a leaf then simply
// gives an empty loop. Otherwise the report follows what the user has expanded in the tree
// control. p_bTopOfRun marks a level from WrittenLevels and only skips the test for children.
bool KR_ExportReport::DescendsInto(const wxTreeItemId& p_cItem, bool p_bTopOfRun) const {
  if (m_bIncludeSubtrees) return true;
  if (!p_bTopOfRun && !m_pcHierarchyTree->ItemHasChildren(p_cItem)) return false;
  return m_pcHierarchyTree->IsExpanded(p_cItem);
}

// Draws one TikZ picture per level from WrittenLevels, with that level as the root node and its
// descendants as nested children. The result goes into HierarchyTree.tex, which is committed
// against the parent's stream at the end.
bool KR_ExportReport::WriteHierarchyTree(FILE* p_pcHierarchy) {
  const wxString l_sFile = wxT("HierarchyTree.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\newpage\n\\subsection{Hierarchy Tree}\n\n"
                            "\\emph{This section contains the hierarchical tree structure for selected levels.}\n\n"));
  const std::vector<wxTreeItemId> l_vLevels = WrittenLevels();
  if (l_vLevels.empty()) KR_ReportPut(l_pcOut, wxT("\\emph{No Hierarchial structure found.}\n"));
  for (size_t l_n = 0; l_n < l_vLevels.size(); ++l_n) {
    const wxString l_sText = m_pcHierarchyTree->GetItemText(l_vLevels[l_n]);
    const wxString l_sHeading = EditStringforLatex(l_sText, false);
    // Each level after the first starts on a new page.
    KR_ReportPut(l_pcOut, wxT("\n\n\n") + wxString(l_n ? wxT("\\newpage\n") : wxT("")));
    KR_ReportPut(l_pcOut, wxT("\\subsubsection*{") + l_sHeading + wxT("}\n\\addcontentsline{toc}{subsubsection}{") +
                              l_sHeading + wxT("}"));
    // The frame style applies from here on, and WriteHierarchy takes it back after the tree. The
    // size box shrinks a tree that is larger than the page and leaves a smaller one at its natural
    // size; its brace is closed after the picture.
    KR_ReportPut(l_pcOut, wxT("\\tikzstyle{every node}=[draw=black,thick,anchor=west]\n"
                              "\\maxsizebox{\\linewidth}{.99\\textheight}{\n"));
    // The three points fix a constant step, so the nth child sits at (0.5, -0.8n) from its parent:
    // the third at -2.4. Children thus form an indented list, one row each, and
    // WriteHierarchyTreeRecur relies on this to keep rows free.
    KR_ReportPut(l_pcOut, wxT("\\begin{tikzpicture}[grow via three points={one child at (0.5,-0.8) and "
                              "two children at (0.5,-0.8) and (0.5,-1.6)}, "
                              "edge from parent path={(\\tikzparentnode.south) |- (\\tikzchildnode.west)}]\n\n"));
    // The link target is built from the name without its number, exactly as WriteLevelFigure
    // builds its \linkto. Changing one without the other breaks the links from the tree to the
    // figures.
    KR_ReportPut(l_pcOut, wxT("\\node{\\hyperref[") + EditStringforCrossRef(NameOf(l_sText)) + wxT("]{") +
                              EditStringforLatex(l_sText, false) + wxT("} }\n"));
    // The recursion needs a counter to fill, but the total is not used here, since nothing follows
    // the root inside its picture.
    int l_nCount = 0;
    if (DescendsInto(l_vLevels[l_n], true)) WriteHierarchyTreeRecur(l_vLevels[l_n], l_pcOut, l_nCount);
    // The semicolon ends the single \node path that holds all the nested children, so it may come
    // only after the recursion has returned.
    KR_ReportPut(l_pcOut, wxT(";\n\\end{tikzpicture}\n}\n\n"));
  }
  return CommitSection(l_sFile, l_cSession, p_pcHierarchy, wxT("\n"));
}

// Writes the children of p_cItem as nested TikZ children and adds the number of rows they take, at
// all depths, to p_rnCount. The caller passes a counter set to zero and uses the total to leave
// space below its own node.
void KR_ExportReport::WriteHierarchyTreeRecur(const wxTreeItemId& p_cItem, FILE* p_pcOut, int& p_rnCount) {
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = m_pcHierarchyTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = m_pcHierarchyTree->GetNextChild(p_cItem, l_cCookie)) {
    ++p_rnCount;
    // A fresh counter for each child; it stays zero, and so leaves no gap, when the child is not
    // descended into.
    int l_nBelow = 0;
    const wxString l_sText = m_pcHierarchyTree->GetItemText(l_cChild);
    KR_LOGMESSAGE_(wxT(" =================== ") + l_sText);
    const wxString l_sShown = EditStringforLatex(l_sText, false);
    KR_ReportPut(p_pcOut, wxT("child { node {\\hyperref[") + EditStringforCrossRef(NameOf(l_sText)) + wxT("]{") +
                              l_sShown + wxT("} }\n"));
    if (DescendsInto(l_cChild, false)) {
      KR_LOGMESSAGE_(l_sShown + (m_bIncludeSubtrees ? wxT("is being sent to recursive call for Tree. Include = true.")
                                                    : wxT("is expanded. Include = false.")));
      WriteHierarchyTreeRecur(l_cChild, p_pcOut, l_nBelow);
    }
    // Closes this child before the placeholders are written, so that they count as its siblings
    // and not as its children. If it has 3 descendants and is the first child at -0.8, those take
    // the rows down to -3.2, three missing children fill places 2 to 4, and the next sibling lands
    // as the fifth at -4.0.
    KR_ReportPut(p_pcOut, wxT("}\n"));
    // The rows of the child's descendants stay free, so the next sibling lands below them.
    for (int l_n = 0; l_n < l_nBelow; ++l_n) KR_ReportPut(p_pcOut, wxT("child [missing] {}\n"));
    // The rows below the child count for the parent too, so that levels further up leave enough
    // space for the whole subtree.
    p_rnCount += l_nBelow;
  }
}

// Writes the figures in the order of the tree's rows: each chosen level first, then whatever
// DescendsInto lets through below it. This file holds headings and \input lines, while the
// drawings go into one file per level.
bool KR_ExportReport::WriteHierarchyFigure(FILE* p_pcHierarchy) {
  const wxString l_sFile = wxT("HierarchyFigures.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\newpage\n\\subsection{Hierarchy Figures}\n\n"
                            "\\emph{This section contains the hierarchical figures for selected levels.}\n\n"));
  const std::vector<wxTreeItemId> l_vLevels = WrittenLevels();
  if (l_vLevels.empty()) KR_ReportPut(l_pcOut, wxT("\\emph{No Hierarchy level available for description.}\n"));
  for (const wxTreeItemId& l_cLevel : l_vLevels) {
    WriteLevelFigure(l_cLevel, l_pcOut);
    if (DescendsInto(l_cLevel, true)) WriteHierarchyFigureRec(l_cLevel, l_pcOut);
  }
  return CommitSection(l_sFile, l_cSession, p_pcHierarchy);
}

// Goes through the children in preorder, so a level's figure stands before those of its sublevels
// and after that of its parent.
void KR_ExportReport::WriteHierarchyFigureRec(const wxTreeItemId& p_cItem, FILE* p_pcOut) {
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = m_pcHierarchyTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = m_pcHierarchyTree->GetNextChild(p_cItem, l_cCookie)) {
    const wxString l_sText = m_pcHierarchyTree->GetItemText(l_cChild);
    KR_LOGMESSAGE_(wxT("<<<<<<<<<<<<<<<<<<<<<<<<<<<") + l_sText);
    WriteLevelFigure(l_cChild, p_pcOut);
    if (DescendsInto(l_cChild, false)) {
      KR_LOGMESSAGE_(l_sText + (m_bIncludeSubtrees ? wxT("is being sent to recursive call. Include = true")
                                                   : wxT("is expanded. Include = false")));
      WriteHierarchyFigureRec(l_cChild, p_pcOut);
    }
  }
}

// Depth-first search for an item whose text equals p_sText exactly; the first match wins if a name
// occurs twice. The starting item itself is not compared, which is why LevelDiagram tests the root
// on its own. The tree is used unchecked, so callers must have a valid item from it.
wxTreeItemId KR_ExportReport::FindTreeItemRec(const wxTreeItemId& p_cParent, const wxString& p_sText) const {
  wxTreeCtrl* l_pcTree = CoarseTree();
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = l_pcTree->GetFirstChild(p_cParent, l_cCookie); l_cChild.IsOk();
       l_cChild = l_pcTree->GetNextChild(p_cParent, l_cCookie)) {
    if (l_pcTree->GetItemText(l_cChild) == p_sText) {
      KR_LOGMESSAGE_(wxT("Found item for:") + p_sText);
      return l_cChild;
    }
    const wxTreeItemId l_cFound = FindTreeItemRec(l_cChild, p_sText);
    if (l_cFound.IsOk()) return l_cFound;
  }
  return wxTreeItemId();
}

// Finds the diagram of a level by name and reports the matching coarse tree item through
// p_pcCoarseItem. The callback receives nullptr for the top level and the coarse node's data for
// any other. The result is null without a callback or when the name leads to no coarse node.
wxDiagram* KR_ExportReport::LevelDiagram(const wxString& p_sName, wxTreeItemId* p_pcCoarseItem) {
  if (!m_cContext.m_fLevelDiagram) return nullptr;
  wxTreeCtrl* l_pcTree = CoarseTree();
  const wxTreeItemId l_cRoot = l_pcTree ? l_pcTree->GetRootItem() : wxTreeItemId();
  // A missing or empty coarse tree takes the same way as the root's own name, and the item handed
  // back is then invalid.
  if (!l_cRoot.IsOk() || p_sName == l_pcTree->GetItemText(l_cRoot)) {
    *p_pcCoarseItem = l_cRoot;
    return m_cContext.m_fLevelDiagram(nullptr);
  }
  *p_pcCoarseItem = FindTreeItemRec(l_cRoot, p_sName);
  KR_DS_Coarse* l_pcCoarse = p_pcCoarseItem->IsOk() ? CoarseOf(*p_pcCoarseItem) : nullptr;
  return l_pcCoarse ? m_cContext.m_fLevelDiagram(l_pcCoarse) : nullptr;
}

// Writes the link target and heading of one level, then draws its diagram into a separate file and
// inputs it. The target comes before anything that can fail, so links from the tree still have a
// place to go when only the note about a missing figure is written.
void KR_ExportReport::WriteLevelFigure(const wxTreeItemId& p_cItem, FILE* p_pcOut) {
  // The number is cut at the first space: "1.2 Sub net" gives "Sub net". A text without a space
  // gives an empty name.
  const wxString l_sName = NameOf(m_pcHierarchyTree->GetItemText(p_cItem));
  wxTreeItemId l_cCoarseItem;
  wxDiagram* l_pcDiagram = LevelDiagram(l_sName, &l_cCoarseItem);
  const wxString l_sCoarseText =
      l_cCoarseItem.IsOk() && CoarseTree() ? CoarseTree()->GetItemText(l_cCoarseItem) : l_sName;
  // The numbering is looked up by the coarse tree's text, or by the plain name if no item was
  // found. A level without an entry gets an empty number.
  auto l_itNumber = m_mLevelNumbering.find(l_sCoarseText);
  const wxString l_sNumber = l_itNumber == m_mLevelNumbering.end() ? wxString() : l_itNumber->second;
  const wxString l_sHeading = EditStringforLatex(l_sNumber + wxT(" ") + l_sCoarseText, false);
  KR_ReportPut(p_pcOut, wxT("\n\\newpage\n\\linkto{") + EditStringforCrossRef(l_sName) + wxT("}\n\\subsubsection*{") +
                            l_sHeading + wxT("}\n\\addcontentsline{toc}{subsubsection}{") + l_sHeading + wxT("}"));
  if (!l_pcDiagram) {
    KR_LOGMESSAGE_(wxT("The hierarchy level ") + l_sName + wxT(" has no document; its figure is left out."));
    KR_ReportPut(p_pcOut, wxT("\n\\emph{No figure available for this level.}\n"));
    return;
  }
  // Only "tex" is appended, so the dot must come from the end of the number: "1.2." gives
  // Level1.2.tex.
  const wxString l_sFigure = wxT("Level") + l_sNumber + wxT("tex");
  wxPrintData l_cData;
  SetUpPrintData(l_cData, m_sOutputDir + l_sFigure);
  KR_LatexDC l_cDC(l_cData, false);
  auto* l_pcImpl = static_cast<KR_LatexDCImpl*>(l_cDC.GetImpl());
  // A level too wide for TeX is drawn scaled down, as the picture export draws it.
  const wxSize l_cExtent = KR_ExportPicture::PictureExtent(l_pcDiagram);
  l_pcImpl->FitExtent(l_cExtent.x, l_cExtent.y);
  if (!l_pcImpl->StartDoc(l_cData.GetFilename())) {
    KR_LOGERROR_(KR_AT(_("Cannot open file for Latex output!")) + wxT(" ") + l_cData.GetFilename());
    NoteSectionFailure(l_sFigure, wxT("it cannot be opened"));
    KR_ReportPut(p_pcOut, wxT("\n\\emph{No figure available for this level.}\n"));
    return;
  }
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext())
    l_node->GetData()->Draw(l_cDC);
  // The drawing is finished before the report refers to its file.
  l_pcImpl->EndDoc();
  KR_ReportPut(p_pcOut, wxT("\\maxsizebox{\\linewidth}{\\textheight}{\\input{") + Reference(l_sFigure) + wxT("} }\n"));
}

// Writes the bibliography with the two program entries first, so the environment always has an
// item, which LaTeX demands. The net's entries follow with their text put out unescaped, because
// it may hold LaTeX markup of its own; the second part of each map key serves as the citation key.
bool KR_ExportReport::WriteReferences() {
  const wxString l_sFile = wxT("References.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\newpage\n\\addcontentsline{toc}{section}{References}\n\\begin{thebibliography}{0}\n\n"));
  KR_ReportPut(l_pcOut, wxT("\\bibitem{") + wxString(kProgramCitations[0]) +
                            wxT("}\nThe Korvel team.\n\\newblock Korvel: editing, animating and simulating Petri nets.\n"
                                "\\newblock \\url{https://korvel.example.org}.\n\n"));
  KR_ReportPut(l_pcOut, wxT("\\bibitem{") + wxString(kProgramCitations[1]) +
                            wxT("}\nThe Korvel team.\n\\newblock Typeset reports of Petri nets with Korvel.\n"
                                "\\newblock Korvel technical notes, \\url{https://korvel.example.org/notes}.\n\n"));
  // The net's own entries, as its author wrote them.
  for (const auto& l_rEntry : m_mCitations)
    KR_ReportPut(l_pcOut, wxT("\\bibitem{") + l_rEntry.first.second + wxT("}\n") + l_rEntry.second);
  KR_ReportPut(l_pcOut, wxT("\\end{thebibliography}\n\n"));
  return CloseSection(l_sFile, l_cSession);
}

// Writes five fixed abbreviations and then the collected ones. The fixed items also keep the
// description list from being empty, which LaTeX rejects. Unlike the citations, both the term and
// its explanation are escaped, as they are plain text.
bool KR_ExportReport::WriteGlossary() {
  const wxString l_sFile = wxT("Glossary.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\newpage\n\\addcontentsline{toc}{section}{Glossary}\n\\section*{Glossary}\n\n"
                            "\\begin{description}\n\t"));
  KR_ReportPut(l_pcOut, wxT("\\item[CROSS REFS.] Cross-References\n\t\\item[LOG.] Logic\n\t\\item[MAR.] Marking\n\t"
                            "\\item[MUL.] Multiplicity\n\t\\item[NET.] Net number\n\t"));
  for (const auto& l_rEntry : m_mGlossary)
    KR_ReportPut(l_pcOut, wxT("\\item[") + EditStringforLatex(l_rEntry.first, false) + wxT("] ") +
                              EditStringforLatex(l_rEntry.second, false) + wxT("\n\t"));
  KR_ReportPut(l_pcOut, wxT("\\end{description}\n"));
  return CloseSection(l_sFile, l_cSession);
}
