/*
 * Lists the waiting visits of a period and, if the setup asks for it, the open reservations after
 * them. The filter becomes one SQL condition that is run on each yearly visit database in turn,
 * and one running row counter carries the position through all years and on into the reservations.
 * Both sources write the same eleven columns, which is what lets the final sort mix them.
 */
#include "WaitingList.h"

#include <limits>

#include "Reservations.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"
#include "data/PageSearch.h"
#include "platform/db/Query.h"

namespace qel::pickers {

namespace {

constexpr int kAny = std::numeric_limits<int>::max();
// The sort columns have to match the cell positions in both writeRow calls: time is the fourth
// cell, doctor the tenth.
constexpr int kDoctorCol = 10;
constexpr int kTimeCol = 4;

struct Where {
    QString sql;
    QVariantList params;
    // Adds a condition together with its value, so that placeholders and parameters stay equal in
    // number and order. The condition must hold exactly one "?".
    void add(const QString& condition, const QVariant& value) {
        sql += QStringLiteral(" AND ") + condition;
        params << value;
    }
};

Where visitConditions(const WaitingFilter& f) {
    Where w{QStringLiteral("Ymd >= ? AND Ymd <= ?"), {f.from, f.to}};
    // A visit with no status counts as 0 and is left out like the finished ones. Filter status 5
    // is stored as 9; the other statuses are stored as they are.
    if (f.status == 0) w.sql += QStringLiteral(" AND COALESCE(Sw1, 0) NOT IN (0, 9)");
    else w.add(QStringLiteral("Sw1 = ?"), f.status == 5 ? 9 : f.status);
    // Class and extended class have their own values for "all", whereas department, room and
    // doctor take 0 to mean no filter.
    if (f.patientClass != kAllClasses) w.add(QStringLiteral("Gb1 = ?"), f.patientClass);
    if (f.extended != kAllExtended) w.add(QStringLiteral("Gb3 = ?"), f.extended);
    if (f.department > 0) w.add(QStringLiteral("Gb2 = ?"), f.department);
    if (f.room > 0) w.add(QStringLiteral("Gb5 = ?"), f.room);
    if (f.doctor > 0) w.add(QStringLiteral("Gb4 = ?"), f.doctor);
    return w;
}

db::DbError addOpenReservations(sheet::Sheet& list, const WaitingFilter& f, int& last) {
    db::Database database;
    db::DbError e;
    // When no reservations are kept, the error is empty and the visits already listed stand as the
    // result.
    if (!openReservations(database, e)) return e;
    db::Query q = database.query(
        QStringLiteral("SELECT Code, Nm, mem, tme, gb1, gb2, YMD FROM reserve WHERE YMD >= ? AND YMD <= ? AND tn1 = 1 ORDER BY tme"),
        {f.from, f.to});
    const QStringList& rooms = consultingRooms();
    while (q.next()) {
        const int row = appendRow(list, last);
        // Reservations fill the visit columns: the memo takes the place of the registration
        // number, status, class and doctor are fixed texts, and the extended class stays empty.
        writeRow(list, row, {trimmedText(q.text(0)), trimmedText(q.text(1)), trimmedText(q.text(2)), trimmedText(q.text(3)),
                             QStringLiteral("1대기"), QStringLiteral("예약환자"), QString(),
                             entryIn(finderDepartments(), q.value(4), 1, kAny),
                             entryIn(rooms, q.value(5), 1, static_cast<int>(rooms.size())), QStringLiteral("00.All"),
                             trimmedText(q.text(6))});
    }
    return q.error();
}

}  // namespace

db::DbError listWaiting(sheet::Sheet& list, const WaitingFilter& f) {
    startList(list);
    const Where w = visitConditions(f);
    const QStringList doctors = doctorEntries();
    const QStringList& rooms = consultingRooms();
    int last = 0;
    // A period from 20231220 to 20240110 visits the years 2023 and 2024 with the same dates bound.
    // The row counter is captured by reference, so each year continues below the one before.
    db::DbError e = forEachVisitYear(f.from.left(4).toInt(), f.to.left(4).toInt(), [&](db::Database& database) {
        db::Query q = database.query(
            QStringLiteral("SELECT Code, Nm, Id, Tme, Sw1, Gb1, Gb3, Gb2, Gb5, Gb4, Ymd FROM List WHERE %1 ORDER BY Gb4 DESC, Tme").arg(w.sql),
            w.params);
        while (q.next()) {
            const int row = appendRow(list, last);
            writeRow(list, row, {trimmedText(q.text(0)), trimmedText(q.text(1)), trimmedText(q.text(2)), trimmedText(q.text(3)),
                                 statusText(q.value(4)), entryIn(patientClasses(), q.value(5), 0, 17),
                                 entryIn(extendedClasses(), q.value(6), 0, kAny), entryIn(finderDepartments(), q.value(7), 1, kAny),
                                 entryIn(rooms, q.value(8), 1, static_cast<int>(rooms.size())), entryIn(doctors, q.value(9), 0, kAny),
                                 q.text(10)});
        }
        return q.error();
    });
    if (e || !setupIsYes(100)) return e;
    e = addOpenReservations(list, f, last);
    // Each source was ordered only within itself, so all rows are sorted again by doctor,
    // descending, then time. This also runs when reading the reservations failed; the error is
    // returned afterwards.
    list.sortRows(1, 1, list.maxCols(), last, {{kDoctorCol, false}, {kTimeCol, true}});
    return e;
}

}  // namespace qel::pickers
