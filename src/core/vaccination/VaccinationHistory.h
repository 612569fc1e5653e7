#pragma once
// A patient's vaccinations as the chart program records them in the vaccination database (setup code 44): the
// vaccines the clinic gives (`Vac_setup`) and the doses each patient received (`Vac_List`, one record per patient and
// vaccine under the key chart number, "^" and the vaccine's key). The desk only reads them; the screens put what these
// functions return into their vaccine grids, as many rows as there are.
#include <QString>

#include <array>
#include <vector>

#include "platform/db/DbError.h"

namespace qel {

constexpr int kDosesPerVaccine = 15;

// A vaccine of `Vac_setup`.
struct Vaccine {
    QString key;          // `Key`, trimmed: the end of its dose records' keys
    QString code;         // `code`, trimmed: its medicine in the fee dictionary
    QString name;         // `nm` as stored, not trimmed
    QString englishName;  // `Nme5` of its medicine, trimmed; filled only by readEnglishVaccineNames
};

// One dose record of the patient.
struct VaccineDoses {
    int vaccine = 0;  // the position of the vaccine it is kept under in VaccinationHistory::vaccines (0 the first)
    QString code;     // `vcode`, trimmed: the medicine the doses were of
    QString vkey;     // `vkey`, trimmed: the key of the vaccine the doses were of
    // `ymd1` to `ymd15`, trimmed, as stored ("YYYYMMDD"); an empty text is a dose not given
    std::array<QString, kDosesPerVaccine> doses;
};

struct VaccinationHistory {
    std::vector<Vaccine> vaccines;    // every vaccine, in the stored order of `Vac_setup`
    std::vector<VaccineDoses> doses;  // the patient's records, vaccine by vaccine in that order (as a rule one each)
};

// Every vaccine of the clinic, in the table's stored order. A database or table that cannot be read (setup code 44
// blank, the file missing, no table `Vac_setup`) is an error and leaves `out` as it was.
db::DbError readVaccines(std::vector<Vaccine>& out);

// The vaccines and the dose records of the patient chartNo (trimmed): for each vaccine, the records whose key is the
// chart number, "^" and the vaccine's key; a record belongs to the vaccine it is kept under. A patient without
// records has none, an empty chart number too. A failure to read is an error and leaves `out` as it was.
db::DbError readVaccinationHistory(const QString& chartNo, VaccinationHistory& out);

// A dose record with the vaccine that names it.
struct NamedDoses {
    const Vaccine* vaccine;
    const VaccineDoses* record;
};
// The records as the join of their `vkey` on the vaccines' `Key` gives them (the texts compared as the database
// compares them, without regard to case): each record, in its order, once for every vaccine of that key, those in
// the order of their keys; a record whose key no vaccine has is left out.
std::vector<NamedDoses> dosesByVaccineKey(const VaccinationHistory& history);

// Fills each vaccine's englishName from the fee dictionary (setup code 23, read from the settings database at each
// call): `Nme5` of the first medicine whose `Code` is the vaccine's code; empty when there is none. Settings or a
// dictionary that cannot be read are an error, and no name is set.
db::DbError readEnglishVaccineNames(std::vector<Vaccine>& vaccines);

// A stored dose date "YYYYMMDD" as "YYYY-MM-DD" and as "DD-MM-YYYY"; a text of any other length comes back as stored,
// so nothing recorded goes unseen.
QString doseDateIso(const QString& ymd);
QString doseDateDmy(const QString& ymd);

}  // namespace qel
