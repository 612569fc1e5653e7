/*
 * Supplies the settings and building blocks that an English certificate's table is put together
 * from. The functions keep no state between calls. Most return a new value for the caller to
 * place, but blanksLoadAsBlank changes the caller's field map itself, so it must run once the
 * entries are in the map.
 */
#include "EnglishCertificate.h"

#include "KindMakers.h"
#include "KindStores.h"

namespace qel::cert {

KindSpec englishCertificate() {
    KindSpec s;
    // Stays first, since the settings below are made on top of it.
    directScreen(s);
    s.phrases.rowAtEveryEdit = false;  // an edited row adds an empty row only once it is stored
    s.formTitle = QStringLiteral("MEDICAL CERTIFICATION");
    s.header.boxes.resize(2);  // the chart number and the number
    s.header.boxes[1].label = QStringLiteral("년 번 호");
    s.header.titleRect = {3300, 150, 5940, 1000};
    s.header.diseaseNameMode = false;
    s.footerRect = {};
    s.clinic = {};
    s.numberEnterLoads = false;  // a stored certificate opens from the list or by the reload
    s.afterNumberEnter = Ref::text(0);
    s.firstField = Ref::text(0);
    s.captionMarks = false;
    s.printStoresNewSheet = false;  // the print carries no number
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    s.store = fieldStore();
    // A reference, so the limits land in the spec; front() needs a part to exist already.
    ListPart& list = s.list.parts.front();
    list.spareAll = list.sparePerson = 50;
    return s;
}

// The grid's height of 990 is three times a caption's 330: with y at 3000 the captions stand at
// 3000 and 3330, and the third line has none.
std::vector<ControlSpec> doctorBlock(int grid, int y, const QString& nameCaption) {
    ControlSpec doctor = gridControl(grid, GridRole::Lines, {2010, y, 7200, 990}, 1, 3, {68});
    doctor.grid.latinCols = {1};
    return {flatLabel(16, {60, y, 1935, 330}, nameCaption), flatLabel(17, {60, y + 330, 1935, 330}, QStringLiteral("Address :")),
            doctor};
}

std::vector<PersonEntry> englishPatient(const Ref& name, const Ref& address, const Ref& birth, int male, int female) {
    using W = PersonEntry::What;
    return {
        {name, W::Field, QStringLiteral("Nm")},
        {address, W::Field, QStringLiteral("Addr1")},
        {Ref::check(male), W::Sex, QStringLiteral("남")},
        {Ref::check(female), W::Sex, QStringLiteral("여")},
        {birth, W::Birth, QStringLiteral("yyyy-MM-dd")},
    };
}

void blanksLoadAsBlank(FieldMap& fields) {
    // Only plain text entries qualify, and the flag is added to those already set.
    for (FieldMapEntry& f : fields)
        if (f.conv == Conv::Text && (f.ref.ctl == Ctl::Text || f.ref.isCell())) f.flags |= BlankLoadsBlank;
}

QString dayFirstDate(const SheetValues& v, const Ref& date) {
    return dateWords(trimmedText(v, date), QStringLiteral("DD-MM-YYYY"));
}

}  // namespace qel::cert
