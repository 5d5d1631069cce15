/*
 * Stores the export's options by name and sorts places between a pool and numbered partitions, in
 * lists of heap elements that the destructor frees. Names are the keys: a lookup walks the list
 * and compares m_sName. Taking a place out of a partition, or deleting the partition, puts its
 * name back into the pool as a new element. AddElementtoPartition leaves the pool alone, so its
 * caller also has to call DeletefromAllusableElementsforPartition. Numbers out of range give
 * false, nullptr or an empty result.
 */
#include "export/smart/KR_ExportConfiguration.h"

namespace {

ConfigElement* NewPlace(const wxString& p_sName) {
  auto* l_pcPlace = new ConfigElement;
  l_pcPlace->m_sName = p_sName;
  l_pcPlace->m_sValue = wxT("place");
  return l_pcPlace;
}

// Returns the position rather than the element so that a caller can both delete and erase it. Only
// the first match is found, which matters in a partition, where a name may stand twice.
std::list<ConfigElement*>::iterator Find(std::list<ConfigElement*>& p_rList, const wxString& p_sName) {
  for (auto l_it = p_rList.begin(); l_it != p_rList.end(); ++l_it)
    if ((*l_it)->m_sName == p_sName) return l_it;
  return p_rList.end();
}

void DeleteAll(std::list<ConfigElement*>& p_rList) {
  for (ConfigElement* l_pcElement : p_rList) delete l_pcElement;
  p_rList.clear();
}

}  // namespace

KR_ExportConfiguration::~KR_ExportConfiguration() {
  DeleteAll(m_lConfigElements);
  DeleteAll(m_lUsableElements);
  for (Partition* l_pcPartition : m_lPartitions) {
    DeleteAll(l_pcPartition->m_lElements);
    delete l_pcPartition;
  }
}

bool KR_ExportConfiguration::AddConfigurationElement(const wxString& p_sName, bool p_bFlag, const wxString& p_sValue) {
  if (GetConfigurationElement(p_sName)) return false;
  return SetConfigurationElement(p_sName, p_bFlag, p_sValue);
}

ConfigElement* KR_ExportConfiguration::GetConfigurationElement(const wxString& p_sName) const {
  for (ConfigElement* l_pcElement : m_lConfigElements)
    if (l_pcElement->m_sName == p_sName) return l_pcElement;
  return nullptr;
}

// An existing element is changed in place, so pointers from GetConfigurationElement stay valid and
// the list keeps its order. The result is true in both cases.
bool KR_ExportConfiguration::SetConfigurationElement(const wxString& p_sName, bool p_bFlag, const wxString& p_sValue) {
  ConfigElement* l_pcElement = GetConfigurationElement(p_sName);
  if (!l_pcElement) {
    l_pcElement = new ConfigElement;
    l_pcElement->m_sName = p_sName;
    m_lConfigElements.push_back(l_pcElement);
  }
  l_pcElement->m_bEnabled = p_bFlag;
  l_pcElement->m_sValue = p_sValue;
  return true;
}

bool KR_ExportConfiguration::IsEnabled(const wxString& p_sName) const {
  ConfigElement* l_pcElement = GetConfigurationElement(p_sName);
  return l_pcElement && l_pcElement->m_bEnabled;
}

// An absent key and an empty value look the same here; GetConfigurationElement tells them apart.
wxString KR_ExportConfiguration::GetValue(const wxString& p_sName) const {
  ConfigElement* l_pcElement = GetConfigurationElement(p_sName);
  return l_pcElement ? l_pcElement->m_sValue : wxString();
}

bool KR_ExportConfiguration::AddtoAllusableElementsforPartition(const wxString& p_sName) {
  if (Find(m_lUsableElements, p_sName) != m_lUsableElements.end()) return false;
  m_lUsableElements.push_back(NewPlace(p_sName));
  return true;
}

bool KR_ExportConfiguration::DeletefromAllusableElementsforPartition(const wxString& p_sName) {
  auto l_it = Find(m_lUsableElements, p_sName);
  if (l_it == m_lUsableElements.end()) return false;
  delete *l_it;
  m_lUsableElements.erase(l_it);
  return true;
}

