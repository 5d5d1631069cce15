// The native reader's part for older layouts: parameters that were nodes, value tables with
// the old labels, marking tables of uncoloured places, and the single-text values of older
// continuous nets.
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <memory>
#include <vector>

#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlReaderTools.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

using namespace kr_xml;

namespace {

// The label of an old value table in its present form.
wxString PresentLabel(const wxString& p_sLabel) {
  // The mapping depends on the column: a head of "Parameter" and "Parameter set" becomes "Value
  // set" and "Value", and so does one of "Marking set" and "Marking". Other labels pass through
  // unchanged.
  if (p_sLabel == wxT("Parameter") || p_sLabel == wxT("Marking set")) return wxT("Value set");
  if (p_sLabel == wxT("Parameter set") || p_sLabel == wxT("Marking")) return wxT("Value");
  return p_sLabel;
}

// The fields of "prefix#f1;f2;...": fields[0] is f1; none without "#".
std::vector<wxString> OldFields(const wxString& p_sText) {
  std::vector<wxString> l_vFields;
  int l_nHash = p_sText.Find(wxT('#'));
  if (l_nHash == wxNOT_FOUND) return l_vFields;
  // Empty fields are kept as tokens so that the later ones hold their places: "x#1;;3" gives "1",
  // "" and "3".
  wxStringTokenizer l_cFields(p_sText.Mid(l_nHash + 1), wxT(";"), wxTOKEN_RET_EMPTY_ALL);
  while (l_cFields.HasMoreTokens()) l_vFields.push_back(l_cFields.GetNextToken());
  return l_vFields;
}

// Numbers count from 1, unlike the vector's own index. A number outside the fields gives an empty
// text, so callers test a missing field and an empty one alike.
wxString Field(const std::vector<wxString>& p_vFields, size_t p_nNumber) {
  return p_nNumber >= 1 && p_nNumber <= p_vFields.size() ? p_vFields[p_nNumber - 1] : wxString();
}

// The value of an old table's first set (the second cell of its first row).
wxString FirstSetValue(wxXmlNode* p_pcXml) {
  // The table's first child element is its head and the next one its body, so the body is reached
  // by stepping over the head.
  wxXmlNode* l_pcBody = NextElement(FirstElement(FirstElement(p_pcXml)));
  wxXmlNode* l_pcCell = NextElement(FirstElement(FirstElement(l_pcBody)));
  return l_pcCell ? KR_XmlReader::GetText(l_pcCell) : wxString();
}

void SetMarking(KR_DS_Node* p_pcPlace, const wxString& p_sValue) {
  if (KR_DS_Attribute* l_pcMarking = p_pcPlace->GetAttribute(wxT("Marking")))
    l_pcMarking->SetValueString(p_sValue, false);
}

}  // namespace

namespace {

// An uncoloured place, the only element whose marking sets older files kept in a table.
KR_DS_Node* UncolouredPlace(KR_Data* p_pcData, const wxString& p_sNetclass) {
  // The element type has to be tested before the cast below, which does no check of its own.
  if (!p_pcData || p_pcData->GetElementType() != KR_ELEMENT_NODE ||
      KR_DS_NetclassFlags::ForName(p_sNetclass).m_bColored)
    return nullptr;
  auto* l_pcPlace = static_cast<KR_DS_Node*>(p_pcData);
  const wxString l_sClass = l_pcPlace->GetClassName();
  return l_sClass == wxT("Place") || l_sClass == wxT("Place, Continuous") ? l_pcPlace : nullptr;
}

bool IsMarkingTable(wxXmlNode* p_pcAttr) {
  return GetAttributeChar(p_pcAttr, wxT("name")) == wxT("MarkingList") &&
         GetAttributeChar(p_pcAttr, wxT("type")) == wxT("ColList");
}

}  // namespace

// Tells whether the attribute is one that ReadOldMarkingLists takes up; both use the same two
// tests, so they must change together.
bool KR_XmlReader::IsOldMarkingList(KR_Data* p_pcData, const wxString& p_sNetclass, wxXmlNode* p_pcAttr) {
  return IsMarkingTable(p_pcAttr) && UncolouredPlace(p_pcData, p_sNetclass);
}

