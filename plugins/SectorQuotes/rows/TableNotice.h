#pragma once

namespace SectorQuotes {

// Tells the form that the table's rows are ready to repaint (CKTypeOk, 0).
void AnnounceTableOk();

}  // namespace SectorQuotes
