/*
 * Searches, lists, reads, saves and deletes the records of the Dis table, and builds the index of
 * classification blocks from the same table. Searches and block listings both turn their input
 * into conditions for fill, whose column layout diseasePickAnswer relies on later. Block records
 * sit among the diseases and are told apart by their whole-number codes. buildBlockIndex gathers
 * them in number order, and showSubchapterBlocks depends on that order when it copies a range.
 */
#include "DiseaseDictionary.h"

#include <vector>

#include "PageRecords.h"

#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kLastBlock = 303;
constexpr int kBlockDepartment = 99;  // the blocks of the classification
constexpr int T = table_col::Dis;

// Entries are found by position, which matches the printed number up to "25.산업의학과". "55.치과"
// follows directly, so its position is 26, not 55. Inserting or reordering entries would change
// what stored department positions mean. The caller supplies the text of position 13, the one
// place where the two lists differ.
QStringList departments(const char16_t* thirteen) {
    QStringList d{QStringLiteral("00.All"), QStringLiteral("01.내과"), QStringLiteral("02.신경과"), QStringLiteral("03.정신과"),
                  QStringLiteral("04.일반외과"), QStringLiteral("05.정형외과"), QStringLiteral("06.신경외과"), QStringLiteral("07.흉부외과"),
                  QStringLiteral("08.성형외과"), QStringLiteral("09.마취과"), QStringLiteral("10.산부인과"), QStringLiteral("11.소아과"),
                  QStringLiteral("12.안과"), QString::fromUtf16(thirteen), QStringLiteral("14.피부과"), QStringLiteral("15.비뇨기과"),
                  QStringLiteral("16.진단방사선과"), QStringLiteral("17.치료방사선과"), QStringLiteral("18.해부병리과"),
                  QStringLiteral("19.임상병리과"), QStringLiteral("20.결핵과"), QStringLiteral("21.재활의학과"), QStringLiteral("22.핵의학과"),
                  QStringLiteral("23.가정의학과"), QStringLiteral("24.응급의학과"), QStringLiteral("25.산업의학과"), QStringLiteral("55.치과")};
    return d;
}

// The order of the columns in the SELECT is the order in which the row writer reads them, 0 to 4,
// and also the order of grid columns 1 to 5. A change to one has to be made in the other, and in
// diseasePickAnswer, which picks cells by these column numbers.
db::DbError fill(sheet::Sheet& result, const Conditions& c, const Progress& progress) {
    const ResultQuery q{Dis_Db_Path, QStringLiteral("SELECT Code, MyCode, Nmk, Nme, Kwa FROM Dis"), QStringLiteral("Code")};
    const QStringList& depts = searchDepartments();
    return fillResult(result, q, c,
                      [&depts](const FoundRow& r, sheet::Sheet& into, int at) {
                          writeRow(into, at, {trimmedText(r.text(0)), trimmedText(r.text(1)), trimmedText(r.text(2)),
                                               trimmedText(r.text(3)), entryAt(depts, r.value(4))});
                      },
                      progress);
}

}  // namespace

const QStringList& editorDepartments() {
    static const QStringList d = departments(u"13.이비인후과");
    return d;
}

const QStringList& searchDepartments() {
    static const QStringList d = departments(u"13.이빈인후과");
    return d;
}

// The trigger is passed on as an index into the criteria, so their order must follow
// DiseaseTrigger: Code is 0, MyCode 1, Korean 2, English 3 and Department 4. A new criterion needs
// its enum value at the same position.
db::DbError searchDiseases(sheet::Sheet& result, DiseaseTrigger trigger, const DiseaseSearch& s, const Progress& progress) {
    // a code box that another box's search adds is a lower bound
    const std::vector<Criterion> row{Criterion::text(QStringLiteral("Code"), Match::BeginsWith, Match::AtLeast, s.code),
                                     Criterion::text(QStringLiteral("MyCode"), Match::BeginsWith, Match::AtLeast, s.myCode),
                                     Criterion::text(QStringLiteral("Nmk"), Match::Contains, Match::Contains, s.korean),
                                     Criterion::text(QStringLiteral("Nme"), Match::Contains, Match::Contains, s.english),
                                     Criterion::list(QStringLiteral("Kwa"), s.department, 0, kBlockDepartment)};
    return fill(result, searchConditions(row, static_cast<size_t>(trigger), s.composite), progress);
}

// The range is cut by position: "A00-A09" gives "A00" and "A09", and the character between them is
// not looked at. The upper bound becomes "A09.999", so that "A09.1" still falls inside while "A10"
// stays out. A return of true means that the range had the right length and the query was tried;
// whether the query succeeded is told only through error.
bool listBlock(sheet::Sheet& result, const QString& range, db::DbError* error, const Progress& progress) {
    const QString r = text::trimBlanks(range);
    if (r.size() != 7) return false;
    Conditions c;
    c.add(QStringLiteral("Code"), Match::AtLeast, r.left(3));
    c.add(QStringLiteral("\"Code\" <= ?"), {r.mid(4, 3) + QStringLiteral(".999")});
    const db::DbError e = fill(result, c, progress);
    if (error) *error = e;
    return true;
}