// Turns the marking table of an uncoloured place into a constant "n_" plus the place's name, and
// makes that name the marking: place "P1" with sets 5 and 7 gets the constant "n_P1" and the
// marking "n_P1". When the sets do not differ, ReadNewConstant writes the plain value instead and
// no constant is made.
void KR_XmlReader::ReadOldMarkingLists(KR_Data* p_pcData, const wxString& p_sNetclass, wxXmlNode* p_pcXml) {
  KR_DS_Node* l_pcPlace = UncolouredPlace(p_pcData, p_sNetclass);
  if (!l_pcPlace) return;
  wxXmlNode* l_pcTable = nullptr;
  // Records whether the file itself names the place. Without that, the name the object already
  // carries is not used and the constant is called just "n_".
  bool l_bNamed = false;
  ForEachElement(p_pcXml, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("attribute")) return;
    if (IsMarkingTable(p_pcChild)) l_pcTable = p_pcChild;
    else if (GetAttributeChar(p_pcChild, wxT("name")) == wxT("Name")) l_bNamed = true;
  });
  if (!l_pcTable) return;
  // The constant is named after the place as the file has it: the place's name took that text
  // over from the tree, unchanged.
  KR_DS_Attribute* l_pcName = l_bNamed ? l_pcPlace->GetAttribute(wxT("Name")) : nullptr;
  const wxString l_sConstant = wxT("n_") + (l_pcName ? l_pcName->GetValueString() : wxString());
  // Only a constant that was really added may be referred to by name; on false the marking has
  // already been dealt with inside the call.
  if (ReadNewConstant(l_pcPlace, l_sConstant, l_pcTable)) SetMarking(l_pcPlace, l_sConstant);
}

// Returns true only when a constant was added to its class, and the caller then has to set the
// marking. On each false return after the pointer checks, the place has been given the first set's
// value, unless that value is empty.
bool KR_XmlReader::ReadNewConstant(KR_DS_Node* p_pcPlace, const wxString& p_sName, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcPlace, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  // Each step yields null when the one before it did, so a single test of the last pointer covers
  // the chain. Past that test the place's class is known to exist and is used unchecked for the
  // type.
  auto* l_pcPlaceClass = dynamic_cast<KR_DS_Nodeclass*>(p_pcPlace->GetClassObject());
  KR_DS_Graph* l_pcGraph = l_pcPlaceClass ? l_pcPlaceClass->GetParentGraph() : nullptr;
  KR_DS_Metadataclass* l_pcClass = l_pcGraph ? l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcClass || !l_pcClass->GetPrototype()) {
    // Without constants the place keeps the first set's marking, which the file showed.
    const wxString l_sValue = FirstSetValue(p_pcXml);
    if (!l_sValue.IsEmpty()) SetMarking(p_pcPlace, l_sValue);
    return false;
  }
  // The clone belongs to this pointer until the class takes it over, so the early returns below
  // free it.
  std::unique_ptr<KR_DS_Metadata> l_pcConstant(l_pcClass->GetPrototype()->Clone(true));
  // The name is set unchecked: a read never stops for a prompt, and the name checks that
  // follow the load offer to repair it with every other name.
  if (KR_DS_Attribute* l_pcName = l_pcConstant->GetAttribute(wxT("Name")))
    l_pcName->SetValueString(p_sName, false);
  if (KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group")))
    l_pcGroup->SetValueString(wxT("marking"), true);
  if (KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type")))
    l_pcType->SetValueString(l_pcPlaceClass->IsContinuous() ? wxT("double") : wxT("int"), true);
  auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  // Column 0 holds the set's name and column 1 its value, so a narrower table cannot serve. The
  // value is then taken straight from the XML, as nothing has been read into the table yet.
  if (!l_pcValues || l_pcValues->GetColCount() < 2) {
    const wxString l_sValue = FirstSetValue(p_pcXml);
    if (!l_sValue.IsEmpty()) SetMarking(p_pcPlace, l_sValue);
    return false;
  }
  // The table shares its chosen set with every constant: a table that is dropped again must
  // leave their choice as it was.
  const KR_ActiveIndexPtr l_pnActiveList = l_pcValues->GetActiveListPtr();
  const KR_ActiveIndexPtr l_pnActiveColumn = l_pcValues->GetActiveColumnPtr();
  // The numbers are copied, not just the pointers, because ReadValueList changes what the pointers
  // lead to when the file names an active set.
  const unsigned l_nActiveList = l_pnActiveList ? *l_pnActiveList : 0;
  const unsigned l_nActiveColumn = l_pnActiveColumn ? *l_pnActiveColumn : 0;
  ReadValueList(l_pcValues, p_pcXml);
  const wxString l_sFirst = l_pcValues->GetRowCount() > 0 ? l_pcValues->GetCell(0u, 1u) : wxString();
  bool l_bDiffer = false;
  // Looks for one later set with a value of its own. ReadValueList writes nothing where a later
  // cell equals the first set's, so an empty cell counts as equal: 5, 5, 7 differ at the third
  // row, while 5, 5 do not, and the marking simply becomes 5.
  for (unsigned l_nRow = 1; l_nRow < l_pcValues->GetRowCount() && !l_bDiffer; ++l_nRow) {
    const wxString l_sValue = l_pcValues->GetCell(l_nRow, 1u);
    l_bDiffer = !l_sValue.IsEmpty() && l_sValue != l_sFirst;
  }
  if (l_bDiffer) {
    // Ownership passes to the class here. The active set read from the file stays in force, as the
    // table it belongs to is kept.
    l_pcClass->AddElement(l_pcConstant.release());
    return true;
  }
  if (l_pnActiveList) *l_pnActiveList = l_nActiveList;
  if (l_pnActiveColumn) *l_pnActiveColumn = l_nActiveColumn;
  if (!l_sFirst.IsEmpty()) SetMarking(p_pcPlace, l_sFirst);
  return false;
}

// Reads a class of nodes that stood for parameters into a class of constants, with ReadOldNode
// filling each one. Its result is not passed on, so true means only that the pointers and the
// prototype were there.
bool KR_XmlReader::ReadOldNodeClass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  ReadClassElements(p_pcClass, p_pcNode, wxT("node"), wxT("node"),
                    [this](KR_DS_Metadata* p_pcConstant, wxXmlNode* p_pcXml) {
                      ReadOldNode(p_pcConstant, p_pcXml);
                    });
  return true;
}

