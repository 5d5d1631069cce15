/*
 * Supplies the destructor and a double-click default that leaves the tree untouched.
 */
#include "kr_toolkit/KR_TreeItemdata.h"

KR_TreeItemdata::~KR_TreeItemdata() = default;

void KR_TreeItemdata::OnDoubleClick(KR_WDG_Treectrl*) {}
