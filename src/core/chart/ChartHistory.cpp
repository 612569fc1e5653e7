#include "core/chart/ChartHistory.h"

#include <QDate>

#include <climits>

#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

constexpr int kStartRows = 500;
constexpr qint64 kBlue = 0xFF0000;         // &HFF0000
constexpr qint64 kOrange = 33023;          // &H80FF
constexpr qint64 kLightOrange = 8438015;   // &H80C0FF

enum Section { Diagnoses, SlipHeaders, Present, FullSlips };

const std::vector<Section> kContents[] = {
    {Diagnoses, Present, FullSlips}, {Diagnoses},          {SlipHeaders, Present},    {FullSlips},
    {Diagnoses, SlipHeaders, Present}, {Diagnoses, FullSlips}, {Present, FullSlips},
};

// The slip line classes (`Bun`) each slip-class item shows.
const struct {
    int lo, hi;
} kSlipClasses[] = {
    {INT_MIN, INT_MAX}, {5, 11},  {12, 12}, {13, 13}, {14, 15}, {12, 13}, {16, 16}, {17, 17},
    {18, 20},           {21, 21}, {22, 22}, {16, 22}, {23, 23}, {24, 24}, {25, 25}, {26, 26},
    {27, 27},           {28, 28}, {29, 29}, {26, 29}, {30, 30}, {31, 31}, {30, 31}, {32, 35},
    {36, 36},           {33, 36}, {37, 37}, {32, 37}, {38, 38}, {39, 39}, {40, 40}, {41, INT_MAX},
};

// The months each period goes back over (besides the start month); -1: every earlier visit month; -2: one month.
const int kPeriodSteps[] = {1, 11, 11, -1, -2, 2, 5};

QString three(int n) { return QStringLiteral("%1").arg(n % 1000, 3, 10, QChar(u'0')); }

QString number(const QVariant& v) {
    if (v.isNull()) return {};
    return QString::number(static_cast<double>(static_cast<float>(v.toDouble())), 'g', 7);
}

QString monthOfVisit(const QString& date) { return date.left(4) + date.mid(5, 2); }

