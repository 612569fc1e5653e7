/*
 * Fills the reservations grid from the database and carries single cell edits back to it. Listing
 * uses a read-only connection of its own, while writeReservation goes through writeBoundRow with a
 * binding that says how a grid row becomes a record. The hidden key column ties the two together:
 * listing fills it, and an edit uses it to tell a stored row from a new one. Departments, rooms
 * and examination rooms travel as list positions in both directions, not as text.
 */
#include "Reservations.h"

#include "FinderLists.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/store/WriteFailure.h"
#include "data/PageRecords.h"
#include "data/PageSearch.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int T = table_col::Reserve;

QString cell(const sheet::Sheet& grid, int col, int row) { return text::trimBlanks(grid.text(col, row)); }

// The row's shown fields into the buffer, which holds the stored record (or the empty one). A list cell that shows no
// entry keeps the stored position; a reservation not stored yet gets number "01" and is open (tn1 = 1), a stored one
// keeps the number and state the chart program gave it.
void rowToBuffer(const sheet::Sheet& grid, int row) {
    using namespace reserve_col;
    setBufferText(T, QStringLiteral("Code"), cell(grid, Code, row));
    setBufferText(T, QStringLiteral("YMD"), periodDate(grid.text(Date, row)));
    setBufferText(T, QStringLiteral("Nm"), cell(grid, Name, row));
    setBufferText(T, QStringLiteral("tme"), cell(grid, Time, row));
    setBufferText(T, QStringLiteral("mem"), cell(grid, Memo, row));
    const std::pair<int, const char*> lists[] = {{Department, "gb1"}, {Room, "gb2"}, {Exam, "gb3"}};
    for (const auto& [col, field] : lists)
        if (const int p = grid.comboIndex(col, row); p >= 0) setBufferText(T, QString::fromLatin1(field), QString::number(p));
    if (text::trimBlanks(bufferText(T, QStringLiteral("key"))).isEmpty()) {  // nothing stored: a new reservation
        setBufferText(T, QStringLiteral("No"), QStringLiteral("01"));
        setBufferText(T, QStringLiteral("tn1"), QStringLiteral("1"));
    }
}

// The key is captured by value, since the function object is kept in the returned binding. It
// ignores the sheet and row it is given, so a binding serves just the one row it was made for. An
// empty key is passed to delete; day plus chart number is passed to store.
BoundRows binding(std::optional<QString> key) {
    BoundRows b;
    b.table = T;
    b.dbPath = Reserve_Db_Path;
    b.keyField = QStringLiteral("key");
    b.keyCol = reserve_col::Key;
    b.keyOf = [key](const sheet::Sheet&, int) { return key; };
    b.toBuffer = rowToBuffer;
    return b;
}

}  // namespace

bool openReservations(db::Database& database, db::DbError& error) {
    error = {};
    if (text::trimBlanks(Reserve_Db_Path).isEmpty()) return false;
    database = db::Database::open(Reserve_Db_Path, db::OpenMode::ReadOnly, error);
    // A missing file counts as no reservations kept. The error is cleared, so listReservations
    // then returns success with an empty list.
    if (error.number == db::kFileNotFound) error = {};
    return database.isOpen();
}

void giveReservationLists(sheet::Sheet& list, const QStringList& memo) {
    using namespace reserve_col;
    // Records store positions in the department, room and examination lists, so reordering those
    // lists changes what existing reservations show.
    list.colFormat(Memo).items = memo;
    list.colFormat(Department).items = finderDepartments();
    list.colFormat(Room).items = consultingRooms();
    list.colFormat(Exam).items = examinationRooms();
}

