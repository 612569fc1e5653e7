// The List tab's rows of a kind, from `Diagnose` and from the per-control heads.
#include <QStringList>

#include "CertificateStore.h"
#include "StoreSupport.h"
#include "platform/db/Query.h"
#include "platform/sheet/Sheet.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

constexpr qint64 kBlue = 0xFF0000;  // &HFF0000

// The number column "YYYY-NNNN": year and serial, each trimmed, read as one text.
QString numberColumn(const QString& year, const QString& serial) {
    return QStringLiteral("TRIM(COALESCE(%1, '')) || '-' || TRIM(COALESCE(%2, ''))").arg(year, serial);
}

QString orderOf(const ListPart& p, ListOrder order) {
    switch (order) {
        case ListOrder::Chart: return db::quoteName(QString::fromLatin1(p.columns[1]));
        case ListOrder::FirstColumn: return db::quoteName(QString::fromLatin1(p.columns[0]));
        case ListOrder::Number: break;
    }
    return QStringLiteral("\"No\"");
}

db::Query diagnoseRows(db::Database& database, const ListPart& p, const QString& sw, const QString& chart) {
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM Diagnose WHERE Sw = ?")
                      .arg(db::quoteName(QString::fromLatin1(p.columns[0])), db::quoteName(QString::fromLatin1(p.columns[1])),
                           db::quoteName(QString::fromLatin1(p.columns[2])), numberColumn(QStringLiteral("Yy"), QStringLiteral("\"No\"")));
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
    QString sql = QStringLiteral("SELECT Ymd_T, ChartNo_T, Name_T, %1 FROM DiagHead WHERE DiagIndex_I = ?")
                      .arg(numberColumn(QStringLiteral("YYYY_T"), QStringLiteral("No_T")));
    QVariantList params{static_cast<int>(text::leadingNumber(sw))};
    if (!chart.isEmpty()) {
        sql += QStringLiteral(" AND ChartNo_T = ?");
        params << chart;
    }
    return database.query(sql + QStringLiteral(" ORDER BY YYYY_T, No_T"), params);
}

// A cell's text, trimmed (most stored texts need no trimming: no copy then).
QString cellText(const db::Query& q, int i) {
    QString t = q.text(i);
    return !t.isEmpty() && (t.front() == u' ' || t.back() == u' ') ? text::trimBlanks(t) : t;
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
                for (int c = 0; c < 4; ++c) row.cells[static_cast<size_t>(c)] = cellText(q, c);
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
    const sheet::Sheet::Batch once(list);  // a view of the list is told once
    list.blockAction(1, 1, list.maxCols(), list.maxRows(), sheet::Sheet::ActionClearText);
    list.setMaxRows(static_cast<int>(rows.size()));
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
