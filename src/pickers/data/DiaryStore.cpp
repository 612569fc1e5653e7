#include "DiaryStore.h"

#include "PageRecords.h"
#include "PasswordDigest.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

const QString kUsers = QStringLiteral("ps");
const QString kLines = QStringLiteral("schedule");
const QString kBlank = QStringLiteral(" ");  // an empty text field is stored as one blank

db::TableDef digestTable() {
    return {kDigestTable,
            {{QStringLiteral("Code"), db::FieldType::Text, 15}, {QStringLiteral("Digest"), db::FieldType::Text, 128}},
            {db::IndexDef{QStringLiteral("Code"), {QStringLiteral("Code")}, true}}};
}

db::DbError hasDigestTable(db::Database& database, bool& exists) { return database.tableExists(kDigestTable, exists); }

// The stored digest of a user; empty when there is none.
db::DbError storedDigest(db::Database& database, const QString& code, QString& digest) {
    bool exists = false;
    if (db::DbError e = hasDigestTable(database, exists); e || !exists) return e;
    db::Query q = database.query(QStringLiteral("SELECT Digest FROM ps_digest WHERE Code = ?"), {code});
    if (q.next()) digest = text::trimBlanks(q.text(0));
    return q.error();
}

// Finds the record of `code` through the table's index on it, for editing; a new record when there is none, with
// its numbers 0 and its texts blank.
db::DbError editOrAdd(db::TableRecordset& rs, const QString& index, const QString& code, const QStringList& numbers, const QStringList& texts) {
    if (db::DbError e = rs.setIndex(index)) return e;
    if (db::DbError e = rs.seek({code})) return e;
    if (!rs.noMatch()) return rs.edit();
    rs.addNew();
    for (const QString& f : numbers)
        if (db::DbError e = rs.setValue(f, 0)) return e;
    for (const QString& f : texts)
        if (db::DbError e = rs.setValue(f, kBlank)) return e;
    return {};
}

db::DbError writeUser(db::Database& database, const QString& code, const QString& name, const QString& digest) {
    db::DbError e;
    {
        auto users = db::TableRecordset::open(database, kUsers, e);
        if (e) return e;
        if ((e = editOrAdd(*users, QStringLiteral("code"), code, {QStringLiteral("tn1"), QStringLiteral("tn2")},
                           {QStringLiteral("tt1"), QStringLiteral("tt2")})))
            return e;
        for (const auto& [field, value] : {std::pair{QStringLiteral("Code"), code}, {QStringLiteral("Nm"), name}, {QStringLiteral("pass"), kBlank}})
            if ((e = users->setValue(field, value.isEmpty() ? kBlank : value))) return e;
        if ((e = users->update())) return e;
    }
    bool exists = false;
    if ((e = hasDigestTable(database, exists))) return e;
    if (!exists && (e = database.createTable(digestTable()))) return e;
    auto digests = db::TableRecordset::open(database, kDigestTable, e);
    if (e) return e;
    if ((e = editOrAdd(*digests, QStringLiteral("Code"), code, {}, {}))) return e;
    if ((e = digests->setValue(QStringLiteral("Code"), code))) return e;
    if ((e = digests->setValue(QStringLiteral("Digest"), digest))) return e;
    return digests->update();
}

}  // namespace

ReadResult readDiaryUser(const QString& code, QString& name) {
    QString key = text::trimBlanks(code);
    const ReadResult r = Read_Record_B(table_col::Ps, key, Holiday_Db_Path, 1, 0);
    if (r.found) name = bufferedText(table_col::Ps, QStringLiteral("Nm"));
    return r;
}

Unlock unlockDiary(const QString& code, const QString& password) {
    Unlock u;
    const QString key = text::trimBlanks(code);
    QString name;
    const ReadResult user = readDiaryUser(key, name);
    u.found = user.found;
    if ((u.error = user.error) || !u.found) return u;
    const QString plain = bufferedText(table_col::Ps, QStringLiteral("pass"));
    db::Database database = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadOnly, u.error);
    QString digest;
    if (u.error || (u.error = storedDigest(database, key, digest))) return u;
    const QString typed = text::trimBlanks(password);
    u.opens = digest.isEmpty() ? typed == plain : verifyPasswordDigest(typed, digest);
    return u;
}

int saveDiaryUser(const QString& code, const QString& name, const QString& digest, db::DbError* error) {
    const QString key = text::trimBlanks(code);
    return writeInTransaction(
        Holiday_Db_Path, [&](db::Database& d) { return writeUser(d, key, text::trimBlanks(name), digest); }, error);
}

int deleteDiaryUser(const QString& code, db::DbError* error) {
    const QString key = text::trimBlanks(code);
    return writeInTransaction(
        Holiday_Db_Path,
        [&key](db::Database& d) {
            bool digests = false;
            db::DbError e = d.execute(QStringLiteral("DELETE FROM ps WHERE Code = ?"), {key});
            if (!e) e = hasDigestTable(d, digests);
            if (!e && digests) e = d.execute(QStringLiteral("DELETE FROM ps_digest WHERE Code = ?"), {key});
            return e;
        },
        error);
}

QString diaryLineKey(const QString& ymd, const QString& code, int line) {
    return ymd + text::trimBlanks(code) + u'^' + QStringLiteral("%1").arg(line, 2, 10, QChar(u'0'));
}

db::DbError diaryLines(const QString& code, const QString& ymd, std::vector<DiaryLine>& out) {
    out.clear();
    db::DbError e;
    db::Database database = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    QString sql = QStringLiteral("SELECT YMD, No, mem FROM schedule WHERE Code = ?");
    QVariantList params{text::trimBlanks(code)};
    if (!ymd.isEmpty()) {
        sql += QStringLiteral(" AND YMD = ?");
        params << ymd;
    }
    db::Query q = database.query(sql + QStringLiteral(" ORDER BY YMD, No"), params);
    while (q.next()) {
        const QString line = text::trimBlanks(q.text(2));
        if (!line.isEmpty()) out.push_back({text::trimBlanks(q.text(0)), static_cast<int>(text::leadingNumber(q.text(1))), line});
    }
    return q.error();
}

int saveDiaryLine(const QString& code, const QString& name, const QString& ymd, int line, const QString& text) {
    const QString number = text::trimBlanks(code);
    const QString key = diaryLineKey(ymd, number, line);
    return saveShownFields(table_col::Schedule, key, Holiday_Db_Path,
                           {{QStringLiteral("key"), key},
                            {QStringLiteral("Code"), number},
                            {QStringLiteral("YMD"), ymd},
                            {QStringLiteral("Nm"), text::trimBlanks(name)},
                            {QStringLiteral("No"), key.right(2)},
                            {QStringLiteral("mem"), text}});
}

int deleteDiaryDay(const QString& code, const QString& ymd, db::DbError* error) {
    const QString key = text::trimBlanks(code);
    return writeInTransaction(
        Holiday_Db_Path,
        [&](db::Database& d) { return d.execute(QStringLiteral("DELETE FROM schedule WHERE Code = ? AND YMD = ?"), {key, ymd}); },
        error);
}

}  // namespace qel::pickers
