/*
 * Turns rows of the own-fee work list into what the fee editor and the `Medi` table need, and
 * back. Rows come in from a search result or from a reload of the stored own fees, both placing
 * result columns one to the right. For a save, readOwnFeeRow() checks a marked row and
 * putOwnFeeRow() then lays it over the base fee already loaded in the editor's grids. Deleting
 * goes straight to the database.
 */
#include "OwnFees.h"

#include <QStringList>

#include <algorithm>
#include <array>

#include "FeeGrids.h"
#include "FeeRecord.h"
#include "FeeSearch.h"
#include "PageRecords.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

// The work list's class columns 6 to 10: the list and the field (Br1 to Br5 as 0 to 4) of each.
constexpr std::array<std::pair<FeeList, int>, 5> kClassColumns{
    {{FeeList::A, 0}, {FeeList::D, 3}, {FeeList::C, 2}, {FeeList::B, 1}, {FeeList::E, 4}}};
constexpr int kResultTt4 = 30;  // the base code of an own fee in the result grid

QString cell(const sheet::Sheet& s, int col, int row) { return text::trimBlanks(s.text(col, row)); }

// Codes differing only in case count as the same, so "ab1" equals "AB1".
bool sameCode(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

}  // namespace

// The whole text is tried first, then the number before the first dot. "7" matches no full entry
// of list D, but its number 7 equals that of "7.협약재료대", giving 5; "7abc" has no dot, is not
// numeric and gives -1.
int classPosition(FeeList list, const QString& text) {
    const QString t = text::trimBlanks(text);
    if (t.isEmpty()) return 0;
    const QStringList& entries = feeList(list);
    if (const qsizetype at = entries.indexOf(t); at >= 0) return static_cast<int>(at);
    const QString number = t.section(u'.', 0, 0);
    if (number.isEmpty() || !text::isNumeric(number)) return -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (text::leadingNumber(entries[i]) == text::leadingNumber(number)) return static_cast<int>(i);
    return -1;
}

bool addToWorkList(const sheet::Sheet& results, int row, sheet::Sheet& work) {
    const QString code = cell(results, 1, row);
    if (row < 1 || code.isEmpty()) return false;
    for (int r = 1; r <= work.maxRows(); ++r)
        if (sameCode(cell(work, own_col::Base, r), code)) return false;
    const int at = work.maxRows() + 1;
    work.setMaxRows(at);
    // The shift puts the result's code into the base column. A plain fee "A1" so gets A1 as own
    // and base code, which readOwnFeeRow() refuses until another own code is typed. An own fee
    // "Z1" made from "A1" has its base replaced by A1 on the next line.
    for (int c = 1; c < kFeeColumns; ++c) work.setText(c + 1, at, cell(results, c, row));
    if (const QString base = cell(results, kResultTt4, row); !base.isEmpty()) work.setText(own_col::Base, at, base);
    work.setText(own_col::Own, at, code);
    return true;
}

db::DbError reloadOwnFees(sheet::Sheet& work, const Progress& progress) {
    Conditions own;
    own.add(QStringLiteral("tn1"), Match::Equals, 1);
    // the list leaves its empty state first: a block clear of a sheet without rows would take its headings
    work.setMaxRows(std::max(work.maxRows(), 1));
    // the result columns shifted one to the right, the base code (tt4) second
    return fillFeeRows(work, own, kFeeColumns, 0, [](int col) { return col == 1 ? own_col::Own : col == kResultTt4 ? own_col::Base : col + 1; },
                       progress);
}

bool ownFeeRowMarked(const sheet::Sheet& work, int row) {
    return !cell(work, own_col::Own, row).isEmpty() && cell(work, own_col::Changed, row) == kChangedMark;
}

