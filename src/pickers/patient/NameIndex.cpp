/*
 * Searches the Person table for the text of one search box and fills a result sheet with the
 * matches. Two public searches share searchPatients and differ in the PatientMatch they hand it:
 * how number boxes match, how name boxes match, and how many rows may come back. The database is
 * opened read-only for each search. The remaining functions keep the similar-name tick in a small
 * file on a mapped path.
 */
#include "NameIndex.h"

#include <QFile>

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/paths/DataFolder.h"
#include "platform/system/WholeFile.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kSpareRows = 30;

struct PatientMatch {
    bool prefix;    // the number boxes: begins with the text (else from the text to the text and "9")
    bool contains;  // the name boxes: contains the text (else equals it)
    int limit;      // 0 no limit
};

// The sheet is emptied before the database is opened, so after a failure it does not show the
// matches of an earlier search.
db::DbError searchPatients(sheet::Sheet& result, NameBox box, const QString& typed, const PatientMatch& m) {
    result.blockAction(1, 1, result.maxCols(), result.maxRows(), sheet::Sheet::ActionClearText);
    result.setMaxRows(kSpareRows);
    result.setActiveCell(1, 1);
    const QString x = text::trimBlanks(typed);
    // In the order of NameBox, whose value is the index. The chosen field also sorts the result.
    const char* fields[] = {"Code", "Nm", "Id", "pNm5", "PId"};
    const QString field = QString::fromLatin1(fields[static_cast<int>(box)]);
    QString where;
    QVariantList params;
    if (box == NameBox::Name || box == NameBox::HeadName) {
        where = m.contains ? QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(field) : QStringLiteral("%1 = ?").arg(field);
        // likeEscaped keeps a typed % or _ an ordinary character; only the outer % signs are
        // wildcards.
        params << (m.contains ? u'%' + db::likeEscaped(x) + u'%' : x);
    } else if (m.prefix) {
        where = QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(field);
        params << db::likeEscaped(x) + u'%';
    } else {
        where = QStringLiteral("%1 >= ? AND %1 <= ?").arg(field);
        // Text order: "12" finds "12", "120" and "1285" but not "1291", which sorts after "129".
        // The prefix search would find it.
        params << x << x + u'9';
    }
    db::DbError e;
    db::Database database = db::Database::open(Person_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    QString sql = QStringLiteral("SELECT Code, Nm, Id, pNm5, PId, Tel, Addr1, Addr2 FROM Person WHERE %1 ORDER BY %2").arg(where, field);
    if (m.limit > 0) {
        sql += QStringLiteral(" LIMIT ?");  // a server would otherwise send every match
        params << m.limit;
    }
    db::Query q = database.query(sql, params);
    int row = 0;
    // The limit is tested before q.next(), so no row is fetched beyond it.
    while ((m.limit == 0 || row < m.limit) && q.next()) {
        ++row;
        // One row is added per match, so the 30 spare rows stay below: 5 matches give 35 rows.
        result.setMaxRows(result.maxRows() + 1);
        for (int c = 0; c < 6; ++c) result.setText(c + 1, row, text::trimBlanks(q.text(c)));
        result.setText(7, row, text::trimBlanks(q.text(6)) + u' ' + text::trimBlanks(q.text(7)));
    }
    return q.error();
}

}  // namespace

db::DbError searchNameIndex(sheet::Sheet& result, NameBox box, const QString& typed, bool similar) {
    return searchPatients(result, box, typed, {false, similar, kNameIndexMaxRows});
}

db::DbError searchReservationPatients(sheet::Sheet& result, NameBox box, const QString& typed) {
    return searchPatients(result, box, typed, {true, true, 0});
}

bool readSimilarSwitch(bool& ticked) {
    const paths::MappedPath m = paths::mapPath(kSimilarSwitchFile);
    QFile f(m.path);
    if (!m.ok() || !f.open(QIODevice::ReadOnly)) return false;
    // An empty file reads as not ticked but still returns true; `ticked` is untouched when false
    // is returned.
    const QByteArray first = f.read(1);
    ticked = first == "1";
    return true;
}

bool writeSimilarSwitch(bool ticked) {
    const paths::MappedPath m = paths::mapPath(kSimilarSwitchFile);
    return m.ok() && sys::writeFileWhole(m.path, ticked ? "1\r\n" : "0\r\n");
}

}  // namespace qel::pickers
