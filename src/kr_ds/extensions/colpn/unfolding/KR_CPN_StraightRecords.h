// What an engine that numbers its result straight into the unfolded net's tables by position
// keeps besides them, so that the records of the instances can be made from the tables when a
// reader first asks for them. The engines that number straight fill it and the unfolded net
// makes the records from it; the readers of the unfolded net never see it.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

// The coloured place of each place position, the instances that get no position, and what each
// arc's record holds.
struct KR_CPN_StraightRecords {
  struct Owner {
    KR_CountedText m_sName;
    KR_CountedText m_sColorSet;
  };
  std::vector<Owner> m_vOwners;           // the coloured places
  std::vector<uint32_t> m_vnPlaceOwners;  // by place position, into m_vOwners
  std::vector<bool> m_vbFixed;            // by place position
  // A place instance no arc reaches.
  struct Isolated {
    uint32_t m_nOwner = 0;
    wxString m_sColor;
    KR_CPN_UnfoldedPlaceInfo m_cInfo;
  };
  std::vector<Isolated> m_vIsolated;
  // The transition maps in the order the numbering takes them.
  enum TransitionMap : uint8_t { Stochastic, Continuous, Immediate, Deterministic, Scheduled };
  static constexpr uint8_t kReversible = 8;
  std::vector<uint8_t> m_vnTransitionKinds;  // by transition position: its map, and kReversible
  // A transition instance without arcs, which gets no position.
  struct Unconnected {
    TransitionMap m_eMap = Stochastic;
    wxString m_sTransition;
    wxString m_sBinding;
    KR_CPN_UnfoldedTransInfo m_cInfo;
  };
  std::vector<Unconnected> m_vUnconnected;
  std::vector<KR_CPN_UnfoldedArcInfo> m_vArcRecords;  // each arc record once
  // By arc by position, into m_vArcRecords.
  std::vector<uint32_t> m_vnInputArcRecords, m_vnOutputArcRecords;
};
