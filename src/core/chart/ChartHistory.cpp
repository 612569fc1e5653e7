/*
 * Fills a sheet with a patient's chart items, gathered from one database per month.
 * Load_Chart_History empties the sheet, chooses months by the period filter and passes them to a
 * HistoryWriter, which runs the sections of the content filter and appends a row per item. Columns
 * 3 and 4 of a row serve as sort keys, so the sections may write in any order and a single sort at
 * the end arranges them. Months that could not be read whole are collected and returned beside the
 * item count. Opening a month also changes the global Chart_Db_Path.
 */
#include "core/chart/ChartHistory.h"

#include <QDate>
#include <QSet>

#include <array>
#include <climits>

#include "core/chart/ChartDb.h"
#include "core/setup/SetupValues.h"
#include "core/text/MonthText.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

constexpr int kStartRows = 500;
// Blue sits in the high byte and red in the low one: 0x80FF is red 255 with green 128.
constexpr qint64 kBlue = 0xFF0000;         // &HFF0000
constexpr qint64 kOrange = 33023;          // &H80FF
constexpr qint64 kLightOrange = 8438015;   // &H80C0FF

enum Section { Diagnoses, SlipHeaders, Present, FullSlips };

// The content filter is the index. No entry holds both SlipHeaders and FullSlips, because
// FullSlips writes the header items itself and they would appear twice.
const std::vector<Section> kContents[] = {
    {Diagnoses, Present, FullSlips}, {Diagnoses},          {SlipHeaders, Present},    {FullSlips},
    {Diagnoses, SlipHeaders, Present}, {Diagnoses, FullSlips}, {Present, FullSlips},
};

// The slip line classes (`Bun`) each slip-class item shows.
const struct {
    // Both ends are included, and ranges may overlap: item 5 (12 to 13) covers items 2 and 3
    // together.
    int lo, hi;
} kSlipClasses[] = {
    {INT_MIN, INT_MAX}, {5, 11},  {12, 12}, {13, 13}, {14, 15}, {12, 13}, {16, 16}, {17, 17},
    {18, 20},           {21, 21}, {22, 22}, {16, 22}, {23, 23}, {24, 24}, {25, 25}, {26, 26},
    {27, 27},           {28, 28}, {29, 29}, {26, 29}, {30, 30}, {31, 31}, {30, 31}, {32, 35},
    {36, 36},           {33, 36}, {37, 37}, {32, 37}, {38, 38}, {39, 39}, {40, 40}, {41, INT_MAX},
};

// The months each period goes back over (besides the start month); -1: every earlier visit month; -2: one month.
const int kPeriodSteps[] = {1, 11, 11, -1, -2, 2, 5};

// The padding makes text order follow number order: 9 gives "009" and 10 gives "010". The
// remainder keeps the width at three digits.
QString three(int n) { return QStringLiteral("%1").arg(n % 1000, 3, 10, QChar(u'0')); }

// A null stays blank instead of showing as a zero.
QString number(const QVariant& v) { return v.isNull() ? QString() : text::singleText(v.toDouble()); }