// The checks stop at the first refusal, so `classes` may be only partly filled when `refusal` is
// set.
OwnFeeRow readOwnFeeRow(const sheet::Sheet& work, int row) {
    OwnFeeRow r;
    r.own = cell(work, own_col::Own, row);
    r.base = cell(work, own_col::Base, row);
    r.unit = cell(work, own_col::Unit, row);
    r.claimFrom = cell(work, own_col::ClaimFrom, row);
    r.claimWeek = cell(work, own_col::ClaimFrom + 1, row);
    r.claimMonth = cell(work, own_col::ClaimFrom + 2, row);
    // An empty base passes here, because the editor's look-up returns false for it and nothing is
    // saved.
    if (!r.base.isEmpty() && sameCode(r.own, r.base)) {  // the base fee would be written over
        r.refusal = QStringLiteral("자기수가 코드가 기본수가 코드와 같습니다.");
        return r;
    }
    FeeRecord stored;
    const ReadResult read = readFee(r.own, stored);
    if (read.failed()) {
        r.refusal = read.error.description;
        return r;
    }
    // A code not stored yet is a new own fee, and a stored own fee may be written over; only a
    // stored fee of another kind is refused.
    if (read.found && !stored.own) {
        r.refusal = QStringLiteral("'%1'은(는) 자기수가가 아닌 수가입니다.").arg(r.own);
        return r;
    }
    for (size_t i = 0; i < kClassColumns.size(); ++i) {
        const QString text = cell(work, own_col::FirstClass + static_cast<int>(i), row);
        const int position = classPosition(kClassColumns[i].first, text);
        if (position < 0) {
            r.refusal = QStringLiteral("분류 '%1'이(가) 목록에 없습니다.").arg(text);
            return r;
        }
        // Columns do not follow the field order: column 7 is read against list D and goes to
        // classes[3], column 9 against list B to classes[1].
        r.classes[static_cast<size_t>(kClassColumns[i].second)] = position;
    }
    return r;
}

// Only the last generation row is replaced, so the earlier generations keep what the base fee
// brought into the editor.
void putOwnFeeRow(const sheet::Sheet& work, int row, sheet::Sheet& prices, sheet::Sheet& rules) {
    prices.setText(price_col::Date, kGenerations, shownGenerationDate(work.text(own_col::Date, row)));
    prices.setText(price_col::Korean, kGenerations, cell(work, own_col::Korean, row));
    prices.setText(price_col::English, kGenerations, cell(work, own_col::English, row));
    prices.setText(price_col::Insurance, kGenerations, cell(work, own_col::Insurance, row));
    for (int k = 0; k < 5; ++k) prices.setText(price_col::FirstPrice + k, kGenerations, cell(work, own_col::FirstPrice + k, row));
    // The codes lie side by side in the work list but one below the other in the rules grid: row 1
    // takes columns 15 and 20, row 5 takes 19 and 24.
    for (int r = 1; r <= kGenerations; ++r) {
        rules.setText(rule_col::FeeCode, r, cell(work, own_col::FirstFeeCode + r - 1, row));
        rules.setText(rule_col::DiseaseCode, r, cell(work, own_col::FirstDiseaseCode + r - 1, row));
    }
}

OwnFeeDelete deleteOwnFee(const QString& code, db::DbError* error) {
    const QString key = text::trimBlanks(code);
    OwnFeeDelete outcome = OwnFeeDelete::Failed;
    const int e = writeInTransaction(
        Medi_Db_Path,
        [&](db::Database& d) {
            QVariant own;
            {
                // The inner block ends the query before the DELETE runs on the same database.
                db::Query q = d.query(QStringLiteral("SELECT tn1 FROM Medi WHERE Code = ?"), {key});
                const bool stored = q.next();
                if (q.error()) return q.error();
                if (!stored) {
                    outcome = OwnFeeDelete::NotStored;
                    // An empty error ends the transaction as a success with nothing written;
                    // `outcome` carries the reason.
                    return db::DbError();
                }
                own = q.value(0);
            }
            if (own.toInt() != 1) {
                outcome = OwnFeeDelete::NotOwnFee;
                return db::DbError();
            }
            outcome = OwnFeeDelete::Deleted;
            // The tn1 condition is repeated so that the statement itself cannot remove another
            // kind of fee.
            return d.execute(QStringLiteral("DELETE FROM Medi WHERE Code = ? AND tn1 = 1"), {key});
        },
        error);
    // `outcome` already says Deleted before the DELETE has run, so an error from the transaction
    // has to override it.
    return e ? OwnFeeDelete::Failed : outcome;
}

}  // namespace qel::pickers
