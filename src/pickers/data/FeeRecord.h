#pragma once
// One fee or medicine of `Medi` as the fee page shows it: five dated price generations (the fifth the current one),
// five dosage rules with their related fee and disease codes, five class positions and a few claim settings.
#include <QString>

#include <array>

#include "core/store/RecordStore.h"

namespace qel::pickers {

struct FeeGeneration {
    QString date;  // "YYYYMMDD" as stored
    QString korean, english, insuranceCode;
    std::array<QString, 5> prices;  // kinds 1 to 5, as number texts
};

struct DosageRule {
    QString limit, dose, days, jg;  // age or weight up to (setup code 155), dose, days, Jg
};

struct FeeRecord {
    QString code, unit;
    std::array<int, 5> classes{};  // Br1 to Br5: positions in lists A, B, C, D, E
    std::array<FeeGeneration, 5> generations;
    std::array<DosageRule, 5> rules;
    std::array<QString, 5> feeCodes, diseaseCodes;  // PCode1..5, DCode1..5
    bool own = false;                               // tn1: the clinic's own fee
    bool customary = false;                         // tn2
    QString claimFrom, claimWeek, claimMonth, baseCode;  // tt1 to tt4
};

ReadResult readFee(const QString& code, FeeRecord& out);
// Saves what the page shows; the record's other fields (Br6, Br7, Nc, Fixs, tt5 and whatever the chart program keeps
// there) keep their values. 0 or the error number; a failed write is shown as the record store shows it.
int saveFee(const FeeRecord& r, db::DbError* error = nullptr);
int deleteFee(const QString& code);

// The name of a related code: the fee's current Korean name, or the disease's Korean name; empty when not stored.
QString relatedFeeName(const QString& code);
QString relatedDiseaseName(const QString& code);

}  // namespace qel::pickers
