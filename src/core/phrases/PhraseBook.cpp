/*
 * Moves phrases between the `sel` table and a sheet, and turns typed codes into phrases. Loading
 * copies each record's code and group into columns 1 and 2 and again into 4 and 5; the second pair
 * remembers the stored key while the user edits the first. Saving compares the pairs to choose
 * between insert, move and delete, and refreshes the second pair only on success. Expansion reads
 * the sheet alone, not the database.
 */
#include "core/phrases/PhraseBook.h"

#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "core/store/WriteFailure.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel {

namespace {

constexpr int kSpareRows = 50;
constexpr qint64 kGroupHeadColour = 192;  // &HC0
constexpr int kMaxWords = 20;
constexpr int T = table_col::Sel;

QString trimmed(const sheet::Sheet& s, int col, int row) { return text::trimBlanks(s.text(col, row)); }

QString databaseCheck() { return Diagnose_Db_Path + QStringLiteral(" 데이타베이스 확인"); }

}  // namespace

db::DbError Load_Sel_List(sheet::Sheet& sel) {
    sel.blockAction(1, 1, sel.maxCols(), sel.maxRows(), sheet::Sheet::ActionClearText);
    sel.setMaxRows(kSpareRows);
    for (int r = 1; r <= kSpareRows; ++r) sel.setForeColor(3, r, sheet::kDefaultColour);
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    db::Query q = database.query(QStringLiteral("SELECT Code, Gp, Nm FROM sel"));
    int n = 0;
    while (q.next()) {
        ++n;
        // Growing by one row per record keeps 50 empty rows at the end: 3 phrases give 53 rows.
        sel.setMaxRows(sel.maxRows() + 1);
        sel.setText(1, n, q.text(0));
        sel.setText(2, n, q.text(1));
        sel.setText(3, n, q.text(2));
        sel.setForeColor(3, n, text::trimBlanks(q.text(1)) == u"*" ? kGroupHeadColour : sheet::kDefaultColour);
        sel.setText(4, n, q.text(0));
        sel.setText(5, n, q.text(1));
    }
    // Only the n filled rows are sorted, so the empty ones stay below; after a read error the rows
    // read so far remain.
    if (n > 1) sel.sortRows(1, 1, sel.maxCols(), n, {{1, true}});
    return q.error();
}

void Save_Sel_Row(sheet::Sheet& sel, int /*col*/, int row) {
    const QString code = trimmed(sel, 1, row);
    if (code.isEmpty()) {
        // An emptied code empties the whole row, which leads a stored row to the delete branch
        // below.
        sel.setText(2, row, QString());
        sel.setText(3, row, QString());
    }
    sel.setText(1, row, code);
    const QString group = trimmed(sel, 2, row);
    const QString phrase = trimmed(sel, 3, row);
    const QString oldCode = trimmed(sel, 4, row);
    const QString oldGroup = trimmed(sel, 5, row);
    const bool stored = !oldCode.isEmpty();
    const bool keyChanged = code != oldCode || group != oldGroup;
    // The group comes first in the key: group "*" and code "AB" give "*^AB".
    const QString oldKey = oldGroup + u'^' + oldCode;
    const QString newKey = group + u'^' + code;

    if (!code.isEmpty() && !group.isEmpty()) {
        Clear_Record_Buffer(T);
        setBufferText(T, QStringLiteral("Key"), newKey);
        setBufferText(T, QStringLiteral("Code"), code);
        setBufferText(T, QStringLiteral("Gp"), group);
        setBufferText(T, QStringLiteral("Nm"), phrase);
        db::DbError e;
        if (stored)
            Move_Record_I(T, oldKey, newKey, Diagnose_Db_Path, 1, &e);
        else
            Save_Record(T, newKey, Diagnose_Db_Path, 1, SaveMode::InsertOnly, false, &e);
        // After any failure columns 4 and 5 keep the old key, so the next save still addresses the
        // stored record.
        if (e.number == db::kDuplicateValue) {
            ui::showMessage(QStringLiteral("코드 '%1'(그룹 '%2')의 문구가 이미 있습니다. 다른 코드를 입력하세요.").arg(code, group),
                            {}, ui::MsgIcon::Warning);
        } else if (e) {
            tellWriteFailure(e, FailureTelling::StoreThenCheck, databaseCheck());
        } else {
            sel.setText(4, row, code);
            sel.setText(5, row, group);
        }
        sel.setMaxRows(sel.maxRows() + 1);  // a row for the next phrase, whether the save went through or not
    } else if (stored && keyChanged) {
        // A result above 0 counts as a failure; columns 4 and 5 then stay, so a later save tries
        // the delete again.
        if (Delete_Record_I(T, oldKey, Diagnose_Db_Path, 1) > 0) {
            tellWriteFailure({}, FailureTelling::Check, databaseCheck());
        } else {
            sel.setText(4, row, QString());
            sel.setText(5, row, QString());
        }
    }
}

QString Expand_Sel_Code_T(const sheet::Sheet& sel, const QString& text) {
    const QString line = text::trimBlanks(text);
    if (line.isEmpty()) return line;
    // Two blanks in a row make an empty word, which matches no code, so the line comes back
    // trimmed but otherwise unchanged.
    const QStringList words = text.toUpper().split(u' ');
    if (words.size() > kMaxWords) return line;
    QStringList phrases;
    for (const QString& raw : words) {
        const QString word = text::trimBlanks(raw);
        bool found = false;
        for (int r = 1; r <= sel.maxRows(); ++r) {
            const QString code = trimmed(sel, 1, r);
            // The first row with a blank code ends the search, which spares walking the empty rows
            // below the phrases.
            if (code.isEmpty()) break;
            if (code.toUpper() == word) {
                phrases.append(trimmed(sel, 3, r));
                found = true;
                break;
            }
        }
        if (!found) return line;
    }
    return text::trimBlanks(phrases.join(u','));
}

}  // namespace qel