db::DbError listReservations(sheet::Sheet& list, const ReservationFilter& f) {
    startList(list);
    db::Database database;
    db::DbError e;
    if (!openReservations(database, e)) return e;
    QString where = QStringLiteral("YMD >= ? AND YMD <= ?");
    QVariantList params{f.from, f.to};
    const std::pair<const char*, int> filters[] = {{"gb1", f.department}, {"gb2", f.room}, {"gb3", f.exam}};
    // Only the fixed field names are put into the SQL; the positions are bound. Department 3, room
    // 0 and exam 2 add "AND gb1 = ? AND gb3 = ?" with 3 and 2 after the two dates, so parameters
    // must be appended in the order of their conditions.
    for (const auto& [field, position] : filters)
        if (position > 0) {
            where += QStringLiteral(" AND %1 = ?").arg(QString::fromLatin1(field));
            params << position;
        }
    db::Query q = database.query(
        QStringLiteral("SELECT YMD, Code, Nm, tme, mem, gb1, gb2, gb3, \"key\" FROM reserve WHERE %1 ORDER BY YMD DESC, tme").arg(where),
        params);
    int last = 0;
    while (q.next()) {
        const int row = appendRow(list, last);
        writeRow(list, row, {dashedDate(q.text(0)), trimmedText(q.text(1)), trimmedText(q.text(2)), trimmedText(q.text(3)),
                             trimmedText(q.text(4))});
        // Relies on Department, Room and Exam being neighbouring columns and on gb1 to gb3 being
        // fields 5 to 7 of the SELECT. Null becomes -1, no entry, which rowToBuffer later leaves
        // untouched in the record.
        for (int i = 0; i < 3; ++i) list.setComboIndex(reserve_col::Department + i, row, q.value(5 + i).isNull() ? -1 : q.value(5 + i).toInt());
        list.setText(reserve_col::Key, row, trimmedText(q.text(8)));
    }
    return q.error();
}

ReservationWrite writeReservation(sheet::Sheet& grid, int col, int row) {
    using namespace reserve_col;
    ReservationWrite w;
    const QString chart = cell(grid, Code, row);
    const QString loaded = cell(grid, Key, row);
    if (chart.isEmpty()) {
        // A row without a chart number is deleted only if it was loaded from a record and the
        // chart number is the cell just changed. Edits to its other cells do nothing.
        if (loaded.isEmpty() || col != Code) return w;
        // the chart number was erased: the reservation goes
        const RowWriteResult r = writeBoundRow(binding(QString()), grid, row);
        w.what = r.what;
        w.error = r.error;
        // Set whether or not the delete worked, so the grid is filled again from what is really
        // stored.
        w.relist = true;
        return w;
    }
    const QString dateCell = cell(grid, Date, row);
    const QString day = periodDate(dateCell);
    if (day.isEmpty()) {
        // An empty date cell is passed over silently, as the row may still be being filled in; a
        // date that cannot be read is reported. Neither is written.
        if (!dateCell.isEmpty()) w.message = QStringLiteral("예약일자를 확인 하세요. (YYYY-MM-DD)");
        return w;
    }
    // The patient is looked up only when the chart number changed, so a name typed by hand
    // survives edits elsewhere. The name must be in the grid before the write, because rowToBuffer
    // reads it from there; an unknown chart number clears it.
    if (col == Code) {
        QString code = chart;
        const ReadResult found = Read_Record_B(table_col::Person, code, Person_Db_Path, 1, 0);
        if (found.failed()) {
            w.message = found.error.description;
            return w;
        }
        grid.setText(Name, row, found.found ? text::trimBlanks(bufferText(table_col::Person, QStringLiteral("Nm"))) : QString());
    }
    // With day 20240305 and chart number 1234 the key is "202403051234", so changing either part
    // changes the key.
    const RowWriteResult r = writeBoundRow(binding(day + chart), grid, row);
    w.what = r.what;
    w.error = r.error;
    return w;
}

void tellReservationFailure(const ReservationWrite& w) {
    if (w.what == RowWrite::Failed) tellWriteFailure(w.error, FailureTelling::StoreThenCheck, Reserve_Db_Path + QStringLiteral(" 데이타베이스 확인"));
}

}  // namespace qel::pickers
