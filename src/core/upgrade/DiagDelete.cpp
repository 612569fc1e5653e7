// The delete of one per-control certificate from its tables.
#include <QStringList>

#include "core/text/QelFun.h"
#include "platform/db/Database.h"
#include "platform/db/TableSchema.h"

namespace qel {

bool Class_Qel_Fun::Delete_Diag_B(const QString& vDbPath_T, const QString& vChartno_T, const QString& vYYYY_T,
                                  const QString& vNo_T, int vDiagIndex_I, int vSw_I) const {
    static const QStringList kAll{QStringLiteral("DiagMask"), QStringLiteral("DiagText"), QStringLiteral("DiagSpread"),
                                  QStringLiteral("DiagOption"), QStringLiteral("DiagCheck"), QStringLiteral("DiagHead")};
    QStringList tables;
    if (vSw_I == 0)
        tables = kAll;
    else if (vSw_I >= 1 && vSw_I <= 5)
        tables = {kAll[vSw_I - 1]};
    else
        return false;

    db::DbError e;
    db::Database database = db::Database::open(vDbPath_T, db::OpenMode::ReadWrite, e);
    if (e) return false;
    if (database.beginTransaction()) return false;
    for (const QString& t : tables) {
        e = database.execute(QStringLiteral("DELETE FROM %1 WHERE ChartNo_T = ? AND YYYY_T = ? AND No_T = ? AND DiagIndex_I = ?")
                                 .arg(db::quoteName(t)),
                             {vChartno_T, vYYYY_T, vNo_T, vDiagIndex_I});
        if (e) break;
    }
    if (!e) e = database.commit();
    if (e) database.rollback();
    return !e;
}

}  // namespace qel
