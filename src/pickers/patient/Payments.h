#pragma once
// The finder's tab "수납현황": the period's payments of every yearly visit database with their totals.
#include <QString>

#include <array>

#include "platform/db/DbError.h"
#include "platform/sheet/Sheet.h"

namespace qel::pickers {

// Columns of the payments sheet; rows 1 and 2 hold the totals and the visits follow from row 3.
namespace pay_col {
constexpr int Date = 1, Code = 2, Name = 3, Department = 4, Room = 5, Received = 6, Discount = 7, Unpaid = 8, Refund = 9,
              UnpaidReceived = 10, Total = 11, Own = 12, Claimed = 13, Uncovered = 14, Class = 15;
}
constexpr int kFirstPaymentRow = 3;

struct PaymentFilter {
    QString from{}, to{};    // "YYYYMMDD"
    QString chartNo{}, name{};  // each when not blank
    int department = 0, room = 0;  // positions; 0 no filter
    bool outpatientOnly = true;    // "외래만": classes 0 to 5
    bool withSPrice = false;       // the right-click listing: SPrice as the amount received, hidden visits too
};

// The nine sums of columns 6 to 14, exact in 64 bits.
struct PaymentTotals {
    std::array<qint64, 9> sums{};
    qint64 at(int col) const { return sums[static_cast<size_t>(col - pay_col::Received)]; }
    // "수입금": received − discount − unpaid − refund + unpaid received later
    qint64 income() const {
        using namespace pay_col;
        return at(Received) - at(Discount) - at(Unpaid) - at(Refund) + at(UnpaidReceived);
    }
};

// Empties the sheet and lists the payments from row 3, by day, order number and time: 1 day "YYYY-MM-DD", 2 chart
// number, 3 name, 4 department, 5 room, 6 amount received (SPrice for the right-click listing, else TotPrice of a
// general patient and BPrice of the others), 7 DC, 8 MPrice, 9 HPrice, 10 IPrice, 11 TotPrice, 12 BPrice, 13 CPrice,
// 14 BiPrice, 15 the class Gb1. Row 1 "합계 :" with the sums, row 2 "수입금 :" with the income. Hidden visits
// (tn4 = 1) and, with setup code 197 "YES", general patients are left out unless `withSPrice`; only visits with an
// amount above 0 in SPrice, TotPrice, MPrice, HPrice or IPrice are listed. A database that is there but cannot be
// read stops the listing with its error (the totals are those of the rows listed).
db::DbError listPayments(sheet::Sheet& list, const PaymentFilter& f, PaymentTotals* totals = nullptr);

}  // namespace qel::pickers
