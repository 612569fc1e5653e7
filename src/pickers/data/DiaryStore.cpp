/*
 * Reads and writes the diary's users, password digests and lines in the holiday database. A user
 * is spread over two tables, so saving and deleting one run in a single transaction that covers
 * both. The digest table may not exist yet, and each access tests for it first. A digest takes
 * precedence over the plain password in `ps`, both when a diary is opened and when a change checks
 * that the user is still the one opened. Numbers are trimmed on the way in, so that keys and
 * conditions match what was stored.
 */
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

// The index is named like its field, and writeUser() seeks a user's digest by that name.
db::TableDef digestTable() {
    return {kDigestTable,
            {{QStringLiteral("Code"), db::FieldType::Text, 15}, {QStringLiteral("Digest"), db::FieldType::Text, 128}},
            {db::IndexDef{QStringLiteral("Code"), {QStringLiteral("Code")}, true}}};
}

db::DbError hasDigestTable(db::Database& database, bool& exists) { return database.tableExists(kDigestTable, exists); }

// The stored digest of a user; empty when there is none.
db::DbError storedDigest(db::Database& database, const QString& code, QString& digest) {
    bool exists = false;
    // A missing table is no error: the digest stays empty and the caller falls back on the plain
    // password. Selecting from it without this test would fail.
    if (db::DbError e = hasDigestTable(database, exists); e || !exists) return e;
    db::Query q = database.query(QStringLiteral("SELECT Digest FROM ps_digest WHERE Code = ?"), {code});
    if (q.next()) digest = text::trimBlanks(q.text(0));
    return q.error();
}

// Whether a number still holds lines of a user that is no more: lines with text that the diary would show.
db::DbError holdsLines(db::Database& database, const QString& code, bool& holds) {
    holds = false;
    // An emptied line keeps its record, so counting records is not enough; the text decides, and
    // the first one found ends the loop.
    db::Query q = database.query(QStringLiteral("SELECT mem FROM schedule WHERE Code = ?"), {code});
    while (!holds && q.next()) holds = !text::trimBlanks(q.text(0)).isEmpty();
    return q.error();
}

// Checks the number and writes the user, inside the caller's transaction: a stored number is written only for the
// user this window opened (its stored password still the one seen then), a number not stored only when it holds no
// lines of a deleted user. A refusal changes nothing.
db::DbError writeUser(db::Database& database, const QString& code, const QString& name, const QString& digest, const QString* opened,
                      UserRefusal& refused) {
    db::DbError e;
    auto users = db::TableRecordset::open(database, kUsers, e);
    if (e) return e;
    if ((e = users->setIndex(QStringLiteral("code"))) || (e = users->seek({code}))) return e;
    if (!users->noMatch()) {
        QString digestNow;
        if ((e = storedDigest(database, code, digestNow))) return e;
        // The same choice unlockDiary() makes for `stored`, so the two values can be compared
        // directly.
        const QString now = digestNow.isEmpty() ? text::trimBlanks(users->value(QStringLiteral("pass")).toString()) : digestNow;
        // If a window opened the user under digest A and another desk has since set digest B, B
        // differs from A and the change is refused. With `opened` null, any stored number is
        // refused.
        if (!opened || now != *opened) {
            refused = UserRefusal::Taken;
            // A refusal returns no error, as nothing has been written yet; saveDiaryUser() turns
            // `refused` into an error number.
            return {};
        }
        if ((e = users->edit())) return e;
    } else {
        bool holds = false;
        if ((e = holdsLines(database, code, holds))) return e;
        if (holds) {
            refused = UserRefusal::HoldsLines;
            return {};
        }
        // A new record gets starting values for the four fields the diary does not fill; an edited
        // record skips this and keeps its own.
        users->addNew();
        for (const char* f : {"tn1", "tn2"})
            if ((e = users->setValue(QString::fromLatin1(f), 0))) return e;
        for (const char* f : {"tt1", "tt2"})
            if ((e = users->setValue(QString::fromLatin1(f), kBlank))) return e;
    }
    // `pass` is blanked in the same transaction that stores the digest, so a failure between the
    // two cannot leave the user with neither.
    for (const auto& [field, value] : {std::pair{QStringLiteral("Code"), code}, {QStringLiteral("Nm"), name}, {QStringLiteral("pass"), kBlank}})
        if ((e = users->setValue(field, value.isEmpty() ? kBlank : value))) return e;
    if ((e = users->update())) return e;
    users.reset();
    bool exists = false;
    if ((e = hasDigestTable(database, exists))) return e;
    // The table is created inside the transaction, the first time a digest has to be stored.
    if (!exists && (e = database.createTable(digestTable()))) return e;
    auto digests = db::TableRecordset::open(database, kDigestTable, e);
    if (e) return e;
    if ((e = digests->setIndex(QStringLiteral("Code"))) || (e = digests->seek({code}))) return e;
    // A user has one digest record: an existing one is overwritten, otherwise one is added.
    if (digests->noMatch()) digests->addNew();
    else if ((e = digests->edit())) return e;
    if ((e = digests->setValue(QStringLiteral("Code"), code))) return e;
    if ((e = digests->setValue(QStringLiteral("Digest"), digest))) return e;
    return digests->update();
}

}  // namespace

