/*
 * Drives the stillbirth certificate's window through its keys and boxes and checks what reaches
 * the screen, the database and the printer. A chart's Enter decides who is father and who is
 * mother, and works out their ages at the issue date. A save writes the seven option groups as
 * option numbers counted across the whole form and ends in a new sheet, so the tests note or print
 * what they need before it, or load the record again afterwards. The parents' boxes are named once
 * at the top and used throughout.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "FrmDiagnose7.h"
#include "KindWindowTest.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;

namespace {

using cert::testing::expectCells;
using cert::testing::yearsToday;
using F = FrmDiagnose7;
// Certificate numbers begin with the current year, so expected numbers are built from it and not
// written out.
const QString kYear = QString::number(QDate::currentDate().year());
const Ref kFather = Ref::text(0), kMother = Ref::text(2);
// The box numbers follow no order of parent or kind: births are masks 9 and 10, ages masks 2 and
// 3.
const Ref kFatherBirth = Ref::mask(9), kMotherBirth = Ref::mask(10), kFatherAge = Ref::mask(2), kMotherAge = Ref::mask(3);
const Ref kDate = Ref::date(2);  // the stillbirth's date

}  // namespace

class FrmDiagnose7Test : public cert::testing::KindWindowTest<FrmDiagnose7> {};

// Chart 00124 is a woman's, so she is the mother and her household head the father. His birth and
// age come from his own registration number.
TEST_F(FrmDiagnose7Test, TheHandOverTakesThePatientAsTheMotherAndHerHusbandAsTheFather) {
    open(QStringLiteral("00124"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("사산(사태)증명서     신규"));
    EXPECT_EQ(form->controlText(kMother), QStringLiteral("김영희"));
    EXPECT_EQ(form->controlText(kMotherBirth), QStringLiteral("19821105"));
    // Ages here are at today's date and change with the calendar, so the expected value is
    // computed from the date of birth. The table test below fixes the issue date instead and can
    // write its ages out.
    EXPECT_EQ(form->controlText(kMotherAge).toInt(), yearsToday(QDate(1982, 11, 5)));
    EXPECT_EQ(form->controlText(kFather), QStringLiteral("김철수"));
    EXPECT_EQ(form->controlText(kFatherBirth), QStringLiteral("19790815"));
    EXPECT_EQ(form->controlText(kFatherAge).toInt(), yearsToday(QDate(1979, 8, 15)));
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("서울특별시 강남구 테헤란로 152"));
    EXPECT_EQ(form->controlText(Ref::text(6)), QStringLiteral("서울특별시 중구 세종대로 110"));
    EXPECT_EQ(form->controlText(Ref::text(8)), QStringLiteral("한빛의원"));
    // Positions in a group count from 0, so 2 is the third place, ③의원, which the print test finds
    // marked without choosing it.
    EXPECT_EQ(form->optionGroup(F::kPlace)->chosen(), 2);
    // The date of the stillbirth is left for the user to fill in; a default of today would be a
    // false entry on the certificate.
    EXPECT_TRUE(form->controlText(kDate).isEmpty());
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->DiagPanel(2)->caption(), QStringLiteral("면 허 번 호  : 제 12345호 조산(의사,한의사,조산사)    성명 : 김민준  (서명 또는 인)"));
    // the items' captions as this form writes them
    QStringList captions;
    // The captions are gathered from all panels and looked up by text. The unwanted ones differ
    // from the wanted ones only in blanks around the item number, so the exact spacing matters
    // here.
    for (const ui::Panel3D* p : form->findChildren<ui::Panel3D*>()) captions << p->caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("1.사산아의 부모"))) << "1.사산아의 부모";
    EXPECT_TRUE(captions.contains(QStringLiteral("4.사  산   일  시"))) << "4.사  산   일  시";
    EXPECT_TRUE(captions.contains(QStringLiteral("5.임  신   기  간"))) << "5.임  신   기  간";
    EXPECT_TRUE(captions.contains(QStringLiteral("6.다           태"))) << "6.다           태";
    EXPECT_TRUE(captions.contains(QStringLiteral("7.사 산 의  종 별"))) << "7.사 산 의  종 별";
    EXPECT_FALSE(captions.contains(QStringLiteral("  5. 임  신   기  간"))) << "  5. 임  신   기  간";
    EXPECT_FALSE(captions.contains(QStringLiteral("  6. 다           태"))) << "  6. 다           태";
    EXPECT_FALSE(captions.contains(QStringLiteral("5. 임  신   기  간"))) << "5. 임  신   기  간";
    EXPECT_FALSE(captions.contains(QStringLiteral("6. 다           태"))) << "6. 다           태";
}

// Runs one table of charts through the same open window, in order, so each case also shows that
// nothing of the chart before it stays behind. Empty strings in the table mean that the box must
// be empty.
TEST_F(FrmDiagnose7Test, TheHouseholdHeadIsTheFatherUnlessHisNumberShowsAWomanOrThePatient) {
    open(QString());
    // The rows added cover what the register's own patients lack: a mother born after 2000, a
    // mother's number of twelve digits, a head without a number, and a head with six digits, which
    // stop before the seventh that shows the sex.
    addPatient(QStringLiteral("00501"), QStringLiteral("젊은엄마"), QStringLiteral("0304154234567"), QStringLiteral("아빠"), QStringLiteral("7501011234567"));
    addPatient(QStringLiteral("00502"), QStringLiteral("번호짧음"), QStringLiteral("821105223456"), QStringLiteral("남편"), QStringLiteral("7908151123408"));
    addPatient(QStringLiteral("00503"), QStringLiteral("이은지"), QStringLiteral("8806062345678"), QStringLiteral("번호없음"), QString());
    addPatient(QStringLiteral("00504"), QStringLiteral("박하늘"), QStringLiteral("8707072345678"), QStringLiteral("짧은번호"), QStringLiteral("770707"));
    const struct {
        const char* chart;
        const char16_t *father, *fatherBirth, *fatherAge, *mother, *motherBirth, *motherAge;
    } cases[] = {
        {"00124", u"김철수", u"19790815", u"44", u"김영희", u"19821105", u"41"},
        // a man's chart: he is the father, nothing of the mother (and nothing of the mother before him)
        {"00123", u"홍길동", u"19750320", u"49", u"", u"", u""},
        // a woman who is her own household head: no father
        {"00130", u"", u"", u"", u"강미라", u"19680412", u"56"},
        // a woman whose household head is a woman: no father; born 2005 (seventh digit 4)
        {"00128", u"", u"", u"", u"정다은", u"20051201", u"18"},
        // a mother born in 2003 is 21 at an issue date in 2024
        {"00501", u"아빠", u"19750101", u"49", u"젊은엄마", u"20030415", u"21"},
        // a number of another length gives no date of birth and no age
        {"00502", u"남편", u"19790815", u"44", u"번호짧음", u"", u""},
        // a head whose number is missing or too short to show a sex: his name alone
        {"00503", u"번호없음", u"", u"", u"이은지", u"19880606", u"35"},
        {"00504", u"짧은번호", u"", u"", u"박하늘", u"19870707", u"36"},
    };
    // The age counts full years at 2024-06-01. For 00124, 2024 - 1982 is 42, but the birthday is
    // in November, so 41; for 00503 the birthday falls five days later, so 35 and not 36.
    for (const auto& c : cases) {  // each chart's Enter, then again over the sheet it left, issued on that day
        form->setControlText(Ref::mask(0), QString::fromLatin1(c.chart));
        form->DiagMask_Enter(0);
        form->setControlText(Ref::date(3), QStringLiteral("2024-06-01"));
        // The second Enter is needed because the issue date was set after the first one; it works
        // the ages out anew from the date now in the box.
        form->DiagMask_Enter(0);
        EXPECT_EQ(form->controlText(kFather), QString::fromUtf16(c.father)) << c.chart;
        EXPECT_EQ(form->controlText(kFatherBirth), QString::fromUtf16(c.fatherBirth)) << c.chart;
        EXPECT_EQ(form->controlText(kFatherAge), QString::fromUtf16(c.fatherAge)) << c.chart;
        EXPECT_EQ(form->controlText(kMother), QString::fromUtf16(c.mother)) << c.chart;
        EXPECT_EQ(form->controlText(kMotherBirth), QString::fromUtf16(c.motherBirth)) << c.chart;
        EXPECT_EQ(form->controlText(kMotherAge), QString::fromUtf16(c.motherAge)) << c.chart;
    }
    // the father's age from his date of birth at the issue date: born 1975, at 2004-03-13, 29
    form->setControlText(Ref::date(3), QStringLiteral("2004-03-13"));
    // The birthday falls one day before the issue date, so the whole 2004 - 1975 = 29 counts; with
    // a birthday after the 13th it would be 28.
    form->setControlText(kFatherBirth, QStringLiteral("19750312"));
    form->focusRef(kFatherBirth);
    // Return in the birth box does two things: it works out the age and moves on to the age box,
    // where the result can be corrected.
    press(Qt::Key_Return);
    EXPECT_EQ(form->controlText(kFatherAge), QStringLiteral("29"));
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(2));
}

// Fills every box and group, saves, checks the stored fields, then loads the record into an
// emptied sheet. A second certificate saved without any choice shows how "nothing chosen" is
// stored and read back.
TEST_F(FrmDiagnose7Test, EveryBoxGroupAndTheDateRoundTripAndTheNextSheetStartsClean) {
    open(QStringLiteral("00124"));
    // the stillbirth's date typed into its one box
    QLineEdit* date = form->DiagCombo(2)->lineEdit();
    date->setFocus();
    // The cursor goes to the start without selecting anything, so the eight digits fill the date
    // from its first place and the box supplies the dashes.
    date->home(false);
    QTest::keyClicks(date, QStringLiteral("20240301"));
    EXPECT_EQ(form->controlText(kDate), QStringLiteral("2024-03-01"));
    const std::vector<cert::testing::BoxValue> boxes = {
        {kFather, u"김철수"},          {Ref::text(1), u"회사원"},   {kMother, u"김영희"},           {Ref::text(3), u"교사"},
        {Ref::text(4), u"주소 하나"},  {Ref::text(5), u"주소 둘"},  {Ref::text(6), u"장소 하나"},    {Ref::text(7), u"장소 둘"},
        {Ref::text(8), u"O'Neil 병원"}, {Ref::text(9), u"기타 종별"}, {Ref::text(10), u"자연 원인"},   {Ref::text(11), u"임신중독증"},
        {kFatherBirth, u"19750312"},   {kFatherAge, u"49"},        {kMotherBirth, u"19800101"},     {kMotherAge, u"44"},
        {Ref::mask(4), u"0930"},       {Ref::mask(5), u"020"},     {Ref::mask(6), u"05"},           {Ref::mask(7), u"211"},
        {Ref::mask(8), u"1010"},       {kDate, u"2024-03-01"},
    };
    fill(boxes);
    // A group stores the option's number on the whole form, not its position. The groups start at
    // 0, 6, 9, 11, 15, 17 and 22, so position 2 of the second group is stored as 6 + 2 = 8 and
    // position 4 of the sixth as 17 + 4 = 21.
    const int positions[] = {5, 2, 0, 0, 1, 4, 0};  // ⑦기타, 불상, ①쌍태, ①제1아, ②불수, ⑤기타, ①의학적 이유
    for (int g = 0; g < 7; ++g) form->optionGroup(g)->choose(positions[g]);
    saveWithoutPrint();
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    const QString k = key("0001");
    // The parents' births are stored as the eight digits typed, while the stillbirth's date keeps
    // its dashes. The apostrophe in the hospital's name must reach the field unchanged.
    expectFields(k, {
        {"tt1", QStringLiteral("44")},        {"tt2", QStringLiteral("김영희")},     {"tt3", QStringLiteral("49")},          {"tt4", QStringLiteral("김철수")},     {"tt6", QStringLiteral("05")},
        {"tt7", QStringLiteral("211")},       {"tt8", QStringLiteral("1010")},       {"tt12", QStringLiteral("O'Neil 병원")}, {"tt13", QStringLiteral("기타 종별")}, {"tt14", QStringLiteral("자연 원인")},
        {"tt15", QStringLiteral("임신중독증")}, {"tt36", QStringLiteral("회사원")},  {"tt37", QStringLiteral("교사")},       {"tt41", QStringLiteral("19750312")},  {"tt42", QStringLiteral("19800101")},
        {"tt44", QStringLiteral("2024-03-01")}, {"tt47", QStringLiteral("020")},      {"tt48", QStringLiteral("0930")},       {"tn1", QStringLiteral("5")},          {"tn2", QStringLiteral("8")},
        {"tn3", QStringLiteral("9")},         {"tn4", QStringLiteral("11")},         {"tn5", QStringLiteral("16")},          {"tn6", QStringLiteral("21")},         {"tn7", QStringLiteral("22")},
    });

    // The save has ended in a new sheet. This also makes the reload below meaningful, as the
    // values can then only come from the record.
    for (const auto& b : boxes) EXPECT_TRUE(form->controlText(b.box).isEmpty()) << int(b.box.ctl) << " " << b.box.index;
    for (int g = 0; g < 7; ++g) EXPECT_EQ(form->optionGroup(g)->chosen(), -1) << g;

    lookUp(QStringLiteral("0001"));
    expectShown(boxes);
    for (int g = 0; g < 7; ++g) EXPECT_EQ(form->optionGroup(g)->chosen(), positions[g]) << g;

    form->focusChartBox();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0002"));
    saveWithoutPrint();
    const QString second = key("0002");
    // Option 0 is a real choice in the first group, so having none there needs -1. The other
    // groups start above 0, and 0 can stand for no choice.
    EXPECT_EQ(field(second, "tn1"), QStringLiteral("-1"));
    for (const char* tn : {"tn2", "tn3", "tn4", "tn5", "tn6", "tn7"}) EXPECT_EQ(field(second, tn), QStringLiteral("0")) << tn;
    // The full record is loaded first so that the empty one has seven choices and a date to clear;
    // opened on an empty sheet it would prove nothing.
    lookUp(QStringLiteral("0001"));
    lookUp(QStringLiteral("0002"));
    for (int g = 0; g < 7; ++g) EXPECT_EQ(form->optionGroup(g)->chosen(), -1) << g;
    EXPECT_TRUE(form->controlText(kDate).isEmpty());
}

// Parts of the sheet are set by hand and the rest comes from the chart handed over, so the print
// shows both. Some boxes are left partly filled to fix how gaps print.
TEST_F(FrmDiagnose7Test, ThePrintedCertificate) {
    open(QStringLiteral("00124"));
    form->setControlText(kFatherBirth, QStringLiteral("19750312"));
    form->setControlText(kFatherAge, QStringLiteral("29"));
    form->setControlText(kDate, QStringLiteral("2024-03-01"));
    form->setControlText(Ref::mask(4), QStringLiteral("1405"));
    // Short entries keep a mark for each missing place: 02 weeks prints as 02_주, and a lone 2 in
    // mask 8 gives 2태 with _ for the count of each sex.
    form->setControlText(Ref::mask(5), QStringLiteral("02"));
    form->setControlText(Ref::mask(8), QStringLiteral("2"));
    form->setControlText(Ref::text(9), QStringLiteral("외상"));
    form->setControlText(Ref::text(10), QStringLiteral("탯줄 감김"));
    form->setControlText(Ref::text(11), QStringLiteral("자간전증"));
    form->optionGroup(F::kSex)->choose(0);
    form->optionGroup(F::kBlood)->choose(0);
    form->optionGroup(F::kKind)->choose(4);
    form->optionGroup(F::kReason)->choose(0);
    // Position 2 is the third child, so ●③제3아 is marked. The group for twins or more gets no
    // choice, and both its marks print as ○.
    form->optionGroup(F::kOrder)->choose(2);
    messages.answerYes();
    // Insert stores the certificate and then asks about printing, which is why the sheet is a new
    // one once the print is through.
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("사산증명서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("사산증명서 출력"));
    const sheet::Sheet& p = printer.actions[0].sheet;
    const QString motherAge = QString::number(yearsToday(QDate(1982, 11, 5)));
    // the cells the birth certificate's print shares are its tests'; the stillbirth's own:
    expectCells(p, {
        {8, 8, QStringLiteral("1982년11월05일생 (만 ") + motherAge + QStringLiteral("세)")},
        {4, 9, QStringLiteral("서울특별시 강남구 테헤란로 152 강남파이낸스센터 12층")},
        {4, 10, QStringLiteral("서울특별시 중구 세종대로 110 한빛빌딩 2층")},
        {4, 11, QStringLiteral("  ○①자가  ○②병원  ●③의원  ○④모자보건센타  ○⑤조산소")},
        {4, 12, QStringLiteral("⑥(②~⑤의명칭:한빛의원)  ○⑦기타")},
        {4, 13, QStringLiteral("2024년03월01일14시 05분")},
        {8, 13, QStringLiteral("●남   ○여   ○불상")},
        {5, 15, QStringLiteral("02_주")},
        {8, 15, QStringLiteral("  ●① 수   ○②불수")},
        {4, 16, QStringLiteral("○①쌍태")},
        {4, 18, QStringLiteral("○③태")},
        {8, 16, QStringLiteral("○①제1아   ●③제3아")},  // three blanks between the marks, where the birth certificate has five
        {8, 17, QStringLiteral("○②제2아   ○④제4아")},
        {8, 19, QStringLiteral("사산 2태(남 _태, 여 _태, 불상 _태)")},
        // the kind of stillbirth, and the other kind as typed
        {4, 20, QStringLiteral("  ○①자연사산 인공임신중절  ○②기계적  ○③약제적  ○④<삭제>  ●⑤기타(외상)")},
        {4, 21, QStringLiteral("탯줄 감김")},
        {4, 22, QStringLiteral("●①의학적 이유에 의한것(병명)(자간전증)")},
        {4, 23, QStringLiteral("○②의학적 이유에 의하지 아니한 것")},
        {4, 27, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
        {3, 29, QStringLiteral("의료기관 주소 : 서울특별시 중구 세종대로 110 한빛빌딩 2층")},
        {3, 31, QStringLiteral("명칭 : 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568")},
        {3, 33, QStringLiteral("면 허 번 호  : 제 12345호 조산(의사,한의사,조산사)    성명 : 김민준  (서명 또는 인)")},
        {3, 35, QStringLiteral("면 허 번 호  : 제       호 교부(의사,한의사,조산사)    성명 :         (서명 또는 인)")},
    });
    expectDrawnWhole();

    // a blank date prints the time alone; blank births print the blank lines, the same for both parents
    ASSERT_TRUE(form->controlText(kDate).isEmpty());  // the save ended in a new sheet
    form->setControlText(Ref::mask(4), QStringLiteral("1405"));
    // The new sheet was opened by no chart, so both parents are blank and their two lines come out
    // alike. Mask 4 alone is filled, so the time prints without a date before it.
    const sheet::Sheet s = printed();
    EXPECT_EQ(s.text(4, 13), QStringLiteral("14시 05분"));
    EXPECT_EQ(s.text(8, 7), QStringLiteral("    년   월   일생 (만   세)"));
    EXPECT_EQ(s.text(8, 8), QStringLiteral("    년   월   일생 (만   세)"));
}

TEST_F(FrmDiagnose7Test, TheFocusOrder) {
    open(QStringLiteral("00124"));
    // Options are counted across the form, as in the stored numbers, so the moves into options 0,
    // 6, 11, 17 and 22 each enter a group at its first option.
    const auto option = [](int i) { return Ref{Ctl::Option, i}; };
    // Each pair is a box and where Return leads from it. Birth comes before age and age before
    // occupation, so the age is already worked out when its box is reached.
    expectFocusMoves({
        {kFather, kFatherBirth},        {kFatherBirth, kFatherAge},   {kFatherAge, Ref::text(1)},   {kMother, kMotherBirth},
        {kMotherBirth, kMotherAge},     {kMotherAge, Ref::text(3)},   {Ref::text(7), option(0)},    {Ref::text(8), kDate},
        {kDate, Ref::mask(4)},          {Ref::mask(4), Ref::mask(5)}, {Ref::mask(5), option(6)},    {Ref::mask(6), option(11)},
        {Ref::mask(7), Ref::mask(8)},   {Ref::mask(8), option(17)},   {Ref::text(9), option(22)},   {Ref::text(10), Ref::date(3)},
        {Ref::date(3), Ref::command(0)},
    });
    form->focusRef(Ref::text(11));
    press(Qt::Key_Return);  // the last box keeps the focus
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(11));
    // Enter in the certificate number ends in the father's name, the first box of the form.
    form->DiagMask_Enter(1);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
}

TEST_F(FrmDiagnose7Test, AListedCertificateOpensLoadedInItsScreen) {
    // The row is stored before the window exists, as a certificate picked from the list would be.
    // Its mother's name differs from the register's 김영희, so the check below shows that the record
    // is read, not the patient.
    storeRow(QStringLiteral("0003"), {"tt2", "tt10", "tt4", "tn6"}, {QStringLiteral("이엄마"), QStringLiteral("00124"), QStringLiteral("이아빠"), 19});
    openListed(QStringLiteral("00124"), QStringLiteral("0003"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정")));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0003"));
    EXPECT_EQ(form->controlText(kMother), QStringLiteral("이엄마"));
    // The stored 19 is turned back into a position by taking off its group's start: 19 - 17 = 2.
    EXPECT_EQ(form->optionGroup(F::kKind)->chosen(), 2);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
}
