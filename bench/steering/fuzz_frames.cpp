// Fuzz target: what a peer sends over a real loopback connection, read by the frame decoders.
// The first byte chooses the decoder; the rest is the byte stream, after which the peer stops
// sending.
#include <wx/init.h>
#include <wx/log.h>
#include <wx/socket.h>

#include <sys/socket.h>

#include <memory>
#include <stdexcept>

#include "FuzzRecord.h"

using namespace steering_fuzz;

namespace {

// The toolkit, its sockets and one listener on a free port of 127.0.0.1, for the whole run.
struct Loopback {
  wxInitializer m_cInit;
  std::unique_ptr<wxSocketServer> m_pcListener;
  wxIPV4address m_cAddress;

  Loopback() {
    wxSocketBase::Initialize();
    wxLog::EnableLogging(false);
    wxIPV4address l_cAny;
    l_cAny.Hostname(wxT("127.0.0.1"));
    l_cAny.Service(0);
    m_pcListener.reset(new wxSocketServer(l_cAny, wxSOCKET_BLOCK | wxSOCKET_REUSEADDR));
    if (!m_pcListener->IsOk()) throw std::runtime_error("cannot listen on 127.0.0.1");
    m_pcListener->GetLocal(m_cAddress);
    m_cAddress.Hostname(wxT("127.0.0.1"));
  }
};

void Decode(int p_nChoice, krsa::SteeringVector& p_cVector) {
  switch (p_nChoice % 9) {
    case 0: {
      static const unsigned int s_anSizes[] = {0, 4, 8, 24, 100, 101, 4096, 70000};
      const unsigned int l_nSize = s_anSizes[(p_nChoice / 9) % 8];
      std::unique_ptr<char[]> l_pData(new char[l_nSize + 1]);
      p_cVector.ReceiveValue(l_pData.get(), l_nSize);
      break;
    }
    case 1: {
      wxString l_sText;
      p_cVector.ReceiveString(l_sText);
      break;
    }
    case 2: {
      std::vector<wxString> l_asTexts;
      p_cVector.ReceiveVectorString(l_asTexts);
      break;
    }
    case 3: {
      krsa::DoubleMatrix l_aaValues;
      p_cVector.ReceiveVector2D(l_aaValues);
      break;
    }
    case 4: {
      std::vector<double> l_anValues;
      p_cVector.ReceiveArray(l_anValues);
      break;
    }
    case 5: {
      FuzzRecord l_cRecord(p_cVector.GetClientSocket());
      l_cRecord.ReceiveAttributes();
      break;
    }
    case 6: {
      std::vector<char> l_acBlock;
      p_cVector.ReceiveBlock(l_acBlock, krsa::FAILURE);
      break;
    }
    default: {
      // Framed attributes of one kind after another until one fails.
      FuzzRecord l_cRecord(p_cVector.GetClientSocket());
      for (auto& l_cEntry : l_cRecord.Attributes())
        if (l_cEntry.second->ReceiveValue(&p_cVector) != krsa::SUCCESS) break;
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  static Loopback s_cLoopback;
  if (p_nSize < 1) return 0;
  wxSocketClient l_cClient(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
  l_cClient.SetTimeout(5);
  l_cClient.Connect(s_cLoopback.m_cAddress, false);
  std::unique_ptr<wxSocketBase> l_pcPeer(s_cLoopback.m_pcListener->Accept(true));
  if (!l_pcPeer || !l_cClient.WaitOnConnect(5, 0)) return 0;
  l_pcPeer->SetFlags(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
  // The whole stream fits into the connection's buffers, so the peer writes it at once and then
  // ends its side: a decoder that wants more sees the end instead of waiting.
  l_pcPeer->Write(p_pData + 1, static_cast<wxUint32>(p_nSize - 1));
  ::shutdown(l_pcPeer->GetSocket(), SHUT_WR);
  krsa::SteeringVector l_cVector(&l_cClient);
  Decode(p_pData[0], l_cVector);
  // The peer closes first, with a reset: that leaves no port waiting behind each of the many
  // short connections (set only now, as it would also throw away the stream still unread).
  const linger l_cReset = {1, 0};
  l_pcPeer->SetOption(SOL_SOCKET, SO_LINGER, &l_cReset, sizeof l_cReset);
  return 0;
}
