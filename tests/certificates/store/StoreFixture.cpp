/*
 * Prepares a certificate database for a store test and gives the test short helpers to query it
 * and compare screen values. SetUp has to finish first, because it creates the tables that the
 * helpers use. The helpers share no connection: each query or statement opens the database at
 * Diagnose_Db_Path anew, so it reads what is stored rather than the state of an earlier
 * connection. A database error is reported as a test failure and not passed to the caller.
 */
#include "StoreFixture.h"

#include "core/setup/SetupValues.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/SupportingIndexes.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::testing {

void StoreTest::SetUp() {
    DataFolderTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // looked for here before anything is built on the folder.
    if (IsSkipped() || HasFatalFailure()) return;
    makeCertificateFolder();
    Class_Qel_DB_Check().Database_Checking();
    // A true result means an error. The assertion is fatal because a test without its schema would
    // only fail in misleading ways.
    ASSERT_FALSE(Ensure_Supporting_Indexes());
    // Drops what the setup steps may have left, so that a test sees only its own messages.
    messages.clear();
}

db::Database StoreTest::open() {
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    // Not an ASSERT, since that returns without a value and cannot be used in a function that
    // returns a Database.
    EXPECT_FALSE(e) << e.description.toStdString();
    return d;
}

void StoreTest::exec(const QString& sql, const QVariantList& params) {
    const db::DbError e = open().execute(sql, params);
    // A failed ASSERT leaves exec only; the calling test goes on with its next statement.
    ASSERT_FALSE(e) << e.description.toStdString();
}

QVariant StoreTest::value(const QString& sql, const QVariantList& params) {
    db::Database d = open();
    db::Query q = d.query(sql, params);
    const bool got = q.next();
    // Checked after next(), because a false there can mean either no row or a failed step. With no
    // row the result is an invalid QVariant, which count() turns into 0.
    EXPECT_FALSE(q.error()) << q.error().description.toStdString();
    return got ? q.value(0) : QVariant();
}

QString StoreTest::joined(const QString& sql, const QString& separator) {
    db::Database d = open();
    db::Query q = d.query(sql);
    QStringList out;
    while (q.next()) out << q.text(0);
    EXPECT_FALSE(q.error()) << q.error().description.toStdString();
    return out.join(separator);
}

int StoreTest::rowsOfNumber(const QString& sw, const QString& number) {
    // The first four characters of the number are the year and the rest is the serial: 2024000123
    // gives 2024 and 000123. The kind is compared as text here but as an integer in the tables
    // below, where "14" becomes 14.
    int n = count(QStringLiteral("SELECT count(*) FROM Diagnose WHERE Sw = ? AND Yy = ? AND \"No\" = ?"), {sw, number.left(4), number.mid(4)});
    // A table name cannot be a bound parameter, so it is put into the SQL text, while the values
    // stay bound.
    for (const char* t : {"DiagHead", "DiagMask", "DiagText", "DiagSpread", "DiagOption", "DiagCheck"})
        n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE DiagIndex_I = ? AND YYYY_T = ? AND No_T = ?").arg(QString::fromLatin1(t)),
                   {sw.toInt(), number.left(4), number.mid(4)});
    return n;
}

void StoreTest::failWhenWritten(const QString& table, const QString& field, const QString& marker) {
    // The qualification is needed: this method hides the base method of the same name.
    DataFolderTest::failWhenWritten(Diagnose_Db_Path, table, field, marker);
}

std::shared_ptr<void> StoreTest::lockDatabase() { return holdLocked(Diagnose_Db_Path); }

void expectHolds(const cert::SheetValues& actual, const cert::SheetValues& expected) {
    using cert::Ctl;
    // Walks only what `expected` touched, so extra values in `actual` pass. A caller that must
    // rule them out compares touched() as well.
    for (const cert::Ref& r : expected.touched()) {
        const QString where = QStringLiteral("control %1 #%2 (%3,%4)").arg(static_cast<int>(r.ctl)).arg(r.index).arg(r.row).arg(r.col);
        switch (r.ctl) {
            case Ctl::Option: EXPECT_EQ(actual.chosen(r.index), expected.chosen(r.index)) << where.toStdString(); break;
            case Ctl::Check: EXPECT_EQ(actual.checked(r.index), expected.checked(r.index)) << where.toStdString(); break;
            case Ctl::Combo: EXPECT_EQ(actual.position(r.index), expected.position(r.index)) << where.toStdString(); break;
            case Ctl::Grid:
                if (!r.isCell()) break;  // a grid's row count: what a store gives back is its own rule
                [[fallthrough]];
            default:
                // Trimming both sides lets an empty box match the single blank that the Text
                // conversion stores for it.
                EXPECT_EQ(text::trimBlanks(actual.text(r)).toStdString(), text::trimBlanks(expected.text(r)).toStdString()) << where.toStdString();
        }
    }
}

}  // namespace qel::testing
