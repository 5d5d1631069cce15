// The settings record of the SMART export: named option elements (flag and value, kept in the
// order first added), the pool of places not yet in a partition, and the place partitions,
// numbered from 1 in their order. The record owns its elements and partitions. Callers keep
// each place either in the pool or in one partition by taking it out of the pool first.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <list>

struct ConfigElement {
  wxString m_sName;
  bool m_bEnabled = false;
  wxString m_sValue;  // "place" for a place
};

struct Partition {
  wxString m_sName = wxT("partition");
  std::list<ConfigElement*> m_lElements;
};

class KR_ExportConfiguration {
 public:
  KR_ExportConfiguration() = default;
  virtual ~KR_ExportConfiguration();
  KR_ExportConfiguration(const KR_ExportConfiguration&) = delete;
  KR_ExportConfiguration& operator=(const KR_ExportConfiguration&) = delete;

  // False, changing nothing, when the key exists.
  bool AddConfigurationElement(const wxString& p_sName, bool p_bFlag, const wxString& p_sValue);
  ConfigElement* GetConfigurationElement(const wxString& p_sName) const;
  // Overwrites the element of that key in its place, or appends one.
  bool SetConfigurationElement(const wxString& p_sName, bool p_bFlag, const wxString& p_sValue);
  // The flag of the element, false when there is none.
  bool IsEnabled(const wxString& p_sName) const;
  wxString GetValue(const wxString& p_sName) const;

  // Appends the place to the pool; false when it is there already.
  bool AddtoAllusableElementsforPartition(const wxString& p_sName);
  bool DeletefromAllusableElementsforPartition(const wxString& p_sName);
  bool newPartition();
  // Its places go back to the end of the pool, in order.
  bool deletePartition(int p_nPartition);
  Partition* GetPartition(int p_nPartition) const;
  // Neither checks for a repeat nor touches the pool.
  bool AddElementtoPartition(int p_nPartition, const wxString& p_sName);
  // The place goes back to the end of the pool.
  bool DeleteElementfromPartition(int p_nPartition, const wxString& p_sName);
  int GetPartition_count() const { return int(m_lPartitions.size()); }
  // "{a,b}" per partition, "{...}" for an empty one.
  wxArrayString GetPartitions_aswxArrayString() const;
  wxString GetPartition_aswxString(int p_nPartition) const;
  wxArrayString GetALLusableElementsforPartition_aswxArrayString() const;
  wxArrayString GetPartition_aswxArrayString(int p_nPartition) const;
  int GetfromAllusableElementsforPartition_Count() const { return int(m_lUsableElements.size()); }
  wxString GetItemAllusableElementsforPartition(int p_nPosition) const;

 private:
  std::list<ConfigElement*> m_lConfigElements;
  std::list<Partition*> m_lPartitions;
  std::list<ConfigElement*> m_lUsableElements;
};
