/*
 * Searches the fees of `Medi` and writes the rows found into a result grid. Search_Fees turns the
 * search row into conditions, with the mode choosing the leading criterion, and passes them to
 * fillFeeRows, which can also be called with conditions of another origin. There one column table,
 * kColumns, supplies both the SELECT list and the way each value becomes cell text, so query and
 * grid stay in step.
 */
#include "FeeSearch.h"

#include <array>
#include <cmath>

#include "FeeClasses.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

// The columns every target grid shows, in grid order; the 27-column grids end with the third price.
enum class Cell { Text, Class, Price };
// `list` matters just for Class cells, where it names the list that the stored position is looked
// up in.
struct Column {
    const char* field;
    Cell cell = Cell::Text;
    FeeList list = FeeList::A;
};
// The position in this table is also the position in the query's result, so a moved entry moves
// its grid column too. The class fields deliberately do not run in number order: Br4 stands in
// column 6 and Br2 in column 8.
constexpr std::array<Column, kFeeColumns> kColumns{{
    {"Code"}, {"YCode5"}, {"Nmk5"}, {"Nme5"},
    {"Br1", Cell::Class, FeeList::A}, {"Br4", Cell::Class, FeeList::D}, {"Br3", Cell::Class, FeeList::C},
    {"Br2", Cell::Class, FeeList::B}, {"Br5", Cell::Class, FeeList::E},
    {"Unit"}, {"tt1"}, {"tt2"}, {"tt3"},
    {"PCode1"}, {"PCode2"}, {"PCode3"}, {"PCode4"}, {"PCode5"},
    {"DCode1"}, {"DCode2"}, {"DCode3"}, {"DCode4"}, {"DCode5"},
    {"Jk5"},
    {"price15", Cell::Price}, {"price25", Cell::Price}, {"price35", Cell::Price}, {"price45", Cell::Price}, {"price55", Cell::Price},
    {"tt4"},
}};
constexpr int kShortGrid = 27;

const QString& selectList() {
    static const QString s = [] {
        QStringList fields;
        for (const Column& c : kColumns) fields << QString::fromLatin1(c.field);
        return QStringLiteral("SELECT %1 FROM Medi").arg(fields.join(u','));
    }();
    return s;
}

QString cellText(const Column& c, const QVariant& v) {
    switch (c.cell) {
        case Cell::Class: return entryAt(feeList(c.list), v);
        case Cell::Price: {
            if (v.isNull()) return {};
            // a whole price below ten million reads as its digits, as its single-precision text does
            const double d = v.toDouble();
            // 12500 is written as "12500" through the integer, while 12.5 or a whole 10000000 goes
            // to singleText.
            return d == std::trunc(d) && std::abs(d) < 1e7 ? QString::number(static_cast<qint64>(d)) : text::singleText(d);
        }
        case Cell::Text: break;
    }
    return trimmedText(v.toString());
}

}  // namespace

db::DbError Search_Fees(int mode, const FeeSearch& s, sheet::Sheet& grid, int target, const Progress& progress) {
    // An unknown mode empties the grid and returns no error. The check also keeps mode - 1 within
    // the six criteria below.
    if (mode < 1 || mode > 6) {
        clearResult(grid);
        return {};
    }
    // The order is that of the modes, since mode - 1 picks the entry: mode 3 leads with index 2,
    // the Korean name.
    const std::vector<Criterion> row{Criterion::text(QStringLiteral("Code"), Match::BeginsWith, Match::BeginsWith, s.code),
                                     Criterion::text(QStringLiteral("YCode5"), Match::BeginsWith, Match::AtLeast, s.insuranceCode),
                                     Criterion::text(QStringLiteral("Nmk5"), Match::Contains, Match::Contains, s.korean),
                                     Criterion::text(QStringLiteral("Nme5"), Match::Contains, Match::Contains, s.english),
                                     Criterion::list(QStringLiteral("Br1"), s.feeClass, 0, -1),
                                     Criterion::list(QStringLiteral("Br4"), s.kind, 0, -1)};
    Conditions c = searchConditions(row, static_cast<size_t>(mode - 1), s.composite);
    // The own-fee target ignores the tick, so its grid is not narrowed to own fees.
    if (target != fee_target::OwnFees && s.ownOnly) c.add(QStringLiteral("tn1"), Match::Equals, 1);
    const int columns = target == fee_target::OwnFees ? kFeeColumns : kShortGrid;
    return fillFeeRows(grid, c, columns, kFeeSearchRows, [](int col) { return col; }, progress);
}

db::DbError fillFeeRows(sheet::Sheet& grid, const Conditions& c, int columns, int cap, const std::function<int(int)>& place,
                        const Progress& progress) {
    const ResultQuery q{Medi_Db_Path, selectList(), QStringLiteral("Code"), cap};
    return fillResult(grid, q, c,
                      [columns, &place](const FoundRow& r, sheet::Sheet& into, int at) {
                          // `columns` may not exceed kFeeColumns, the length of the table. Grid
                          // columns count from 1 and result values from 0, so value 0 goes to
                          // place(1).
                          for (int i = 0; i < columns; ++i)
                              into.setText(place(i + 1), at, cellText(kColumns[static_cast<size_t>(i)], r.value(i)));
                      },
                      progress);
}

}  // namespace qel::pickers
