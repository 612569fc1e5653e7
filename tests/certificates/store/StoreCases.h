#pragma once
// Small fixture kinds, one per way of keeping a certificate, for the store tests.
#include <functional>
#include <memory>

#include "BufferedStore.h"
#include "FieldStore.h"
#include "PerControlStore.h"
#include "RowSetStore.h"

namespace qel::testing {

cert::FieldMap bufferedFields();       // a buffered kind "02"
cert::FieldStoreSpec fieldSpec();      // a field kind "14"
cert::RowSetSpec pagesSpec();          // the pages of kind "10"
cert::RowSetSpec linesSpec();          // the claim lines of kind "20"
cert::PerControlSpec perControlSpec(); // kind "25": 5 masks, 20 texts, an option pair

}  // namespace qel::testing
