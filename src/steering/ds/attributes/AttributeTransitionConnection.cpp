/*
 * Stores one record of incoming and outgoing arcs per transition and converts the list to and from
 * a packed buffer. The layout is a record count, then for each record four lists, each with its
 * own count: pre places, post places, pre connections, post connections. Size calculation, packing
 * and unpacking all depend on this layout and must be changed together. Reading checks each count
 * against the remaining bytes before any list is resized.
 */
#include <krsa/ds/attributes/AttributeTransitionConnection.h>

#include <krsa/SteeringAPI/SteeringCommunicator.h>
#include <krsa/ds/attributes/PackedBuffer.h>

namespace krsa {

namespace {
// Positions are copied as raw memory from vectors of unsigned long, so this has to equal the size
// of that type.
constexpr size_t POSITION_SIZE = 8;
constexpr size_t CONNECTION_SIZE = 12;  // u32 kind and a double, without padding
// Four empty lists still take four counts of 4 bytes each, which makes this the smallest possible
// record.
constexpr size_t EMPTY_RECORD_SIZE = 16;

// Example: 2 pre places and 1 post place with their 3 connections take 16 + 8 * 3 + 12 * 3 = 76
// bytes.
unsigned long long RecordSize(const Transitions& p_cRecord) {
  return EMPTY_RECORD_SIZE +
         POSITION_SIZE * (p_cRecord.m_anPrePlaces.size() + p_cRecord.m_anPostPlaces.size()) +
         CONNECTION_SIZE *
             (p_cRecord.m_acPreConnections.size() + p_cRecord.m_acPostConnections.size());
}
}  // namespace

AttributeTransitionConnection::AttributeTransitionConnection(const wxString& p_sName,
                                                             const unsigned int& p_nCount)
    : Attribute(p_sName, ATTRIBUTE_TRANSITION_CONNECTION), m_acValues(p_nCount) {}

AttributeTransitionConnection::~AttributeTransitionConnection() = default;

// Direct transfer does nothing and reports success, so the arcs travel only in packed form.
int AttributeTransitionConnection::SendValue(SteeringBase*) { return SUCCESS; }

int AttributeTransitionConnection::ReceiveValue(SteeringBase*) { return SUCCESS; }

unsigned int AttributeTransitionConnection::GetPackungSize() const {
  // Starts with the 4 bytes of the record count, so an empty list has size 4 and a single record
  // of 76 bytes gives 80.
  unsigned long long l_nSize = 4;
  for (const Transitions& l_cRecord : m_acValues) l_nSize += RecordSize(l_cRecord);
  return SaturatedPackedSize(l_nSize);
}

// Three positions give 4 + 24 = 28 bytes. The return value lets PackValue advance past them.
unsigned int AttributeTransitionConnection::PackVector(
    void* p_pBuffer, const std::vector<unsigned long>& p_anValues) const {
  PackedWriter l_cWriter(p_pBuffer);
  l_cWriter.WriteCount(static_cast<uint32_t>(p_anValues.size()));
  l_cWriter.Write(p_anValues.data(), POSITION_SIZE * p_anValues.size());
  return static_cast<unsigned int>(l_cWriter.Written());
}

unsigned int AttributeTransitionConnection::PackVectorConnection(
    void* p_pBuffer, const std::vector<PlaceTransitionConnection>& p_acValues) const {
  PackedWriter l_cWriter(p_pBuffer);
  l_cWriter.WriteCount(static_cast<uint32_t>(p_acValues.size()));
  // Kind and weight are written separately, because copying the whole struct could include padding
  // and break the 12 bytes per arc.
  for (const PlaceTransitionConnection& l_cArc : p_acValues) {
    l_cWriter.WriteCount(static_cast<uint32_t>(l_cArc.m_nConnectionType));
    l_cWriter.Write(&l_cArc.m_nWeight, sizeof l_cArc.m_nWeight);
  }
  return static_cast<unsigned int>(l_cWriter.Written());
}

unsigned int AttributeTransitionConnection::PackValue(void* p_pBuffer) const {
  PackedWriter l_cWriter(p_pBuffer);
  l_cWriter.WriteCount(static_cast<uint32_t>(m_acValues.size()));
  for (const Transitions& l_cRecord : m_acValues) {
    // Each helper starts its own writer at the current position, so its result must be skipped
    // before the next list is written.
    l_cWriter.Skip(PackVector(l_cWriter.Here(), l_cRecord.m_anPrePlaces));
    l_cWriter.Skip(PackVector(l_cWriter.Here(), l_cRecord.m_anPostPlaces));
    l_cWriter.Skip(PackVectorConnection(l_cWriter.Here(), l_cRecord.m_acPreConnections));
    l_cWriter.Skip(PackVectorConnection(l_cWriter.Here(), l_cRecord.m_acPostConnections));
  }
  return static_cast<unsigned int>(l_cWriter.Written());
}

bool AttributeTransitionConnection::ReadPositions(PackedReader& p_cReader,
                                                  std::vector<unsigned long>& p_anValues) {
  uint32_t l_nCount = 0;
  // The count comes from the buffer, so it is checked against the remaining bytes before resize
  // allocates memory for it.
  if (!p_cReader.ReadCount(l_nCount) || !p_cReader.CanHold(l_nCount, POSITION_SIZE)) return false;
  p_anValues.resize(l_nCount);
  return p_cReader.Read(p_anValues.data(), POSITION_SIZE * l_nCount);
}

bool AttributeTransitionConnection::ReadConnections(
    PackedReader& p_cReader, std::vector<PlaceTransitionConnection>& p_acValues) {
  uint32_t l_nCount = 0;
  if (!p_cReader.ReadCount(l_nCount) || !p_cReader.CanHold(l_nCount, CONNECTION_SIZE))
    return false;
  p_acValues.resize(l_nCount);
  // The check above asked for 12 bytes per arc, exactly the 4 + 8 read in each pass, so the single
  // reads are not tested again.
  for (PlaceTransitionConnection& l_cArc : p_acValues) {
    uint32_t l_nType = 0;
    p_cReader.ReadCount(l_nType);
    l_cArc.m_nConnectionType = static_cast<ConnectionType>(l_nType);
    p_cReader.Read(&l_cArc.m_nWeight, sizeof l_cArc.m_nWeight);
  }
  return true;
}

// Returns the bytes consumed. Zero is free to signal failure, since an empty list still consumes
// its count.
unsigned int AttributeTransitionConnection::UnPackVector(void* p_pBuffer,
                                                         std::vector<unsigned long>& p_anValues) {
  PackedReader l_cReader(p_pBuffer, SIZE_MAX);
  return ReadPositions(l_cReader, p_anValues) ? static_cast<unsigned int>(l_cReader.Consumed()) : 0;
}

unsigned int AttributeTransitionConnection::UnPackVectorConnection(
    void* p_pBuffer, std::vector<PlaceTransitionConnection>& p_acValues) {
  PackedReader l_cReader(p_pBuffer, SIZE_MAX);
  return ReadConnections(l_cReader, p_acValues) ? static_cast<unsigned int>(l_cReader.Consumed())
                                                : 0;
}

bool AttributeTransitionConnection::UnPack(PackedReader& p_cReader) {
  uint32_t l_nCount = 0;
  // Each record needs at least 16 bytes, which limits the count before memory is allocated: 160
  // remaining bytes allow at most 10 records.
  if (!p_cReader.ReadCount(l_nCount) || !p_cReader.CanHold(l_nCount, EMPTY_RECORD_SIZE))
    return false;
  // Resizes the existing vector, so the pointer that Model keeps to it stays valid. If a later
  // record fails, the earlier ones have already been overwritten, so the list should not be used
  // after false.
  m_acValues.resize(l_nCount);
  for (Transitions& l_cRecord : m_acValues) {
    if (!ReadPositions(p_cReader, l_cRecord.m_anPrePlaces) ||
        !ReadPositions(p_cReader, l_cRecord.m_anPostPlaces) ||
        !ReadConnections(p_cReader, l_cRecord.m_acPreConnections) ||
        !ReadConnections(p_cReader, l_cRecord.m_acPostConnections))
      return false;
    // Users index the arcs by the position of their place: the lists must run in parallel.
    if (l_cRecord.m_acPreConnections.size() != l_cRecord.m_anPrePlaces.size() ||
        l_cRecord.m_acPostConnections.size() != l_cRecord.m_anPostPlaces.size())
      return false;
  }
  return true;
}

// The copy starts with no records because SetValue then brings in the full list. The caller owns
// the result.
Attribute* AttributeTransitionConnection::Clone() const {
  AttributeTransitionConnection* l_pcCopy = new AttributeTransitionConnection(GetName(), 0);
  l_pcCopy->SetValue(m_acValues);
  Attribute::Clone(l_pcCopy);
  return l_pcCopy;
}

// Replaces the contents but not the vector object, whose address Model holds. Pointers to single
// records may become invalid.
void AttributeTransitionConnection::SetValue(const std::vector<Transitions>& p_acValues) {
  m_acValues = p_acValues;
}

// Hands out the live list; Model stores its address at construction, so this must keep returning
// the same member.
std::vector<Transitions>& AttributeTransitionConnection::GetValue() { return m_acValues; }

}  // namespace krsa
