/*
 * Turns the visit rows of the yearly databases into a sorted list of days, and that list into
 * compact text cut to the width of a form line. readVisitDays feeds visitMonthTexts, whose months
 * are joined into one text; the text is then cut either at a fixed width or into rows that carry
 * their month. The cutting relies on the exact "YYYY-MM:" headings and the "," and "/" separators
 * that the joining produces. latestVisitDay stands apart and asks a single year for its last day.
 */
#include "core/visits/VisitDates.h"

#include <algorithm>

#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel {

const QString kNoVisitDatabaseMessage = QStringLiteral("설정28번 '대기자데이타'의 경로가 잘못되었습니다. ");

namespace {

constexpr int kCompletedVisit = 9;  // `Sw1` of a visit that is over
constexpr int kLineWidth = 55;

// Setup code 28 names no visit databases: the visit days cannot be read.
db::DbError visitDatabasesMissing() {
    if (text::trimBlanks(Setup_Value[28]).isEmpty()) return db::DbError(db::kInvalidPath, kNoVisitDatabaseMessage);
    return {};
}

}  // namespace

db::DbError readVisitDays(const QString& chartNo, const QDate& from, const QDate& to, QStringList& days) {
    QStringList read;
    // An invalid or reversed period skips the reading, setup check included, and succeeds with an
    // empty list.
    if (from.isValid() && to.isValid() && from <= to) {
        const QString chart = text::trimBlanks(chartNo);
        const QString first = from.toString(QStringLiteral("yyyyMMdd"));
        const QString last = to.toString(QStringLiteral("yyyyMMdd"));
        // forEachVisitYear treats a blank code 28 as success, so without this check it would look
        // like a patient with no visits.
        if (db::DbError e = visitDatabasesMissing()) return e;
        // Years come in ascending order and each query sorts by day, so the whole list is sorted
        // and comparing with its last entry is enough to drop repeats.
        const db::DbError e = forEachVisitYear(from.year(), to.year(), [&](db::Database& database) {
            db::Query q = database.query(
                QStringLiteral("SELECT Ymd FROM list WHERE Code = ? AND Ymd >= ? AND Ymd <= ? AND Sw1 = ? ORDER BY Ymd"),
                {chart, first, last, kCompletedVisit});
            while (q.next()) {
                const QString day = text::trimBlanks(q.text(0));
                if (read.isEmpty() || read.back() != day) read.append(day);  // two visits of one day name it once
            }
            return q.error();
        });
        if (e) return e;
    }
    days = read;
    return {};
}

QStringList visitMonthTexts(const QStringList& days) {
    QStringList months;
    QString month;
    for (const QString& day : days) {
        const QString dayNumber = QString::number(day.mid(6, 2).toInt());
        // Only the month before is compared, so the days must come sorted for each month to appear
        // once. 20060105, 20060112 and 20060203 give "2006-01:5,12" and "2006-02:3".
        if (!months.isEmpty() && day.left(6) == month) {
            months.back() += u',' + dayNumber;
            continue;
        }
        month = day.left(6);
        months.append(day.left(4) + u'-' + day.mid(4, 2) + u':' + dayNumber);
    }
    return months;
}

QString visitDaysText(const QStringList& days) { return visitMonthTexts(days).join(u'/'); }

db::DbError Visit_Dates_Text(const QString& chartNo, const QDate& from, const QDate& to, QString& text) {
    QStringList days;
    if (db::DbError e = readVisitDays(chartNo, from, to, days)) return e;
    text = visitDaysText(days);
    return {};
}

namespace {

// The length of the line from `at`: 55 characters, or 56 when the 56th is "-", ":", "," or "/".
qsizetype lineLength(const QString& text, qsizetype at) {
    // The size test comes first because the 56th character may not exist. The result can reach
    // past the end of the text, so callers clip it.
    return at + kLineWidth < text.size() && QStringView(u"-:,/").contains(text[at + kLineWidth]) ? kLineWidth + 1 : kLineWidth;
}

bool isGap(QChar c) { return c == u',' || c == u'/'; }

constexpr qsizetype kHeading = 8;  // "2006-01:"

}  // namespace

QStringList visitTextLines(const QString& text) {
    QStringList lines;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = lineLength(text, at);
        lines.append(text.mid(at, length));
        at += length;
    }
    return lines;
}

std::vector<VisitMonthRow> visitMonthRows(const QString& text, int rows, QString& rest) {
    std::vector<VisitMonthRow> out;
    QString month;  // the month in force where the next row begins
    qsizetype at = 0;
    while (at < text.size() && static_cast<int>(out.size()) < rows) {
        qsizetype end = std::min(text.size(), at + lineLength(text, at));
        // The last piece of the text is never shortened, nor one that already ends on a gap.
        if (end < text.size() && !isGap(text[end - 1])) {  // inside a day or a heading: after the last gap before it
            qsizetype gap = end - 1;
            while (gap > at && !isGap(text[gap - 1])) --gap;
            // Without a gap in the piece the plain cut stays, so every row moves forward and the
            // loop ends.
            if (gap > at) end = gap;
        }
        const QString piece = text.mid(at, end - at);
        const bool headed = (at == 0 || text[at - 1] == u'/') && piece.size() >= kHeading;
        if (headed) month = piece.left(kHeading - 1);
        out.push_back({month, headed ? piece.mid(kHeading) : piece});
        // The next row may begin inside a later month than this one did. In
        // "2006-01:5,12/2006-02:3," the slash is at 12 and 12 + 8 is below the size 23, so
        // "2006-02" carries over. A piece that ends on its slash needs nothing, as the next row
        // brings its own heading.
        if (const qsizetype slash = piece.lastIndexOf(u'/'); slash >= 0 && slash + kHeading < piece.size())
            month = piece.mid(slash + 1, kHeading - 1);
        at = end;
    }
    rest = text.mid(at);
    // Text left over from inside a month has lost its heading and gets it back; after a "/" or
    // with no row taken it still has one.
    if (!rest.isEmpty() && at > 0 && text[at - 1] != u'/') rest = month + u':' + rest;
    return out;
}

db::DbError latestVisitDay(const QString& chartNo, int year, const QList<int>& classes, QString& day) {
    if (db::DbError e = visitDatabasesMissing()) return e;
    QString latest;
    // No classes would make an empty IN list, so the query is left out and the day comes back
    // empty.
    if (!classes.isEmpty()) {
        // The chart number goes in first, then the classes, in the order of the question marks:
        // two classes give "IN (?,?)" and three parameters. `Sw1` is not tested here, so visits
        // that are not completed count too.
        QVariantList params{text::trimBlanks(chartNo)};
        QStringList marks;
        for (int c : classes) {
            params.append(c);
            marks.append(QStringLiteral("?"));
        }
        const db::DbError e = forEachVisitYear(year, year, [&](db::Database& database) {
            db::Query q = database.query(
                QStringLiteral("SELECT MAX(Ymd) FROM list WHERE Code = ? AND Gb1 IN (%1)").arg(marks.join(u',')), params);
            if (q.next()) latest = text::trimBlanks(q.text(0));
            return q.error();
        });
        if (e) return e;
    }
    day = latest;
    return {};
}

}  // namespace qel
