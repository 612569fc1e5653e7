/*
 * Walks the yearly visit databases and lays a patient's visits out as rows of a sheet, from which
 * the month strip and the first chart month are worked out. Load_Visit_List has to run first,
 * since the other two read the dates it wrote rather than the databases. They depend on its
 * layout: visits from row 1 down without a hole, oldest first, then empty rows. forEachVisitYear
 * is the shared way through the years and leaves its last file name in the global List_Db_Path.
 */
#include "core/visits/VisitList.h"

#include <QDate>

#include "core/setup/SetupValues.h"
#include "core/text/MonthText.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel {

QString Chart_Month;

namespace {

constexpr int kSpareRows = 20;
constexpr qint64 kVisitMonthColour = 128;  // &H80

// Visit-list columns and the `list` fields written into them.
const struct {
    int col;
    const char* field;
} kColumns[] = {{3, "SPrice"}, {4, "DC"},     {5, "MPrice"}, {6, "HPrice"}, {7, "IPrice"}, {8, "Gb1"},
                {9, "AsCode"}, {10, "TPrice"}, {15, "Gb3"},   {16, "tn1"},  {17, "tn2"}};

// Eight stored characters become ten ("20060105" gives "2006-01-05"), the length by which
// isVisitRow knows a visit.
QString visitDate(const QString& ymd) { return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2); }

}  // namespace

QString yearlyVisitDatabase(int year) {
    return text::trimBlanks(Setup_Value[28]) + QString::number(year) + QStringLiteral(".mdb");
}

db::DbError forEachVisitYear(int first, int last, const std::function<db::DbError(db::Database&)>& read) {
    if (text::trimBlanks(Setup_Value[28]).isEmpty()) return {};
    for (int year = first; year <= last; ++year) {
        List_Db_Path = yearlyVisitDatabase(year);
        db::DbError e;
        // The database lives for one pass of the loop, so `read` must not keep a reference to it.
        db::Database database = db::Database::open(List_Db_Path, db::OpenMode::ReadOnly, e);
        if (e.number == db::kFileNotFound) continue;  // no visits recorded that year
        if (e) return e;
        if ((e = read(database))) return e;
    }
    return {};
}

bool isVisitRow(const sheet::Sheet& visits, int row) { return text::trimBlanks(visits.text(1, row)).size() == 10; }

db::DbError Load_Visit_List(sheet::Sheet& visits, const QString& chartNo) {
    visits.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClearText);
    visits.setMaxRows(kSpareRows);
    const int thisYear = QDate::currentDate().year();
    // the first day of the visit data counts when it has ten characters: its first four, read as a number
    const QString first = text::trimBlanks(Setup_Value[19]);
    // "2004-03-01" starts the list in 2004. A start after this year reads no database at all.
    const int startYear = first.size() == 10 ? text::leadingInt(first.left(4)) : thisYear;
    QString fields = QStringLiteral("Ymd");
    // The query takes its fields in the order of kColumns behind Ymd, so the field of entry i is
    // read back at i + 1.
    for (const auto& c : kColumns) fields += QStringLiteral(", ") + QString::fromLatin1(c.field);
    if (text::trimBlanks(Setup_Value[28]).isEmpty()) {  // the clinic keeps no visit databases: nothing to list
        List_Db_Path = QString::number(thisYear) + QStringLiteral(".mdb");
        return {};
    }
    int row = 0;
    const db::DbError e = forEachVisitYear(startYear, thisYear, [&](db::Database& database) {
        // The NULL test is needed because in SQL a NULL `tn4` does not satisfy `<> 1`, and those
        // visits would drop out.
        db::Query q = database.query(
            QStringLiteral("SELECT %1 FROM list WHERE Code = ? AND (tn4 IS NULL OR tn4 <> 1) ORDER BY Ymd").arg(fields),
            {chartNo});
        while (q.next()) {
            ++row;
            // Each visit adds a row to the 20 spare ones, so three visits make 23 rows. `row`
            // counts on from year to year.
            visits.setMaxRows(visits.maxRows() + 1);
            visits.setText(1, row, visitDate(q.text(0)));
            for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) visits.setText(kColumns[i].col, row, q.text(i + 1));
        }
        return q.error();
    });
    if (e) return e;
    visits.setActiveCell(1, row);
    return {};
}

void Mark_Visit_Month(sheet::Sheet& months, const sheet::Sheet& visits, const QString& dateText) {
    // Both rows are reset first, so no mark of an earlier patient or date stays behind.
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 13; ++c) {
            months.setForeColor(c, r, sheet::kButtonShadow);
            months.setBold(c, r, false);
        }
        months.setText(13, r, QString());
    }
    const int y = dateText.left(4).toInt();
    for (int r = 1; r <= visits.maxRows() && isVisitRow(visits, r); ++r) {
        const QString date = text::trimBlanks(visits.text(1, r));
        const int year = date.left(4).toInt();
        const int month = date.mid(5, 2).toInt();
        // For a dateText of 2006, visits of 2006 go to row 2 and those of 2005 to row 1; other
        // years give 0 and are passed over.
        const int stripRow = year == y ? 2 : year == y - 1 ? 1 : 0;
        if (stripRow == 0 || month < 1 || month > 12) continue;
        months.setForeColor(month, stripRow, kVisitMonthColour);
        months.setBold(month, stripRow, true);
        months.setText(13, stripRow, QString::number(year));
    }
}

void Set_Chart_Month(const sheet::Sheet& visits, const QString& dateText) {
    Chart_Month = dateText.left(6);
    // Searching upwards passes the spare rows and meets the latest visit first, as the list is in
    // ascending order.
    for (int r = visits.maxRows(); r >= 1; --r) {
        if (!isVisitRow(visits, r)) continue;
        const QString date = text::trimBlanks(visits.text(1, r));
        Chart_Month = monthOfDate(date);
        return;
    }
}

}  // namespace qel
