// The List tab's rows of a kind, from `Diagnose` and from the per-control heads.
#include <QStringList>
#include <QVarLengthArray>

#include "CertificateStore.h"
#include "StoreSupport.h"
#include "platform/db/Query.h"
#include "platform/sheet/Sheet.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

constexpr qint64 kBlue = 0xFF0000;  // &HFF0000


QString orderOf(const ListPart& p, ListOrder order) {
    switch (order) {
        case ListOrder::Chart: return db::quoteName(QString::fromLatin1(p.columns[1]));
        case ListOrder::FirstColumn: return db::quoteName(QString::fromLatin1(p.columns[0]));
        case ListOrder::Number: break;
    }
    return QStringLiteral("\"No\"");
}

db::Query diagnoseRows(db::Database& database, const ListPart& p, const QString& sw, const QString& chart) {
    QString sql = QStringLiteral("SELECT %1, %2, %3, Yy, \"No\" FROM Diagnose WHERE Sw = ?")
                      .arg(db::quoteName(QString::fromLatin1(p.columns[0])), db::quoteName(QString::fromLatin1(p.columns[1])),
                           db::quoteName(QString::fromLatin1(p.columns[2])));
    QVariantList params{sw};
    if (p.head >= 0) {
        sql += QStringLiteral(" AND tn1 = ?");
        params << p.head;
    }
    if (!chart.isEmpty()) {
        sql += QStringLiteral(" AND tt10 = ?");
        params << chart;
    }
    return database.query(sql + QStringLiteral(" ORDER BY ") + orderOf(p, chart.isEmpty() ? p.all : p.person), params);
}

db::Query perControlRows(db::Database& database, const QString& sw, const QString& chart) {
    QString sql = QStringLiteral("SELECT Ymd_T, ChartNo_T, Name_T, YYYY_T, No_T FROM DiagHead WHERE DiagIndex_I = ?");
    QVariantList params{static_cast<int>(text::leadingNumber(sw))};
    if (!chart.isEmpty()) {
        sql += QStringLiteral(" AND ChartNo_T = ?");
        params << chart;
    }
    return database.query(sql + QStringLiteral(" ORDER BY YYYY_T, No_T"), params);
}

// UTF-8 without the blanks at either end (a blank byte is never part of another character).
QByteArrayView trimmedBlanks(QByteArrayView t) {
    while (!t.isEmpty() && t.front() == ' ') t = t.sliced(1);
    while (!t.isEmpty() && t.back() == ' ') t.chop(1);
    return t;
}

// A cell's text, trimmed: the engine's text turned once (a number with a fraction or a blob as text() gives it).
QString cellText(const db::Query& q, int i) {
    QByteArrayView t;
    if (q.engineText(i, t)) return QString::fromUtf8(trimmedBlanks(t));
    const QString v = q.text(i);
    return !v.isEmpty() && (v.front() == u' ' || v.back() == u' ') ? text::trimBlanks(v) : v;
}

// The number column "YYYY-NNNN" from the year and the serial (columns i and i + 1), each as the engine writes it as
// text and trimmed, a Null as the empty text.
QString numberText(const db::Query& q, int i) {
    const QByteArrayView year = trimmedBlanks(q.utf8(i)), serial = trimmedBlanks(q.utf8(i + 1));
    QVarLengthArray<char, 64> joined;
    joined.append(year.data(), year.size());
    joined.append('-');
    joined.append(serial.data(), serial.size());
    return QString::fromUtf8(joined.constData(), joined.size());
}

}  // namespace

db::DbError listRows(const ListSpec& spec, const QString& sw, const QString& chart, std::vector<ListRow>& rows) {
    rows.clear();
    return readCertificate([&](db::Database& database) {
        for (const ListPart& p : spec.parts) {
            const bool perControl = p.source == ListSource::PerControl;
            db::Query q = perControl ? perControlRows(database, sw, chart) : diagnoseRows(database, p, sw, chart);
            while (q.next()) {
                ListRow& row = rows.emplace_back();
                for (int c = 0; c < 3; ++c) row.cells[static_cast<size_t>(c)] = cellText(q, c);
                row.cells[3] = numberText(q, 3);
                if (perControl) {
                    row.cells[0] = dateFromDigits(row.cells[0]);
                    row.fore = kBlue;
                }
            }
            if (q.error()) return q.error();
            rows.resize(rows.size() + static_cast<size_t>(chart.isEmpty() ? p.spareAll : p.sparePerson));
        }
        return db::DbError();
    });
}

void fillListSheet(sheet::Sheet& list, const std::vector<ListRow>& rows) {
    const sheet::Sheet::Batch once(list);  // a view of the list is told once, of the cells that changed
    // the rows past the list go; every text of the four columns is set below (a text as it was is left, not
    // cleared and set again), those right of them are cleared
    list.setMaxRows(static_cast<int>(rows.size()));
    list.blockAction(5, 1, list.maxCols(), list.maxRows(), sheet::Sheet::ActionClearText);
    list.setActiveCell(1, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        for (int c = 1; c <= 4; ++c) {
            list.setText(c, r, rows[i].cells[static_cast<size_t>(c - 1)]);
            const sheet::CellFormat* own = list.ownFormat(c, r);
            if (rows[i].fore != sheet::kDefaultColour || (own && own->fore != sheet::kDefaultColour)) list.setForeColor(c, r, rows[i].fore);
        }
    }
}

}  // namespace qel::cert
