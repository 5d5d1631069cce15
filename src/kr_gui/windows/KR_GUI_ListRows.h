// Lists of choices shown with every entry in sight.
#pragma once

class wxDialog;

// Makes the dialog's list box tall enough to show all its entries one below the other, as far
// as the screen allows, then fits the dialog around it and centres it. The toolkit's own list
// stops at about ten entries, which it also counts lower than the theme draws them, and hides
// the rest below its scroll bar.
void KR_GUI_ShowListWhole(wxDialog* p_pcDialog);
