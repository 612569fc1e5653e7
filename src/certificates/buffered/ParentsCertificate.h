#pragma once
// What the birth certificate (출생증명서) and the stillbirth certificate (사산(사태)증명서) share: the parents with
// their dates of birth and ages, the parents' address, the place with its kind and the institution's name, the time,
// the child's sex, the weeks of pregnancy and the multiple birth, all at the same places of the screen and of the
// print; the place's kind proposed from the clinic's class; the parents' ages written from their dates of birth.
// Each of the two kinds is this table and its own rows.
#include "DiagForm.h"
#include "KindMakers.h"
#include "core/person/ParentRoles.h"

namespace qel::cert {

// A parent's boxes: the name, the date of birth (eight digits, a calendar under it) and the age in whole years.
struct ParentBoxes {
    Ref name, birth, age;
    int calendar;
};

// Where the two kinds differ in what they share.
struct ParentsLayout {
    QString parents, address, place, time, sex, weeks, multiple;  // the items' captions ("1. 출생아의 부모", ...)
    int fatherBirth = 0, motherBirth = 0;        // the masked boxes of the parents' dates of birth
    int institution = 0;                         // the text box of the institution's name
    int otherPlace = -1;                         // the text box beside "⑦기타" (-1: none)
    Conv birthDates = Conv::Text;                // how the parents' dates of birth are stored
    ParentRule rule = ParentRule::Birth;         // who the patient and the household head are
    int orderGap = 5;                            // the blanks between the two marks of a print's birth-order line
};

class ParentsCertificate : public Diag_Form {
    Q_OBJECT
public:
    // The option groups, each by its first button's index; the last three are the stillbirth's own.
    enum Group { kPlace, kSex, kMultiple, kOrder, kBlood, kKind, kReason };
    static constexpr int kFirst[] = {0, 6, 9, 11, 15, 17, 22};
    static int groupOf(int button);
    // The caption of option button `index`, as the screen shows it and the print writes it (15 on are the
    // stillbirth's own).
    static QString optionCaption(int index);

    static ParentBoxes father(const ParentsLayout& l) { return {Ref::text(0), Ref::mask(l.fatherBirth), Ref::mask(2), 0}; }
    static ParentBoxes mother(const ParentsLayout& l) { return {Ref::text(2), Ref::mask(l.motherBirth), Ref::mask(3), 1}; }
    // The age at the issue date from the date of birth, written into the age box (emptied when it cannot be told).
    static void writeAge(Diag_Form& f, const ParentBoxes& p);

    // The body rows, from 1: their tops and the height of a box.
    static constexpr int kRow = 350, kHeight = 330;
    static constexpr BodyRows kBody{1905, kRow, kHeight};
    static constexpr int row(int n) { return kBody.y(n); }
    // The captions of the option buttons first..last.
    static QStringList captions(int first, int last);
    // The field map of group `g`, its buttons from its first to `last`.
    static FieldMapEntry groupField(const char* field, int g, int last, const char16_t* label);

protected:
    ParentsCertificate(KindSpec spec, const ParentsLayout& layout, QWidget* parent);

    // The shared table: window, header, footer and clinic left to the kind.
    static KindSpec parentsSpec(const ParentsLayout& l);
    // The patient as the child, where the kind's rule makes the patient one: the kind's own boxes.
    virtual void placeChild(const ParentRoles::Child&) {}

    bool Fill_Person(const QString& chart) override;
    void calendarClosed(int date) override;

    const ParentsLayout layout_;
};

// -- what both prints write
namespace parents_print {
// "●" or "○" (option button `button` chosen or not) directly followed by its caption.
QString markOf(const SheetValues& v, int button);
// The buttons first..last of one group, each "  ●" (chosen) or "  ○" and its caption, one after another.
QString optionsLine(const SheetValues& v, int first, int last);
// A parent's line: "1975년03월12일생 (만 29세)"; with no date of birth the form's blank line, whose day reads
// "일 생 (만 " where `spacedDay` says so.
QString birthLine(const SheetValues& v, const ParentBoxes& p, bool spacedDay = false);
// The number a masked box shows, read as a number ("038주" gives "38", "3.25 Kg" "3.25"); empty when nothing was
// typed into it.
QString shownNumber(const SheetValues& v, const Ref& box, const QString& mask);
// The cells both forms have at the same places: the numbers, the parents, the multiple birth.
std::vector<PrintCell> sharedCells(const ParentsLayout& l);
}  // namespace parents_print

}  // namespace qel::cert
