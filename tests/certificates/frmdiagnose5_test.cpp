/*
 * Drives the birth certificate window through its controls and checks what it shows, stores and
 * prints. The tests share a fixture that supplies the form, the recorded messages, the captured
 * print jobs and helpers to add patients, save and look up rows. A chart number's Enter fills the
 * sheet from the patient and the household head, a save writes one row under the year and a
 * running number, and a lookup brings that row back into the boxes. Ages depend on the issue date,
 * so the tests either fix that date or compute the expected age from today's.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <functional>

#include "FrmDiagnose5.h"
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
using F = FrmDiagnose5;
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
// A certificate number is the year followed by four digits, so the first one of a year is kYear +
// "0001". The printed sheet puts a dash between the two parts.
const QString kYear = QString::number(QDate::currentDate().year());
// Each parent has a birth date box and an age box under separate mask indexes: 11 and 2 for the
// father, 12 and 3 for the mother. The aliases keep the pairs from being mixed up.
const Ref kFatherBirth = Ref::mask(11), kMotherBirth = Ref::mask(12), kFatherAge = Ref::mask(2), kMotherAge = Ref::mask(3);
const Ref kChild = Ref::text(10), kLicence = Ref::text(F::kDelivered), kDeliverer = Ref::text(F::kDelivered + 1);

}  // namespace

class FrmDiagnose5Test : public cert::testing::KindWindowTest<FrmDiagnose5> {
protected:
    // The patient's fresh sheet issued on `issue`, and the chart number's Enter.
    void enterChartAt(const QString& chart, const QString& issue) {
        // The order matters. The first Enter sets the issue date to today, so a date typed before
        // it would be lost. The second Enter fills the sheet again, this time with ages counted at
        // `issue`.
        form->focusChartBox();
        form->setControlText(Ref::mask(0), chart);
        form->DiagMask_Enter(0);  // another patient's number begins his sheet, issued today
        form->setControlText(Ref::date(3), issue);
        form->DiagMask_Enter(0);
    }
};

// Chart 00124 belongs to a woman, so she lands in the mother's boxes and the male household head
// in the father's. The child's name stays empty because neither of them is the newborn.
TEST_F(FrmDiagnose5Test, TheHandOverTakesTheMotherAndTheHouseholdHeadAsTheFather) {
    open(QStringLiteral("00124"));
    // The whole title is compared, including the run of 53 spaces. Its last word tells the state
    // of the sheet: 신규 for a new one, 수정 once a stored certificate is loaded.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("출 생 증 명 서") + QString(53, u' ') +
                                       QStringLiteral("※ 주의 : 출생신고는 1월이내에 주소지의 읍.면.동사무소에 신고하여야 합니다.     신규"));
    EXPECT_EQ(form->controlText(Ref::text(2)), QStringLiteral("김영희"));
    EXPECT_EQ(form->controlText(kMotherBirth), QStringLiteral("19821105"));
    // The issue date is today here, so the expected age is computed at run time. A fixed number
    // would fail after the next birthday.
    EXPECT_EQ(form->controlText(kMotherAge).toInt(), yearsToday(QDate(1982, 11, 5)));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("김철수"));
    EXPECT_EQ(form->controlText(kFatherBirth), QStringLiteral("19790815"));
    EXPECT_EQ(form->controlText(kFatherAge).toInt(), yearsToday(QDate(1979, 8, 15)));
    EXPECT_TRUE(form->controlText(kChild).isEmpty());
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("서울특별시 강남구 테헤란로 152"));
    EXPECT_EQ(form->controlText(Ref::text(5)), QStringLiteral("강남파이낸스센터 12층"));
    EXPECT_EQ(form->controlText(Ref::text(6)), QStringLiteral("서울특별시 중구 세종대로 110"));
    EXPECT_EQ(form->controlText(Ref::text(7)), QStringLiteral("한빛빌딩 2층"));
    EXPECT_EQ(form->optionGroup(F::kPlace)->chosen(), 2);  // setup 13 "04": ③의원
    EXPECT_EQ(form->controlText(Ref::text(9)), QStringLiteral("한빛의원"));
    EXPECT_EQ(form->controlText(kLicence), QStringLiteral("12345"));
    EXPECT_EQ(form->controlText(kDeliverer), QStringLiteral("김민준"));
    EXPECT_EQ(form->controlText(Ref::mask(13)), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->DiagPanel(3)->caption(), QStringLiteral("교부의사 면허번호:제12345호 교부(의사,한의사,조산사)성명:김민준 (서명또는인)"));
    EXPECT_EQ(form->Diagmask(2)->mask(), QStringLiteral("일생 만 ##세"));  // no registration number: mask 2 is the father's age
    // the items' captions as this form writes them
    QStringList captions;
    // The captions are gathered from the panels at any depth below the form and compared as whole
    // strings. The four variants that must be absent differ from the wanted ones only in spacing,
    // and the streamed text names the caption when a check fails.
    for (const ui::Panel3D* p : form->findChildren<ui::Panel3D*>()) captions << p->caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("  1. 출생아의        부모"))) << "  1. 출생아의        부모";
    EXPECT_TRUE(captions.contains(QStringLiteral("  4. 출  생   일  시"))) << "  4. 출  생   일  시";
    EXPECT_TRUE(captions.contains(QStringLiteral("  5. 임  신   기  간"))) << "  5. 임  신   기  간";
    EXPECT_TRUE(captions.contains(QStringLiteral("  6. 다           태"))) << "  6. 다           태";
    EXPECT_TRUE(captions.contains(QStringLiteral("  7. 산모의  산 아 수"))) << "  7. 산모의  산 아 수";
    EXPECT_FALSE(captions.contains(QStringLiteral("5.임  신   기  간"))) << "5.임  신   기  간";
    EXPECT_FALSE(captions.contains(QStringLiteral("6.다           태"))) << "6.다           태";
    EXPECT_FALSE(captions.contains(QStringLiteral("5. 임  신   기  간"))) << "5. 임  신   기  간";
    EXPECT_FALSE(captions.contains(QStringLiteral("6. 다           태"))) << "6. 다           태";
}

// Who fills which boxes is decided from the registration number: its first six digits give the
// birth date, and the seventh the century and the sex. For 2403013… that is a boy born on
// 2024-03-01.
TEST_F(FrmDiagnose5Test, WhoThePatientIsFillsTheChildOrAParentAndTheHouseholdHeadTheOther) {
    open(QString());
    // A fixed issue date keeps the two children under a year old on whatever day the test runs:
    // born in February and March 2024, they are four and three months old on 2024-06-01.
    const QString issue = QStringLiteral("2024-06-01");
    // The arguments are the chart number, the patient's name and registration number, then the
    // household head's name and registration number.
    addPatient(QStringLiteral("00401"), QStringLiteral("아기"), QStringLiteral("2403013123456"), QStringLiteral("아빠"), QStringLiteral("8001011234567"));
    addPatient(QStringLiteral("00402"), QStringLiteral("딸"), QStringLiteral("2402014123456"), QStringLiteral("엄마"), QStringLiteral("0304154234567"));
    addPatient(QStringLiteral("00403"), QStringLiteral("아들"), QStringLiteral("9501011234567"), QStringLiteral("할아버지"), QStringLiteral("6501011234567"));
    addPatient(QStringLiteral("00404"), QStringLiteral("번호없음"), QStringLiteral("12345"), QStringLiteral("어머니"), QStringLiteral("8001012234567"));
    const struct {
        const char* chart;
        const char16_t *child, *father, *fatherBirth, *fatherAge, *mother, *motherBirth, *motherAge;
        int sex;
    } cases[] = {
        // a child under a year: the child's name and sex; the household head a parent by his sex
        {"00401", u"아기", u"아빠", u"19800101", u"44", u"", u"", u"", 0},
        // a mother born in 2003 (seventh digit 4) is 21 at an issue date in 2024
        {"00402", u"딸", u"", u"", u"", u"엄마", u"20030415", u"21", 1},
        // a grown son in his father's household is the father; the household head does not take his place
        {"00403", u"", u"아들", u"19950101", u"29", u"", u"", u"", -1},
        // the household head who is the patient fills him once
        {"00123", u"", u"홍길동", u"19750320", u"49", u"", u"", u"", -1},
        // a number that tells nothing: neither child nor parent, the head still a parent
        {"00404", u"", u"", u"", u"", u"어머니", u"19800101", u"44", -1},
    };
    // One form serves every case in turn, so an empty expectation also proves that the previous
    // patient's values are gone. Chart 00402 must show no father although 00401 has just put 아빠
    // there.
    for (const auto& c : cases) {
        enterChartAt(QString::fromLatin1(c.chart), issue);
        EXPECT_EQ(form->controlText(kChild), QString::fromUtf16(c.child)) << c.chart;
        // Position 0 is 남 and 1 is 여. -1 means no button is chosen, which is expected whenever the
        // patient is not the child.
        EXPECT_EQ(form->optionGroup(F::kSex)->chosen(), c.sex) << c.chart;
        EXPECT_EQ(form->controlText(Ref::text(0)), QString::fromUtf16(c.father)) << c.chart;
        EXPECT_EQ(form->controlText(kFatherBirth), QString::fromUtf16(c.fatherBirth)) << c.chart;
        EXPECT_EQ(form->controlText(kFatherAge), QString::fromUtf16(c.fatherAge)) << c.chart;
        EXPECT_EQ(form->controlText(Ref::text(2)), QString::fromUtf16(c.mother)) << c.chart;
        EXPECT_EQ(form->controlText(kMotherBirth), QString::fromUtf16(c.motherBirth)) << c.chart;
        EXPECT_EQ(form->controlText(kMotherAge), QString::fromUtf16(c.motherAge)) << c.chart;
        EXPECT_EQ(form->controlText(Ref::text(9)), QStringLiteral("한빛의원")) << c.chart;  // the place and the institution in any case
        EXPECT_EQ(form->optionGroup(F::kPlace)->chosen(), 2) << c.chart;
    }
    // Checked after the loop, so this is the address shown for the last chart, 00404. It is filled
    // even though that patient's own number gives neither a child nor a parent.
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("부산광역시 중구 중앙대로 1"));
    // a hospital by the clinic's class (setup 13 from 01 to 03) is ②병원
    for (const char* cls : {"01", "03"}) {
        // The form is already open, so the class has to be read when the chart number is entered.
        // Both ends of the range give position 1, where "04" gave position 2 in the cases above.
        Setup_Value[13] = QString::fromLatin1(cls);
        enterChartAt(QStringLiteral("00124"), issue);
        EXPECT_EQ(form->optionGroup(F::kPlace)->chosen(), 1) << cls;
    }
}

// An age is the difference in years, less one while the birthday has not yet come in the issue
// year. Born 1980-12-31 and issued 2004-03-13: 2004 - 1980 = 24, less one is 23.
TEST_F(FrmDiagnose5Test, AParentsAgeComesFromTheBirthDateAtTheIssueDate) {
    open(QString());
    form->setControlText(Ref::date(3), QStringLiteral("2004-03-13"));
    const struct {
        Ref birth, age;
        const char *typed, *years;
    } cases[] = {
        {kFatherBirth, kFatherAge, "19750312", "29"},  // born the day before
        {kFatherBirth, kFatherAge, "19750313", "29"},  // on the day: the full count
        {kFatherBirth, kFatherAge, "19750314", "28"},  // a day later in the year: one less
        {kMotherBirth, kMotherAge, "19801231", "23"},
        {kMotherBirth, kMotherAge, "19751340", ""},    // no date: no age, and none left of before
    };
    // Setting the text alone is not what is tested: Enter in the birth box computes the age and
    // moves on to the age box. The box must have the focus first, because the key goes to the
    // focused widget. For the invalid month 13 the mother's age still holds 23 from the row
    // before, so the empty result shows that it was cleared.
    for (const auto& c : cases) {
        form->setControlText(c.birth, QString::fromLatin1(c.typed));
        form->focusRef(c.birth);
        press(Qt::Key_Return);
        EXPECT_EQ(form->controlText(c.age), QString::fromLatin1(c.years)) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), form->widgetOf(c.age)) << c.typed;
    }
    // the calendar behind the father's box: its pick gives the age only to a father who has a name
    form->setControlText(kFatherAge, QString());
    ui::DateBox* calendar = form->DiagCombo(0);
    calendar->showCalendar();
    // Emitting the calendar's own signal stands for a mouse click on that day. The father has no
    // name yet, so the date is taken over but the age stays empty.
    Q_EMIT calendar->calendar()->clicked(QDate(1970, 1, 1));
    EXPECT_EQ(form->controlText(kFatherBirth), QStringLiteral("19700101"));
    EXPECT_TRUE(form->controlText(kFatherAge).isEmpty());
    form->setControlText(Ref::text(0), QStringLiteral("김아빠"));
    calendar->showCalendar();
    // 1970-03-14 is one day past the issue day in the year, so 34 becomes 33.
    Q_EMIT calendar->calendar()->clicked(QDate(1970, 3, 14));
    EXPECT_EQ(form->controlText(kFatherAge), QStringLiteral("33"));

    // emptying a parent's name empties that parent's date of birth and age
    form->setControlText(Ref::text(2), QStringLiteral("김엄마"));
    form->setControlText(kMotherBirth, QStringLiteral("19800101"));
    form->setControlText(kMotherAge, QStringLiteral("24"));
    // The name is deleted with a real key stroke because the clearing hangs on a key release in
    // the text box. The mother has a name at this point, so her date and age must survive the same
    // event.
    QLineEdit* name = form->DiagText(0);
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(form->controlText(kFatherBirth).isEmpty());
    EXPECT_TRUE(form->controlText(kFatherAge).isEmpty());
    EXPECT_EQ(form->controlText(kMotherBirth), QStringLiteral("19800101"));
    EXPECT_EQ(form->controlText(kMotherAge), QStringLiteral("24"));
    // any key released in a text box of the form does it, an arrow too; none in the deliverer's boxes or a masked box
    const auto nameless = [this](const std::function<void()>& keys) {
        // The father's name is still empty from the step above. Date and age are put back before
        // each try, and the result is true only if the given keys emptied both.
        form->setControlText(kFatherBirth, QStringLiteral("19700101"));
        form->setControlText(kFatherAge, QStringLiteral("34"));
        keys();
        return form->controlText(kFatherBirth).isEmpty() && form->controlText(kFatherAge).isEmpty();
    };
    // The father's values must stay for the first two boxes and go for the next two, although none
    // of these keys changes a text.
    EXPECT_FALSE(nameless([this] { QTest::keyClick(form->Txtfooter(1), Qt::Key_Right); }));
    EXPECT_FALSE(nameless([this] { QTest::keyClick(form->Diagmask(5), Qt::Key_Right); }));
    EXPECT_TRUE(nameless([this] { QTest::keyClick(form->DiagText(1), Qt::Key_Right); }));
    EXPECT_TRUE(nameless([this] { QTest::keyRelease(form->DiagText(12), Qt::Key_Return); }));  // an Enter that moved the focus here
    // The mother's name was never emptied, so none of the key releases above may touch her date.
    EXPECT_EQ(form->controlText(kMotherBirth), QStringLiteral("19800101"));
}

// Follows one birth from the boxes to the stored row, on to the emptied sheet, and back from the
// row to the boxes. A second certificate with nothing chosen then covers the stored forms of "no
// choice".
TEST_F(FrmDiagnose5Test, EveryBoxAndGroupRoundTripsAndTheNextSheetStartsClean) {
    open(QStringLiteral("00124"));
    const std::vector<cert::testing::BoxValue> boxes = {
        {Ref::text(0), u"김철수"},      {Ref::text(1), u"회사원"},     {Ref::text(2), u"김영희"},     {Ref::text(3), u"교사"},
        {Ref::text(4), u"주소 하나"},    {Ref::text(5), u"주소 둘"},    {Ref::text(6), u"장소 하나"},  {Ref::text(7), u"장소 둘"},
        {Ref::text(8), u"택시 안"},      {Ref::text(9), u"O'Neil 병원"}, {kChild, u"김아기"},           {Ref::text(11), u"양호"},
        {Ref::text(12), u"건강"},        {kFatherBirth, u"19750312"},   {kFatherAge, u"29"},            {kMotherBirth, u"19800101"},
        {kMotherAge, u"24"},             {Ref::mask(4), u"0930"},       {Ref::mask(5), u"038"},         {Ref::mask(6), u"04"},
        {Ref::mask(7), u"211"},          {Ref::mask(8), u"1010"},       {Ref::mask(9), u"3210"},        {Ref::mask(10), u"325"},
        {Ref::mask(13), u"20240301"},    {kLicence, u"7654321"},        {kDeliverer, u"이산파"},
    };
    fill(boxes);
    // One position for each group, in the order place, sex, multiple birth and birth order. They
    // differ from each other, so a mix-up between groups would show.
    const int positions[] = {0, 2, 1, 3};  // ①자가, 불상, ②삼태, ④제4아
    for (int g = 0; g < 4; ++g) form->optionGroup(g)->choose(positions[g]);
    saveWithoutPrint();
    // The row is needed by everything below, so the test stops here if none was written and prints
    // the messages the form gave instead.
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    const QString k = key("0001");
    // Dates are typed as plain digits and stored with dashes, and the apostrophe in O'Neil must
    // come through the save unchanged. The tn fields hold a button number that runs on across the
    // groups, which start at 0, 6, 9 and 11: position 2 of the sex group is stored as 6 + 2 = 8,
    // and position 3 of the birth order as 11 + 3 = 14.
    expectFields(k, {
        {"tt1", QStringLiteral("24")},         {"tt2", QStringLiteral("김영희")},       {"tt3", QStringLiteral("29")},          {"tt4", QStringLiteral("김철수")},     {"tt5", QStringLiteral("김아기")},
        {"tt6", QStringLiteral("04")},         {"tt7", QStringLiteral("211")},          {"tt8", QStringLiteral("1010")},        {"tt9", QStringLiteral("3210")},       {"tt11", QStringLiteral("택시 안")},
        {"tt12", QStringLiteral("O'Neil 병원")}, {"tt38", QStringLiteral("양호")},       {"tt39", QStringLiteral("건강")},       {"tt41", QStringLiteral("1975-03-12")}, {"tt42", QStringLiteral("1980-01-01")},
        {"tt44", QStringLiteral("2024-03-01")}, {"tt46", QStringLiteral("325")},         {"tt47", QStringLiteral("038")},        {"tt48", QStringLiteral("0930")},      {"tt49", QStringLiteral("7654321")},
        {"tt50", QStringLiteral("이산파")},     {"tn1", QStringLiteral("0")},            {"tn2", QStringLiteral("8")},           {"tn3", QStringLiteral("10")},         {"tn4", QStringLiteral("14")},
    });

    // the next sheet: nothing of this birth, whoever delivers it the clinic's doctor again
    for (const auto& b : boxes) {
        // Three boxes are not empty on a new sheet: the licence number and the deliverer's name
        // return to the clinic's doctor, and mask 13, the day of birth, returns to today.
        const QString now = form->controlText(b.box);
        if (b.box == kLicence) EXPECT_EQ(now, QStringLiteral("12345"));
        else if (b.box == kDeliverer) EXPECT_EQ(now, QStringLiteral("김민준"));
        else if (b.box == Ref::mask(13)) EXPECT_EQ(now, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        else EXPECT_TRUE(now.isEmpty()) << int(b.box.ctl) << " " << b.box.index;
    }
    // The place is empty too, although opening with a chart number had chosen one.
    for (int g = 0; g < 4; ++g) EXPECT_EQ(form->optionGroup(g)->chosen(), -1) << g;

    lookUp(QStringLiteral("0001"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정")));
    expectShown(boxes);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(form->optionGroup(g)->chosen(), positions[g]) << g;

    // no choice at all: the place (whose first button is ①자가) stores -1 and every group reads back as none;
    // a certificate stored without the deliverer's boxes shows the clinic's doctor
    form->focusChartBox();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0002"));
    form->setControlText(kLicence, QString());
    form->setControlText(kDeliverer, QString());
    saveWithoutPrint();
    const QString second = key("0002");
    // 0 can mean "none" only for the other three groups, since their buttons start at 6 or later.
    // For the place it would read back as ①자가, hence -1.
    EXPECT_EQ(field(second, "tn1"), QStringLiteral("-1"));
    for (const char* tn : {"tn2", "tn3", "tn4"}) EXPECT_EQ(field(second, tn), QStringLiteral("0")) << tn;
    // An empty licence box is stored as a single space. On reading back it counts as empty, which
    // is why the clinic's doctor appears below.
    EXPECT_EQ(field(second, "tt49"), QStringLiteral(" "));
    // Certificate 0001 is loaded first so that its four choices and its weight are on the form.
    // Loading 0002 then has to remove them, not merely leave blank boxes blank.
    lookUp(QStringLiteral("0001"));
    lookUp(QStringLiteral("0002"));
    for (int g = 0; g < 4; ++g) EXPECT_EQ(form->optionGroup(g)->chosen(), -1) << g;
    EXPECT_EQ(form->controlText(kLicence), QStringLiteral("12345"));
    EXPECT_EQ(form->controlText(kDeliverer), QStringLiteral("김민준"));
    EXPECT_TRUE(form->controlText(Ref::mask(10)).isEmpty());
}

TEST_F(FrmDiagnose5Test, ThePrintedCertificate) {
    open(QStringLiteral("00124"));
    form->setControlText(kFatherBirth, QStringLiteral("19750312"));
    form->setControlText(kFatherAge, QStringLiteral("29"));
    form->setControlText(Ref::text(8), QStringLiteral("택시 안"));
    form->setControlText(Ref::mask(13), QStringLiteral("20240301"));
    // Several masks are left partly filled on purpose: a missing digit prints as an underscore.
    // "093" becomes 09시 3_분, and "21" becomes 2 born, 1 boy and _ girls.
    form->setControlText(Ref::mask(4), QStringLiteral("093"));
    form->setControlText(Ref::mask(5), QStringLiteral("038"));
    form->setControlText(Ref::mask(6), QStringLiteral("04"));
    form->setControlText(Ref::mask(7), QStringLiteral("21"));
    form->setControlText(Ref::mask(9), QStringLiteral("3210"));
    form->setControlText(Ref::mask(10), QStringLiteral("325"));
    form->setControlText(kChild, QStringLiteral("김아기"));
    form->setControlText(Ref::text(11), QStringLiteral("양호"));
    form->setControlText(Ref::text(12), QStringLiteral("건강"));
    form->setControlText(kLicence, QStringLiteral("1234567"));     // longer than the form's five: printed whole
    form->setControlText(kDeliverer, QStringLiteral("Park Jimin"));  // and a name longer than its eight
    form->optionGroup(F::kSex)->choose(1);
    form->optionGroup(F::kMultiple)->choose(0);
    form->optionGroup(F::kOrder)->choose(1);
    // The answer is set before the key because Insert asks for confirmation before it prints.
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("출생증명서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("출생증명서 출력"));
    const sheet::Sheet& p = printer.actions[0].sheet;
    const QString issue = QDate::currentDate().toString(QStringLiteral("yyyy년 MM월 dd일"));
    // The mother's age came from the hand-over and so follows today's date, while the father's 29
    // was typed and is printed as it stands in its box.
    const QString motherAge = QString::number(yearsToday(QDate(1982, 11, 5)));
    // Each entry is a column, a row and the exact text. The note 택시 안 is printed beside ⑦기타
    // although ③의원 is the marked place. The mark of ③ in the multiple-birth item follows mask 6,
    // not the option group, so it is filled here together with ①쌍태.
    expectCells(p, {
        {4, 4, QStringLiteral("00124")},
        {4, 5, kYear + QStringLiteral("-0001")},
        {5, 7, QStringLiteral("김철수")},
        {8, 7, QStringLiteral("1975년03월12일생 (만 29세)")},
        {5, 8, QStringLiteral("김영희")},
        {8, 8, QStringLiteral("1982년11월05일생 (만 ") + motherAge + QStringLiteral("세)")},
        {4, 9, QStringLiteral(" 서울특별시 강남구 테헤란로 152 강남파이낸스센터 12층")},
        {4, 10, QStringLiteral(" 서울특별시 중구 세종대로 110 한빛빌딩 2층")},
        {4, 11, QStringLiteral("○①자가     ●③의원     ○⑤조산소")},
        {4, 12, QStringLiteral("○②병원     ○④모자보건센타 ○⑦기타(택시 안)")},
        {8, 11, QStringLiteral("한빛의원")},  // the institution, in the form's box for it
        {4, 13, QStringLiteral("2024년03월01일09시 3_분")},
        {8, 13, QStringLiteral("○남     ●여 ○불상")},
        {5, 15, QStringLiteral("38 주")},
        {8, 15, QStringLiteral(" 김아기")},
        {4, 16, QStringLiteral("●①쌍태")},
        {4, 17, QStringLiteral("○②삼태")},
        {4, 18, QStringLiteral("●③04태")},
        {8, 16, QStringLiteral("○①제1아     ○③제3아")},
        {8, 17, QStringLiteral("●②제2아     ○④제4아")},
        {8, 18, QStringLiteral("출생 2인(남 1인, 여 _인)")},
        {8, 19, QStringLiteral("사산 _태(남 _태, 여 _태, 불상 _태)")},
        {4, 20, QStringLiteral(" 3명중, 생존자 2명, 사망자 1명, 사산자 0태")},
        {4, 21, QStringLiteral("양호")},
        {10, 21, QStringLiteral(" 3.25kg")},
        {4, 22, QStringLiteral("건강")},
        {4, 26, issue},
        {3, 28, QStringLiteral("의료기관 주소 : 서울특별시 중구 세종대로 110 한빛빌딩 2층")},
        {3, 30, QStringLiteral("의료기관 명칭 : 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568")},
        {3, 32, QStringLiteral("조산의사 면허번호:제1234567호 조산(의사,한의사,조산사)성명:Park Jimin(서명또는인)")},
        {3, 34, QStringLiteral("교부의사 면허번호:제12345호 교부(의사,한의사,조산사)성명:김민준 (서명또는인)")},
    });
    expectDrawnWhole();

    // the blank birth lines, the blank weeks, weight and multiple, the short licence number and name padded as the form has them
    for (const Ref& r : {kFatherBirth, kMotherBirth, Ref::mask(5), Ref::mask(6), Ref::mask(10)}) form->setControlText(r, QString());
    // Short values are padded on the left, the number to five places and the name to eight: "123"
    // gets two spaces and 김산파 gets five.
    form->setControlText(kLicence, QStringLiteral("123"));
    form->setControlText(kDeliverer, QStringLiteral("김산파"));
    const sheet::Sheet s = printed();
    // Only the birth dates were emptied, yet the age is blank on the printed line as well. The
    // father's and the mother's blank lines differ by one space before 생, so they are compared
    // separately.
    EXPECT_EQ(s.text(8, 7), QStringLiteral("    년   월   일생 (만   세)"));
    EXPECT_EQ(s.text(8, 8), QStringLiteral("    년   월   일 생 (만   세)"));
    EXPECT_EQ(s.text(5, 15), QStringLiteral(" 주"));
    EXPECT_EQ(s.text(10, 21), QStringLiteral(" kg"));
    EXPECT_EQ(s.text(4, 18), QStringLiteral("○③태"));
    EXPECT_EQ(s.text(3, 32), QStringLiteral("조산의사 면허번호:제  123호 조산(의사,한의사,조산사)성명:     김산파(서명또는인)"));
}

// The typing check uses texts that exceed the stored widths even at two bytes a syllable: eleven
// syllables make 22 bytes against 20, and six make 12 against 10.
TEST_F(FrmDiagnose5Test, TheFocusOrderAndBoxesThatTakeTypingPastTheirFields) {
    open(QStringLiteral("00124"));
    const auto option = [](int i) { return Ref{Ctl::Option, i}; };
    // Each pair is a box and the one that must follow it. A move into a group goes to its first
    // button: 0 for the place, 6 for the sex, 9 for the multiple birth and 11 for the birth order.
    expectFocusMoves({
        {Ref::text(0), kFatherBirth},   {kFatherBirth, kFatherAge},    {kFatherAge, Ref::text(1)},   {Ref::text(1), Ref::text(2)},
        {Ref::text(2), kMotherBirth},   {kMotherBirth, kMotherAge},    {kMotherAge, Ref::text(3)},   {Ref::text(3), Ref::text(4)},
        {Ref::text(7), option(0)},      {Ref::text(8), Ref::text(9)},  {Ref::text(9), Ref::mask(13)}, {Ref::mask(13), Ref::mask(4)},
        {Ref::mask(4), Ref::mask(5)},   {Ref::mask(5), option(6)},     {kChild, option(9)},           {Ref::mask(6), option(11)},
        {Ref::mask(7), Ref::mask(8)},   {Ref::mask(8), Ref::mask(9)},  {Ref::mask(9), Ref::text(11)}, {Ref::text(11), Ref::mask(10)},
        {Ref::mask(10), Ref::text(12)}, {Ref::text(12), Ref::date(3)}, {Ref::date(3), Ref::command(0)},
    });
    form->DiagMask_Enter(1);  // the number's Enter ends in the father's occupation
    EXPECT_TRUE(form->DiagText(1)->hasFocus());

    // a field's width is no typing limit: the condition (20 bytes) and the deliverer's name (10) take what is typed
    expectTyping({{Ref::text(11), u"가나다라마바사아자차카", u"가나다라마바사아자차카"}, {kDeliverer, u"가나다라마바", u"가나다라마바"}});
}

// Opening from a list takes the chart number and the certificate number, and must show the stored
// row instead of beginning a new sheet from the patient.
TEST_F(FrmDiagnose5Test, AListedCertificateOpensLoadedInItsScreen) {
    // The stored names differ from those the hand-over gives for chart 00124, so a sheet filled
    // from the patient would be noticed. The sex is stored as button 7, which is position 7 - 6 =
    // 1 in its group.
    storeRow(QStringLiteral("0003"), {"tt2", "tt10", "tt4", "tn2"}, {QStringLiteral("이엄마"), QStringLiteral("00124"), QStringLiteral("이아빠"), 7});
    openListed(QStringLiteral("00124"), QStringLiteral("0003"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정")));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0003"));
    EXPECT_EQ(form->controlText(Ref::text(2)), QStringLiteral("이엄마"));
    EXPECT_EQ(form->optionGroup(F::kSex)->chosen(), 1);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
}
