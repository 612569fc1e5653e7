// The delete of one per-control certificate from its tables.
#include "core/upgrade/DiagDelete.h"

#include <QStringList>

#include "core/text/QelFun.h"
#include "platform/db/TableSchema.h"
#include "platform/db/WriteTransaction.h"

namespace qel {

const QStringList& perControlValueTables() {
    // The order carries meaning: selectors 1 to 5 index this list, so DiagHead must stay last,
    // where only selector 0 reaches it.
    static const QStringList kAll{QStringLiteral("DiagMask"), QStringLiteral("DiagText"), QStringLiteral("DiagSpread"),
                                  QStringLiteral("DiagOption"), QStringLiteral("DiagCheck"), QStringLiteral("DiagHead")};
    return kAll;
}

db::DbError deletePerControlRows(db::Database& database, const QString& chart, const QString& year, const QString& serial,
                                 int kind, int which) {
    const QStringList& all = perControlValueTables();
    QStringList tables;
    if (which == 0)
        tables = all;
    else if (which >= 1 && which <= 5)
        tables = {all[which - 1]};
    else
        return db::DbError::make(db::kInvalidArgument, QStringLiteral("지울 표의 번호 %1이(가) 없습니다.").arg(which));
    for (const QString& t : tables) {
        // A table name cannot be bound as a parameter, so it is quoted into the statement, while
        // the four key values are bound.
        const db::DbError e = database.execute(
            QStringLiteral("DELETE FROM %1 WHERE ChartNo_T = ? AND YYYY_T = ? AND No_T = ? AND DiagIndex_I = ?").arg(db::quoteName(t)),
            {chart, year, serial, kind});
        // Returning the error hands it to the transaction the caller holds, which covers the
        // tables already emptied.
        if (e) return e;
    }
    return {};
}

bool Class_Qel_Fun::Delete_Diag_B(const QString& vDbPath_T, const QString& vChartno_T, const QString& vYYYY_T,
                                  const QString& vNo_T, int vDiagIndex_I, int vSw_I) const {
    // An unknown selector is refused here, before the database is opened.
    if (vSw_I < 0 || vSw_I > 5) return false;
    // The transaction yields an error that tests true on failure, hence the negation.
    return !db::writeTransaction(vDbPath_T, [&](db::Database& database) {
        return deletePerControlRows(database, vChartno_T, vYYYY_T, vNo_T, vDiagIndex_I, vSw_I);
    });
}

}  // namespace qel
