/*
 * Moves single records between a database table and column t + 1 of the schema sheet, which serves
 * as the buffer. A read opens the table as Current_Rs, seeks the key and copies the record out
 * with Record_To_Buffer. Saves, moves and deletes go through writeCurrent to Write_Record_I, so
 * the work of each is one transaction. They share Current_Rs, so an operation started inside
 * another would replace the outer one's record and close it at its own end.
 */
#include "core/store/RecordStore.h"

#include <cmath>

#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/WriteTransaction.h"
#include "platform/text/NumberText.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel {

std::unique_ptr<db::TableRecordset> Current_Rs;

namespace {

// Closes Current_Rs (and with it its database) when the operation ends.
struct CurrentRsScope {
    ~CurrentRsScope() { Current_Rs.reset(); }
};

// The class is the number in the first two characters of the value; any number but 3 and 6 leaves
// the lookup by day on.
bool perDayLookupOn() {
    const int cls = setupNumber(13, 2);
    return cls != 3 && cls != 6;
}

// Opens table `table` of an open database with index `index` as Current_Rs.
db::DbError openCurrentIn(db::Database& database, const QString& table, const QString& index) {
    db::DbError e;
    Current_Rs = db::TableRecordset::open(database, table, e);
    // The index is set only after the table has opened; a failed open returns before Current_Rs is
    // used.
    return e ? e : Current_Rs->setIndex(index);
}

// Opens database `dbPath` and table `table` with index `index` as Current_Rs.
db::DbError openCurrent(const QString& dbPath, db::OpenMode mode, const QString& table, const QString& index,
                        db::Database& dbOut) {
    // The database goes to the caller's variable because Current_Rs goes on working on it after
    // this call.
    db::DbError e;
    dbOut = db::Database::open(dbPath, mode, e);
    return e ? e : openCurrentIn(dbOut, table, index);
}

// Only SIN keeps a fraction; the other number types are written as whole numbers.
QString numberText(const FieldSpec& spec, const QVariant& v) {
    if (v.isNull()) return QStringLiteral("0");
    if (spec.type == u"SIN") return text::singleText(v.toDouble());
    return QString::number(v.toLongLong());
}

}  // namespace

ReadResult Read_Record_B(int t, QString& key, const QString& dbPath, int q, int dayFlag) {
    const bool perDay = perDayLookupOn();
    // Cleared before anything can fail, so a read that fails or finds nothing does not leave an
    // earlier record's values in the buffer.
    Clear_Record_Buffer(t);
    QString table = tableName(t);
    const QString index = indexName(t, q);
    ReadResult r;
    CurrentRsScope scope;
    db::Database database;

    if (perDay && dayFlag != 0 && t == table_col::ChartDis) {
        table = QStringLiteral("disday");
        database = db::Database::open(dbPath, db::OpenMode::ReadOnly, r.error);
        if (r.error) return r;
        // Takes the latest day among the keys that begin with `key`; the escaping keeps a % or _
        // in the key from acting as a wildcard.
        db::Query latest = database.query(
            QStringLiteral("SELECT MAX(YMD) FROM disday WHERE \"key\" LIKE ? ESCAPE '\\'"), {db::likeEscaped(key) + u'%'});
        const bool got = latest.next();
        // next() gives false for a failed query too, so the error is checked before "no row" is
        // believed.
        if (latest.error()) {
            r.error = latest.error();
            return r;
        }
        const QString day = got ? latest.text(0) : QString();
        // Key "A1" with day "20240105" becomes "A1^20240105"; without a day it becomes "A1^". The
        // caller's key is changed in both cases, even when the seek below finds nothing.
        key = day.isEmpty() ? key + u'^' : text::trimBlanks(key + u'^' + day);
    }

    if ((r.error = openCurrent(dbPath, db::OpenMode::ReadOnly, table, index, database))) return r;
    if ((r.error = Current_Rs->seek({key}))) return r;
    if (Current_Rs->noMatch()) {
        // a second look on "code" (patients, diseases) or "key": a text that is no clinic code may be a code
        const QString second = (table.compare(u"Person", Qt::CaseInsensitive) == 0 ||
                                table.compare(u"Dis", Qt::CaseInsensitive) == 0)
                                   ? QStringLiteral("code")
                                   : QStringLiteral("key");
        if (Current_Rs->setIndex(second)) return r;  // no index of that name: not found
        if ((r.error = Current_Rs->seek({key}))) return r;
        // Not found is an answer and not a failure: `found` stays false and the error stays unset.
        if (Current_Rs->noMatch()) return r;
    }
    Record_To_Buffer(t);
    r.found = true;
    return r;
}

