// Position of a data element or graphic in the subnet hierarchy, with its delete, hidden and
// listed marks. Net number 0 names no subnet; as the old number it forces a change.
#pragma once

class KR_NetElement {
 public:
  KR_NetElement() = default;
  virtual ~KR_NetElement() = default;
  KR_NetElement(const KR_NetElement&) = delete;
  KR_NetElement& operator=(const KR_NetElement&) = delete;

  // Takes the new number when the old one is 0 or the current one; always true.
  virtual bool SetNetnumber(unsigned p_nNew, unsigned p_nOld) {
    if (p_nOld == 0 || p_nOld == m_nNetnumber) m_nNetnumber = p_nNew;
    return true;
  }
  unsigned GetNetnumber() const { return m_nNetnumber; }

  bool GetDelete() const { return m_bDelete; }
  void SetDelete(bool p_bDelete) { m_bDelete = p_bDelete; }
  bool GetHide() const { return m_bHide; }
  void SetHide(bool p_bHide) { m_bHide = p_bHide; }
  // Set to 1 by the element class that lists the element, lowered when it is unlisted.
  int GetListed() const { return m_nListed; }
  void SetListed(int p_nListed) { m_nListed = p_nListed; }

 private:
  bool m_bDelete = false;
  bool m_bHide = false;
  unsigned m_nNetnumber = 0;
  int m_nListed = 0;
};
