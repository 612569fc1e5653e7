/*
 * Reads the holidays into the grid and describes how a grid row is bound to its record.
 * loadHolidays fills the rows from the database, and holidayRows supplies the key and field
 * functions a row is written with. Both directions depend on the two date forms, dashed in the
 * grid and eight digits in the key.
 */
#include "HolidayList.h"

#include <QDate>

#include "PageSearch.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kEmptyRows = 35;

}  // namespace

QString holidayDay(const QString& typed) {
    const QString t = text::trimBlanks(typed);
    const QDate d = QDate::fromString(t, t.size() == 8 ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd"));
    // The calendar check turns away "2024-02-30", while "2024-03-01" and "20240301" both give
    // "20240301".
    return d.isValid() && (t.size() == 8 || t.size() == 10) ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

db::DbError loadHolidays(sheet::Sheet& grid) {
    grid.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClear);
    grid.setActiveCell(1, 1);
    grid.setMaxRows(kEmptyRows);
    db::DbError e;
    db::Database database = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    db::Query q = database.query(QStringLiteral("SELECT \"key\", mem FROM holiday ORDER BY \"key\""));
    for (int n = 1; q.next(); ++n) {
        // Grows the grid before the row is written: ten records end with 45 rows, 35 of them free.
        grid.setMaxRows(kEmptyRows + n);
        const QString key = text::trimBlanks(q.text(0));
        const QDate d = QDate::fromString(key, QStringLiteral("yyyyMMdd"));
        // The row number still advances, so the unreadable record leaves a gap instead of the next
        // one moving up.
        if (key.size() != 8 || !d.isValid()) continue;
        writeRow(grid, n, {d.toString(QStringLiteral("yyyy-MM-dd")), trimmedText(q.text(1)), key});
    }
    return q.error();
}

BoundRows holidayRows() {
    BoundRows b;
    b.table = table_col::Holiday;
    b.dbPath = Holiday_Db_Path;
    b.keyField = QStringLiteral("key");
    b.keyCol = holiday_col::Key;
    b.changedKeyKeepsRecord = true;
    // Three answers: an empty text for an erased date, nullopt for a text that is no date,
    // otherwise the day as key.
    b.keyOf = [](const sheet::Sheet& g, int r) -> std::optional<QString> {
        const QString date = text::trimBlanks(g.text(holiday_col::Date, r));
        if (date.isEmpty()) return QString();
        const QString day = holidayDay(date);
        if (day.isEmpty()) return std::nullopt;
        return day;
    };
    b.toBuffer = [](const sheet::Sheet& g, int r) {
        setBufferText(table_col::Holiday, QStringLiteral("mem"), text::trimBlanks(g.text(holiday_col::Name, r)));
    };
    return b;
}

}  // namespace qel::pickers