// Fills one constant from an old parameter node, whatever the order of its attributes. The result
// reflects the reader's error state, not just this node.
bool KR_XmlReader::ReadOldNode(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  ForEachElement(p_pcXml, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("attribute")) return;
    if (GetAttributeChar(p_pcChild, wxT("name")) == wxT("Name")) {
      // Group and type are set along with the name, since they are fixed for old parameters and
      // are not taken from the file.
      ReadOldAttribute(p_pcMetadata->GetAttribute(wxT("Name")), p_pcChild);
      if (KR_DS_Attribute* l_pcGroup = p_pcMetadata->GetAttribute(wxT("Group")))
        l_pcGroup->SetValueString(wxT("parameter"), false);
      if (KR_DS_Attribute* l_pcType = p_pcMetadata->GetAttribute(wxT("Type")))
        l_pcType->SetValueString(wxT("double"), false);
    } else if (GetAttributeChar(p_pcChild, wxT("type")) == wxT("ColList")) {
      // The table is recognised by its type alone, whatever its name. A constant without a value
      // list gives null here, which ReadValueList accepts and skips.
      ReadValueList(dynamic_cast<KR_DS_ColListAttribute*>(p_pcMetadata->GetAttribute(wxT("ValueList"))),
                    p_pcChild);
    }
  });
  return !IsError();
}

bool KR_XmlReader::ReadOldAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcXml) {
  // An attribute the present class does not have is no error; its text is dropped.
  if (!p_pcAttr) return true;
  KR_CHECK_POINTER(p_pcXml, return false);
  p_pcAttr->SetValueString(GetText(p_pcXml), false);
  return true;
}

