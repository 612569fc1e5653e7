// The demo clinic's vaccination database.
#include <QHash>

#include "DemoFolder.h"

namespace qel::demo {

// The vaccines the clinic gives and the demo patients' doses, as the chart program records them.
db::DbError fillVaccinations(const std::map<int, QString>& s) {
    std::vector<QVariantList> rows;
    // Keeps the vaccines in memory as well, so that the dose rows can repeat code, No and name
    // without reading the table back.
    QHash<QString, QStringList> vaccines;  // key -> code, No, name
    for (const QStringList& r : demoRows(QStringLiteral("vaccines.tsv"))) {
        rows.push_back({r[0], r[1], r[2], r[3]});
        vaccines.insert(r[0], {r[1], r[2], r[3]});
    }
    if (db::DbError e = insertRows(s.at(44), QStringLiteral("Vac_setup"),
                                   {QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("No"), QStringLiteral("nm")}, rows))
        return e;
    QStringList fields{QStringLiteral("key"),   QStringLiteral("code"), QStringLiteral("vkey"),
                       QStringLiteral("vcode"), QStringLiteral("vNo"),  QStringLiteral("vnm")};
    // The fields run from ymd1 to ymd15, and the loop over the doses adds exactly as many values;
    // the two limits have to change together.
    for (int n = 1; n <= 15; ++n) fields << QStringLiteral("ymd%1").arg(n);
    rows.clear();
    for (const QStringList& r : demoRows(QStringLiteral("vaccinations.tsv"))) {
        // An unknown vaccine key gives an empty list, from which value() returns empty texts
        // instead of going out of range.
        const QStringList vaccine = vaccines.value(r[1]);
        QVariantList row{r[0] + u'^' + r[1], r[0], r[1], vaccine.value(0), vaccine.value(1), vaccine.value(2)};
        const QStringList doses = r.value(2).split(u',');
        // A dose's position decides its column: "20230105,,20230707" fills ymd1 and ymd3 and
        // leaves the others null. Entries after the fifteenth are not stored.
        for (int n = 0; n < 15; ++n) row << (doses.value(n).trimmed().isEmpty() ? QVariant() : QVariant(doses[n].trimmed()));
        rows.push_back(row);
    }
    return insertRows(s.at(44), QStringLiteral("Vac_List"), fields, rows);
}

}  // namespace qel::demo
