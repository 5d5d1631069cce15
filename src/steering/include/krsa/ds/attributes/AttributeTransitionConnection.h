// The arcs of every transition of a model, one record per transition; travels only packed.
#pragma once
#include <vector>

#include <krsa/ds/attributes/Attribute.h>

namespace krsa {

// Kind of an arc between a place and a transition (0 in a default entry: no kind set).
enum ConnectionType : int {
  STANDARD_CONNECTION = 2,
  READ_CONNECTION = 3,
  EQUAL_CONNECTION = 4,
  INHIBITOR_CONNECTION = 5,
  MODIFIER_CONNECTION = 6,
  RESET_CONNECTION = 7,
  UNMAPPED_CONNECTION = 8,
};

// One arc's kind and weight; packed as u32 kind and the weight as a double (12 bytes).
struct PlaceTransitionConnection {
  ConnectionType m_nConnectionType = static_cast<ConnectionType>(0);
  double m_nWeight = 0.0;
};

// The arcs of one transition: place positions of its pre- and post-places and, in the same
// order, the arcs to them.
struct Transitions {
  std::vector<unsigned long> m_anPrePlaces;
  std::vector<unsigned long> m_anPostPlaces;
  std::vector<PlaceTransitionConnection> m_acPreConnections;
  std::vector<PlaceTransitionConnection> m_acPostConnections;
};

// Packed as u32 record count, then per record four lists, each a u32 count and its entries.
// Its framed transfers move nothing and succeed.
class AttributeTransitionConnection : public Attribute {
 public:
  // Starts with p_nCount empty records.
  AttributeTransitionConnection(const wxString& p_sName, const unsigned int& p_nCount);
  ~AttributeTransitionConnection() override;

  using Attribute::Clone;
  int SendValue(SteeringBase* p_pcBase) override;
  int ReceiveValue(SteeringBase* p_pcBase) override;
  unsigned int GetPackungSize() const override;
  unsigned int PackValue(void* p_pBuffer) const override;
  Attribute* Clone() const override;
  bool UnPack(PackedReader& p_cReader) override;

  virtual void SetValue(const std::vector<Transitions>& p_acValues);
  virtual std::vector<Transitions>& GetValue();

  // One list of a record in its packed layout; each returns the bytes written or read. The
  // unpacking forms trust the buffer; UnPack reads a buffer from a peer within its bounds.
  unsigned int PackVector(void* p_pBuffer, const std::vector<unsigned long>& p_anValues) const;
  unsigned int PackVectorConnection(void* p_pBuffer,
                                    const std::vector<PlaceTransitionConnection>& p_acValues) const;
  unsigned int UnPackVector(void* p_pBuffer, std::vector<unsigned long>& p_anValues);
  unsigned int UnPackVectorConnection(void* p_pBuffer,
                                      std::vector<PlaceTransitionConnection>& p_acValues);

 private:
  static bool ReadPositions(PackedReader& p_cReader, std::vector<unsigned long>& p_anValues);
  static bool ReadConnections(PackedReader& p_cReader,
                              std::vector<PlaceTransitionConnection>& p_acValues);

  std::vector<Transitions> m_acValues;
};

}  // namespace krsa
