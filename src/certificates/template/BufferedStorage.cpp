// The buffered certificate storage: the screen into the record buffer of `Diagnose` and back, by the kind's field
// map.
#include "DiagForm.h"
#include "core/disease/DiseaseNames.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/store/RecordStore.h"
#include "platform/text/VbText.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

constexpr int T = table_col::Diagnose;

// "19850101" stored as "1985-01-01".
QString shapedDate(const QString& digits) { return digits.size() == 8 ? shapeText(digits, QStringLiteral("####-##-##")) : digits; }

}  // namespace

// Clearing first keeps values of an earlier record out of fields the map does not name. The number
// "20240001" gives Yy "2024" and No "0001", and Key is the whole number followed by the kind's sw.
void Diag_Form::Set_Diag_Buffer() {
    Clear_Record_Buffer(T);
    const QString number = Diagmask(1)->value();
    setBufferText(T, QStringLiteral("Key"), number + spec_.sw);
    setBufferText(T, QStringLiteral("Yy"), number.left(4));
    setBufferText(T, QStringLiteral("No"), number.mid(4));
    setBufferText(T, QStringLiteral("Sw"), spec_.sw);
    for (const FieldMapEntry& f : spec_.fields) {
        const QString field = QString::fromLatin1(f.field);
        QString value = controlText(f.ref);
        // Text that is not exactly eight characters long goes into the buffer unshaped.
        if (f.conv == Conv::BirthDate) value = shapedDate(value);
        setBufferText(T, field, value);
    }
}

// A field outside the map is returned under its own name, so a message still has something to
// show.
QString Diag_Form::fieldLabel(const QString& field) const {
    for (const FieldMapEntry& f : spec_.fields)
        if (field.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0) return QString::fromUtf16(f.label);
    return field;
}

QString Diag_Form::fieldLabel(const Ref& control) const {
    for (const FieldMapEntry& f : spec_.fields)
        if (f.ref == control) return QString::fromUtf16(f.label);
    return QStringLiteral("날짜");
}

// Has three outcomes: a failed read changes neither controls nor key, a missing record makes the
// sheet a new one without emptying the mapped controls here, and a found record fills them.
void Diag_Form::Find_Diag_Buffer(const QString& key) {
    QString k = text::trimBlanks(key);
    const ReadResult r = Read_Record_B(T, k, Diagnose_Db_Path, 1, 0);
    if (r.failed()) {  // the sheet stays what it was
        ui::showMessage(r.error.description + QString::number(r.error.number), {}, ui::MsgIcon::Warning);
        return;
    }
    loadedKey_.clear();  // until a record is found, the sheet is a new one
    if (!r.found) {
        setWindowTitle(baseCaption_ + QStringLiteral("     신규"));
        if (spec_.hasDiseaseGrid) Fill_Dis_Chart();
        return;
    }
    for (const FieldMapEntry& f : spec_.fields) {
        // No conversion is undone here: a birth date stored as "1985-01-01" is handed to its
        // control with the hyphens.
        const QString value = text::trimBlanks(bufferText(T, QString::fromLatin1(f.field)));
        setControlText(f.ref, value);
    }
    // Set after the controls are filled, and to the trimmed key that was read, not the argument as
    // passed.
    loadedKey_ = k;
    setWindowTitle(baseCaption_ + QStringLiteral("     수정"));
}

}  // namespace qel::cert
