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
// Several `Diagnose` rows: the layout given, with the kind's code, its field map as the header and its list.
StoreFactory rowSetStore(RowSetSpec spec);
// One row per control: the arrays given, with the kind's code and its list.
StoreFactory perControlStore(PerControlSpec spec);

}  // namespace qel::cert