// Replaces the table's content with the file's. The order matters: the head may add columns, then
// the old rows go, and only then are the rows filled and the active set chosen.
bool KR_XmlReader::ReadValueList(KR_DS_ColListAttribute* p_pcList, wxXmlNode* p_pcXml) {
  if (!p_pcList) return true;
  KR_CHECK_POINTER(p_pcXml, return false);
  wxXmlNode* l_pcList = FirstElement(p_pcXml);
  wxXmlNode* l_pcHead = FirstElement(l_pcList);
  wxXmlNode* l_pcBody = NextElement(l_pcHead);
  unsigned l_nLabel = 0;
  ForEachElement(l_pcHead, [&](wxXmlNode* p_pcLabel) {
    if (l_nLabel >= p_pcList->GetColCount()) p_pcList->AppendEmptyColum();
    if (p_pcLabel->GetName() != wxT("colList_colLabel")) return;
    p_pcList->SetColLabel(l_nLabel++, PresentLabel(GetText(p_pcLabel)));
  });
  // Rows that came with the prototype must go first, because the code below takes row 0 for the
  // file's first set.
  p_pcList->Clear();
  // Counted after the head was read, so that columns added for it are filled too; cells beyond
  // this count are ignored.
  unsigned l_nCols = p_pcList->GetColCount();
  ForEachElement(l_pcBody, [&](wxXmlNode* p_pcRow) {
    unsigned l_nRow = p_pcList->AppendEmptyRow();
    unsigned l_nCol = 0;
    ForEachElement(p_pcRow, [&](wxXmlNode* p_pcCell) {
      if (l_nCol >= l_nCols) return;
      wxString l_sText = GetText(p_pcCell);
      // Later sets hold only what differs from the first one.
      if (l_nRow == 0) {
        SetCellLiteral(p_pcList, 0, l_nCol, l_sText);
      } else if (l_sText != p_pcList->GetCell(0u, l_nCol)) {
        // A later set whose name differs from the first one's is renamed by its row, so the second
        // row becomes "V-Set 1".
        if (l_nCol == 0)
          p_pcList->SetCell(l_nRow, 0u, wxString::Format(wxT("V-Set %u"), l_nRow));
        else
          SetCellLiteral(p_pcList, l_nRow, l_nCol, l_sText);
      }
      // Counts cells that were left out as equal too, or the following ones would slip into the
      // wrong column.
      ++l_nCol;
    });
  });
  // Without this attribute the choice shared by the constants stays as it is.
  if (l_pcList && l_pcList->HasAttribute(wxT("active_row")))
    p_pcList->SetActiveList(GetAttributeUInt(l_pcList, wxT("active_row")));
  // Only the presence of the attribute counts; the active column becomes 0 whatever number it
  // holds.
  if (l_pcList && l_pcList->HasAttribute(wxT("active_col"))) p_pcList->SetActiveColumn(0);
  return true;
}

// Spreads an old single text over a table, chosen by the attribute's name: in "ParameterList" each
// field is the value of one set, in "FunctionList" the first field is a kind and the rest its
// arguments. Other attributes are left alone.
void KR_XmlReader::TransformOldCPN(KR_DS_Attribute* p_pcAttr, wxString p_sText) {
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr);
  if (!l_pcList || l_pcList->GetColCount() < 2) return;
  std::vector<wxString> l_vFields = OldFields(p_sText);
  if (l_pcList->GetName() == wxT("ParameterList")) {
    // The first empty field ends the list: "x#5;;7" sets the first row to 5 and never reaches 7.
    for (unsigned k = 0; k < l_vFields.size() && !l_vFields[k].IsEmpty(); ++k) {
      if (k >= l_pcList->GetRowCount()) {
        // Existing rows keep their names and only get a new value; a row that is missing is
        // appended and named "Set".
        k = l_pcList->AppendEmptyRow();
        l_pcList->SetCell(k, 0u, wxT("Set"));
      }
      SetCellLiteral(l_pcList, k, 1, l_vFields[k]);
    }
    return;
  }
  if (l_pcList->GetName() != wxT("FunctionList")) return;
  long l_nKind = 0;
  // A kind that is no number is treated as 0; the reset discards anything the failed conversion
  // may have stored.
  if (!Field(l_vFields, 1).ToLong(&l_nKind)) l_nKind = 0;
  wxString l_sFunction;
  switch (l_nKind) {
    case 0: l_sFunction = Field(l_vFields, 2); break;
    case 1:
      // The old layout kept both constants of the rate in the fields after the kind.
      if (Field(l_vFields, 2).IsEmpty() || Field(l_vFields, 3).IsEmpty()) {
        AddError(wxT("An old rate equation \"") + p_sText + wxT("\" could not be converted.\n"));
        return;
      }
      // For example, "x#1;2.5;0.1" becomes "MichaelisMenten(2.5,0.1)".
      l_sFunction = wxT("MichaelisMenten(") + Field(l_vFields, 2) + wxT(",") + Field(l_vFields, 3) + wxT(")");
      break;
    case 2: l_sFunction = wxT("MassAction(") + Field(l_vFields, 2) + wxT(")"); break;
    default:
      KR_MESSAGEBOX(wxT("Error reading the source file"), wxT("Default caption"), wxOK | wxCENTRE);
      AddError(wxT("An old rate equation \"") + p_sText + wxT("\" could not be converted.\n"));
      return;
  }
  // The failing cases have returned by now, so a text that could not be converted leaves the table
  // untouched.
  if (l_pcList->GetRowCount() == 0) l_pcList->AppendEmptyRow();
  SetCellLiteral(l_pcList, 0, 1, l_sFunction);
}