void showStoreError(const db::DbError& e) {
    if (db::lockwait::shouldTell(e)) ui::showMessage(e.description + QString::number(e.number));
}

// Takes a result without an error as well, so a reader can pass its error on untested;
// showStoreError leaves that test to its caller.
void showReadError(const db::DbError& e) {
    if (e && db::lockwait::shouldTell(e)) ui::showMessage(e.description, {}, ui::MsgIcon::Warning);
}

namespace {

// Writes the buffer of table column t under `key` through the open Current_Rs, inside the caller's transaction.
db::DbError writeBuffer(int t, const QString& key, SaveMode mode) {
    // The record has to be in add or edit mode before Buffer_To_Record sets its values, and
    // update() runs only when each of them was accepted.
    db::DbError e = Begin_Record_Write(*Current_Rs, key, mode);
    if (!e) e = Buffer_To_Record(t);
    return e ? e : Current_Rs->update();
}

// Runs `write` through Current_Rs, opened on table column t in the write transaction of `dbPath`, as
// Write_Record_I does.
int writeCurrent(int t, const QString& dbPath, int q, const std::function<db::DbError()>& write, const WriteSteps& steps,
                 bool showError, db::DbError* error) {
    // The scope spans the whole transaction, so Current_Rs is still open when the `after` step
    // runs.
    CurrentRsScope scope;
    return Write_Record_I(
        dbPath,
        [&](db::Database& database) {
            // The table is opened on the transaction's own database, so the seek and the write
            // belong to that transaction.
            const db::DbError e = openCurrentIn(database, tableName(t), indexName(t, q));
            return e ? e : write();
        },
        steps, showError, error);
}

}  // namespace

db::DbError Begin_Record_Write(db::TableRecordset& rs, const QString& key, SaveMode mode) {
    if (db::DbError e = rs.seek({key})) return e;
    if (rs.noMatch()) {
        rs.addNew();
        return {};
    }
    // Refused before edit(), so the stored record is not touched.
    if (mode == SaveMode::InsertOnly)
        return db::DbError::make(db::kDuplicateValue,
                                 QStringLiteral("'%1'(으)로 이미 저장된 자료가 있습니다.").arg(text::trimBlanks(key)));
    return rs.edit();
}

int Write_Record_I(const QString& dbPath, const std::function<db::DbError(db::Database&)>& write, const WriteSteps& steps,
                   bool showError, db::DbError* error) {
    const db::DbError e = db::writeTransaction(dbPath, [&](db::Database& database) {
        // An error skips the steps that follow and, returned from here, fails the transaction as a
        // whole.
        db::DbError failed = steps.before ? steps.before(database) : db::DbError{};
        if (!failed) failed = write(database);
        if (!failed && steps.after) failed = steps.after(database);
        return failed;
    });
    // Set on success too, which clears an error the caller's variable held from an earlier call.
    if (error) *error = e;
    if (e && showError) showStoreError(e);
    return e.number;
}

int Save_Record(int t, const QString& key, const QString& dbPath, int q, SaveMode mode, bool showError,
                db::DbError* error, const WriteSteps& steps) {
    return writeCurrent(t, dbPath, q, [&] { return writeBuffer(t, key, mode); }, steps, showError, error);
}

