/*
 * Reads a patient's vaccine doses from a read-only database and pairs them with the clinic's
 * vaccines. The two functions that open it load the vaccine table first and collect into local
 * results, which reach the caller only when every read has succeeded. dosesByVaccineKey then works
 * in memory on a history already read, while the English names come from a second database, looked
 * up by medicine code. The date functions turn stored dates into display text.
 */
#include "core/vaccination/VaccinationHistory.h"

#include <algorithm>

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

constexpr int kVaccinationDbCode = 44;
constexpr int kMedicineDbCode = 23;

db::Database openVaccinations(db::DbError& e) {
    return db::Database::open(Setup_Value[kVaccinationDbCode], db::OpenMode::ReadOnly, e);
}

// The vaccines of an open vaccination database: the table read without an index, in the order the rows were stored.
db::DbError vaccinesOf(db::Database& database, std::vector<Vaccine>& out) {
    db::DbError e;
    const std::unique_ptr<db::TableRecordset> setup = db::TableRecordset::open(database, QStringLiteral("Vac_setup"), e);
    if (e) return e;
    // The loop ends at the end of the table or at the first move that fails, and `e` tells which.
    // After a failure `out` keeps the rows read so far, which is why the callers pass a list of
    // their own.
    for (e = setup->moveFirst(); !e && !setup->eof(); e = setup->moveNext())
        out.push_back({text::trimBlanks(setup->value(QStringLiteral("Key")).toString()),
                       text::trimBlanks(setup->value(QStringLiteral("code")).toString()),
                       setup->value(QStringLiteral("nm")).toString(), {}});
    return e;
}

}  // namespace

db::DbError readVaccines(std::vector<Vaccine>& out) {
    db::DbError e;
    db::Database database = openVaccinations(e);
    if (e) return e;
    std::vector<Vaccine> vaccines;
    if ((e = vaccinesOf(database, vaccines))) return e;
    out = std::move(vaccines);
    return {};
}

db::DbError readVaccinationHistory(const QString& chartNo, VaccinationHistory& out) {
    db::DbError e;
    db::Database database = openVaccinations(e);
    if (e) return e;
    VaccinationHistory read;
    if ((e = vaccinesOf(database, read.vaccines))) return e;
    const QString chart = text::trimBlanks(chartNo);
    for (int i = 0; i < static_cast<int>(read.vaccines.size()); ++i) {
        // Chart number "1234" and vaccine key "05" ask for the rows under "1234^05".
        db::Query q = database.rowsInStoredOrder(QStringLiteral("Vac_List"), QStringLiteral("key"),
                                                 chart + u'^' + read.vaccines[i].key);
        while (q.next()) {
            // The vaccine is kept as a position, not a pointer, so it still holds once the history
            // is moved into `out`.
            VaccineDoses record{i, text::trimBlanks(q.text(QStringLiteral("vcode"))), text::trimBlanks(q.text(QStringLiteral("vkey"))), {}};
            for (int n = 0; n < kDosesPerVaccine; ++n)
                record.doses[n] = text::trimBlanks(q.text(QStringLiteral("ymd%1").arg(n + 1)));
            read.doses.push_back(std::move(record));
        }
        if (q.error()) return q.error();
    }
    out = std::move(read);
    return {};
}

// The pairs point into `history`, which must outlive them and keep its lists unchanged.
std::vector<NamedDoses> dosesByVaccineKey(const VaccinationHistory& history) {
    std::vector<const Vaccine*> byKey;
    for (const Vaccine& v : history.vaccines) byKey.push_back(&v);
    // Stable, so vaccines whose keys differ only in case stay in their stored order.
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const Vaccine* a, const Vaccine* b) { return a->key.compare(b->key, Qt::CaseInsensitive) < 0; });
    std::vector<NamedDoses> named;
    // With the keys sorted as "A", "a", "b", a record whose vkey is "a" gives two entries, the one
    // of "A" first.
    for (const VaccineDoses& record : history.doses)
        for (const Vaccine* v : byKey)
            if (v->key.compare(record.vkey, Qt::CaseInsensitive) == 0) named.push_back({v, &record});
    return named;
}

db::DbError readEnglishVaccineNames(std::vector<Vaccine>& vaccines) {
    db::DbError e;
    db::Database database = openSetupPathDatabase(kMedicineDbCode, db::OpenMode::ReadOnly, e);  // as the settings name it now
    if (e) return e;
    // Names are gathered aside so that an error halfway leaves the vaccines as they were. A
    // vaccine without a code keeps an empty entry, which replaces any earlier name too.
    std::vector<QString> names(vaccines.size());
    for (size_t i = 0; i < vaccines.size(); ++i) {
        if (vaccines[i].code.isEmpty()) continue;
        db::Query q = database.rowsInStoredOrder(QStringLiteral("Medi"), QStringLiteral("Code"), vaccines[i].code);
        if (q.next()) names[i] = text::trimBlanks(q.text(QStringLiteral("Nme5")));
        if (q.error()) return q.error();
    }
    for (size_t i = 0; i < vaccines.size(); ++i) vaccines[i].englishName = names[i];
    return {};
}

QString doseDateIso(const QString& ymd) {
    if (ymd.size() != 8) return ymd;
    return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2);
}

QString doseDateDmy(const QString& ymd) {
    if (ymd.size() != 8) return ymd;
    return ymd.mid(6, 2) + u'-' + ymd.mid(4, 2) + u'-' + ymd.left(4);
}

}  // namespace qel
