// The property dialog's widget for each editor kind that the net-class tables name. Installed
// when the program library loads, so that every graph built with windows available registers
// its widgets; the model itself never names a widget class.
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ArcInscription.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColExtMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBool.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogChoice.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogFilename.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogGraphic.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogMultiline.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogShowOnly.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSoundList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogUnsigned.h"
#include "kr_gui/widgets/dialogs/KR_WDG_Guard.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StDummyMarking.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTable.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTableName.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StParameterList.h"

namespace {

// Turns an editor kind into a freshly allocated widget and hands it over as a raw pointer, or
// gives null when there is nothing to build. Page and ordering go to each widget's constructor;
// the minimum and maximum are read for Unsigned alone and ignored for the other kinds.
KR_WDG_DialogBase* NewEditorWidget(KR_DS_EditorKind p_eKind, const wxString& p_sPage,
                                   unsigned p_nOrdering, unsigned p_nMinimum,
                                   unsigned p_nMaximum) {
  // There is no default label, so a compiler with the switch warning on can name a kind that was
  // added to the enum but not here. At run time such a kind drops through to the null at the end.
  switch (p_eKind) {
    // Null is a regular answer for this kind, so whoever calls the factory has to be ready for it.
    // NoEditor differs: it does get a widget object.
    case KR_DS_EditorKind::None: return nullptr;
    case KR_DS_EditorKind::Text: return new KR_WDG_DialogText(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::Multiline: return new KR_WDG_DialogMultiline(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::ShowOnly: return new KR_WDG_DialogShowOnly(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::Bool: return new KR_WDG_DialogBool(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::Filename: return new KR_WDG_DialogFilename(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::ColList: return new KR_WDG_DialogColList(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::Graphic: return new KR_WDG_DialogGraphic(p_sPage, p_nOrdering);
    // Here the bounds stand between page and ordering. All three numbers are unsigned, so swapping
    // them would compile without complaint.
    case KR_DS_EditorKind::Unsigned:
      return new KR_WDG_DialogUnsigned(p_sPage, p_nMinimum, p_nMaximum, p_nOrdering);
    case KR_DS_EditorKind::SoundList: return new KR_WDG_DialogSoundList(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::FunctionList: return new KR_WDG_StFunctionList(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::LookupTable: return new KR_WDG_StLookupTable(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::LookupTableName:
      return new KR_WDG_StLookupTableName(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::ParameterList: return new KR_WDG_StParameterList(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::List: return new KR_WDG_DialogList(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::Colorset: return new KR_WDG_DialogChoice(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::NoEditor: return new KR_WDG_StDummyMarking(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::Guard: return new KR_WDG_Guard(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::ArcInscription: return new KR_WDG_ArcInscription(p_sPage, p_nOrdering);
    // Kind and class names do not pair up one to one: ColMarkingList builds the ColExt widget,
    // while ColStMarkingList builds the ColSt one.
    case KR_DS_EditorKind::ColMarkingList: return new KR_WDG_ColExtMarkingList(p_sPage, p_nOrdering);
    case KR_DS_EditorKind::ColStMarkingList: return new KR_WDG_ColStMarkingList(p_sPage, p_nOrdering);
    // The same class as for ShowOnly, with ShownTotal of the ColSt marking list as an extra
    // argument, so a change to that function also reaches this kind.
    case KR_DS_EditorKind::ColMarkingTotal:
      return new KR_WDG_DialogShowOnly(p_sPage, p_nOrdering, &KR_WDG_ColStMarkingList::ShownTotal);
    case KR_DS_EditorKind::ColStFunctionList: return new KR_WDG_ColStFunctionList(p_sPage, p_nOrdering);
  }
  // Reached only by a value that no case lists, such as a number cast to the enum.
  return nullptr;
}

// The factory pointer is constant-initialised (null) before any dynamic initialiser runs.
const bool g_bInstalled = (KR_DS_SetEditorFactory(&NewEditorWidget), true);

}  // namespace
