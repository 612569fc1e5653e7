#include "OwnFees.h"

#include <QStringList>

#include <algorithm>
#include <array>

#include "FeeGrids.h"
#include "FeeRecord.h"
#include "FeeSearch.h"
#include "PageRecords.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

// The work list's class columns 6 to 10: the list and the field (Br1 to Br5 as 0 to 4) of each.
constexpr std::array<std::pair<FeeList, int>, 5> kClassColumns{
    {{FeeList::A, 0}, {FeeList::D, 3}, {FeeList::C, 2}, {FeeList::B, 1}, {FeeList::E, 4}}};
constexpr int kResultTt4 = 30;  // the base code of an own fee in the result grid

QString cell(const sheet::Sheet& s, int col, int row) { return text::trimBlanks(s.text(col, row)); }

bool sameCode(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

OwnFeeSave refused(const QString& why) { return {false, why}; }

// Puts the row's current generation and related codes into the grids of the base record.
void putRow(const sheet::Sheet& work, int row, sheet::Sheet& prices, sheet::Sheet& rules) {
    prices.setText(price_col::Date, kGenerations, shownGenerationDate(work.text(own_col::Date, row)));
    prices.setText(price_col::Korean, kGenerations, cell(work, own_col::Korean, row));
    prices.setText(price_col::English, kGenerations, cell(work, own_col::English, row));
    prices.setText(price_col::Insurance, kGenerations, cell(work, own_col::Insurance, row));
    for (int k = 0; k < 5; ++k) prices.setText(price_col::FirstPrice + k, kGenerations, cell(work, own_col::FirstPrice + k, row));
    for (int r = 1; r <= kGenerations; ++r) {
        rules.setText(rule_col::FeeCode, r, cell(work, own_col::FirstFeeCode + r - 1, row));
        rules.setText(rule_col::DiseaseCode, r, cell(work, own_col::FirstDiseaseCode + r - 1, row));
    }
}

}  // namespace

int classPosition(FeeList list, const QString& text) {
    const QString t = text::trimBlanks(text);
    if (t.isEmpty()) return 0;
    const QStringList& entries = feeList(list);
    if (const qsizetype at = entries.indexOf(t); at >= 0) return static_cast<int>(at);
    const QString number = t.section(u'.', 0, 0);
    if (number.isEmpty() || !text::isNumeric(number)) return -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (text::leadingNumber(entries[i]) == text::leadingNumber(number)) return static_cast<int>(i);
    return -1;
}

bool addToWorkList(const sheet::Sheet& results, int row, sheet::Sheet& work) {
    const QString code = cell(results, 1, row);
    if (row < 1 || code.isEmpty()) return false;
    for (int r = 1; r <= work.maxRows(); ++r)
        if (sameCode(cell(work, own_col::Base, r), code)) return false;
    const int at = work.maxRows() + 1;
    work.setMaxRows(at);
    for (int c = 1; c < kFeeColumns; ++c) work.setText(c + 1, at, cell(results, c, row));
    if (const QString base = cell(results, kResultTt4, row); !base.isEmpty()) work.setText(own_col::Base, at, base);
    work.setText(own_col::Own, at, code);
    return true;
}

db::DbError reloadOwnFees(sheet::Sheet& work, const Progress& progress) {
    Conditions own;
    own.add(QStringLiteral("tn1"), Match::Equals, 1);
    // the list leaves its empty state first: a block clear of a sheet without rows would take its headings
    work.setMaxRows(std::max(work.maxRows(), 1));
    // the result columns shifted one to the right, the base code (tt4) second
    return fillFeeRows(work, own, kFeeColumns, 0, [](int col) { return col == 1 ? own_col::Own : col == kResultTt4 ? own_col::Base : col + 1; },
                       progress);
}

