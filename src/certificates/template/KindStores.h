#pragma once
// The stores a kind's table may name (KindSpec::store): each made over the kind's field map and list.
#include "BufferedStore.h"
#include "FieldStore.h"
#include "KindSpec.h"
#include "PerControlStore.h"
#include "RowSetStore.h"

namespace qel::cert {

// One `Diagnose` record through the record buffer (the default).
StoreFactory bufferedStore();
// One `Diagnose` record written by field name, keyed by the number or by the chart number.
StoreFactory fieldStore(KeyRule key = KeyRule::Number);
// What every screen of the direct-storage kinds shares: a fixed single border without minimise and maximise
// buttons, a print that goes on on the default printer when the certificate printer cannot be made the default, a
// phrase that finds no free line adding nothing without a word, an edited phrase-book row adding an empty row at every
// change, and F1 finding the picked patient's first row in the List tab.
void directScreen(KindSpec& s);
// The settings the screens writing their certificate by field name share: the field store (keyed by `key`), the
// List tab by number (`listDate`, the chart number, the name `tt1`, the number) with 50 spare rows, no "신규" or
// "수정" in the caption, a refused save told by the database's description, a number nothing is stored under
// leaving the sheet as it is, and what every direct-storage screen shares (directScreen).
void directStorage(KindSpec& s, const char* listDate = "tt41", KeyRule key = KeyRule::Number);
// Several `Diagnose` rows: the layout given, with the kind's code, its field map as the header and its list.
StoreFactory rowSetStore(RowSetSpec spec);
// One row per control: the arrays given, with the kind's code and its list.
StoreFactory perControlStore(PerControlSpec spec);

}  // namespace qel::cert