ReadResult readDiaryUser(const QString& code, QString& name) {
    QString key = text::trimBlanks(code);
    const ReadResult r = Read_Record_B(table_col::Ps, key, Holiday_Db_Path, 1, 0);
    // The name comes from the buffer the read has just filled, and `name` is left untouched when
    // nothing was found.
    if (r.found) name = bufferedText(table_col::Ps, QStringLiteral("Nm"));
    return r;
}

Unlock unlockDiary(const QString& code, const QString& password) {
    Unlock u;
    const QString key = text::trimBlanks(code);
    QString name;
    const ReadResult user = readDiaryUser(key, name);
    u.found = user.found;
    // The error is copied even when the user was found; both cases return with `opens` false.
    if ((u.error = user.error) || !u.found) return u;
    // Taken from the buffer that readDiaryUser() filled, so it must come before any other read of
    // that table.
    const QString plain = bufferedText(table_col::Ps, QStringLiteral("pass"));
    db::Database database = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadOnly, u.error);
    QString digest;
    if (u.error || (u.error = storedDigest(database, key, digest))) return u;
    const QString typed = text::trimBlanks(password);
    u.opens = digest.isEmpty() ? typed == plain : verifyPasswordDigest(typed, digest);
    // `stored` is what a later saveDiaryUser() expects as `opened`: the digest if there is one,
    // else the plain text.
    if (u.opens) u.stored = digest.isEmpty() ? plain : digest;
    return u;
}

int saveDiaryUser(const QString& code, const QString& name, const QString& digest, db::DbError* error, const QString* opened,
                  UserRefusal* refused) {
    const QString key = text::trimBlanks(code);
    UserRefusal why = UserRefusal::None;
    db::DbError e;
    int result = writeInTransaction(
        Holiday_Db_Path, [&](db::Database& d) { return writeUser(d, key, text::trimBlanks(name), digest, opened, why); }, &e);
    // The transaction itself ended without error here, so without this step a refusal would return
    // 0 and look like a success.
    if (!e && why != UserRefusal::None) {
        e = db::DbError::make(db::kDuplicateValue, why == UserRefusal::Taken ? QStringLiteral("사용자번호 %1은(는) 등록되어 있습니다.").arg(key)
                                                                           : QStringLiteral("사용자번호 %1에는 지워진 사용자의 스케줄이 남아 있습니다.").arg(key));
        result = e.number;
    }
    if (refused) *refused = why;
    if (error) *error = e;
    return result;
}

int deleteDiaryUser(const QString& code, db::DbError* error) {
    const QString key = text::trimBlanks(code);
    return writeInTransaction(
        Holiday_Db_Path,
        [&key](db::Database& d) {
            bool digests = false;
            // Each step runs only if the one before it succeeded, and the first error is the one
            // returned to the transaction.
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
    // Days are stored as eight digits and line numbers as two, so sorting them as text also gives
    // calendar and line order; the panel relies on the lines of a day standing together.
    db::Query q = database.query(sql + QStringLiteral(" ORDER BY YMD, No"), params);
    while (q.next()) {
        const QString line = text::trimBlanks(q.text(2));
        if (!line.isEmpty()) out.push_back({text::trimBlanks(q.text(0)), static_cast<int>(text::leadingNumber(q.text(1))), line});
    }
    // After an error partway, `out` still holds the lines read before it.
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