// Accepts "1" and " 303 ", and refuses "0", "304", "1.5", "J00" and empty text.
bool isBlockCode(const QString& code) {
    const QString c = text::trimBlanks(code);
    if (c.isEmpty() || c.contains(u'.')) return false;
    bool ok = false;
    const int n = c.toInt(&ok);
    return ok && n >= 1 && n <= kLastBlock;
}

// Rows are gathered in memory first, so a failed query, or one without block records, leaves the
// index sheet as it was. The bounds on Code compare text: they narrow the read to codes that sort
// from '1' up to 'A', and isBlockCode then makes the exact choice. MyCode goes to column 3,
// because a block record keeps its code range there.
db::DbError buildBlockIndex(sheet::Sheet& index) {
    db::DbError e;
    db::Database database = db::Database::open(Dis_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    db::Query q = database.query(QStringLiteral("SELECT Nmk, Nme, MyCode, Code FROM Dis WHERE Code >= '1' AND Code < 'A' ORDER BY Code"));
    std::vector<QStringList> rows;
    while (q.next())
        if (isBlockCode(q.text(3)))
            rows.push_back({text::trimBlanks(q.text(0)), text::trimBlanks(q.text(1)), text::trimBlanks(q.text(2)),
                            QStringLiteral("%1").arg(text::trimBlanks(q.text(3)).toInt(), 3, 10, QChar(u'0'))});
    if (q.error()) return q.error();
    if (rows.empty()) return {};
    index.setMaxCols(std::max(index.maxCols(), 4));
    index.setMaxRows(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 4; ++c) index.setText(c + 1, static_cast<int>(i) + 1, rows[i][c]);
    // The query orders codes as text, which puts "10" before "2". Column 4 holds the number padded
    // to three digits, "010" and "002", so sorting by it gives the numeric order that
    // showSubchapterBlocks needs.
    index.sortRows(1, 1, index.maxCols(), index.maxRows(), {{4, true}});
    return {};
}

// Copies the index rows whose number lies between the sub-chapter's first and last, both included.
// With 2 and 4, row 1 is skipped, 2 to 4 are copied and the loop ends at 5. Ending there is right
// only while the index is sorted by number. The block grid grows when needed but does not shrink,
// so after a shorter list its remaining rows stay blank.
void showSubchapterBlocks(const sheet::Sheet& subchapters, int row, const sheet::Sheet& index, sheet::Sheet& blocks) {
    const int first = static_cast<int>(subchapters.value(3, row));
    const int last = static_cast<int>(subchapters.value(4, row));
    blocks.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClearText);
    int out = 0;
    for (int r = 1; r <= index.maxRows(); ++r) {
        const int n = static_cast<int>(index.value(4, r));
        if (n > last) break;
        if (n < first) continue;
        ++out;
        if (out > blocks.maxRows()) blocks.setMaxRows(out);
        for (int c = 1; c <= 4; ++c) blocks.setText(c, out, index.text(c, r));
    }
    blocks.setActiveCell(1, 1);
}

// The fields of out are set only when the record is found; otherwise out keeps what the caller put
// in it, and the returned result tells which case it was.
ReadResult readDisease(const QString& code, DiseaseRecord& out) {
    QString key = text::trimBlanks(code);
    const ReadResult r = Read_Record_B(T, key, Dis_Db_Path, 1, 0);
    if (r.found) {
        out.code = bufferedText(T, QStringLiteral("Code"));
        out.english = bufferedText(T, QStringLiteral("Nme"));
        out.korean = bufferedText(T, QStringLiteral("Nmk"));
        out.myCode = bufferedText(T, QStringLiteral("MyCode"));
        out.department = text::leadingInt(bufferText(T, QStringLiteral("Kwa")));
    }
    return r;
}

// The trimmed code serves both as the key of the record and as its Code field, so the two cannot
// differ by surrounding blanks.
int saveDisease(const DiseaseRecord& d, db::DbError* error) {
    const QString key = text::trimBlanks(d.code);
    return saveShownFields(T, key, Dis_Db_Path,
                           {{QStringLiteral("Code"), key},
                            {QStringLiteral("Nme"), text::trimBlanks(d.english)},
                            {QStringLiteral("Nmk"), text::trimBlanks(d.korean)},
                            {QStringLiteral("Kwa"), QString::number(d.department)},
                            {QStringLiteral("MyCode"), text::trimBlanks(d.myCode)}},
                           error);
}

int deleteDisease(const QString& code) { return Delete_Record_I(T, text::trimBlanks(code), Dis_Db_Path, 1); }

// Works on the columns that fill writes: 1 code, 2 own code, 3 Korean name, 4 English name.
PickAnswer diseasePickAnswer(const sheet::Sheet& result, int row) {
    const int mode = setupNumber(132, 2);
    PickAnswer a;
    a.code = text::trimBlanks(result.text(mode == 2 || mode == 3 ? 2 : 1, row));
    a.name = text::trimBlanks(result.text(setupIsYes(110) ? 3 : 4, row));
    return a;
}

}  // namespace qel::pickers
