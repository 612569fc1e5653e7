/*
 * Searches, reads, saves and deletes insurance unions, with a union's class kept as a position in
 * a fixed list. A search turns the three search fields into criteria, lets the shared page search
 * build the conditions and run the query, and writes each found row through a callback. Reading,
 * saving and deleting trim the code the same way before using it as the record key, so a code
 * typed with outer blanks reaches the same record in all three.
 */
#include "Unions.h"

#include "PageRecords.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {
// The record calls below name their table by this constant; the search names it in its SQL text
// instead.
constexpr int T = table_col::Johap;
}

const QStringList& unionClasses() {
    static const QStringList c{QStringLiteral("0.구분없슴."), QStringLiteral("1.연 합 회."), QStringLiteral("2.의료보호."),
                               QStringLiteral("3.관리공단"), QStringLiteral("4.")};
    return c;
}

const QStringList& unionClassFilter() {
    static const QStringList c = [] {
        // Works on a copy, so the editor's list keeps its own last entry. Positions 0 to 3 mean
        // the same in both lists, and position 4 is kAllUnionClasses.
        QStringList l = unionClasses();
        l.last() = QStringLiteral("4.All");
        return l;
    }();
    return c;
}

db::DbError searchUnions(sheet::Sheet& result, UnionTrigger trigger, const UnionSearch& s, const Progress& progress) {
    // The trigger is cast to an index into this vector, so the criteria must stay in the order of
    // UnionTrigger: Code, Name, Class.
    const std::vector<Criterion> row{Criterion::text(QStringLiteral("Code"), Match::AtLeast, Match::AtLeast, s.code),
                                     Criterion::text(QStringLiteral("Nm"), Match::Contains, Match::Contains, s.name),
                                     Criterion::list(QStringLiteral("Gb"), s.unionClass, kAllUnionClasses, kAllUnionClasses)};
    const ResultQuery q{Johap_Db_Path, QStringLiteral("SELECT Code, Nm, Gb FROM Johap"), QStringLiteral("Code")};
    return fillResult(result, q, searchConditions(row, static_cast<size_t>(trigger), s.composite),
                      [](const FoundRow& r, sheet::Sheet& into, int at) {
                          // The numbers 0, 1 and 2 follow the column order of the SELECT above.
                          writeRow(into, at, {trimmedText(r.text(0)), trimmedText(r.text(1)), entryAt(unionClasses(), r.value(2))});
                      },
                      progress);
}

int proposedUnionClass(const QString& code, int current) {
    // Blanks are trimmed before counting, so " 1234 " has length 4 and proposes class 1.
    switch (text::trimBlanks(code).size()) {
        case 4: return 1;
        case 5: return 2;
        case 8: return 3;
        default: return current;
    }
}

ReadResult readUnion(const QString& code, UnionRecord& out) {
    QString key = text::trimBlanks(code);
    const ReadResult r = Read_Record_B(T, key, Johap_Db_Path, 1, 0);
    // The fields come from the table's buffer, so they are copied right after the read. When
    // nothing is found, `out` keeps what the caller put in it.
    if (r.found)
        out = {bufferedText(T, QStringLiteral("Code")), bufferedText(T, QStringLiteral("Nm")),
               text::leadingInt(bufferText(T, QStringLiteral("Gb")))};
    return r;
}

int saveUnion(const UnionRecord& u, db::DbError* error) {
    const QString key = text::trimBlanks(u.code);
    return saveShownFields(T, key, Johap_Db_Path,
                           {{QStringLiteral("Code"), key},
                            {QStringLiteral("Gb"), QString::number(u.unionClass)},
                            {QStringLiteral("Nm"), text::trimBlanks(u.name)}},
                           error);
}

int deleteUnion(const QString& code) { return Delete_Record_I(T, text::trimBlanks(code), Johap_Db_Path, 1); }

}  // namespace qel::pickers
