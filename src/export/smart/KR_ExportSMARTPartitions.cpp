// The SMART export's place partitions: the automatic partition along the coarse-node hierarchy
// and the partition statement of the model.
#include <cerrno>
#include <cstdlib>

#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"

namespace {

// The leading number of the text as strtol reads it; 0 for none or one out of range.
long LeadingLong(const wxString& p_sText) {
  const std::string l_sText = p_sText.utf8_string();
  errno = 0;
  const long l_nValue = std::strtol(l_sText.c_str(), nullptr, 10);
  return errno == ERANGE ? 0 : l_nValue;
}

}  // namespace

bool KR_ExportSMART::AutoPartition() {
  const long l_nDepth = LeadingLong(m_pcConfiguration->GetValue(wxT("partition_depth")));
  const long l_nMin = LeadingLong(m_pcConfiguration->GetValue(wxT("partition_min_number")));
  wxArrayString l_asNets;
  l_asNets.Add(GetRootofHierarchy());
  // Down one level per round; a round that changes nothing has reached the leaves, so a large
  // depth costs no more than the hierarchy is deep.
  for (long l_nRound = 0; l_nRound < l_nDepth; ++l_nRound) {
    wxArrayString l_asNext;
    for (const wxString& l_sNet : l_asNets) {
      const wxArrayString l_asChildren = GetChildofNet(l_sNet, false);
      if (l_asChildren.IsEmpty())
        l_asNext.Add(l_sNet);
      else
        WX_APPEND_ARRAY(l_asNext, l_asChildren);
    }
    if (l_asNext == l_asNets) break;
    l_asNets = l_asNext;
  }
  l_asNets = DeleteDublicate(l_asNets);
  while (m_pcConfiguration->GetPartition_count() > 0) m_pcConfiguration->deletePartition(1);
  for (const wxString& l_sNet : l_asNets) {
    wxArrayString l_asSubnets = GetChildofNet(l_sNet, true);
    l_asSubnets.Add(l_sNet);
    l_asSubnets = DeleteDublicate(l_asSubnets);
    m_pcConfiguration->newPartition();
    const int l_nPartition = m_pcConfiguration->GetPartition_count();
    long l_nAdded = 0;
    for (const wxString& l_sSubnet : l_asSubnets)
      for (KR_SMART_Place* l_pcPlace : m_lPlaces) {
        if (l_pcPlace->m_sNetnumber != l_sSubnet) continue;
        // A place is taken from the pool once, so it joins one partition only.
        if (!m_pcConfiguration->DeletefromAllusableElementsforPartition(l_pcPlace->m_sName)) continue;
        m_pcConfiguration->AddElementtoPartition(l_nPartition, l_pcPlace->m_sName);
        ++l_nAdded;
      }
    if (l_nAdded < l_nMin) m_pcConfiguration->deletePartition(l_nPartition);
  }
  if (m_pcConfiguration->GetfromAllusableElementsforPartition_Count() > 0) {
    m_pcConfiguration->newPartition();
    const int l_nLast = m_pcConfiguration->GetPartition_count();
    while (m_pcConfiguration->GetfromAllusableElementsforPartition_Count() > 0) {
      const wxString l_sPlace = m_pcConfiguration->GetItemAllusableElementsforPartition(1);
      m_pcConfiguration->AddElementtoPartition(l_nLast, l_sPlace);
      m_pcConfiguration->DeletefromAllusableElementsforPartition(l_sPlace);
    }
  }
  return true;
}

bool KR_ExportSMART::WritePartitions() {
  wxString l_sMode = m_pcConfiguration->GetValue(wxT("partition"));
  if (l_sMode == wxT("autopartition")) {
    AutoPartition();
    l_sMode = wxT("userdefinedpartition");
  }
  wxArrayString l_asItems;
  if (l_sMode == wxT("place=partition")) {
    for (KR_SMART_Place* l_pcPlace : m_lPlaces) l_asItems.Add(l_pcPlace->m_sName);
  } else if (l_sMode == wxT("userdefinedpartition")) {
    l_asItems = PartitionItems(*m_pcConfiguration);
  }
  WriteSection(wxT("  partition(  "), l_asItems, wxT(" ,"), wxT(");\n"));
  return true;
}

wxArrayString KR_ExportSMART::PartitionItems(const KR_ExportConfiguration& p_rConfiguration) {
  wxArrayString l_asItems;
  for (int i = 1; i <= p_rConfiguration.GetPartition_count(); ++i) {
    wxString l_sItem = p_rConfiguration.GetPartition_aswxString(i);
    l_sItem.Replace(wxT(","), wxT(":"));
    l_asItems.Add(l_sItem);
  }
  return l_asItems;
}