OwnFeeSave saveOwnFee(const sheet::Sheet& work, int row) {
    const QString own = cell(work, own_col::Own, row), base = cell(work, own_col::Base, row);
    if (own.isEmpty()) return refused(QStringLiteral("자기수가 코드가 없습니다."));
    if (base.isEmpty()) return refused(QStringLiteral("기본수가 코드가 없습니다."));
    if (sameCode(own, base)) return refused(QStringLiteral("자기수가 코드가 기본수가 코드와 같습니다."));
    FeeRecord stored;
    ReadResult read = readFee(own, stored);
    if (read.failed()) return refused(read.error.description);
    if (read.found && !stored.own) return refused(QStringLiteral("'%1'은(는) 자기수가가 아닌 수가입니다.").arg(own));
    FeeRecord r;
    read = readFee(base, r);
    if (read.failed()) return refused(read.error.description);
    if (!read.found) return refused(QStringLiteral("기본수가 '%1'이(가) 없습니다.").arg(base));
    std::array<int, 5> classes{};
    for (size_t i = 0; i < kClassColumns.size(); ++i) {
        const QString text = cell(work, own_col::FirstClass + static_cast<int>(i), row);
        const int position = classPosition(kClassColumns[i].first, text);
        if (position < 0) return refused(QStringLiteral("분류 '%1'이(가) 목록에 없습니다.").arg(text));
        classes[static_cast<size_t>(kClassColumns[i].second)] = position;
    }
    sheet::Sheet prices(price_col::LastPrice, kGenerations), rules(rule_col::DiseaseName, kGenerations);
    loadFeeGrids(r, prices, rules);
    putRow(work, row, prices, rules);
    const SaveReady ready = readyForSave(prices, rules);
    if (!ready.problem.isEmpty()) return refused(ready.problem);
    if (!ready.dated) return refused(QStringLiteral("적용일자가 없습니다."));
    readFeeGrids(prices, rules, r);
    r.code = own;
    r.classes = classes;
    r.unit = cell(work, own_col::Unit, row);
    r.claimFrom = cell(work, own_col::ClaimFrom, row);
    r.claimWeek = cell(work, own_col::ClaimFrom + 1, row);
    r.claimMonth = cell(work, own_col::ClaimFrom + 2, row);
    r.own = true;
    r.baseCode = base;
    if (saveFee(r) > 0) return refused(Medi_Db_Path + QStringLiteral(" 데이타베이스 확인"));
    return {true, {}};
}

QString saveWorkList(const sheet::Sheet& work, const Progress& progress) {
    const int rows = work.maxRows();
    if (rows < 1) return {};
    int saved = 0;
    QStringList notSaved;
    for (int row = 1; row <= rows; ++row) {
        if (progress) progress(row, rows);
        if (cell(work, own_col::Own, row).isEmpty() || cell(work, own_col::Changed, row) != kChangedMark) continue;
        const OwnFeeSave s = saveOwnFee(work, row);
        if (s.saved) ++saved;
        else notSaved << QStringLiteral("  %1행 %2: %3").arg(row).arg(cell(work, own_col::Own, row), s.why);
    }
    QString message = QStringLiteral("저장 완료\n저장한 행: %1건").arg(saved);
    if (!notSaved.isEmpty()) message += QStringLiteral("\n저장하지 않은 행: %1건\n").arg(notSaved.size()) + notSaved.join(u'\n');
    return message;
}

OwnFeeDelete deleteOwnFee(const QString& code, db::DbError* error) {
    const QString key = text::trimBlanks(code);
    OwnFeeDelete outcome = OwnFeeDelete::Failed;
    const int e = writeInTransaction(
        Medi_Db_Path,
        [&](db::Database& d) {
            QVariant own;
            {
                db::Query q = d.query(QStringLiteral("SELECT tn1 FROM Medi WHERE Code = ?"), {key});
                const bool stored = q.next();
                if (q.error()) return q.error();
                if (!stored) {
                    outcome = OwnFeeDelete::NotStored;
                    return db::DbError();
                }
                own = q.value(0);
            }
            if (own.toInt() != 1) {
                outcome = OwnFeeDelete::NotOwnFee;
                return db::DbError();
            }
            outcome = OwnFeeDelete::Deleted;
            return d.execute(QStringLiteral("DELETE FROM Medi WHERE Code = ? AND tn1 = 1"), {key});
        },
        error);
    return e ? OwnFeeDelete::Failed : outcome;
}

}  // namespace qel::pickers