QString previousMonth(const QString& yyyymm) {
    return QDate(yyyymm.left(4).toInt(), yyyymm.mid(4, 2).toInt(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

class HistoryWriter {
public:
    HistoryWriter(sheet::Sheet& s, const ChartFilter& f, QString chartNo) : sheet_(s), filter_(f), chart_(std::move(chartNo)) {}

    int items() const { return items_; }
    QStringList missing;

    // Shows one month; false when its database could not be read.
    bool month(const QString& yyyymm) {
        Chart_Db_Path = text::trimBlanks(Setup_Value[30]) + yyyymm.mid(2, 4);
        db::DbError e;
        db::Database database = db::Database::open(Chart_Db_Path, db::OpenMode::ReadOnly, e);
        if (e) {
            missing.append(yyyymm);
            return false;
        }
        const int content = filter_.content >= 0 && filter_.content < 7 ? filter_.content : 0;
        for (Section s : kContents[content]) {
            switch (s) {
                case Diagnoses: diagnoses(database, yyyymm); break;
                case SlipHeaders: slipHeaders(database); break;
                case Present: present(database); break;
                case FullSlips: fullSlips(database); break;
            }
        }
        return true;
    }

private:
    int next() {
        ++items_;
        if (items_ > kStartRows - 1) sheet_.setMaxRows(sheet_.maxRows() + 1);
        return items_;
    }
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
    void header(const db::Query& q) {
        const int r = next();
        item(r, u'(' + q.text(QStringLiteral("Gb4")) + u',' + q.text(QStringLiteral("Gb5")) + u')', q.text(QStringLiteral("YMD")),
             QStringLiteral("B"), q.text(QStringLiteral("DefDay")));
        colour(r, {1, 5}, sheet::kDefaultColour, kLightOrange);
    }
    bool classShown(const QVariant& bun) const {
        const int k = filter_.slipClass >= 0 && filter_.slipClass < 32 ? filter_.slipClass : 0;
        const int b = bun.isNull() ? 0 : bun.toInt();
        return b >= kSlipClasses[k].lo && b <= kSlipClasses[k].hi;
    }

    void diagnoses(db::Database& d, const QString& yyyymm) {
        db::Query q = d.query(QStringLiteral("SELECT * FROM dis WHERE Code = ? ORDER BY Sw"), {chart_});
        for (int k = 0; q.next(); ++k) {
            for (int n = 1; n <= 12; ++n) {
                const QString code = q.text(QStringLiteral("Code%1").arg(n));
                if (text::trimBlanks(code).isEmpty()) continue;
                const int r = next();
                item(r, code, yyyymm + QStringLiteral("99"), u'A' + three(k * 12 + n), q.text(QStringLiteral("Nm%1").arg(n)));
                sheet_.setText(9, r, q.text(QStringLiteral("Day%1").arg(n)) + u'^' + q.text(QStringLiteral("Sw")));
                colour(r, {1, 5, 6}, kBlue);
            }
        }
    }
    void slipHeaders(db::Database& d) {
        db::Query q = d.query(QStringLiteral("SELECT * FROM slip WHERE Code = ? AND (tn2 IS NULL OR tn2 <> 1) ORDER BY YMD DESC"),
                              {chart_});
        while (q.next()) header(q);
    }
    void present(db::Database& d) {
        db::Query q = d.query(QStringLiteral("SELECT * FROM present WHERE Code = ? ORDER BY Code, rowid"), {chart_});
        while (q.next()) {
            for (int n = 1; n <= 30; ++n) {
                const QString note = text::trimBlanks(q.text(QStringLiteral("Pre%1").arg(n)));
                if (note.isEmpty()) continue;
                const int r = next();
                item(r, QStringLiteral("_"), q.text(QStringLiteral("YMD")), u'D' + three(n), note);
                colour(r, {5, 6, 7, 8, 9}, note.startsWith(u'^') ? kBlue : kOrange);
            }
        }
    }
    void fullSlips(db::Database& d) {
        db::Query q = d.query(QStringLiteral("SELECT * FROM slip WHERE Code = ? ORDER BY Code, rowid"), {chart_});
        for (int shown = 0; q.next();) {
            if (q.value(QStringLiteral("tn2")).toInt() == 1 && !q.value(QStringLiteral("tn2")).isNull()) continue;
            if (static_cast<int>(text::leadingNumber(q.text(QStringLiteral("No")))) == 1) header(q);
            for (int n = 1; n <= 30; ++n) {
                const QString code = q.text(QStringLiteral("Code%1").arg(n));
                if (text::trimBlanks(code).isEmpty() || !classShown(q.value(QStringLiteral("Bun%1").arg(n)))) continue;
                const int r = next();
                item(r, code, q.text(QStringLiteral("YMD")), u'E' + three(shown * 30 + n), q.text(QStringLiteral("Nm%1").arg(n)));
                sheet_.setText(6, r, number(q.value(QStringLiteral("Dos%1").arg(n))));
                sheet_.setText(7, r, number(q.value(QStringLiteral("Day%1").arg(n))));
                sheet_.setText(8, r, q.text(QStringLiteral("Yb%1").arg(n)));
                sheet_.setText(9, r, q.value(QStringLiteral("Sw%1").arg(n)).toInt() == 1 ? QStringLiteral("V") : QStringLiteral(" "));
            }
            ++shown;
        }
    }

    sheet::Sheet& sheet_;
    const ChartFilter& filter_;
    const QString chart_;
    int items_ = 0;
};

bool hasVisitIn(const sheet::Sheet& visits, const QString& yyyymm) {
    for (int r = 1; r <= visits.maxRows() && isVisitRow(visits, r); ++r)
        if (monthOfVisit(text::trimBlanks(visits.text(1, r))) == yyyymm) return true;
    return false;
}

}  // namespace

ChartHistoryResult Load_Chart_History(sheet::Sheet& history, const sheet::Sheet& visits, const ChartFilter& filter,
                                      const QString& month, const QString& /*day*/, const QString& chartNo) {
    history.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClear);
    history.setMaxRows(kStartRows);
    history.setActiveCell(1, 1);
    if (filter.period < 0 || filter.period >= static_cast<int>(std::size(kPeriodSteps))) return {};

    HistoryWriter w(history, filter, chartNo);
    w.month(month);
    const int steps = kPeriodSteps[filter.period];
    if (steps > 0) {
        QString m = month;
        for (int i = 0; i < steps; ++i) {
            m = previousMonth(m);
            if (hasVisitIn(visits, m)) w.month(m);
        }
    } else if (steps == -1) {
        QString last = month;
        for (int r = visits.maxRows(); r >= 1; --r) {
            if (!isVisitRow(visits, r)) continue;
            const QString m = monthOfVisit(text::trimBlanks(visits.text(1, r)));
            if (m < last) {
                last = m;
                w.month(m);
            }
        }
    } else if (w.items() == 0) {
        for (int r = 1; r <= visits.maxRows() && isVisitRow(visits, r); ++r) {
            const QString m = monthOfVisit(text::trimBlanks(visits.text(1, r)));
            if (text::leadingNumber(visits.text(10, r)) > 0 && m < month) {
                w.month(m);
                break;
            }
        }
    }
    if (w.items() >= 2) history.sortRows(1, 1, history.maxCols(), w.items(), {{3, false}, {4, true}});
    return {w.items(), w.missing};
}

}  // namespace qel
