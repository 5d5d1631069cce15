#include "import/KR_ImportDocument.h"

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

KR_DS_Graph* KR_ImportDocument::Create(const wxString& p_sNetclass) {
  m_pcDoc = nullptr;
  m_pcView = nullptr;
  m_pcCanvas = nullptr;
  m_nNetnumber = 0;
  auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
  KR_GM_DocTemplate* l_pcTemplate = l_pcManager ? l_pcManager->GetTemplate(p_sNetclass) : nullptr;
  if (l_pcTemplate) m_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcTemplate->CreateDocument(wxEmptyString, wxDOC_NEW));
  KR_DS_Graph* l_pcGraph = m_pcDoc ? m_pcDoc->InitGraph(l_pcTemplate->GetNetclass()) : nullptr;
  if (l_pcGraph) m_pcView = dynamic_cast<KR_MDI_View*>(m_pcDoc->GetFirstView());
  if (!m_pcView) {
    KR_LOGERROR_(KR_AT(wxT("no document of the class ") + p_sNetclass + wxT(" could be created")));
    return nullptr;
  }
  // The import manager finishes the import on the current document; the frame's activation,
  // which would make it current too, may come later.
  KR_Core::Instance()->ManageDocChange(m_pcDoc);
  m_pcView->ShowFrame();
  m_pcCanvas = m_pcView->GetCanvas();
  if (m_pcCanvas) m_nNetnumber = m_pcCanvas->GetNetnumber();
  m_pcDoc->DoSetModify(true, m_pcDoc);
  return m_pcCanvas ? l_pcGraph : nullptr;
}

void KR_ImportDocument::OfferLayout() {
  auto* l_pcDialog = new KR_DLG_LayoutProperties(nullptr, m_pcDoc, wxT("Layout Properties"));
  l_pcDialog->ShowModal();
  l_pcDialog->Destroy();
}

void KR_ImportDocument::Discard() {
  if (!m_pcDoc) return;
  m_pcDoc->Modify(false);
  if (wxDocManager* l_pcManager = wxDocManager::GetDocumentManager()) l_pcManager->CloseDocument(m_pcDoc, true);
  m_pcDoc = nullptr;
}

KR_ImportOpenNet KR_ImportOpenNet::Current() {
  KR_ImportOpenNet l_cNet;
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  l_cNet.m_pcDoc = l_pcManager ? dynamic_cast<KR_MDI_Doc*>(l_pcManager->GetCurrentDocument()) : nullptr;
  return l_cNet;
}

KR_ImportOpenNet KR_ImportOpenNet::CoreCurrent() {
  KR_ImportOpenNet l_cNet;
  l_cNet.m_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_cNet;
}

KR_DS_Graph* KR_ImportOpenNet::GetGraph() const { return m_pcDoc ? m_pcDoc->GetGraph() : nullptr; }

void KR_ImportOpenNet::SetModified() const {
  if (m_pcDoc) m_pcDoc->Modify(true);
}

void KR_ImportOpenNet::Refresh() const {
  if (auto* l_pcView = m_pcDoc ? dynamic_cast<KR_MDI_View*>(m_pcDoc->GetFirstView()) : nullptr) l_pcView->DoRefresh();
}

void KR_RefreshDeclarationTree(KR_DS_Graph* p_pcGraph) {
  if (KR_WDG_DeclarationTreectrl* l_pcTree = p_pcGraph->CreateDeclarationTree()) l_pcTree->UpdateOtherTree();
}

bool KR_SetAttributeText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText) {
  KR_DS_Attribute* l_pcAttribute = p_pcElement ? p_pcElement->GetAttribute(p_sName) : nullptr;
  return l_pcAttribute && l_pcAttribute->SetValueString(p_sText, false);
}

void KR_SetFirstCell(KR_Data* p_pcElement, const wxString& p_sTable, const wxString& p_sText) {
  auto* l_pcTable = p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
  if (!l_pcTable) return;
  if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(0, 1u, p_sText);
}
