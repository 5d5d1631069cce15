// Every shape of every open net and the graphic that owns it. A large net enters a million
// shapes as it is read: the table keeps them in one array (open addressing, linear probing,
// at most half full), so that entering, finding or removing one touches one place in memory
// instead of a bucket and a list node of its own each.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class wxShape;
class KR_Graphic;

class KR_ShapeTable {
 public:
  // False, and the table unchanged, when the shape is entered already (or is null).
  bool Insert(wxShape* p_pcShape, KR_Graphic* p_pcGraphic);
  // The shape's graphic; null when the shape is not entered.
  KR_Graphic* Find(wxShape* p_pcShape) const;
  // Removes the shape; one not entered is ignored.
  void Erase(wxShape* p_pcShape);
  size_t Size() const { return m_nSize; }
  bool Empty() const { return m_nSize == 0; }
  void Clear();

 private:
  struct Slot {
    wxShape* m_pcShape;
    KR_Graphic* m_pcGraphic;
  };
  // Where the shape's search starts: its address scattered over the whole array.
  size_t HomeOf(const wxShape* p_pcShape) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(p_pcShape) * UINT64_C(0x9E3779B97F4A7C15)) >> m_nShift);
  }
  // The slot holding the shape, or the empty slot where its search ends.
  size_t SlotOf(const wxShape* p_pcShape) const;
  void Grow();

  std::vector<Slot> m_vSlots;  // a power of two of them; a null shape marks a free slot
  size_t m_nSize = 0;
  unsigned m_nShift = 64;
};
