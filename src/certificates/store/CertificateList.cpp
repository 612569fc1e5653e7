// The List tab's rows of a kind, from `Diagnose` and from the per-control heads.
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

// A row's texts as UTF-8, each trimmed: the engine's text where it has one (a Null as the empty text), else the
// text a number with a fraction or a blob gives, kept in `spill`. Column 4 joins the year and the serial
// (columns 3 and 4) as "YYYY-NNNN".
std::array<QByteArrayView, ListRows::kColumns> rowTexts(const db::Query& q, std::array<QByteArray, 3>& spill,
                                                        QVarLengthArray<char, 64>& number) {
    std::array<QByteArrayView, ListRows::kColumns> cells;
    for (size_t c = 0; c < 3; ++c) {
        const int i = static_cast<int>(c);
        if (!q.engineText(i, cells[c])) cells[c] = spill[c] = q.text(i).toUtf8();
        cells[c] = trimmedBlanks(cells[c]);
    }
    const QByteArrayView year = trimmedBlanks(q.utf8(3)), serial = trimmedBlanks(q.utf8(4));
    number.clear();
    number.append(year.data(), year.size());
    number.append('-');
    number.append(serial.data(), serial.size());
    cells[3] = QByteArrayView(number.constData(), number.size());
    return cells;
}

}  // namespace

db::DbError listRows(const ListSpec& spec, const QString& sw, const QString& chart, ListRows& rows) {
    rows.clear();
    return readCertificate([&](db::Database& database) {
        std::array<QByteArray, 3> spill;
        QVarLengthArray<char, 64> number;
        for (const ListPart& p : spec.parts) {
            const bool perControl = p.source == ListSource::PerControl;
            db::Query q = perControl ? perControlRows(database, sw, chart) : diagnoseRows(database, p, sw, chart);
            while (q.next()) {
                std::array<QByteArrayView, ListRows::kColumns> cells = rowTexts(q, spill, number);
                if (!perControl) {
                    rows.append(cells);
                    continue;
                }
                const QByteArray date = dateFromDigits(QString::fromUtf8(cells[0])).toUtf8();
                cells[0] = date;
                rows.append(cells, kBlue);
            }
            if (q.error()) return q.error();
            rows.appendSpare(static_cast<size_t>(chart.isEmpty() ? p.spareAll : p.sparePerson));
        }
        return db::DbError();
    });
}

void fillListSheet(sheet::Sheet& list, const ListRows& rows) {
    const sheet::Sheet::Batch once(list);  // a view of the list is told once, of the cells that changed
    // the rows past the list go; every text of the four columns is set below (a text as it was is left, not
    // cleared and set again), those right of them are cleared
    list.setMaxRows(static_cast<int>(rows.size()));
    list.blockAction(5, 1, list.maxCols(), list.maxRows(), sheet::Sheet::ActionClearText);
    list.setActiveCell(1, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const qint64 fore = rows.fore(i);
        for (int c = 1; c <= ListRows::kColumns; ++c) {
            list.setUtf8Text(c, r, rows.cell(i, c - 1));
            const sheet::CellFormat* own = list.ownFormat(c, r);
            if (fore != sheet::kDefaultColour || (own && own->fore != sheet::kDefaultColour)) list.setForeColor(c, r, fore);
        }
    }
}

}  // namespace qel::cert
