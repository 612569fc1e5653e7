#pragma once
// The chart history of the "Chart" tab: the diagnoses, slips and present-illness notes the chart system recorded,
// month by month, newest first.
#include <QString>
#include <QStringList>

#include "platform/sheet/Sheet.h"

namespace qel {

// The three lists of the tab, by list index (-1: no item chosen).
struct ChartFilter {
    int period = 0;     // 0 "2개월", 1 "1년", 2 "2년", 3 "All", 4 "1개월", 5 "3개월", 6 "6개월"
    int slipClass = 0;  // 0 "00. All" to 31 "31. 기타"
    int content = 0;    // 0 "All", 1 병명만, 2 증상만, 3 처방만, 4 병명+증상, 5 병명+처방, 6 증상+처방
};

struct ChartHistoryResult {
    int items = 0;
    // "YYYYMM" of the months to show whose chart database exists and could not be read, wholly or in part
    QStringList missingMonths;
};

// Fills the history sheet for chartNo from the start month "YYYYMM" back as the period says, the earlier
// months only where the visit list has a visit. Columns: 1 code, 2 "NO", 3 date, 4 the item's key letter and
// number, 5 the text, 6 dose, 7 days, 8 Yb, 9 the day and kind of a diagnosis or "V" of a slip line.
// `day` is passed as "01" by the screens and plays no part.
ChartHistoryResult Load_Chart_History(sheet::Sheet& history, const sheet::Sheet& visits, const ChartFilter& filter,
                                      const QString& month, const QString& day, const QString& chartNo);

}  // namespace qel