bool KR_ExportConfiguration::newPartition() {
  m_lPartitions.push_back(new Partition);
  return true;
}

// With two partitions, number 2 advances by one step, and 0 or 3 gives nullptr.
Partition* KR_ExportConfiguration::GetPartition(int p_nPartition) const {
  if (p_nPartition < 1 || p_nPartition > GetPartition_count()) return nullptr;
  auto l_it = m_lPartitions.begin();
  std::advance(l_it, p_nPartition - 1);
  return *l_it;
}

bool KR_ExportConfiguration::deletePartition(int p_nPartition) {
  Partition* l_pcPartition = GetPartition(p_nPartition);
  if (!l_pcPartition) return false;
  // The names are copied into the pool before the elements are freed. The pool refuses a name it
  // already has, so a place listed twice comes back once. Later partitions then move down: after
  // deleting 1, the former 2 is 1.
  for (ConfigElement* l_pcPlace : l_pcPartition->m_lElements) AddtoAllusableElementsforPartition(l_pcPlace->m_sName);
  DeleteAll(l_pcPartition->m_lElements);
  m_lPartitions.remove(l_pcPartition);
  delete l_pcPartition;
  return true;
}

bool KR_ExportConfiguration::AddElementtoPartition(int p_nPartition, const wxString& p_sName) {
  Partition* l_pcPartition = GetPartition(p_nPartition);
  if (!l_pcPartition) return false;
  l_pcPartition->m_lElements.push_back(NewPlace(p_sName));
  return true;
}

bool KR_ExportConfiguration::DeleteElementfromPartition(int p_nPartition, const wxString& p_sName) {
  Partition* l_pcPartition = GetPartition(p_nPartition);
  if (!l_pcPartition) return false;
  auto l_it = Find(l_pcPartition->m_lElements, p_sName);
  if (l_it == l_pcPartition->m_lElements.end()) return false;
  // Must come before the delete: p_sName may refer to the element's own m_sName, and the pool
  // makes its copy here.
  AddtoAllusableElementsforPartition(p_sName);
  delete *l_it;
  l_pcPartition->m_lElements.erase(l_it);
  return true;
}

wxArrayString KR_ExportConfiguration::GetPartitions_aswxArrayString() const {
  wxArrayString l_asLines;
  for (int i = 1; i <= GetPartition_count(); ++i) {
    const wxString l_sPlaces = GetPartition_aswxString(i);
    l_asLines.Add(wxT("{") + (l_sPlaces.IsEmpty() ? wxString(wxT("...")) : l_sPlaces) + wxT("}"));
  }
  return l_asLines;
}

wxString KR_ExportConfiguration::GetPartition_aswxString(int p_nPartition) const {
  // The null character turns off wxJoin's escaping, so a comma inside a name is not given a
  // backslash.
  return wxJoin(GetPartition_aswxArrayString(p_nPartition), wxT(','), wxT('\0'));
}

wxArrayString KR_ExportConfiguration::GetALLusableElementsforPartition_aswxArrayString() const {
  wxArrayString l_asNames;
  for (ConfigElement* l_pcPlace : m_lUsableElements) l_asNames.Add(l_pcPlace->m_sName);
  return l_asNames;
}

wxArrayString KR_ExportConfiguration::GetPartition_aswxArrayString(int p_nPartition) const {
  wxArrayString l_asNames;
  if (Partition* l_pcPartition = GetPartition(p_nPartition))
    for (ConfigElement* l_pcPlace : l_pcPartition->m_lElements) l_asNames.Add(l_pcPlace->m_sName);
  return l_asNames;
}

wxString KR_ExportConfiguration::GetItemAllusableElementsforPartition(int p_nPosition) const {
  // Positions run from 1, unlike list box rows, so the first place of the pool is 1 and 0 gives an
  // empty name.
  if (p_nPosition < 1 || p_nPosition > GetfromAllusableElementsforPartition_Count()) return wxString();
  auto l_it = m_lUsableElements.begin();
  std::advance(l_it, p_nPosition - 1);
  return (*l_it)->m_sName;
}
