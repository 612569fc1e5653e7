#pragma once
// The class lists of the fee pages. Every class code stores the POSITION of the chosen entry in its list, not the
// number printed in it ("7.협약재료대" of list D is stored as 5).
#include <QStringList>

namespace qel::pickers {

enum class FeeList { A, B, C, D, E };

// A: class (`Br1`), B: extension (`Br2`), C: general (`Br3`), D: kind (`Br4`), E: narcotics (`Br5`).
const QStringList& feeList(FeeList list);

}  // namespace qel::pickers
