#pragma once
// The month of a date as the chart system names its months.
#include <QString>
#include <QStringView>

namespace qel {

// "YYYYMM" of a date "YYYY-MM-DD" (a visit-list date).
QString monthOfDate(QStringView date);

}  // namespace qel
