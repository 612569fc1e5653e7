/*
 * Moves one `Medi` record between the table's field buffer and a FeeRecord. A single walk,
 * eachField, pairs the text fields' names with the members of the struct; readFee runs it to fill
 * the struct, saveFee to collect the values to write. The class positions and the two flags are no
 * texts, so both functions handle them after the walk. The two name lookups share one read of a
 * record by its trimmed code.
 */
#include "FeeRecord.h"

#include "PageRecords.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr int T = table_col::Medi;

QString field(const char* name, int n) { return QString::fromLatin1(name) + QString::number(n); }
// The kind comes first and the generation second: price(2, 5) gives "price25", the second price of
// the fifth generation.
QString price(int kind, int generation) { return QStringLiteral("price%1%2").arg(kind).arg(generation); }

// Every field the page shows, with where it stands in the record.
template <class F>
void eachField(FeeRecord& r, F&& f) {
    // A text field added to this walk is both read and saved; one left out is neither.
    f(QStringLiteral("Code"), r.code);
    f(QStringLiteral("Unit"), r.unit);
    for (int n = 1; n <= 5; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        FeeGeneration& g = r.generations[i];
        DosageRule& rule = r.rules[i];
        f(field("PCode", n), r.feeCodes[i]);
        f(field("DCode", n), r.diseaseCodes[i]);
        f(field("age", n), rule.limit);
        f(field("Dos", n), rule.dose);
        f(field("Day", n), rule.days);
        f(field("Jg", n), rule.jg);
        f(field("Jk", n), g.date);
        f(field("Nmk", n), g.korean);
        f(field("Nme", n), g.english);
        f(field("YCode", n), g.insuranceCode);
        for (int k = 1; k <= 5; ++k) f(price(k, n), g.prices[static_cast<size_t>(k - 1)]);
    }
    f(QStringLiteral("tt1"), r.claimFrom);
    f(QStringLiteral("tt2"), r.claimWeek);
    f(QStringLiteral("tt3"), r.claimMonth);
    f(QStringLiteral("tt4"), r.baseCode);
}

int number(const QString& f) { return text::leadingInt(bufferText(T, f)); }

QString nameOf(int table, const QString& dbPath, const QString& code, const QString& nameField) {
    // A blank code ends here without a read. Otherwise the record goes through the table's buffer,
    // which relatedFeeName shares with readFee.
    QString key = text::trimBlanks(code);
    if (key.isEmpty()) return {};
    return Read_Record_B(table, key, dbPath, 1, 0).found ? bufferedText(table, nameField) : QString();
}

}  // namespace

ReadResult readFee(const QString& code, FeeRecord& out) {
    QString key = text::trimBlanks(code);
    const ReadResult r = Read_Record_B(T, key, Medi_Db_Path, 1, 0);
    // When nothing is found the caller's record stays as it was; it is reset only once there is
    // something to fill it.
    if (!r.found) return r;
    out = {};
    eachField(out, [](const QString& f, QString& v) { v = bufferedText(T, f); });
    for (int n = 1; n <= 5; ++n) out.classes[static_cast<size_t>(n - 1)] = number(field("Br", n));
    // Just the number 1 counts as set; another number in the field reads as false and is saved
    // back as "0".
    out.own = number(QStringLiteral("tn1")) == 1;
    out.customary = number(QStringLiteral("tn2")) == 1;
    return r;
}

int saveFee(const FeeRecord& r, db::DbError* error) {
    // eachField hands out references that can be written to, so the walk needs a copy of the const
    // record.
    FeeRecord shown = r;
    FieldValues fields;
    eachField(shown, [&fields](const QString& f, QString& v) { fields.push_back({f, text::trimBlanks(v)}); });
    for (int n = 1; n <= 5; ++n) fields.push_back({field("Br", n), QString::number(r.classes[static_cast<size_t>(n - 1)])});
    fields.push_back({QStringLiteral("tn1"), r.own ? QStringLiteral("1") : QStringLiteral("0")});
    fields.push_back({QStringLiteral("tn2"), r.customary ? QStringLiteral("1") : QStringLiteral("0")});
    return saveShownFields(T, text::trimBlanks(r.code), Medi_Db_Path, fields, error);
}

int deleteFee(const QString& code) { return Delete_Record_I(T, text::trimBlanks(code), Medi_Db_Path, 1); }

QString relatedFeeName(const QString& code) { return nameOf(T, Medi_Db_Path, code, QStringLiteral("Nmk5")); }

QString relatedDiseaseName(const QString& code) { return nameOf(table_col::Dis, Dis_Db_Path, code, QStringLiteral("Nmk")); }

}  // namespace qel::pickers