QString previousMonth(const QString& yyyymm) {
    // The calendar handles the turn of the year: "202401" gives "202312".
    return QDate(yyyymm.left(4).toInt(), yyyymm.mid(4, 2).toInt(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

// The fields of the numbered slots `stem`1 to `stem`N, looked up once per section.
template <size_t N>
std::array<int, N> slotFields(const db::Query& rows, const char* stem) {
    std::array<int, N> out{};
    // Slots count from 1 in the database and from 0 in the array, hence the [n - 1] in the
    // readers.
    for (size_t n = 0; n < N; ++n) out[n] = rows.columnIndex(QString::fromLatin1(stem) + QString::number(n + 1));
    return out;
}

// The fields of a slip row that its header item shows.
struct HeaderFields {
    explicit HeaderFields(const db::Query& rows)
        : gb4(rows.columnIndex(QStringLiteral("Gb4"))), gb5(rows.columnIndex(QStringLiteral("Gb5"))),
          ymd(rows.columnIndex(QStringLiteral("YMD"))), defDay(rows.columnIndex(QStringLiteral("DefDay"))) {}
    int gb4, gb5, ymd, defDay;
};

class HistoryWriter {
public:
    HistoryWriter(sheet::Sheet& s, const ChartFilter& f, QString chartNo) : sheet_(s), filter_(f), chart_(std::move(chartNo)) {}

    int items() const { return items_; }
    QStringList missing;

    // Shows one month; false, and the month named in `missing`, when its database or one of its sections could not
    // be read. A month without its database is passed over unnamed (the chart program made none for it); a table
    // or field the database lacks only leaves its section empty.
    bool month(const QString& yyyymm) {
        // The database name takes a two-digit year: "202405" becomes "2405".
        Chart_Db_Path = chartDbPath(yyyymm.mid(2, 4));
        db::DbError e;
        db::Database database = db::Database::open(Chart_Db_Path, db::OpenMode::ReadOnly, e);
        if (e) {
            if (e.number != db::kFileNotFound) missing.append(yyyymm);
            return false;
        }
        bool whole = true;
        // A content outside 0 to 6 falls back to the first entry.
        const int content = filter_.content >= 0 && filter_.content < 7 ? filter_.content : 0;
        for (Section s : kContents[content]) {
            // A failed section does not stop the others, and what it wrote before failing stays on
            // the sheet.
            e = section(s, database, yyyymm);
            if (e && e.number != db::kTableNotFound && e.number != db::kItemNotFound) whole = false;
        }
        // Done after the loop, so a month is named once even when several of its sections fail.
        if (!whole) missing.append(yyyymm);
        return whole;
    }

private:
    db::DbError section(Section s, db::Database& d, const QString& yyyymm) {
        switch (s) {
            case Diagnoses: return diagnoses(d, yyyymm);
            case SlipHeaders: return slipHeaders(d);
            case Present: return present(d);
            case FullSlips: return fullSlips(d);
        }
        return {};
    }
    int next() {
        ++items_;
        // The sheet starts with 500 rows. Item 499 still fits without growth, and item 500 raises
        // the count to 501, so one empty row stays below the items.
        if (items_ > kStartRows - 1) sheet_.setMaxRows(sheet_.maxRows() + 1);
        return items_;
    }
    // The default colour means leave as it is, so a caller can set the text colour or the
    // background alone.
    void colour(int row, std::initializer_list<int> cols, qint64 fore, qint64 back = sheet::kDefaultColour) {
        for (int c : cols) {
            if (fore != sheet::kDefaultColour) sheet_.setForeColor(c, row, fore);
            if (back != sheet::kDefaultColour) sheet_.setBackColor(c, row, back);
        }
    }
    void item(int row, const QString& c1, const QString& c3, const QString& c4, const QString& c5) {
        sheet_.setText(1, row, c1);
        sheet_.setText(2, row, QStringLiteral("NO"));
        sheet_.setText(3, row, c3);
        sheet_.setText(4, row, c4);
        sheet_.setText(5, row, c5);
    }
    void header(const db::Query& row, const HeaderFields& f) {
        const int r = next();
        // The key "B" carries no number; it places the header after the "A" items and before the
        // "D" and "E" items in text order.
        item(r, u'(' + row.text(f.gb4) + u',' + row.text(f.gb5) + u')', row.text(f.ymd),
             QStringLiteral("B"), row.text(f.defDay));
        colour(r, {1, 5}, sheet::kDefaultColour, kLightOrange);
    }
    bool classShown(const QVariant& bun) const {
        const int k = filter_.slipClass >= 0 && filter_.slipClass < 32 ? filter_.slipClass : 0;
        // A null class counts as 0, which only the first range includes, so such a line disappears
        // under any other class.
        const int b = bun.isNull() ? 0 : bun.toInt();
        return b >= kSlipClasses[k].lo && b <= kSlipClasses[k].hi;
    }

    db::DbError diagnoses(db::Database& d, const QString& yyyymm) {
        // The order matters beyond display, since the row's position k goes into the sort key.
        db::Query q = d.query(QStringLiteral("SELECT * FROM dis WHERE Code = ? ORDER BY Sw"), {chart_});
        const auto code = slotFields<12>(q, "Code");
        const auto name = slotFields<12>(q, "Nm");
        const auto day = slotFields<12>(q, "Day");
        const int sw = q.columnIndex(QStringLiteral("Sw"));
        for (int k = 0; q.next(); ++k) {
            for (int n = 1; n <= 12; ++n) {
                const QString c = q.text(code[n - 1]);
                if (text::trimBlanks(c).isEmpty()) continue;
                const int r = next();
                // Day 99 is one no real date has: month 202405 gives "20240599", which sets the
                // diagnoses apart from dated items. The number runs on over the rows, so slot 1 of
                // the second row is 1 * 12 + 1 and gives "A013". Skipped empty slots leave gaps.
                item(r, c, yyyymm + QStringLiteral("99"), u'A' + three(k * 12 + n), q.text(name[n - 1]));
                sheet_.setText(9, r, q.text(day[n - 1]) + u'^' + q.text(sw));
                colour(r, {1, 5, 6}, kBlue);
            }
        }
        return q.error();
    }
    db::DbError slipHeaders(db::Database& d) {
        // The null test is needed because NULL <> 1 is not true in SQL, and rows with an empty tn2
        // would be lost.
        db::Query q = d.query(QStringLiteral("SELECT * FROM slip WHERE Code = ? AND (tn2 IS NULL OR tn2 <> 1) ORDER BY YMD DESC"),
                              {chart_});
        const HeaderFields f(q);
        while (q.next()) header(q, f);
        return q.error();
    }
    // the notes and the slips of the patient in the order they were written
    db::DbError present(db::Database& d) {
        db::Query rows = d.rowsInStoredOrder(QStringLiteral("present"), QStringLiteral("Code"), chart_);
        const auto pre = slotFields<30>(rows, "Pre");
        const int ymd = rows.columnIndex(QStringLiteral("YMD"));
        while (rows.next()) {
            for (int n = 1; n <= 30; ++n) {
                const QString note = text::trimBlanks(rows.text(pre[n - 1]));
                if (note.isEmpty()) continue;
                const int r = next();
                // The note's number starts again at 1 in each database row, unlike the running
                // numbers of diagnoses and slips.
                item(r, QStringLiteral("_"), rows.text(ymd), u'D' + three(n), note);
                colour(r, {5, 6, 7, 8, 9}, note.startsWith(u'^') ? kBlue : kOrange);
            }
        }
        return rows.error();
    }
    db::DbError fullSlips(db::Database& d) {
        db::Query row = d.rowsInStoredOrder(QStringLiteral("slip"), QStringLiteral("Code"), chart_);
        const HeaderFields h(row);
        const int hidden = row.columnIndex(QStringLiteral("tn2"));
        const int no = row.columnIndex(QStringLiteral("No"));
        const auto code = slotFields<30>(row, "Code");
        const auto name = slotFields<30>(row, "Nm");
        const auto dose = slotFields<30>(row, "Dos");
        const auto days = slotFields<30>(row, "Day");
        const auto yb = slotFields<30>(row, "Yb");
        const auto sw = slotFields<30>(row, "Sw");
        const auto bun = slotFields<30>(row, "Bun");
        int shown = 0;
        while (row.next()) {
            // The same rule as the condition in slipHeaders, applied here because
            // rowsInStoredOrder is given only the chart number to select by.
            if (row.value(hidden).toInt() == 1 && !row.value(hidden).isNull()) continue;
            // Only a row whose No reads as 1 writes a header; other rows add their lines without
            // one. The header appears even when the class filter then hides every line.
            if (text::leadingInt(row.text(no)) == 1) header(row, h);
            for (int n = 1; n <= 30; ++n) {
                const QString c = row.text(code[n - 1]);
                if (text::trimBlanks(c).isEmpty() || !classShown(row.value(bun[n - 1]))) continue;
                const int r = next();
                // Slot 4 of the second row that is not hidden is 1 * 30 + 4 and gives "E034".
                // Lines left out by the filter keep their numbers, so a line's key does not depend
                // on the chosen class.
                item(r, c, row.text(h.ymd), u'E' + three(shown * 30 + n), row.text(name[n - 1]));
                sheet_.setText(6, r, number(row.value(dose[n - 1])));
                sheet_.setText(7, r, number(row.value(days[n - 1])));
                sheet_.setText(8, r, row.text(yb[n - 1]));
                sheet_.setText(9, r, row.value(sw[n - 1]).toInt() == 1 ? QStringLiteral("V") : QStringLiteral(" "));
            }
            // Counts the row even when none of its lines was shown.
            ++shown;
        }
        return row.error();
    }

    sheet::Sheet& sheet_;
    const ChartFilter& filter_;
    const QString chart_;
    int items_ = 0;
};

// The months ("YYYYMM") the visit list has a visit in.
QSet<QString> visitMonths(const sheet::Sheet& visits) {
    QSet<QString> months;
    // Stops at the first row that is not a visit, so visits must stand without a gap from row 1.
    for (int r = 1; r <= visits.maxRows() && isVisitRow(visits, r); ++r) months.insert(monthOfDate(text::trimBlanks(visits.text(1, r))));
    return months;
}

}  // namespace

ChartHistoryResult Load_Chart_History(sheet::Sheet& history, const sheet::Sheet& visits, const ChartFilter& filter,
                                      const QString& month, const QString& /*day*/, const QString& chartNo) {
    history.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClear);
    history.setMaxRows(kStartRows);
    history.setActiveCell(1, 1);
    // The sheet is already cleared here, so an unknown period leaves an empty list and not the
    // previous patient's.
    if (filter.period < 0 || filter.period >= static_cast<int>(std::size(kPeriodSteps))) return {};

    HistoryWriter w(history, filter, chartNo);
    // The start month is read whether or not the visit list has it. The return value can be
    // ignored because failures gather in w.missing.
    w.month(month);
    const int steps = kPeriodSteps[filter.period];
    if (steps > 0) {
        const QSet<QString> visited = visitMonths(visits);
        QString m = month;
        for (int i = 0; i < steps; ++i) {
            m = previousMonth(m);
            // Months without a visit are skipped but still use up a step: two steps back from
            // 202402 look at 202401 and 202312 only.
            if (visited.contains(m)) w.month(m);
        }
    } else if (steps == -1) {
        QString last = month;
        for (int r = visits.maxRows(); r >= 1; --r) {
            // Going up from the bottom may begin in empty rows, so they are skipped and do not end
            // the loop.
            if (!isVisitRow(visits, r)) continue;
            const QString m = monthOfDate(text::trimBlanks(visits.text(1, r)));
            // Only a month earlier than the last one taken is read, so several visits in one month
            // open its database once.
            if (m < last) {
                last = m;
                w.month(m);
            }
        }
    } else if (w.items() == 0) {
        for (int r = 1; r <= visits.maxRows() && isVisitRow(visits, r); ++r) {
            const QString m = monthOfDate(text::trimBlanks(visits.text(1, r)));
            if (text::leadingNumber(visits.text(10, r)) > 0 && m < month) {
                w.month(m);
                break;
            }
        }
    }
    // The range ends at the last item, which keeps the empty rows below out of the sort. Column 3
    // is compared first, and column 4 decides among items with the same date.
    if (w.items() >= 2) history.sortRows(1, 1, history.maxCols(), w.items(), {{3, false}, {4, true}});
    return {w.items(), w.missing};
}

}  // namespace qel
