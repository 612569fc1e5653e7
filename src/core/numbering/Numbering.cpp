/*
 * Works out the next certificate number of a kind and year, and fills, sorts and searches the
 * sheet that lists certificates. A number is the four-digit year followed by a four-digit serial,
 * one above the highest found in the two tables Diagnose and DiagHead. List rows stream from the
 * query to a callback as UTF-8 views, which spares a string conversion for most cells. The sort
 * direction is one global state shared by the lists sorted here.
 */
#include "core/numbering/Numbering.h"

#include <algorithm>

#include <QVarLengthArray>

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel {

// 0 until the first sort, then 2 and 1 in turn.
int List_Sort_Order = 0;

namespace {

constexpr int kLastSerial = 9999;

// Accepts the ASCII digits alone, so toInt on an accepted text cannot fail.
bool isFourDigits(const QString& s) {
    return s.size() == 4 && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// One above the first serial of four digits the query gives (highest first), 1 when it gives none: a serial
// another program wrote otherwise ("abcd", "9e99", "12") is passed over. The few highest are read first (a
// database server sends a query's every row), all of them only when none of those has four digits.
db::DbError nextFrom(db::Database& database, const QString& sql, const QVariantList& params, int& next) {
    // `sql` must sort the serials downwards and have no LIMIT of its own, since one is appended
    // for the first pass. With "abcd" above "0012" the first is skipped and `next` becomes 13.
    constexpr int kFirstRows = 8;
    next = 1;
    for (const bool all : {false, true}) {
        db::Query q = all ? database.query(sql, params) : database.query(sql + QStringLiteral(" LIMIT ?"), QVariantList(params) << kFirstRows);
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString serial = text::trimBlanks(q.text(0));
            if (!isFourDigits(serial)) continue;
            next = serial.toInt() + 1;
            return q.error();
        }
        // Fewer than 8 rows means the table had no more, so the unlimited second pass would find
        // nothing new.
        if (q.error() || rows < kFirstRows) return q.error();
    }
    return {};
}

// A value of a list's row as UTF-8: the engine's text where it has one, else the text of a number with a fraction
// or a blob, kept in `spill`.
QByteArrayView listText(const db::Query& q, int i, QByteArray& spill) {
    QByteArrayView t;
    // The view points into `spill`, so the caller must keep that buffer unchanged for as long as
    // it uses the view.
    if (!q.engineText(i, t)) t = spill = q.text(i).toUtf8();
    return t;
}

}  // namespace

db::DbError readDiagnoseList(const QString& kind, const QString& chartNo, const DiagnoseListRow& row) {
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    db::Query q = chartNo.isEmpty()
                      ? database.query(QStringLiteral("SELECT tt43, tt10, tt2, Yy, \"No\" FROM Diagnose WHERE Sw = ? ORDER BY tt10"), {kind})
                      : database.query(QStringLiteral("SELECT tt43, tt10, tt2, Yy, \"No\" FROM Diagnose WHERE Sw = ? AND tt10 = ? ORDER BY tt43"),
                                       {kind, chartNo});
    // One buffer per selected column, so that converting one value cannot overwrite another of the
    // same row. The views given to `row` hold during that call alone: the next record reuses these
    // buffers and `number`.
    std::array<QByteArray, 5> spill;
    QVarLengthArray<char, 64> number;
    while (q.next()) {
        std::array<QByteArrayView, 4> cells;
        for (int c = 0; c < 3; ++c) cells[static_cast<size_t>(c)] = listText(q, c, spill[static_cast<size_t>(c)]);
        const QByteArrayView year = listText(q, 3, spill[3]), serial = listText(q, 4, spill[4]);
        number.clear();  // the buffer's room stays for the next row
        number.append(year.data(), year.size());
        number.append('-');
        number.append(serial.data(), serial.size());
        cells[3] = QByteArrayView(number.constData(), number.size());
        row(cells);
    }
    return q.error();
}

namespace {

db::DbError fillList(sheet::Sheet& list, const QString& kind, const QString& chartNo) {
    // Old text is cleared before the sheet shrinks, as the rows that remain would otherwise keep
    // it.
    list.blockAction(1, 1, list.maxCols(), list.maxRows(), sheet::Sheet::ActionClearText);
    list.setMaxRows(kDiagnoseListSpareRows);
    list.setActiveCell(1, 1);
    int n = 0;
    const db::DbError e = readDiagnoseList(kind, chartNo, [&](const std::array<QByteArrayView, 4>& cells) {
        ++n;
        // the rows grow by half again as many at a time, and end as many as the list needs
        if (list.maxRows() < n + kDiagnoseListSpareRows) list.setMaxRows(std::max(n + kDiagnoseListSpareRows, list.maxRows() * 3 / 2));
        for (int c = 0; c < 4; ++c) list.setUtf8Text(c + 1, n, QUtf8StringView(cells[static_cast<size_t>(c)]));
    });
    // Takes back the surplus of the stepwise growth. After a read error the rows received so far
    // stay in the list, and the error is returned.
    if (list.maxRows() != n + kDiagnoseListSpareRows) list.setMaxRows(n + kDiagnoseListSpareRows);
    return e;
}

}  // namespace

db::DbError nextDiagSerial(db::Database& database, const QString& kind, const QString& year, int& serial) {
    int a = 1;
    int b = 1;
    db::DbError e = nextFrom(database,
                             QStringLiteral("SELECT \"No\" FROM Diagnose WHERE Sw = ? AND Yy = ? ORDER BY \"No\" DESC"),
                             {kind, year}, a);
    if (!e)
        e = nextFrom(database,
                     QStringLiteral("SELECT No_T FROM DiagHead WHERE DiagIndex_I = ? AND YYYY_T = ? ORDER BY No_T DESC"),
                     {static_cast<int>(text::leadingNumber(kind)), year}, b);
    // With 0012 the highest in Diagnose and 0015 in DiagHead the candidates are 13 and 16, and 16
    // is free in both. `serial` is set even after an error, so callers must test the result first.
    serial = std::max(a, b);
    return e;
}

NextNumber Set_Next_Diag_No(const QString& issueDateText, const QString& kind) {
    NextNumber r;
    const QString year = issueDateText.left(4);
    if (!isFourDigits(year)) {
        r.error = db::DbError::make(db::kInvalidArgument,
                                    QStringLiteral("발행일 '%1'에 네 자리 연도가 없어 증명서 번호를 정할 수 없습니다.").arg(issueDateText));
        return r;
    }
    // Read-only: the number is worked out, not reserved, and stays open until a certificate is
    // stored under it.
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, r.error);
    if (r.error) return r;
    int serial = 1;
    if ((r.error = nextDiagSerial(database, kind, year, serial))) return r;
    // A stored 9999 yields 10000, which no longer fits four digits. This is reported through
    // `exhausted` and a message, with `error` left empty.
    if (serial > kLastSerial) {
        r.exhausted = true;
        ui::showMessage(QStringLiteral("%1년의 가장 큰 번호가 %1-%2이어서 다음 번호를 만들 수 없습니다. 비어 있는 번호를 직접 입력하세요.")
                            .arg(year)
                            .arg(kLastSerial),
                        {}, ui::MsgIcon::Warning);
        return r;
    }
    // Year "2024" and serial 13 give "20240013"; the padding keeps text order equal to number
    // order, which the descending queries rely on.
    r.yearNo = year + QStringLiteral("%1").arg(serial, 4, 10, QChar(u'0'));
    return r;
}

