/*
 * Builds one SQL condition from the filter, runs it on the visit databases of the years in the
 * period and writes a row per visit while adding up nine amounts. The two heading rows are written
 * last, from those sums. The condition and its parameters are made once and shared by all years,
 * so they must not depend on a single database.
 */
#include "Payments.h"

#include <limits>

#include "Amounts.h"
#include "FinderLists.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kAny = std::numeric_limits<int>::max();

// The selected fields, in this order: the amounts from SPrice on are read as 64-bit numbers.
const QString kSelect = QStringLiteral(
    "SELECT Ymd, Code, Nm, Gb2, Gb5, Gb1, SPrice, TotPrice, BPrice, DC, MPrice, HPrice, IPrice, CPrice, BiPrice FROM List");
// Each name is the column number of the result, so a field added to or moved in kSelect must be
// changed here too.
enum Field { Ymd, Code, Nm, Gb2, Gb5, Gb1, SPrice, TotPrice, BPrice, DC, MPrice, HPrice, IPrice, CPrice, BiPrice };

qint64 amount(const db::Query& q, int field) { return q.value(field).toLongLong(); }

}  // namespace

db::DbError listPayments(sheet::Sheet& list, const PaymentFilter& f, PaymentTotals* totals) {
    startList(list);
    QString where = QStringLiteral("Ymd >= ? AND Ymd <= ?");
    // Parameters are bound by position: each condition with a question mark must append its value
    // at the same step.
    QVariantList params{f.from, f.to};
    if (const QString c = text::trimBlanks(f.chartNo); !c.isEmpty()) {
        where += QStringLiteral(" AND Code = ?");
        params << c;
    }
    if (const QString n = text::trimBlanks(f.name); !n.isEmpty()) {
        where += QStringLiteral(" AND Nm = ?");
        params << n;
    }
    if (f.department > 0) {
        where += QStringLiteral(" AND Gb2 = ?");
        params << f.department;
    }
    if (f.room > 0) {
        where += QStringLiteral(" AND Gb5 = ?");
        params << f.room;
    }
    // COALESCE makes a missing mark count as 0; without it the comparison with NULL would drop the
    // visit.
    if (!f.withSPrice) where += QStringLiteral(" AND COALESCE(tn4, 0) <> 1");
    if (f.outpatientOnly) where += QStringLiteral(" AND COALESCE(Gb1, 0) BETWEEN 0 AND 5");
    // A missing class counts as 0 and is left out as well. Together with `outpatientOnly`, classes
    // 1 to 5 remain.
    if (setupIsYes(197) && !f.withSPrice) where += QStringLiteral(" AND COALESCE(Gb1, 0) <> 0");
    where += QStringLiteral(" AND (SPrice > 0 OR TotPrice > 0 OR MPrice > 0 OR HPrice > 0 OR IPrice > 0)");

    PaymentTotals t;
    const QStringList& rooms = consultingRooms();
    // Starts at 2, the last heading row, so that the visits begin below the totals.
    int last = kFirstPaymentRow - 1;
    // The years come from the first four digits: "20231215" to "20240110" covers 2023 and 2024.
    // The sort applies within one database.
    const db::DbError e = forEachVisitYear(f.from.left(4).toInt(), f.to.left(4).toInt(), [&](db::Database& database) {
        db::Query q = database.query(kSelect + QStringLiteral(" WHERE %1 ORDER BY Ymd, tn3, Tme").arg(where), params);
        while (q.next()) {
            const int row = appendRow(list, last);
            const qint64 gb1 = amount(q, Gb1);
            // With TotPrice 12000 and BPrice 3600, class 0 shows 12000 as received and class 1
            // shows 3600. A NULL class reads as 0.
            const qint64 received = f.withSPrice ? amount(q, SPrice) : amount(q, gb1 == 0 ? TotPrice : BPrice);
            // The order is that of columns 6 to 14, because the index is added to
            // pay_col::Received below; index 3, HPrice, lands in column 9. PaymentTotals::at
            // relies on the same order.
            const std::array<qint64, 9> values{received,          amount(q, DC),       amount(q, MPrice),
                                               amount(q, HPrice), amount(q, IPrice),   amount(q, TotPrice),
                                               amount(q, BPrice), amount(q, CPrice),   amount(q, BiPrice)};
            list.setText(pay_col::Date, row, dashedDate(q.text(Ymd)));
            list.setText(pay_col::Code, row, text::trimBlanks(q.text(Code)));
            list.setText(pay_col::Name, row, text::trimBlanks(q.text(Nm)));
            list.setText(pay_col::Department, row, entryIn(finderDepartments(), q.value(Gb2), 1, kAny));
            list.setText(pay_col::Room, row, entryIn(rooms, q.value(Gb5), 1, static_cast<int>(rooms.size())));
            for (size_t i = 0; i < values.size(); ++i) {
                list.setText(pay_col::Received + static_cast<int>(i), row, groupedAmount(values[i]));
                t.sums[i] += values[i];
            }
            list.setText(pay_col::Class, row, QString::number(gb1));
        }
        return q.error();
    });
    list.setText(pay_col::Room, 1, QStringLiteral("합계 :"));
    for (size_t i = 0; i < t.sums.size(); ++i) list.setText(pay_col::Received + static_cast<int>(i), 1, groupedAmount(t.sums[i]));
    list.setText(pay_col::Room, 2, QStringLiteral("수입금 :"));
    // Received 10000, discount 1000, unpaid 2000, refund 500 and 300 received later give 6800.
    list.setText(pay_col::Received, 2, groupedAmount(t.income()));
    if (totals) *totals = t;
    return e;
}

}  // namespace qel::pickers
