/*
 * Moves a fee record into the price and rule grids and back, and keeps the rows of both in order.
 * Loading shows the record and then sorts; during editing, fillGeneration completes names. For a
 * save, readyForSave checks the prices first and sorts afterwards. readFeeGrids copies rows as
 * they stand, so the sorted order reaches the record only if readyForSave ran before it.
 */
#include "FeeGrids.h"

#include <QDate>

#include <algorithm>
#include <vector>

#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int kRuleColumns = rule_col::Jg;  // the columns a rule moves with

QString cell(const sheet::Sheet& s, int col, int row) { return text::trimBlanks(s.text(col, row)); }

bool isRealDate(const QString& shown) {
    return shown.size() == 10 && QDate::fromString(shown, QStringLiteral("yyyy-MM-dd")).isValid();
}

// A price as the user may type it: a number, thousands separators allowed.
QString priceNumber(const QString& typed) { return QString(typed).remove(u','); }

// Sheet rows and columns count from 1, the returned vectors from 0: the cell in column 1 of row 5
// becomes rows[4][0].
std::vector<QStringList> rowsOf(const sheet::Sheet& s, int lastCol) {
    std::vector<QStringList> rows;
    for (int r = 1; r <= kGenerations; ++r) {
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c) cells << s.text(c, r);
        rows.push_back(cells);
    }
    return rows;
}

// Writes only as many columns as each row holds, so the cells to the right keep their contents.
// sortRules relies on this.
void writeRows(sheet::Sheet& s, const std::vector<QStringList>& rows) {
    for (int r = 1; r <= kGenerations; ++r)
        for (int c = 1; c <= rows[static_cast<size_t>(r - 1)].size(); ++c) s.setText(c, r, rows[static_cast<size_t>(r - 1)][c - 1]);
}

}  // namespace

// "20240105" becomes "2024-01-05". Only the length is tested, so any other text of eight
// characters is split in the same way.
QString shownGenerationDate(const QString& stored) {
    const QString d = text::trimBlanks(stored);
    return d.size() == 8 ? d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6) : d;
}

// Takes the digits by position without looking at the separators: "2024-01-05" and "2024/01/05"
// both give "20240105".
QString storedGenerationDate(const QString& shown) {
    const QString d = text::trimBlanks(shown);
    return d.size() == 10 ? d.left(4) + d.mid(5, 2) + d.mid(8, 2) : d;
}

// The name columns 6 and 8 of the rule grid are not written here, so they keep their old text
// until lookUpRelatedNames is called for the row.
void showFeeGrids(const FeeRecord& r, sheet::Sheet& prices, sheet::Sheet& rules) {
    for (int row = 1; row <= kGenerations; ++row) {
        const auto i = static_cast<size_t>(row - 1);
        const FeeGeneration& g = r.generations[i];
        prices.setText(price_col::Date, row, shownGenerationDate(g.date));
        prices.setText(price_col::Korean, row, g.korean);
        prices.setText(price_col::English, row, g.english);
        prices.setText(price_col::Insurance, row, g.insuranceCode);
        for (int k = 0; k < 5; ++k) prices.setText(price_col::FirstPrice + k, row, g.prices[static_cast<size_t>(k)]);
        const DosageRule& rule = r.rules[i];
        const QString ruleCells[] = {rule.limit, rule.dose, rule.days, rule.jg};
        for (int c = 0; c < kRuleColumns; ++c) rules.setText(rule_col::Limit + c, row, ruleCells[c]);
        rules.setText(rule_col::FeeCode, row, r.feeCodes[i]);
        rules.setText(rule_col::DiseaseCode, row, r.diseaseCodes[i]);
    }
}

void loadFeeGrids(const FeeRecord& r, sheet::Sheet& prices, sheet::Sheet& rules) {
    showFeeGrids(r, prices, rules);
    sortGenerations(prices, GenerationSort::AfterLoad);
    sortRules(rules);
}

// Row n of the grids goes to index n - 1 of each array in the record. Thousands separators are
// dropped from the prices, so "12,500" is stored as "12500". The related names are not read back,
// since they can be looked up from their codes.
void readFeeGrids(const sheet::Sheet& prices, const sheet::Sheet& rules, FeeRecord& r) {
    for (int row = 1; row <= kGenerations; ++row) {
        const auto i = static_cast<size_t>(row - 1);
        FeeGeneration& g = r.generations[i];
        g.date = storedGenerationDate(prices.text(price_col::Date, row));
        g.korean = cell(prices, price_col::Korean, row);
        g.english = cell(prices, price_col::English, row);
        g.insuranceCode = cell(prices, price_col::Insurance, row);
        for (int k = 0; k < 5; ++k) g.prices[static_cast<size_t>(k)] = priceNumber(cell(prices, price_col::FirstPrice + k, row));
        r.rules[i] = {cell(rules, 1, row), cell(rules, 2, row), cell(rules, 3, row), cell(rules, 4, row)};
        r.feeCodes[i] = cell(rules, rule_col::FeeCode, row);
        r.diseaseCodes[i] = cell(rules, rule_col::DiseaseCode, row);
    }
}

