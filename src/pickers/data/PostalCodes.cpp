/*
 * Searches, reads, saves and deletes the records of the postal-code table, and converts codes
 * between their shown and stored form. One code can belong to several addresses, so reading,
 * saving and deleting share seekRecord(), which tells records apart by code and address together.
 * Searches and reads open the database read-only; saves and deletes run in one write transaction
 * through writePost(), where a returned error undoes the work.
 */
#include "PostalCodes.h"

#include <QRegularExpression>

#include "PageRecords.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

const QString kTable = QStringLiteral("Post");

// Only the stored side is trimmed here, so `wanted` must come in trimmed or it never matches.
bool sameText(const QVariant& stored, const QString& wanted) {
    return QString::compare(text::trimBlanks(stored.toString()), wanted, Qt::CaseInsensitive) == 0;
}

// Moves `rs` to the record of the code and address (any address when it is empty); false when there is none.
db::DbError seekRecord(db::TableRecordset& rs, const PostalRecord& r, bool& found) {
    found = false;
    db::DbError e = rs.setIndex(QStringLiteral("Code"));
    if (!e) e = rs.seek({r.code});
    if (e || rs.noMatch()) return e;
    // The index keeps equal codes together, so the walk can end at the first other code. With
    // records (100, A), (100, B), (101, C), a search for 100 and B passes A and stops at B, and
    // one for 100 and C ends at 101 with `found` still false. An error from moveNext() is returned
    // inside the loop or after it.
    for (; !rs.eof() && sameText(rs.value(QStringLiteral("Code")), r.code); e = rs.moveNext()) {
        if (e) return e;
        if (r.address.isEmpty() || sameText(rs.value(QStringLiteral("Nm")), r.address)) {
            found = true;
            return {};
        }
    }
    return e;
}

// An empty text is stored as a single blank; the readers trim, so it comes back as empty.
QVariant stored(const QString& text) {
    const QString t = text::trimBlanks(text);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// Runs `work` on the table in one write transaction of the postal-code database.
int writePost(const std::function<db::DbError(db::TableRecordset&)>& work, db::DbError* error) {
    return writeInTransaction(
        Setup_Value[20],
        [&](db::Database& database) {
            db::DbError e;
            auto rs = db::TableRecordset::open(database, kTable, e);
            // The error of a failed open is passed on as the result of the work, so the
            // transaction ends as failed.
            return e ? e : work(*rs);
        },
        error);
}

}  // namespace

QString shownPostalCode(const QString& stored) {
    static const QRegularExpression six(QStringLiteral("^\\d{6}$"));
    const QString c = text::trimBlanks(stored);
    // Only six digits get the dash: "123456" becomes "123-456", while the five digits "12345" and
    // any other text stay as they are.
    return six.match(c).hasMatch() ? c.left(3) + u'-' + c.mid(3) : c;
}

QString storedPostalCode(const QString& shown) {
    static const QRegularExpression dashed(QStringLiteral("^\\d{3}-\\d{3}$"));
    const QString c = text::trimBlanks(shown);
    // The reverse of shownPostalCode(): 3 characters, then the rest from position 4, past the
    // dash, so "123-456" gives "123456".
    return dashed.match(c).hasMatch() ? c.left(3) + c.mid(4) : c;
}

db::DbError searchPostalCodes(sheet::Sheet& result, PostalSearch by, const QString& text, const Progress& progress) {
    const ResultQuery q{Setup_Value[20], QStringLiteral("SELECT Code, Nm, tt2 FROM Post"),
                        by == PostalSearch::OwnCode ? QStringLiteral("tt2") : QStringLiteral("Code")};
    Conditions c;
    const QString t = text::trimBlanks(text);
    switch (by) {
        // Stored codes have no dash, so a typed "123-4" has to search for "1234%".
        case PostalSearch::Code: c.add(QStringLiteral("Code"), Match::BeginsWith, QString(t).remove(u'-')); break;
        case PostalSearch::Address: c.add(QStringLiteral("Nm"), Match::Contains, t); break;
        case PostalSearch::OwnCode: c.add(QStringLiteral("tt2"), Match::Contains, t); break;
    }
    return fillResult(result, q, c,
                      [](const FoundRow& r, sheet::Sheet& into, int at) {
                          // Follows the order of the select list; the page later reads the code
                          // from column 1 and the address from column 2.
                          writeRow(into, at, {shownPostalCode(r.text(0)), trimmedText(r.text(1)), trimmedText(r.text(2))});
                      },
                      progress);
}

ReadResult readPostalCode(const QString& code, const QString& address, PostalRecord& out) {
    ReadResult r;
    db::Database database = db::Database::open(Setup_Value[20], db::OpenMode::ReadOnly, r.error);
    if (r.error) return r;
    auto rs = db::TableRecordset::open(database, kTable, r.error);
    if (r.error) return r;
    // Both an error and a missing record end here with `out` untouched; r.error and r.found tell
    // the caller which it was.
    if ((r.error = seekRecord(*rs, {text::trimBlanks(code), text::trimBlanks(address), {}}, r.found)) || !r.found) return r;
    out = {text::trimBlanks(rs->value(QStringLiteral("Code")).toString()), text::trimBlanks(rs->value(QStringLiteral("Nm")).toString()),
           text::trimBlanks(rs->value(QStringLiteral("tt2")).toString())};
    return r;
}

int savePostalCode(const PostalRecord& loaded, const PostalRecord& shown, db::DbError* error) {
    return writePost(
        [&](db::TableRecordset& rs) {
            bool found = false;
            // Looks for the record as it was loaded, not as edited: with (123456, A) loaded and B
            // typed, record A is found and becomes B. With nothing loaded, the typed values decide
            // between changing and adding.
            db::DbError e = seekRecord(rs, loaded.isEmpty() ? shown : loaded, found);
            if (!e && found) {
                e = rs.edit();
            } else if (!e) {
                rs.addNew();
                // A new record also gets values in the fields the page does not show; an existing
                // one keeps its own. The first error skips all remaining steps, update() included.
                for (const char* number : {"tn1", "tn2"}) e = e ? e : rs.setValue(QString::fromLatin1(number), 0);
                if (!e) e = rs.setValue(QStringLiteral("tt1"), QStringLiteral(" "));
            }
            if (!e) e = rs.setValue(QStringLiteral("Code"), stored(shown.code));
            if (!e) e = rs.setValue(QStringLiteral("Nm"), stored(shown.address));
            if (!e) e = rs.setValue(QStringLiteral("tt2"), stored(shown.ownCode));
            return e ? e : rs.update();
        },
        error);
}

int deletePostalCode(const PostalRecord& r, db::DbError* error) {
    if (r.code.isEmpty() || r.address.isEmpty()) return 0;  // never the first record of a code by chance
    return writePost(
        [&](db::TableRecordset& rs) {
            bool found = false;
            db::DbError e = seekRecord(rs, r, found);
            // A record that is not there counts as success: e holds no error then, and the result
            // is 0.
            return e || !found ? e : rs.deleteCurrent();
        },
        error);
}

}  // namespace qel::pickers