db::DbError Diagnose_List_All(sheet::Sheet& list, const QString& kind) { return fillList(list, kind, {}); }

db::DbError Diagnose_List_CODE(sheet::Sheet& list, const QString& kind, const QString& chartNo) { return fillList(list, kind, chartNo); }

void Sort_By_Header(sheet::Sheet& list, int col, int row) {
    // Row 0 is the header; clicks on other rows do nothing.
    if (row != 0) return;
    // Counts rows down to the first blank in column 1, which keeps the spare rows at the end out
    // of the sort.
    int filled = 0;
    while (filled < list.maxRows() && !text::trimBlanks(list.text(1, filled + 1)).isEmpty()) ++filled;
    if (filled < 2) return;
    // Reached only with two or more rows, so a click on a shorter list leaves the direction as it
    // was. The first sort moves 0 to 2.
    List_Sort_Order = List_Sort_Order < 2 ? 2 : 1;
    list.sortRows(1, 1, list.maxCols(), filled, {{col, List_Sort_Order == 1}});
}

bool Focus_Row_By_Text(sheet::Sheet& sheet, int col, const QString& text) {
    // Starts at the header row, and the first match wins. Cells are trimmed but `text` is not, so
    // it must come trimmed; without a match the active cell stays where it was.
    for (int r = 0; r <= sheet.maxRows(); ++r) {
        if (text::trimBlanks(sheet.text(col, r)) == text) {
            sheet.setActiveCell(col, r);
            return true;
        }
    }
    return false;
}

}  // namespace qel
