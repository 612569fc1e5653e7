// The medical-aid referral letter's screen: the patient block of the register's medical-aid slot with the care
// type of the patient's class, the agency look-up, the field map's round trip with the institution kept whole, and
// the print cells.
#include "FrmDIagnose17.h"
#include "KindWindowTest.h"
#include "platform/sheet/SheetView.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

class FrmDIagnose17Test : public KindWindowTest<FrmDIagnose17> {};

constexpr int kNone = -1, kInpatient = 0, kOutpatient = 1;

}  // namespace

TEST_F(FrmDIagnose17Test, TheHandOverFillsTheMedicalAidBlockAndTheCareTypeOfTheClass) {
    const struct {
        const char* chart;
        const char16_t *agency, *agencyName, *head, *headNumber, *beneficiary, *number;
        int careType;
        bool warned;
    } cases[] = {
        // class 9, the household head another person: his number stays empty
        {"00131", u"22", u"서울특별시 중구청", u"오민석", u"", u"오순자", u"4803122123458", kInpatient, false},
        // class 2, the beneficiary her own household head: both numbers
        {"00127", u"21", u"서울특별시 종로구청", u"최민수", u"4809301567896", u"최민수", u"4809301567896", kOutpatient, false},
        // class 1, no medical aid: told, the block filled all the same
        {"00124", u"11", u"국민건강보험공단", u"김철수", u"", u"김영희", u"8211052234568", kNone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart);
        messages.clear();
        open(QString::fromLatin1(c.chart));
        EXPECT_EQ(form->controlText(Ref::text(0)), QString::fromUtf16(c.agency));
        EXPECT_EQ(form->controlText(Ref::text(1)), QString::fromUtf16(c.agencyName));
        EXPECT_EQ(form->controlText(Ref::text(2)), QString::fromUtf16(c.head));
        EXPECT_EQ(form->controlText(Ref::mask(2)), QString::fromUtf16(c.headNumber));
        EXPECT_EQ(form->controlText(Ref::text(3)), QString::fromUtf16(c.beneficiary));
        EXPECT_EQ(form->controlText(Ref::mask(3)), QString::fromUtf16(c.number));
        EXPECT_FALSE(form->controlText(Ref::text(5)).isEmpty());
        EXPECT_EQ(form->optionGroup(FrmDIagnose17::kCareType)->chosen(), c.careType);
        EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("진료의뢰서(의료보호)     신규"));
        const bool warned = messages.texts().contains(QStringLiteral("의료보호 환자가 아닙니다!!"));
        EXPECT_EQ(warned, c.warned) << messages.texts().join(u'|').toStdString();
        if (c.warned) {
            EXPECT_EQ(messages.shown().back().title, QStringLiteral("보험구분 확인"));
        }
        form.reset();
    }
}

TEST_F(FrmDIagnose17Test, TheAgencyCodeLooksItsNameUp) {
    open(QStringLiteral("00131"));
    form->setControlText(Ref::text(0), QStringLiteral("31110"));
    form->focusRef(Ref::text(0));
    press(Qt::Key_Return);
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("강남구청 의료급여"));
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(1));

    // an unknown code leaves the name as it was; Down moves on without a look-up
    form->setControlText(Ref::text(0), QStringLiteral("99999"));
    form->focusRef(Ref::text(0));
    press(Qt::Key_Return);
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("강남구청 의료급여"));
    form->setControlText(Ref::text(0), QStringLiteral("21"));
    form->focusRef(Ref::text(0));
    press(Qt::Key_Down);
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("강남구청 의료급여"));
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(1));
}

