// The vaccination certificate's writer: one `Diagnose` record filled by field name, without the buffer.
#include "core/store/DiagnoseWriter.h"
#include "core/store/RecordStore.h"
#include "core/text/ByteText.h"

namespace qel {

// Collects the values by field name first, then hands the write to Write_Record_I, with the number
// check placed ahead of the caller's own `before` step.
int Save_Vac_Diag_I(const QString& chartNo, const QString& key, const QString& dbPath, const QString& t36,
                    const QString& t37, const QString& t38, const QString& t2, const QString& t39, const QString& t1,
                    const QString& t40, const QString& t11, const QString& t12, const QString& t41,
                    const QString& ppd, SaveMode mode, bool showError, db::DbError* error, const WriteSteps& steps) {
    std::vector<std::pair<QString, QVariant>> fields;
    // Year, serial and kind are cut from the key by position: "2024001218" gives "2024", "0012"
    // and "18".
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"Key", key},   {"Yy", key.left(4)}, {"No", key.mid(4, 4)}, {"Sw", key.right(2)}, {"tt1", t1},
             {"tt2", t2},    {"tt10", chartNo},   {"tt11", t11},         {"tt12", t12},        {"tt36", t36},
             {"tt37", t37},  {"tt38", t38},       {"tt31", ppd},         {"tt41", t41},        {"tt39", t39},
             {"tt40", t40}})
        fields.emplace_back(QString::fromLatin1(field), Null_To_Space_T(value));
    // Entry 12 is "tt31" by its place in the list above, so a field added or moved ahead of it
    // must change this index too.
    fields[12].second = Byte_Left_T(fields[12].second.toString(), 80);  // the PPD line, cut to its field

    // a new sheet's number is checked first, then the caller's step
    WriteSteps around = steps;
    around.before = [&](db::Database& database) {
        bool taken = false;
        db::DbError e;
        // Looks further than the refusal in writeDiagnoseRecord, which sees only this exact key:
        // the number may also be stored under another key or in `DiagHead`.
        if (mode == SaveMode::InsertOnly && !(e = certificateNumberTaken(database, key.right(2), key.left(4), key.mid(4, 4), taken)) && taken)
            e = numberTakenError(key.left(4), key.mid(4, 4));
        // A taken number or a failed check returns before the caller's step has run.
        return e || !steps.before ? e : steps.before(database);
    };
    return Write_Record_I(
        dbPath, [&](db::Database& database) { return writeDiagnoseRecord(database, key, fields, mode); }, around, showError,
        error);
}

}  // namespace qel