int Move_Record_I(int t, const QString& oldKey, const QString& newKey, const QString& dbPath, int q, db::DbError* error) {
    // Blanks at the ends and letter case do not count: "A1 " and "a1" are the same key, and the
    // record is then edited in place.
    const bool sameKey = QString::compare(text::trimBlanks(oldKey), text::trimBlanks(newKey), Qt::CaseInsensitive) == 0;
    const auto move = [&] {
        db::DbError e;
        if (!sameKey) {
            // An old record that is missing is no error; the buffer is then simply added under the
            // new key.
            e = Current_Rs->seek({oldKey});
            if (!e && !Current_Rs->noMatch()) e = Current_Rs->deleteCurrent();
        }
        // The old record is already deleted here. When the new key turns out to be taken, the
        // refusal fails the transaction, and that brings the old record back.
        return e ? e : writeBuffer(t, newKey, sameKey ? SaveMode::InsertOrUpdate : SaveMode::InsertOnly);
    };
    return writeCurrent(t, dbPath, q, move, {}, false, error);
}

int Save_Record_I(int t, const QString& key, const QString& dbPath, int q) {
    return Save_Record(t, key, dbPath, q, SaveMode::InsertOrUpdate, true);
}

int Delete_Record_I(int t, const QString& key, const QString& dbPath, int q) {
    const auto remove = [&] {
        db::DbError e = Current_Rs->seek({key});
        // After a seek without a match `e` holds no error, so deleting an absent key counts as
        // success.
        return e || Current_Rs->noMatch() ? e : Current_Rs->deleteCurrent();
    };
    // A failure is neither shown nor handed out as an error; the returned number is the only sign
    // of it.
    return writeCurrent(t, dbPath, q, remove, {}, false, nullptr);
}

QString bufferTextOf(const FieldSpec& spec, const QVariant& v) {
    // The blanks are added to the text and do not fill it up to the width: "AB" in a field of
    // width 5 gives seven characters. Buffer_To_Record trims them off again.
    if (spec.isText()) return (v.isNull() ? QString() : v.toString()) + QString(spec.width, u' ');
    return spec.isNumber() ? numberText(spec, v) : QString();
}

void Record_To_Buffer(int t) {
    sheet::Sheet& s = DbSpread();
    forEachFieldSpec(t, [&](int r, const FieldSpec& spec) {
        reportFieldSpecErrors(spec);
        if (spec.name.isEmpty()) return;
        if (spec.isText() || spec.isNumber()) {
            // Without an open record each field gets its null form: blanks for a text, "0" for a
            // number.
            s.setText(t + 1, r, bufferTextOf(spec, Current_Rs ? Current_Rs->value(spec.name) : QVariant()));
        } else {
            ui::showMessage(QStringLiteral("Division Err"));
        }
    });
}

db::DbError Buffer_To_Record(int t) {
    db::DbError failure;
    const sheet::Sheet& s = DbSpread();
    forEachFieldSpec(t, [&](int r, const FieldSpec& spec) {
        // The walk over the fields is not broken off, so after the first failure the remaining
        // calls return at once and that error is kept.
        if (failure) return;
        reportFieldSpecErrors(spec);
        const QString cell = s.text(t + 1, r);
        QVariant v;
        if (spec.isText()) {
            const QString trimmed = text::trimBlanks(cell);
            // An empty text is stored as one blank, not as an empty or null value.
            v = trimmed.isEmpty() ? QStringLiteral(" ") : trimmed;
        } else if (spec.type == u"INT") {
            // Rounds down: "2.7" is stored as 2 and "-2.7" as -3.
            v = std::floor(text::leadingNumber(cell));
        } else if (spec.type == u"SIN") {
            v = text::leadingNumber(cell);
        } else if (spec.type == u"LNG") {
            // Rounds to the nearest whole number, in the default rounding mode with halves to the
            // even one: 2.5 gives 2 and 3.5 gives 4.
            v = std::nearbyint(text::leadingNumber(cell));
        } else {
            // A field of unknown type is reported and left out; `failure` stays unset, so the
            // other fields are still written.
            ui::showMessage(QStringLiteral("Division Err"));
            return;
        }
        if (!Current_Rs) {
            failure = db::DbError::updateWithoutEdit();
            return;
        }
        failure = Current_Rs->setValue(spec.name, v);
    });
    return failure;
}

}  // namespace qel
