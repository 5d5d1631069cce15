// A free-standing element of a net that is neither node nor edge: comments, declarations,
// plots, parameters. It belongs to one metadata class and owns its attributes.
#pragma once
#include "kr_ds/KR_DS_Element.h"

class KR_DS_Metadataclass;

class KR_DS_Metadata : public KR_DS_Element {
 public:
  KR_DS_Metadata(KR_DS_Metadataclass* p_pcClass, unsigned p_nNet);
  ~KR_DS_Metadata() override;

  using KR_DS_Element::RemoveGraphic;
  // Same class name; the values are not compared.
  bool Equals(KR_Data* p_pcOther) override;
  // The graphic in that net (existing or new) with every attribute's graphic of that net.
  KR_Graphic* AddGraphicInSubnet(unsigned p_nNet) override;
  bool Remove() override;
  wxString GetClassName() override;
  KR_ElementClass* GetClassObject() override;
  KR_Data* AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                        KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) override;
  using KR_Data::AddToCopyMap;
  bool SynchronizeAttributes() override;
  KR_Data* GetSibling(const wxString& p_sAttributeName) override;
  bool MergeData(KR_Data* p_pcElement) override;

  KR_DS_Metadataclass* GetMetadataclass() const { return m_pcMetadataclass; }
  KR_DS_Metadataclass* SetMetadataclass(KR_DS_Metadataclass* p_pcClass) {
    m_pcMetadataclass = p_pcClass;
    return m_pcMetadataclass;
  }
  KR_DS_Metadata* Clone(bool p_bWithGraphics);
  KR_DS_Metadata* Split(KR_Graphic* p_pcGraphic);
  bool Split(KR_GraphicList* p_plGraphics);
  KR_DS_Metadata* SynchronizeChildren(KR_DS_Metadata* p_pcMetadata, KR_Graphic* p_pcGraphic,
                                      KR_GraphicMap* p_pmGraphic2Graphic);

 private:
  // A new element of the class and net with clones of the attributes and the logical flag.
  KR_DS_Metadata* CloneData();

  KR_DS_Metadataclass* m_pcMetadataclass;
};
