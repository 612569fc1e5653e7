/*
 * Saves, loads, lists and deletes a certificate held as one Diagnose record, using the kind's
 * field map in spec_. A save checks the key, encodes the values, puts the four key columns in
 * front of them and writes the lot through saveCertificate. A load checks the key too, then
 * decodes the stored rows through the same map. KeyRule decides how the record is found: by number
 * and kind, or by chart number and kind.
 */
#include "FieldStore.h"

#include <QDate>

#include <algorithm>

#include "StoreSupport.h"
#include "core/store/DiagnoseWriter.h"
#include "platform/db/Query.h"

namespace qel::cert {

namespace {

db::DbError checkKey(const FieldStoreSpec& spec, const CertKey& key) {
    if (spec.key == KeyRule::Number) return checkNumber(key);
    if (!key.chart.isEmpty()) return {};
    return db::DbError::make(db::kInvalidArgument, QStringLiteral("병록번호가 없어 저장할 수 없습니다."));
}

}  // namespace

FieldStore::FieldStore(FieldStoreSpec spec) : spec_(std::move(spec)) {}

SaveResult FieldStore::save(const CertKey& key, const SheetValues& values, const SaveAs& as) {
    SaveResult r;
    if ((r.error = checkKey(spec_, key))) return r;
    FieldValues encoded;
    // Encoding comes before saveCertificate, so a value its field cannot hold ends the save before
    // any record is written.
    if (Refusal refusal = encodeFields(spec_.fields, values, DiagnoseColumns(), encoded)) return refusedResult(refusal);

    const bool byChart = spec_.key == KeyRule::Chart;
    // Under KeyRule::Chart, chart "1234" of kind "13" gets the Key "123413" and the No "0001", so
    // each later save meets the same record.
    const QString k = (byChart ? key.chart : key.number) + spec_.sw;
    SaveAs write = as;
    if (byChart) write.mode = SaveMode::InsertOrUpdate;  // the patient's one page: a new sheet overwrites it
    std::vector<std::pair<QString, QVariant>> fields{
        {QStringLiteral("Key"), k},
        {QStringLiteral("Yy"), byChart ? QString::number(QDate::currentDate().year()) : key.year()},
        {QStringLiteral("No"), byChart ? QStringLiteral("0001") : key.serial()},
        {QStringLiteral("Sw"), spec_.sw},
    };
    for (FieldValue& v : encoded) fields.emplace_back(std::move(v.field), std::move(v.value));
    return namingRefused(saveCertificate(*this, key, write, !byChart,
                                         [&](db::Database& database) {
                                             db::DbError e = leaveUnwritten(database, key, fields);
                                             // A failed read of the stored row ends the save here,
                                             // since without that row the conditional fields
                                             // cannot be decided.
                                             return e ? e : writeDiagnoseRecord(database, k, fields, write.mode);
                                         }),
                         spec_.fields);
}

// Drops from the pending write each Custom field whose writesOver does not hold for the stored
// row, or all such fields when no row is stored. The stored row is read only if the map has such
// an entry.
db::DbError FieldStore::leaveUnwritten(db::Database& database, const CertKey& key,
                                       std::vector<std::pair<QString, QVariant>>& fields) const {
    const auto conditional = [](const FieldMapEntry& f) { return f.conv == Conv::Custom && f.custom.writesOver; };
    if (std::none_of(spec_.fields.begin(), spec_.fields.end(), conditional)) return {};
    StoredRows rows;
    if (db::DbError e = readStored(database, key, rows)) return e;
    const std::vector<FieldRow> stored = rows.of(QStringLiteral("Diagnose"));
    for (const FieldMapEntry& f : spec_.fields) {
        // The last row is the one tested, matching load, where the last row read wins.
        if (!conditional(f) || (!stored.empty() && f.custom.writesOver(stored.back()))) continue;
        const QString name = QString::fromLatin1(f.field);
        std::erase_if(fields, [&name](const auto& field) { return field.first.compare(name, Qt::CaseInsensitive) == 0; });
    }
    return {};
}

// A chart-keyed record is looked up by tt10, not by Key. The save adds no tt10 of its own, so the
// kind's map must write the chart number there.
db::DbError FieldStore::readStored(db::Database& database, const CertKey& key, StoredRows& rows) const {
    db::Query q = spec_.key == KeyRule::Chart
                      ? database.query(QStringLiteral("SELECT * FROM Diagnose WHERE Sw = ? AND tt10 = ?"), {spec_.sw, key.chart})
                      : database.query(QStringLiteral("SELECT * FROM Diagnose WHERE \"Key\" = ?"), {key.number + spec_.sw});
    while (q.next()) rows.add(QStringLiteral("Diagnose"), q);
    rows.found = !rows.of(QStringLiteral("Diagnose")).empty();
    // The loop ends on a failure as well as after the last row; only this error tells the two
    // apart.
    return q.error();
}

LoadResult FieldStore::load(const CertKey& key, SheetValues& into) {
    if (db::DbError e = checkKey(spec_, key)) return {false, e, {}};
    return loadCertificate(*this, key, into, [&](const StoredRows& rows, SheetValues& loaded) {
        // of several rows (older data) the last one read wins
        for (const FieldRow& row : rows.of(QStringLiteral("Diagnose"))) decodeFields(spec_.fields, row, loaded);
    });
}

db::DbError FieldStore::remove(const CertKey& key) {
    if (db::DbError e = checkKey(spec_, key)) return e;
    return writeCertificate([&](db::Database& database) {
        return spec_.key == KeyRule::Chart
                   ? database.execute(QStringLiteral("DELETE FROM Diagnose WHERE tt10 = ? AND Sw = ?"), {key.chart, spec_.sw})
                   : database.execute(QStringLiteral("DELETE FROM Diagnose WHERE Yy = ? AND \"No\" = ? AND Sw = ?"),
                                      {key.year(), key.serial(), spec_.sw});
    });
}

db::DbError FieldStore::list(const QString& chart, ListRows& rows) { return listRows(spec_.list, spec_.sw, chart, rows); }

std::map<Ref, int> FieldStore::fieldWidths() const { return cert::fieldWidths(spec_.fields, DiagnoseColumns()); }

}  // namespace qel::cert
