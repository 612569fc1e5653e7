#pragma once
// The bare statements of work several benchmarks set a service's time against: a patient's visits in the ten
// yearly visit databases, the next number of a kind, statements run in turn, the update a field map writes.
#include <QDate>
#include <QStringList>

#include <utility>
#include <vector>

#include "BareQuery.h"
#include "core/setup/SetupValues.h"

namespace qel::bench {

using Statements = std::vector<std::pair<QByteArray, std::vector<QByteArray>>>;

// A patient's visits, oldest first, from the yearly visit databases of the last ten years.
inline void bareVisitList(const QByteArray& chart) {
    const int year = QDate::currentDate().year();
    for (int y = year - 9; y <= year; ++y) {
        Bare b(Setup_Value[28] + QString::number(y));
        b.run("SELECT Ymd, SPrice, DC, MPrice, HPrice, IPrice, Gb1, AsCode, TPrice, Gb3, tn1, tn2 FROM list "
              "WHERE Code = ? AND (tn4 IS NULL OR tn4 <> 1) ORDER BY Ymd",
              {chart});
    }
}

// The highest serial of a kind in a year, in both storages.
inline void bareNextNumber(Bare& b, const QByteArray& kind, const QByteArray& year) {
    b.run("SELECT \"No\" FROM Diagnose WHERE Sw = ? AND Yy = ? ORDER BY \"No\" DESC LIMIT 1", {kind, year});
    b.run("SELECT No_T FROM DiagHead WHERE DiagIndex_I = ? AND YYYY_T = ? ORDER BY No_T DESC LIMIT 1", {QByteArray::number(kind.toInt()), year});
}

// Statements with their text parameters, run to their ends in turn.
inline void runBare(Bare& b, const Statements& statements) {
    for (const auto& [sql, params] : statements) b.run(sql, params);
}

}  // namespace qel::bench
