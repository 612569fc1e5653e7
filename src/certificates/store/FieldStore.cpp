#include "FieldStore.h"

#include <QDate>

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

SaveResult FieldStore::save(const CertKey& key, const SheetValues& values, SaveMode mode) {
    SaveResult r;
    if ((r.error = checkKey(spec_, key))) return r;
    FieldValues encoded;
    if (Refusal refusal = encodeFields(spec_.fields, values, DiagnoseColumns(), encoded)) return refusedResult(refusal);

    const bool byChart = spec_.key == KeyRule::Chart;
    const QString k = (byChart ? key.chart : key.number) + spec_.sw;
    const SaveMode write = byChart ? SaveMode::InsertOrUpdate : mode;
    std::vector<std::pair<QString, QVariant>> fields{
        {QStringLiteral("Key"), k},
        {QStringLiteral("Yy"), byChart ? QString::number(QDate::currentDate().year()) : key.year()},
        {QStringLiteral("No"), byChart ? QStringLiteral("0001") : key.serial()},
        {QStringLiteral("Sw"), spec_.sw},
    };
    for (FieldValue& v : encoded) fields.emplace_back(std::move(v.field), std::move(v.value));
    const SaveResult done = saveCertificate(key, write, !byChart, [&](db::Database& database) {
        return writeDiagnoseRecord(database, k, fields, write);
    });
    r = failedResult(done.error, spec_.fields);
    r.numberTaken = done.numberTaken;
    return r;
}

LoadResult FieldStore::load(const CertKey& key, SheetValues& into) {
    if (db::DbError e = checkKey(spec_, key)) return {false, e};
    return loadCertificate(into, [&](db::Database& database, SheetValues& loaded, bool& found) {
        db::Query q = spec_.key == KeyRule::Chart
                          ? database.query(QStringLiteral("SELECT * FROM Diagnose WHERE Sw = ? AND tt10 = ?"), {spec_.sw, key.chart})
                          : database.query(QStringLiteral("SELECT * FROM Diagnose WHERE \"Key\" = ?"), {key.number + spec_.sw});
        while (q.next()) {  // of several rows (older data) the last one read wins
            decodeFields(spec_.fields, rowOf(q), loaded);
            found = true;
        }
        return q.error();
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

std::map<Ref, int> FieldStore::typingLimits() const { return cert::typingLimits(spec_.fields, DiagnoseColumns()); }

}  // namespace qel::cert