TEST_F(FrmDIagnose17Test, TheFieldMapRoundTripTheInstitutionInItsTwelveBytesAndTheCareTypeFlags) {
    open(QStringLiteral("00131"));
    const QString institution = QStringLiteral("서울대학교병");
    const std::vector<Sample> samples = {
        {Ref::text(0), QStringLiteral("31120")}, {Ref::text(1), QStringLiteral("서초구청")},
        {Ref::text(2), QStringLiteral("오민석")}, {Ref::mask(2), QStringLiteral("7208151123454")},
        {Ref::text(3), QStringLiteral("오순자")}, {Ref::mask(3), QStringLiteral("4803122123458")},
        {Ref::text(5), QStringLiteral("서울특별시 중구 퇴계로 100")}, {Ref::text(6), QStringLiteral("남산아파트 3동 105호")},
        {Ref::cell(FrmDIagnose17::kDiseases, 1, 1), QStringLiteral("J20.9")},
        {Ref::cell(FrmDIagnose17::kDiseases, 1, 2), QStringLiteral("급성 기관지염")},
        {Ref::cell(FrmDIagnose17::kDiseases, 3, 1), QStringLiteral("I10")},
        {Ref::cell(FrmDIagnose17::kDiseases, 3, 2), QStringLiteral("본태성 고혈압")},
        {Ref::date(0), kYear + QStringLiteral("-01-05")}, {Ref::date(1), kYear + QStringLiteral("-02-05")},
        {Ref::date(2), kYear + QStringLiteral("-02-06")},
        {Ref::options(FrmDIagnose17::kCareType), QStringLiteral("1")},
        {Ref::text(4), institution}, {Ref::text(7), QStringLiteral("서울특별시 종로구 대학로 101")},
        {Ref::text(8), QStringLiteral("본관 1층")},
        {Ref::cell(FrmDIagnose17::kOpinion, 1, 1), QStringLiteral("기침이 3주째 계속됨")},
        {Ref::cell(FrmDIagnose17::kOpinion, 7, 1), QStringLiteral("정밀검사 요망")},
    };
    roundTrip(samples);
    expectFields(key("0001"), {
        {"tt36", QStringLiteral("31120")}, {"tt38", QStringLiteral("오민석")}, {"tt1", QStringLiteral("오순자")},
        {"tt40", QStringLiteral("7208151123454")}, {"tt35", QStringLiteral("4803122123458")}, {"tt10", QStringLiteral("00131")},
        {"tt39", kYear + QStringLiteral("0001")}, {"tt41", kYear + QStringLiteral("-01-05")}, {"tt43", kYear + QStringLiteral("-02-06")},
        {"tt3", QStringLiteral("J20.9")}, {"tt4", QStringLiteral(" ")}, {"tt15", QStringLiteral("본태성 고혈압")},
        {"tt19", QStringLiteral("기침이 3주째 계속됨")}, {"tt25", QStringLiteral("정밀검사 요망")},
        {"tn1", QStringLiteral("0")}, {"tn2", QStringLiteral("1")},
        {"tt2", institution},
    });
    // the other fields of the table are not written: a new letter has nothing in tt31
    EXPECT_EQ(column(QStringLiteral("SELECT tt31 FROM Diagnose WHERE \"Key\" = ?"), {key("0001")}), QStringLiteral("null"));

    // a longer name does not fit: refused with a message that names it, nothing stored
    messages.clear();
    form->setControlText(Ref::text(4), QStringLiteral("서울대학교병원 의료급여센터"));
    saveWithoutPrint();
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("의뢰진료기관"))) << allMessages().toStdString();
    EXPECT_EQ(field(key("0001"), "tt2"), institution);

    // letters of the earlier form: the name whole in tt31 with its first 12 bytes in tt2 loads whole; a tt31 that
    // tt2 does not begin (written over since) or a blank one leaves tt2's name
    const struct {
        const char16_t *tt31, *tt2, *shown;
    } earlier[] = {
        {u"서울대학교병원 의료급여센터", u"서울대학교병", u"서울대학교병원 의료급여센터"},
        {u" ", u"한빛병원", u"한빛병원"},
        {u"서울대학교병원 의료급여센터", u"한빛병원", u"한빛병원"},
    };
    for (const auto& e : earlier) {
        ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt31 = ?, tt2 = ? WHERE \"Key\" = ?"),
                             {QString::fromUtf16(e.tt31), QString::fromUtf16(e.tt2), key("0001")}));
        lookUp(QStringLiteral("0001"));
        EXPECT_EQ(form->controlText(Ref::text(4)), QString::fromUtf16(e.shown)) << QString::fromUtf16(e.tt2).toStdString();
    }
    // a letter whose tt31 holds no name of it keeps what tt31 holds
    saveWithoutPrint();
    EXPECT_EQ(field(key("0001"), "tt31"), QString::fromUtf16(earlier[2].tt31)) << allMessages().toStdString();
    // such a letter's name shortened to those 12 bytes and saved loads as saved
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt31 = ?, tt2 = ? WHERE \"Key\" = ?"),
                         {QString::fromUtf16(earlier[0].tt31), institution, key("0001")}));
    lookUp(QStringLiteral("0001"));
    form->setControlText(Ref::text(4), institution);
    saveWithoutPrint();
    lookUp(QStringLiteral("0001"));
    EXPECT_EQ(form->controlText(Ref::text(4)), institution) << allMessages().toStdString();
    EXPECT_EQ(field(key("0001"), "tt31"), QStringLiteral(" "));

    // the care type: each flag not 0 chooses its option, tn1 before tn2; a 0 leaves what the screen showed
    const struct {
        int tn1, tn2, before, after;
    } flags[] = {{1, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}};
    for (const auto& f : flags) {
        ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tn1 = ?, tn2 = ? WHERE \"Key\" = ?"), {f.tn1, f.tn2, key("0001")}));
        form->optionGroup(FrmDIagnose17::kCareType)->choose(f.before);
        lookUp(QStringLiteral("0001"));
        EXPECT_EQ(form->optionGroup(FrmDIagnose17::kCareType)->chosen(), f.after) << f.tn1 << f.tn2 << f.before;
    }
}

