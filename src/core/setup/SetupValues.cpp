/*
 * Loads numbered settings from the setup database into a global array, and some of them also into
 * database path globals. Load_Setup_Value fills both, so code that uses these globals needs it to
 * run first. The readSetup functions instead query the setup table on every call and so see later
 * changes, while setupIsYes and setupNumber use the loaded array.
 */
#include "core/setup/SetupValues.h"

#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel {

// The code is the index, hence 501 slots for codes 1 to 500; slot 0 stays blank.
std::array<QString, 501> Setup_Value;
QString Diagnose_Db_Path;
QString Person_Db_Path;
QString Dis_Db_Path;
QString Medi_Db_Path;
QString Johap_Db_Path;
QString Holiday_Db_Path;
QString Select_Db_Path;
QString Reserve_Db_Path;
QString PicData_Db_Path;
QString List_Db_Path;
QString Chart_Db_Path;

namespace {

struct PathCode {
    int code;
    QString* global;
};

// A new path global needs its entry here; the loader's temporary paths are matched to the globals
// by position in this table.
const PathCode kPathCodes[] = {
    {49, &Diagnose_Db_Path}, {26, &Person_Db_Path},  {22, &Dis_Db_Path},     {23, &Medi_Db_Path},
    {21, &Johap_Db_Path},    {24, &Holiday_Db_Path}, {25, &Select_Db_Path},  {27, &Reserve_Db_Path},
    {32, &PicData_Db_Path},  {28, &List_Db_Path},    {30, &Chart_Db_Path},
};

void setupMissing() { ui::showMessage(QStringLiteral("'C:\\QEL\\SETUP.MDB'를 확인 하세요.")); }

}  // namespace

void Load_Setup_Value() {
    // Settings are blanked before the read, so a failed read leaves them blank or partly filled,
    // unlike the paths.
    for (QString& v : Setup_Value) v.clear();

    db::DbError e;
    db::Database setup = db::Database::open(kSetupDbName, db::OpenMode::ReadOnly, e);
    if (e) return setupMissing();
    db::Query q = setup.query(QStringLiteral("SELECT Code, Nm FROM setup WHERE Code <= 500 ORDER BY Code"));
    // the paths are replaced as a whole once every row is read: a code that has left the table leaves its path
    // empty; settings that cannot be read keep the paths as they were
    std::array<QString, std::size(kPathCodes)> paths;
    while (q.next()) {
        const qlonglong stored = q.value(0).toLongLong();
        // The query bounds codes only from above; this check keeps zero and negative codes from
        // indexing the array.
        if (stored < 1 || stored > 500) continue;
        const int code = static_cast<int>(stored);
        const QString value = text::trimBlanks(q.text(1));
        Setup_Value[static_cast<size_t>(code)] = value;
        for (size_t i = 0; i < paths.size(); ++i)
            if (kPathCodes[i].code == code) paths[i] = value;
    }
    if (q.error()) return setupMissing();
    setup.close();
    for (size_t i = 0; i < paths.size(); ++i) *kPathCodes[i].global = paths[i];

    // Must follow the path copy above, since Medi_Db_Path comes from code 23.
    db::Database medi = db::Database::open(Medi_Db_Path, db::OpenMode::ReadOnly, e);
    bool hasMedi = false;
    if (!e) e = medi.tableExists(QStringLiteral("medi"), hasMedi);
    if (e || !hasMedi) {
        // a server that cannot be reached or used is told first, once, as what leaves the fees missing
        if (e.unreachable && db::lockwait::shouldTell(e)) ui::showMessage(e.description, {}, ui::MsgIcon::Warning);
        ui::showMessage(QStringLiteral("'수가자료'를 확인 하세요."));
    }
}

QString readSetupPath(int code, db::DbError& error) {
    error = {};
    db::Database setup = db::Database::open(kSetupDbName, db::OpenMode::ReadOnly, error);
    if (error) return {};
    auto rs = db::TableRecordset::open(setup, QStringLiteral("setup"), error);
    if (error) return {};
    // The chain stops at the first error; a code with no row returns empty text with no error set.
    if ((error = rs->setIndex(QStringLiteral("code"))) || (error = rs->seek({code})) || rs->noMatch()) return {};
    return text::trimBlanks(rs->value(QStringLiteral("nm")).toString());
}

db::Database openSetupPathDatabase(int code, db::OpenMode mode, db::DbError& error) {
    const QString path = readSetupPath(code, error);
    return error ? db::Database() : db::Database::open(path, mode, error);
}

QString readSetupText(int code) {
    db::DbError e;
    const QString text = readSetupPath(code, e);
    return e ? QString() : text;
}

// Only upper-case "YES" counts; at() throws for a code outside 0 to 500.
bool setupIsYes(int code) { return text::trimBlanks(Setup_Value.at(static_cast<size_t>(code))) == u"YES"; }

// A setting of "1530" read with chars 2 gives 15.
int setupNumber(int code, int chars) {
    return text::leadingInt(QStringView(Setup_Value.at(static_cast<size_t>(code))).left(chars));
}

}  // namespace qel
