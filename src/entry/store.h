// Storing the edited value and erasing the return, with what they show.
#pragma once

// Stores the record of EditArea at CurrentPosition (as StoreCellValue). Returns 0, or
// 1 after reporting why nothing was stored (message 69 or 51).
int StoreValue();
// Reports what StoreCellValue (or PutText) returned; 0 when it stored, else 1.
int ReportStored(int stored);
// Frees every entry with "Erasing file from memory" and the Wait indicator on screen.
void EraseAllEntries();