TEST_F(FrmDIagnose17Test, ThePrintCells) {
    open(QStringLiteral("00127"));
    form->setControlText(Ref::cell(FrmDIagnose17::kDiseases, 1, 1), QStringLiteral("J20.9"));
    form->setControlText(Ref::cell(FrmDIagnose17::kDiseases, 1, 2), QStringLiteral("급성 기관지염"));
    form->setControlText(Ref::cell(FrmDIagnose17::kDiseases, 2, 1), {});  // the chart's other diagnoses taken away
    form->setControlText(Ref::cell(FrmDIagnose17::kDiseases, 2, 2), {});
    form->setControlText(Ref::text(4), QStringLiteral("한빛종합병원"));
    form->setControlText(Ref::text(7), QStringLiteral("서울특별시 중구"));
    form->setControlText(Ref::text(8), QStringLiteral("세종대로 1"));
    form->setControlText(Ref::cell(FrmDIagnose17::kOpinion, 2, 1), QStringLiteral("정밀검사 요망"));
    form->setControlText(Ref::date(2), QStringLiteral("2026-03-07"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("진료의뢰서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("진료의뢰서 출력"));
    const sheet::Sheet& p = printer.actions[0].sheet;
    expectCells(p, {
        {3, 4, QStringLiteral("  21")}, {6, 4, QStringLiteral("  서울특별시 종로구청")}, {3, 5, QStringLiteral("  최민수")},
        {6, 5, QStringLiteral("  480930-1567896")}, {6, 6, QStringLiteral("  480930-1567896")},
        {3, 7, QStringLiteral("  서울특별시 종로구 종로 1")}, {3, 8, QStringLiteral("  종로빌라 2층")},
        {3, 9, QStringLiteral("  급성 기관지염")}, {7, 9, QStringLiteral("  J20.9")}, {3, 10, QStringLiteral("  ")},
        {7, 12, QStringLiteral("○ 1.입원")}, {8, 12, QStringLiteral("● 2.외래")},
        {3, 13, QStringLiteral("  한빛종합병원")}, {3, 14, QStringLiteral("  서울특별시 중구 세종대로 1")},
        {3, 15, QStringLiteral("  ")}, {3, 16, QStringLiteral("  정밀검사 요망")},
        {4, 24, QStringLiteral("2026 년")}, {5, 24, QStringLiteral("03 월")}, {6, 24, QStringLiteral("07 일")},
        {5, 27, QStringLiteral("  김민준")}, {5, 28, QStringLiteral("  김민준")},
    });
    EXPECT_EQ(p.print().footer, QStringLiteral("/c"));

    // inpatient care, and an empty registration number printing its dash alone
    form->optionGroup(FrmDIagnose17::kCareType)->choose(kInpatient);
    form->setControlText(Ref::mask(2), {});
    messages.answerYes();
    form->DiagCom_Click(3);
    ASSERT_EQ(printer.actions.size(), 2u);
    expectCells(printer.actions[1].sheet, {{7, 12, QStringLiteral("● 1.입원   ")}, {8, 12, QStringLiteral("○ 2.외래")},
                                           {6, 5, QStringLiteral("  -")}});
}

TEST_F(FrmDIagnose17Test, ThePhraseBookFillsTheOpinionAndDiscardsItsEdits) {
    open(QStringLiteral("00131"));
    sheet::Sheet& sel = form->DiagSelSpread();
    form->setControlText(Ref::cell(FrmDIagnose17::kOpinion, 2, 1), QStringLiteral("둘"));
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);  // a phrase: the line after the last filled one
    EXPECT_EQ(grid(FrmDIagnose17::kOpinion, 3, 1), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함."));
    Q_EMIT form->DiagSelView()->cellClicked(2, 4);  // the group column: this phrase and the rest of its group
    EXPECT_EQ(grid(FrmDIagnose17::kOpinion, 4, 1), QStringLiteral("향후 경과 관찰이 필요함."));
    EXPECT_EQ(grid(FrmDIagnose17::kOpinion, 5, 1), QStringLiteral("일상생활 및 업무 복귀 가능함."));

    // the book has no saving here: back in pick mode it is read again, without the edit
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);
    const QString original = sel.text(3, 2);
    ASSERT_FALSE(original.isEmpty());
    sel.setText(3, 2, QStringLiteral("고친 문구"));
    Q_EMIT form->DiagSelView()->cellChanged(3, 2);
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);
    EXPECT_EQ(sel.operationMode(), sheet::OperationMode::ReadOnly);
    EXPECT_EQ(sel.text(3, 2), original);
}

// Every activation puts the focus into the chart box without a new sheet (a click into the box starts one): the
// next patient's number typed there still begins his own letter.
TEST_F(FrmDIagnose17Test, TheNextPatientsLetterHoldsNothingOfTheLetterBefore) {
    const auto fillLetter = [this] {
        form->setControlText(Ref::text(4), QStringLiteral("한빛종합병원"));
        form->setControlText(Ref::text(7), QStringLiteral("서울특별시 중구"));
        form->setControlText(Ref::text(8), QStringLiteral("세종대로 1"));
        form->setControlText(Ref::cell(FrmDIagnose17::kOpinion, 1, 1), QStringLiteral("정밀검사 요망"));
    };
    const auto expectFreshLetterOf = [this](const char16_t* beneficiary) {
        EXPECT_EQ(form->controlText(Ref::text(3)), QString::fromUtf16(beneficiary));
        EXPECT_TRUE(form->controlText(Ref::mask(2)).isEmpty());  // the household head is another person
        for (const Ref& r : {Ref::text(4), Ref::text(7), Ref::text(8), Ref::cell(FrmDIagnose17::kOpinion, 1, 1)})
            EXPECT_TRUE(form->controlText(r).isEmpty()) << name(r);
    };
    const auto typeChart = [this](const QString& chart) {
        form->Diagmask(0)->selectAll();
        QTest::keyClicks(form->Diagmask(0), chart);
        press(Qt::Key_Return);
    };

    // coming back from the main window
    open(QStringLiteral("00127"));  // her own household head: both registration numbers
    ASSERT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("4809301567896"));
    fillLetter();
    activateAnother();
    activate();
    ASSERT_TRUE(form->Diagmask(0)->hasFocus());
    ASSERT_EQ(form->controlText(Ref::text(4)), QStringLiteral("한빛종합병원"));  // no new sheet
    typeChart(QStringLiteral("00131"));
    expectFreshLetterOf(u"오순자");

    // after the screen's own message box "의료보호 환자가 아닙니다!!"
    form->focusChartBox();
    typeChart(QStringLiteral("00124"));
    ASSERT_TRUE(messages.texts().contains(QStringLiteral("의료보호 환자가 아닙니다!!")));
    fillLetter();
    clickWhileInactive(form->Diagmask(0));
    EXPECT_TRUE(form->controlText(Ref::text(4)).isEmpty());  // the click into the box started a new sheet
    fillLetter();
    chartBoxFocusedByActivation();
    ASSERT_EQ(form->controlText(Ref::text(4)), QStringLiteral("한빛종합병원"));  // the activation alone did not
    typeChart(QStringLiteral("00131"));
    expectFreshLetterOf(u"오순자");
}