void lookUpRelatedNames(sheet::Sheet& rules, int row) {
    rules.setText(rule_col::FeeName, row, relatedFeeName(rules.text(rule_col::FeeCode, row)));
    rules.setText(rule_col::DiseaseName, row, relatedDiseaseName(rules.text(rule_col::DiseaseCode, row)));
}

// Orders rows by rank, then by date text, which for YYYY-MM-DD is also the order in time. Rank 0
// is no date, 1 is text that is not a real date such as "2024-02-30", and 2 is a real date. With
// "2024-01-05", empty, "2023-05-01", empty, empty, the result is three empty rows, then 2023 in
// row 4 and 2024 in row 5. Rows with equal dates keep their order.
void sortGenerations(sheet::Sheet& prices, GenerationSort when) {
    std::vector<QStringList> rows = rowsOf(prices, price_col::LastPrice);
    auto rank = [](const QStringList& row) {
        const QString d = text::trimBlanks(row[0]);
        return d.isEmpty() ? 0 : isRealDate(d) ? 2 : 1;
    };
    for (QStringList& row : rows) {
        const QString d = text::trimBlanks(row[0]);
        // A cleared row keeps a single blank as its date. The ranking trims it, so the row still
        // counts as undated and sorts to the top.
        if (d.isEmpty() || (when == GenerationSort::BeforeSave && d.size() != 10)) {
            row.fill(QString());
            row[0] = QStringLiteral(" ");
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [&rank](const QStringList& a, const QStringList& b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : text::trimBlanks(a[0]) < text::trimBlanks(b[0]);
    });
    writeRows(prices, rows);
}

// Compares limits as numbers, so "10" comes before "9", which a text comparison would reverse.
// Only columns 1 to 4 are read and written back; the related codes and names in columns 5 to 8
// therefore do not travel with a rule.
void sortRules(sheet::Sheet& rules) {
    std::vector<QStringList> rows = rowsOf(rules, kRuleColumns);
    for (QStringList& row : rows)
        if (text::leadingNumber(row[0]) == 0) row[0] = QStringLiteral("0");
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList& a, const QStringList& b) { return text::leadingNumber(a[0]) > text::leadingNumber(b[0]); });
    writeRows(rules, rows);
}

// Reports the first problem found, going row by row. Prices are checked only in rows with a date,
// because the sort before a save empties the undated rows anyway. An empty price is accepted, and
// separators are removed before the test, so "1,200" passes as a number.
QString feeGridProblem(const sheet::Sheet& prices) {
    for (int row = 1; row <= kGenerations; ++row) {
        const QString date = cell(prices, price_col::Date, row);
        if (!date.isEmpty() && !isRealDate(date))
            return QStringLiteral("가격 %1행의 적용일자 \"%2\"이(가) 날짜(YYYY-MM-DD)가 아닙니다.").arg(row).arg(date);
        for (int c = price_col::FirstPrice; c <= price_col::LastPrice; ++c) {
            const QString price = cell(prices, c, row);
            if (!date.isEmpty() && !price.isEmpty() && !text::isNumeric(priceNumber(price)))
                return QStringLiteral("가격 %1행의 %2번 금액 \"%3\"이(가) 숫자가 아닙니다.").arg(row).arg(c - price_col::FirstPrice + 1).arg(price);
        }
    }
    return {};
}

// The check has to come before the sort, which clears rows with a date of the wrong length;
// sorting first would wipe such a row instead of reporting it.
SaveReady readyForSave(sheet::Sheet& prices, sheet::Sheet& rules) {
    SaveReady ready;
    if (!(ready.problem = feeGridProblem(prices)).isEmpty()) return ready;  // nothing is sorted away: the user mends the row
    sortGenerations(prices, GenerationSort::BeforeSave);
    // After the sort, dated rows stand last, so looking at row 5 is enough to know whether there
    // is any date at all.
    ready.dated = !cell(prices, price_col::Date, kGenerations).isEmpty();
    if (ready.dated) sortRules(rules);
    return ready;
}

// A row that already has either name is not overwritten by the date fill, and row 5 is left out
// because it is the source. Prices are not copied, so they have to be entered for the new date.
// The Korean name is copied to the English column only while that is empty, so a later change to
// the Korean name leaves the English one alone.
void fillGeneration(sheet::Sheet& prices, int col, int row) {
    if (col == price_col::Date && row != kGenerations && cell(prices, price_col::Korean, row).isEmpty() &&
        cell(prices, price_col::English, row).isEmpty()) {
        for (int c : {price_col::Korean, price_col::English, price_col::Insurance}) prices.setText(c, row, prices.text(c, kGenerations));
    } else if (col == price_col::Korean && !cell(prices, price_col::Korean, row).isEmpty() &&
               cell(prices, price_col::English, row).isEmpty()) {
        prices.setText(price_col::English, row, prices.text(price_col::Korean, row));
    }
}

}  // namespace qel::pickers
