/*
 * Drives the death certificate's window with keys, clicks and box texts, and checks what reaches
 * the boxes, the database and the printed sheet. The usual path opens a chart, fills the boxes and
 * saves with Insert, then compares the stored fields, a look-up of the number or the recorded
 * print. One full set of values serves several tests, so that anything left over on the next sheet
 * shows. The six option groups share one run of button numbers: the database keeps the button's
 * number while a group reports the position within itself, and many expected values come from
 * converting one into the other.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "FrmDiagnose4.h"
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
using F = FrmDiagnose4;
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
const QString kYear = QString::number(QDate::currentDate().year());
const Ref kAccidentDate = Ref::date(F::kAccidentDate);
// The order is that of the stored fields tn1 to tn6 and of the position and expectation arrays in
// the tests, so a change of order here has to be carried into them.
const int kGroups[] = {F::kPlace.group, F::kKind.group, F::kCause.group, F::kAccident.group, F::kAccidentPlace.group, F::kSituation.group};

}  // namespace

class FrmDiagnose4Test : public cert::testing::KindWindowTest<FrmDiagnose4> {
protected:
    bool ticked(int check) const { return form->DiagCheck(check)->isChecked(); }
    void tick(int check, bool on) { form->DiagCheck(check)->setChecked(on); }
    // A sheet with every box, tick, group and date a certificate can hold.
    void fillEverything() {
        // The index in this array is the number of the text box, 0 to 16, so an entry put in or
        // taken out shifts the boxes after it. O'Neil carries an apostrophe through the database
        // and the print.
        const char16_t* texts[] = {u"최민수", u"남", u"회사원", u"서울 종로구", u"서울특별시 종로구 종로 1", u"한빛의원 2층",
                                   u"경로당", u"심근경색", u"관상동맥 경화", u"고혈압", u"당뇨병", u"관상동맥 우회술", u"O'Neil 소견",
                                   u"목맴", u"낙상", u"서울특별시 중구 을지로 5", u"마당"};
        for (int i = 0; i <= 16; ++i) form->setControlText(Ref::text(i), QString::fromUtf16(texts[i]));
        // Each pair is a mask box and its bare digits: box 4 holds date and time together as
        // 202601021530, box 6 only hour and minute. Boxes 0 and 1, the chart and the certificate's
        // number, are left out because opening the chart has filled them.
        const char* masks[][2] = {{"2", "4809301567896"}, {"3", "20260101"}, {"4", "202601021530"}, {"5", "3"},
                                  {"6", "0930"},          {"7", "19480930"}, {"8", "20251230"}};
        for (const auto& m : masks) form->setControlText(Ref::mask(QString::fromLatin1(m[0]).toInt()), QString::fromLatin1(m[1]));
        tick(F::kAutopsy, true);
        tick(F::kEstimated, true);
        form->setControlText(kAccidentDate, QStringLiteral("2026-01-01"));
        // A button's number is its group's first button plus the position. The groups start at 0,
        // 7, 10, 17, 24 and 32, so position 6 of the third is 10 + 6 = 16 and position 7 of the
        // fifth is 24 + 7 = 31.
        const int positions[] = {0, 1, 6, 4, 7, 1};  // buttons 0, 8, 16, 21, 31 and 33
        for (int g = 0; g < 6; ++g) form->optionGroup(kGroups[g])->choose(positions[g]);
    }
};

TEST_F(FrmDiagnose4Test, TheHandOverFillsTheDeceasedFromTheRegister) {
    open(QStringLiteral("00127"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("사망진단서") + QString(58, u' ') +
                                       QStringLiteral("※주의: 사망신고는 1월내에 관할 구청.시청.읍.면.동사무소에 신고하여야합니다.     신규"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("최민수"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("남"));
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("4809301567896"));
    EXPECT_EQ(form->controlText(Ref::mask(7)), QStringLiteral("19480930"));
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("서울특별시 종로구 종로 1 종로빌라 2층"));
    EXPECT_EQ(form->controlText(Ref::text(5)), QStringLiteral("서울특별시 중구 세종대로 110한빛빌딩 2층"));  // the clinic, without a blank
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());  // the hand-over ends in the name
    EXPECT_EQ(form->DiagPanel(7)->caption(), QStringLiteral("명칭: 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568"));
    EXPECT_EQ(form->DiagPanel(2)->caption(), QStringLiteral("면허번호  제 12345호"));
    EXPECT_EQ(form->DiagPanel(6)->caption(), QStringLiteral("성명 : 김민준  (서명 또는 인)"));
    EXPECT_EQ(form->Option_Mode(), nullptr);
    enterChart(QStringLiteral("00127"));  // the chart number's Enter goes on to the number, the number's to the name
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    form->DiagMask_Enter(1);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // sex and century from the seventh digit; a number of another length gives neither
    addPatient(QStringLiteral("00301"), QStringLiteral("번호짧음"), QStringLiteral("480930156789"), {}, {});
    // In 4809301567896 above the seventh digit 1 gave 1948 and 남. Chart 00301 has only twelve
    // digits and comes last, so its empty birth date and sex also prove that the previous
    // patient's values were cleared.
    const struct {
        const char *chart, *birth, *sex;
    } cases[] = {{"00125", "20120714", "남"}, {"00124", "19821105", "여"}, {"00301", "", ""}};
    for (const auto& c : cases) {
        enterChart(QString::fromLatin1(c.chart));
        EXPECT_EQ(form->controlText(Ref::mask(7)), QString::fromLatin1(c.birth)) << c.chart;
        EXPECT_EQ(form->controlText(Ref::text(1)), QString::fromUtf8(c.sex)) << c.chart;
    }
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("번호짧음"));
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("480930156789"));
}

TEST_F(FrmDiagnose4Test, EveryBoxTickGroupAndDateRoundTripsAndNothingReachesTheNextSheet) {
    open(QStringLiteral("00127"));
    fillEverything();
    saveWithoutPrint();
    const QString k = key("0001");
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    // Dates are stored in two forms: tt3 and tt38 as bare digits, tt40, tt44 and tt45 with dashes.
    // The estimated tick travels as the 추정 behind the digits in tt38. tn1 to tn6 hold button
    // numbers and not positions, hence 8 for position 1 of the second group.
    expectFields(k, {
        {"tt1", QStringLiteral("1")},          {"tt2", QStringLiteral("최민수")},       {"tt3", QStringLiteral("20260101")},   {"tt5", QStringLiteral("남")},          {"tt6", QStringLiteral("3")},
        {"tt7", QStringLiteral("0930")},       {"tt10", QStringLiteral("00127")},       {"tt11", QStringLiteral("경로당")},     {"tt17", QStringLiteral("O'Neil 소견")}, {"tt20", QStringLiteral("마당")},
        {"tt31", QStringLiteral("서울 종로구")}, {"tt36", QStringLiteral("회사원")},     {"tt38", QStringLiteral("202601021530추정")}, {"tt39", QStringLiteral("4809301567896")},
        {"tt40", QStringLiteral("2026-01-01")}, {"tt44", QStringLiteral("1948-09-30")}, {"tt45", QStringLiteral("2025-12-30")},
        {"tn1", QStringLiteral("0")},          {"tn2", QStringLiteral("8")},            {"tn3", QStringLiteral("16")},          {"tn4", QStringLiteral("21")},          {"tn5", QStringLiteral("31")},
        {"tn6", QStringLiteral("33")},
    });
    EXPECT_EQ(field(k, "tt43"), kToday);

    // the save ends in a new sheet for the same chart: nothing of the certificate stays
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00127"));
    // Mask box 1 is empty as well: the new sheet does not propose a number by itself. Besides the
    // chart, date 3 has a value, which is today.
    for (int i = 0; i <= 16; ++i) EXPECT_TRUE(form->controlText(Ref::text(i)).isEmpty()) << i;
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(form->controlText(Ref::mask(i)).isEmpty()) << i;
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(ticked(c)) << c;
    for (int g : kGroups) EXPECT_EQ(form->optionGroup(g)->chosen(), -1) << g;
    for (int d : {0, 1, F::kAccidentDate}) EXPECT_TRUE(form->controlText(Ref::date(d)).isEmpty()) << d;
    EXPECT_EQ(form->controlText(Ref::date(3)), kToday);

    lookUp(QStringLiteral("0001"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정")));
    EXPECT_EQ(form->controlText(Ref::text(12)), QStringLiteral("O'Neil 소견"));
    EXPECT_EQ(form->controlText(Ref::text(16)), QStringLiteral("마당"));
    EXPECT_EQ(form->controlText(Ref::mask(3)), QStringLiteral("20260101"));
    // The 추정 stored behind these digits has been taken off and turned back into the tick, so the
    // box gets its twelve digits alone.
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("202601021530"));
    EXPECT_EQ(form->controlText(Ref::mask(6)), QStringLiteral("0930"));
    EXPECT_EQ(form->controlText(Ref::mask(8)), QStringLiteral("20251230"));
    EXPECT_EQ(form->RequestCombo(7)->text(), QStringLiteral("2026-01-01"));
    EXPECT_TRUE(ticked(F::kAutopsy));
    EXPECT_TRUE(ticked(F::kEstimated));
    EXPECT_FALSE(ticked(F::kOnsetUnknown));
    // the same ticks by the design's names: Check1 사체검안서, Check2 the onset unknown, Check3 the accident's time
    // unknown, Check4 the death's time estimated
    EXPECT_EQ(form->Check1()->text(), QStringLiteral("사체검안서"));
    EXPECT_TRUE(form->Check1()->isChecked());
    EXPECT_FALSE(form->Check2()->isChecked());
    EXPECT_FALSE(form->Check3()->isChecked());
    EXPECT_TRUE(form->Check4()->isChecked());
    for (QCheckBox* c : {form->Check2(), form->Check3()}) EXPECT_EQ(c->text(), QStringLiteral("미상"));
    EXPECT_EQ(form->Check4()->text(), QStringLiteral("추정"));
    const int positions[] = {0, 1, 6, 4, 7, 1};
    for (int g = 0; g < 6; ++g) EXPECT_EQ(form->optionGroup(kGroups[g])->chosen(), positions[g]) << g;

    // no choice anywhere, the onset and the accident's time unknown
    form->focusChartBox();
    // The number is set by hand because the new sheet has none. Onset and accident time are filled
    // in and also ticked unknown, to show which of the two wins: 미상 is stored and the digits are
    // dropped.
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0002"));
    form->setControlText(Ref::mask(3), QStringLiteral("20260101"));
    form->setControlText(Ref::mask(6), QStringLiteral("0930"));
    tick(F::kOnsetUnknown, true);
    tick(F::kAccidentUnknown, true);
    saveWithoutPrint();
    const QString second = key("0002");
    EXPECT_EQ(field(second, "tt1"), QStringLiteral("0"));
    EXPECT_EQ(field(second, "tt3"), QStringLiteral("미상"));
    EXPECT_EQ(field(second, "tt7"), QStringLiteral("미상"));
    EXPECT_EQ(field(second, "tt40"), QStringLiteral(" "));
    EXPECT_EQ(field(second, "tn1"), QStringLiteral("-1"));  // the place's button 0 is "①주택내": none is -1
    // In the other groups 0 can stand for no choice, because their buttons start at 7 and none of
    // them has that number.
    for (const char* tn : {"tn2", "tn3", "tn4", "tn5", "tn6"}) EXPECT_EQ(field(second, tn), QStringLiteral("0")) << tn;
    // The full certificate is loaded first so that the second has something to clear. On an empty
    // sheet a load that skipped blank fields would pass unnoticed.
    lookUp(QStringLiteral("0001"));
    lookUp(QStringLiteral("0002"));  // over a sheet full of the first certificate
    EXPECT_TRUE(ticked(F::kOnsetUnknown));
    EXPECT_TRUE(ticked(F::kAccidentUnknown));
    EXPECT_FALSE(ticked(F::kAutopsy));
    EXPECT_FALSE(ticked(F::kEstimated));
    EXPECT_TRUE(form->controlText(Ref::mask(3)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::mask(6)).isEmpty());
    EXPECT_TRUE(form->controlText(kAccidentDate).isEmpty());
    for (int g : kGroups) EXPECT_EQ(form->optionGroup(g)->chosen(), -1) << g;
}

TEST_F(FrmDiagnose4Test, AStoredGroupOutsideItsRangeClearsItAndStoredZeroIsTheFirstPlace) {
    open(QStringLiteral("00127"));
    // an older certificate: stored 0 for the place is its button 0, 0 for the other groups is none
    storeRow(QStringLiteral("0005"), {"tt2", "tt3", "tt7", "tt38", "tn1", "tn2", "tn3", "tn4", "tn5", "tn6"},
             {QStringLiteral("박영수"), QStringLiteral("20250101"), QStringLiteral("1200"), QStringLiteral("202501011200"), 0, 0, -1, 17, 40, 32});
    storeRow(QStringLiteral("0006"), {"tt2", "tn1"}, {QStringLiteral("김하나"), 7});
    // The sheet is filled and both unknown ticks are set, so a box, tick or group that record 0005
    // leaves out would still show its old value if the load did not clear it.
    fillEverything();
    tick(F::kOnsetUnknown, true);
    tick(F::kAccidentUnknown, true);
    lookUp(QStringLiteral("0005"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("박영수"));
    // The stored numbers were 0, 0, -1, 17, 40 and 32. 0 is a button of the place but not of the
    // kind, whose buttons start at 7. 17 and 32 are the first buttons of their groups and give
    // position 0, while 40 lies past the accident place's last button, 31.
    const int expected[] = {0, -1, -1, 0, -1, 0};
    for (int g = 0; g < 6; ++g) EXPECT_EQ(form->optionGroup(kGroups[g])->chosen(), expected[g]) << g;
    EXPECT_FALSE(ticked(F::kAutopsy));
    EXPECT_FALSE(ticked(F::kOnsetUnknown));
    EXPECT_FALSE(ticked(F::kAccidentUnknown));
    EXPECT_FALSE(ticked(F::kEstimated));
    EXPECT_EQ(form->controlText(Ref::mask(3)), QStringLiteral("20250101"));
    EXPECT_EQ(form->controlText(Ref::mask(6)), QStringLiteral("1200"));
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("202501011200"));
    EXPECT_TRUE(form->controlText(Ref::text(12)).isEmpty());   // a box the record leaves blank
    EXPECT_TRUE(form->controlText(kAccidentDate).isEmpty());   // nor its accident's date
    lookUp(QStringLiteral("0006"));
    // 7 is the first button of the kind's group, one past the place's last, so this tries the
    // upper edge of the range.
    EXPECT_EQ(form->optionGroup(F::kPlace.group)->chosen(), -1);  // 7 is no place
}

TEST_F(FrmDiagnose4Test, ARightClickTakesAnOptionBack) {
    open(QStringLiteral("00127"));
    QRadioButton* external = form->DiagOption(8);  // ②외인사
    // Buttons 8 and 0 belong to different groups, so both choices stand side by side: 8 - 7 gives
    // position 1 in the kind, and button 0 is position 0 in the place.
    QTest::mouseClick(external, Qt::LeftButton);
    QTest::mouseClick(form->DiagOption(0), Qt::LeftButton);
    EXPECT_EQ(form->optionGroup(F::kKind.group)->chosen(), 1);
    EXPECT_EQ(form->optionGroup(F::kPlace.group)->chosen(), 0);
    // a right click on another option of the group than the chosen one leaves the choice
    QTest::mouseClick(form->DiagOption(7), Qt::RightButton);
    QTest::mouseClick(form->DiagOption(6), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(F::kKind.group)->chosen(), 1);
    EXPECT_EQ(form->optionGroup(F::kPlace.group)->chosen(), 0);
    QTest::mouseClick(external, Qt::RightButton);
    QTest::mouseClick(form->DiagOption(0), Qt::RightButton);
    EXPECT_EQ(form->optionGroup(F::kKind.group)->chosen(), -1);
    EXPECT_EQ(form->optionGroup(F::kPlace.group)->chosen(), -1);
    QTest::mouseClick(form->DiagOption(33), Qt::RightButton);  // on a group with nothing chosen: still nothing
    EXPECT_EQ(form->optionGroup(F::kSituation.group)->chosen(), -1);
    saveWithoutPrint();
    // A choice taken back is stored like one never made: -1 for the place, 0 for the kind.
    EXPECT_EQ(field(key("0001"), "tn1"), QStringLiteral("-1"));
    EXPECT_EQ(field(key("0001"), "tn2"), QStringLiteral("0"));
}

TEST_F(FrmDiagnose4Test, ThePrintedCertificate) {
    open(QStringLiteral("00127"));
    fillEverything();
    form->setControlText(Ref::text(6), QString());  // no other place: the brackets stay
    // Insert leads on to the print question, and yes sends the certificate to the printer. The
    // question speaks of 사망진단서 even though the autopsy tick gives the printed sheet the other
    // title.
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("사망진단서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("사망진단서 출력"));
    const sheet::Sheet& p = printer.actions[0].sheet;
    // A group prints its options in full, the chosen one with ●. Free texts stand in the brackets
    // of their own option and print even when another is chosen, as 낙상 and 마당 do here. The digits
    // 202601021530 become 2026년01월02일 15시30분.
    expectCells(p, {
        {5, 1, QStringLiteral("  사 체 검 안 서")},
        {5, 2, QString()},
        {4, 4, QStringLiteral("00127")},
        {4, 5, kYear + QStringLiteral("-0001")},
        {5, 7, QStringLiteral("최민수")},
        {8, 7, QStringLiteral("남")},
        {11, 7, QStringLiteral("480930-1567896")},
        {5, 8, QStringLiteral("1948-09-30")},
        {8, 8, QStringLiteral("회사원")},
        {4, 9, QStringLiteral("서울 종로구")},
        {4, 10, QStringLiteral("서울특별시 종로구 종로 1")},
        {4, 11, QStringLiteral("2026년01월01일")},
        {4, 12, QStringLiteral("2026년01월02일 15시30분( 추 정 )")},
        {5, 13, QStringLiteral("한빛의원 2층")},
        {5, 14, QStringLiteral("  ●①주택내  ○②의료기관  ○③시설기관(양로원,고아원등)  ○④D.O.A")},
        {5, 15, QStringLiteral("  ○⑤산업장  ○⑥공로(도로,차도)  ○⑦기타()")},
        {4, 16, QStringLiteral("  ○①병사  ●②외인사")},
        {7, 16, QStringLiteral("  ○㉮교통사고  ○㉯불의의 중독  ○㉰불의의 추락")},
        {4, 17, QStringLiteral("  ○③기타 및 불상")},
        {7, 17, QStringLiteral("  ○㉱불의의 익사  ○㉲자살  ○㉳타살  ●㉴기타 사고사")},
        {6, 18, QStringLiteral("심근경색")},
        {6, 19, QStringLiteral("관상동맥 경화")},
        {6, 20, QStringLiteral("고혈압")},
        {11, 20, QStringLiteral("3")},
        {8, 21, QStringLiteral("당뇨병")},
        {6, 22, QStringLiteral("관상동맥 우회술")},
        {11, 22, QStringLiteral("2025-12-30")},
        {6, 23, QStringLiteral("O'Neil 소견")},
        {6, 24, QStringLiteral("2026-01-01 09시 30분(24시각제에 한함.)")},
        {5, 25, QStringLiteral("  ○①교통사고  ○②불의의 중독  ○③불의의 추락  ○④불의의 익사")},
        {5, 26, QStringLiteral("  ●⑤자살(방법기술)(목맴)")},
        {5, 27, QStringLiteral("  ○⑥타살  ○⑦기타(낙상)")},
        {6, 28, QStringLiteral("서울특별시 중구 을지로 5")},
        {6, 29, QStringLiteral("  ○①주택내  ○②공공건물  ○③산업장  ○④공로(도로,차도)")},
        {6, 30, QStringLiteral("  ○⑤휴양지  ○⑥시설기관(양로원,고아원등)")},
        {6, 31, QStringLiteral("  ○⑦기타(마당)  ●⑧잘모름")},
        {6, 32, QStringLiteral("  ○㉮근무중  ●㉯근무 이외의 시간")},
        {10, 35, kToday},
        {3, 36, QStringLiteral("의료기관 주소:서울특별시 중구 세종대로 110 한빛빌딩 2층")},
        {3, 38, QStringLiteral("명칭: 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568")},
        {3, 40, QStringLiteral("○진찰(검안) 의사")},
        {8, 40, QStringLiteral("○교부한 의사")},
        {3, 42, QStringLiteral("면허번호  제 12345호")},
        {8, 42, QStringLiteral("면허번호  제 12345호")},
        {3, 44, QStringLiteral("성명 : 김민준  (서명 또는 인)")},
        {8, 44, QStringLiteral("성명 : 김민준  (서명 또는 인)")},
    });
    expectDrawnWhole();

    // the title, the onset, the death and the accident as the ticks and the boxes have them
    const struct {
        bool autopsy, onsetUnknown, estimated, accidentUnknown;
        // Digits missing at the end print as underscores in their places: ten digits of the death
        // leave 15시__분, and four of the onset leave only the year. The unknown tick replaces an
        // onset even when digits are there, while the accident keeps its date and only its time
        // turns into 미  상.
        const char *onset, *death, *time, *date;
        const char16_t *title, *c11, *c12, *c24;
    } variants[] = {
        {false, true, false, false, "20260101", "2026010215", "", "", u"  사 망 진 단 서", u"미  상", u"2026년01월02일 15시__분",
         u"__시 __분(24시각제에 한함.)"},
        {false, false, false, true, "2026", "", "0930", "2026-01-05", u"  사 망 진 단 서", u"2026년__월__일", u"____년__월__일 __시__분",
         u"2026-01-05 미  상"},
        {true, false, true, true, "", "", "", "", u"  사 체 검 안 서", u"____년__월__일", u"____년__월__일 __시__분( 추 정 )", u"미  상"},
    };
    // Each round sets the four ticks and the four boxes anew, empty ones included, so a variant
    // does not depend on the one before it.
    for (const auto& v : variants) {
        tick(F::kAutopsy, v.autopsy);
        tick(F::kOnsetUnknown, v.onsetUnknown);
        tick(F::kEstimated, v.estimated);
        tick(F::kAccidentUnknown, v.accidentUnknown);
        form->setControlText(Ref::mask(3), QString::fromLatin1(v.onset));
        form->setControlText(Ref::mask(4), QString::fromLatin1(v.death));
        form->setControlText(Ref::mask(6), QString::fromLatin1(v.time));
        form->setControlText(kAccidentDate, QString::fromLatin1(v.date));
        const sheet::Sheet s = printed();
        EXPECT_EQ(s.text(5, 1), QString::fromUtf16(v.title)) << v.onset;
        EXPECT_EQ(s.text(4, 11), QString::fromUtf16(v.c11)) << v.onset;
        EXPECT_EQ(s.text(4, 12), QString::fromUtf16(v.c12)) << v.onset;
        EXPECT_EQ(s.text(6, 24), QString::fromUtf16(v.c24)) << v.onset;
    }
}

TEST_F(FrmDiagnose4Test, TheFocusOrder) {
    open(QStringLiteral("00127"));
    const auto option = [](int i) { return Ref{Ctl::Option, i}; };
    // Each pair is a box and the control the focus moves on to; the pairs are not one chain. A box
    // in front of an option group leads to the group's first button: 0, 7, 10, 17, 24 or 32.
    expectFocusMoves({
        {Ref::text(0), Ref::text(1)},   {Ref::text(1), Ref::mask(2)},  {Ref::mask(2), Ref::mask(7)},  {Ref::mask(7), Ref::text(2)},
        {Ref::text(4), Ref::mask(3)},   {Ref::mask(3), Ref::mask(4)},  {Ref::mask(4), Ref::text(5)},  {Ref::text(5), option(0)},
        {Ref::text(6), option(7)},      {Ref::text(9), Ref::mask(5)},  {Ref::mask(5), option(10)},    {Ref::text(11), Ref::mask(8)},
        {Ref::text(12), Ref::mask(6)},  {kAccidentDate, Ref::mask(6)}, {Ref::mask(6), option(17)},    {Ref::text(15), option(24)},
        {Ref::text(16), option(32)},    {Ref::date(3), Ref::mask(7)},
    });
    form->focusRef(Ref::mask(8));
    press(Qt::Key_Return);  // the last box keeps the focus
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(8));
}

TEST_F(FrmDiagnose4Test, BoxesTakeTypingPastTheirFieldsAndAValueTooLongIsRefusedByName) {
    open(QStringLiteral("00127"));
    // a field's width is no typing limit: the name (12 bytes), the occupation and the registration number's box
    // (20 each) take what is typed
    expectTyping({
        {Ref::text(0), u"가나다라마바사", u"가나다라마바사"},
        {Ref::text(2), u"가나다라마바사아자차카", u"가나다라마바사아자차카"},
        {Ref::mask(2), u"가나다라마바사아자차카", u"가나다라마바사아자차카"},
    });
    // the save refuses the first box that does not fit by its name, nothing stored, the sheet kept
    messages.clear();
    // Three boxes are too long at once, seven syllables being 14 bytes for 12 and eleven being 22
    // for 20, yet a single message comes: the save stops at the name.
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("성명의 내용이 너무 깁니다. 줄여서 다시 저장하세요.")});
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("가나다라마바사"));
    // The three boxes are emptied so that none of them can be refused again. The 31 syllables in
    // text box 13, 62 bytes, are then the only cause left.
    for (const Ref& r : {Ref::text(0), Ref::text(2), Ref::mask(2)}) form->setControlText(r, QString());
    form->setControlText(Ref::text(13), QString(31, u'가'));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("자살 방법"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(form->controlText(Ref::text(13)), QString(31, u'가'));
    // the accident's date is a date or nothing
    form->setControlText(Ref::text(13), QString());
    // The date is well formed and only its day is missing from the calendar, so a check of the
    // pattern alone would let it through.
    form->setControlText(kAccidentDate, QStringLiteral("2026-02-30"));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("사고발생 일자를 정확히 입력하세요 (2026-02-30)")});
    EXPECT_EQ(stored(), 0);
    // the time of death and of the accident are real times of day, or left open
    form->setControlText(kAccidentDate, QString());
    // The first value is 25:61 on 2026-12-16, a real day with an impossible time; the second is
    // hour 24, minute 60. Each box is emptied at the end of its round so that the next refusal can
    // only come from the next box.
    for (auto [box, value] : {std::pair{4, "202612162561"}, {6, "2460"}}) {
        form->setControlText(Ref::mask(box), QString::fromLatin1(value));
        messages.clear();
        press(Qt::Key_Insert);
        ASSERT_EQ(messages.texts().size(), 1) << box;
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("정확히 입력하세요"))) << messages.texts()[0].toStdString();
        EXPECT_EQ(stored(), 0) << box;
        form->setControlText(Ref::mask(box), QString());
    }
}

TEST_F(FrmDiagnose4Test, AListedCertificateOpensLoadedInItsScreen) {
    // The record brings its own name and registration number for the window to show. Its tn2 of 9
    // is a button number, and 9 - 7 gives the position 2 expected below.
    storeRow(QStringLiteral("0003"), {"tt2", "tt10", "tt39", "tn2"}, {QStringLiteral("박영수"), QStringLiteral("00124"), QStringLiteral("4809301567896"), 9});
    openListed(QStringLiteral("00124"), QStringLiteral("0003"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정")));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0003"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("박영수"));
    EXPECT_EQ(form->optionGroup(F::kKind.group)->chosen(), 2);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
}
