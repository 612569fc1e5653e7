// The visual-disability certificate's screen: the patient block from the register at every chart number, a new
// sheet that leaves no patient behind, the field map's round trip with "기타" kept apart from the coded causes, its
// own messages, and the print cells on its designed sheet.
#include "FrmDIagnose19.h"
#include "KindWindowTest.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

class FrmDIagnose19Test : public KindWindowTest<FrmDIagnose19> {};

using F = FrmDIagnose19;
const QString kTodayDigits = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));

}  // namespace

TEST_F(FrmDIagnose19Test, TheRegisterFillsThePatientAndANewSheetLeavesNoneOfIt) {
    open(QStringLiteral("00131"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("심신장애자진단서(시각장애)"));
    const int age = yearsToday(QDate(1948, 3, 12));
    const struct {
        Ref ref;
        QString text;
    } filled[] = {
        {Ref::text(0), QStringLiteral("오순자")}, {Ref::text(1), QStringLiteral("여")},
        {Ref::mask(2), QStringLiteral("4803122123458")}, {Ref::date(0), QStringLiteral("1948-03-12")},
        {Ref::mask(3), QString::number(age)}, {Ref::text(2), QStringLiteral("서울특별시 중구 퇴계로 100")},
        {Ref::text(3), QStringLiteral("남산아파트 3동 105호")}, {Ref::text(4), QStringLiteral("02-2260-1234")},
        {Ref::mask(1), kYear + QStringLiteral("0001")}, {F::MaskYear(1), kTodayDigits}, {F::MaskYear(2), kTodayDigits},
    };
    for (const auto& f : filled) EXPECT_EQ(form->controlText(f.ref), f.text) << name(f.ref);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(0));

    // a new sheet empties the certificate and the register's texts; the registration number, the age and the
    // birth date stay for the same patient
    form->setControlText(F::Text(3), QStringLiteral("녹내장"));
    form->optionGroup(F::kCause)->choose(3);
    form->focusChartBox();
    for (const Ref& r : {Ref::mask(1), Ref::text(0), Ref::text(1), Ref::text(4), F::Text(3)}) EXPECT_TRUE(form->controlText(r).isEmpty()) << name(r);
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("4803122123458"));
    EXPECT_EQ(form->controlText(Ref::mask(3)), QString::number(age));
    EXPECT_EQ(form->controlText(Ref::date(0)), QStringLiteral("1948-03-12"));
    EXPECT_EQ(form->optionGroup(F::kCause)->chosen(), -1);
    EXPECT_EQ(form->controlText(F::MaskYear(1)), kTodayDigits);

    // a chart number the register does not hold leaves the block empty: no sex, no birth date of today
    form->setControlText(Ref::mask(0), QStringLiteral("99999"));
    form->DiagMask_Enter(0);
    for (const Ref& r : {Ref::text(0), Ref::text(1), Ref::date(0), Ref::mask(2), Ref::mask(3)}) EXPECT_TRUE(form->controlText(r).isEmpty()) << name(r);
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));

    // sex and century from the seventh digit, as everywhere in the program
    const struct {
        const char *number, *sex, *birth;
    } numbers[] = {
        {"0101015123456", "남", "1901-01-01"}, {"1003057123456", "남", "2010-03-05"}, {"9912319123456", "남", "1899-12-31"},
        {"1003054123456", "여", "2010-03-05"}, {"4803126123458", "여", "1948-03-12"},
    };
    for (const auto& n : numbers) {
        ASSERT_FALSE(execute(Person_Db_Path, QStringLiteral("UPDATE Person SET Id = ? WHERE Code = '00131'"), {QString::fromLatin1(n.number)}));
        form->focusChartBox();
        form->setControlText(Ref::mask(0), QStringLiteral("00131"));
        form->DiagMask_Enter(0);
        EXPECT_EQ(form->controlText(Ref::text(1)), QString::fromUtf8(n.sex)) << n.number;
        EXPECT_EQ(form->controlText(Ref::date(0)), QString::fromLatin1(n.birth)) << n.number;
    }
}

TEST_F(FrmDIagnose19Test, TheFieldMapRoundTripKeepsTheOtherCauseApart) {
    open(QStringLiteral("00131"));
    std::vector<Sample> samples = {
        {F::Text(2), QStringLiteral("청각장애 6급")}, {F::Text(3), QStringLiteral("녹내장")},
        {Ref::options(F::kCause), QString::number(F::kOtherCause)}, {F::Text(4), QStringLiteral("3")},
        {F::MaskYear(1), QStringLiteral("20150301")}, {F::Text(16), QStringLiteral("67")},
        {F::MaskYear(2), QStringLiteral("20200615")}, {F::Text(18), QStringLiteral("72")},
        {Ref::options(F::kPurpose), QStringLiteral("1")}, {F::Text(5), QStringLiteral("2")},
        {F::Text(6), QStringLiteral("1,200,000")}, {F::Text(7), QStringLiteral("기대하기 어려움")},
        {F::Text(8), QStringLiteral("확대경")}, {F::Text(9), QStringLiteral("2")}, {F::Text(10), QStringLiteral("해당 없음")},
        {F::Text(11), QStringLiteral("양안 시력 저하")}, {F::Text(12), QStringLiteral("교정으로 호전 없음")},
        {F::Text(13), QStringLiteral("3")}, {F::Text(14), QStringLiteral("2")},
        {Ref::date(3), kYear + QStringLiteral("-11-03"), true},  // new sheets keep the issue date
    };
    const char16_t* const acuity[] = {u"0.02", u"0.04", u"0.1", u"0.15", u"10도", u"15도"};
    for (int i = 0; i < 6; ++i) samples.push_back({F::Text1(i), QString::fromUtf16(acuity[i])});
    roundTrip(samples);
    const QString k = key("0001");
    // "기타" with a text that reads like a code stays "기타": the code and the text apart
    expectFields(k, {
        {"tt1", QStringLiteral("오순자")}, {"tt2", QStringLiteral("여")}, {"tt10", QStringLiteral("00131")},
        {"tt41", QStringLiteral("1948-03-12")}, {"tt11", QStringLiteral("서울특별시 중구 퇴계로 100")},
        {"tt36", QStringLiteral("02-2260-1234")}, {"tt3", QStringLiteral("0.02")}, {"tt15", QStringLiteral("15도")},
        {"tt17", QStringLiteral("6")}, {"tt29", QStringLiteral("3")}, {"tt18", QStringLiteral("2")},
        {"tt42", QStringLiteral("20150301")}, {"tt43", QStringLiteral("20200615")}, {"tt44", kYear + QStringLiteral("-11-03")},
        {"tt31", QStringLiteral("양안 시력 저하")}, {"tt25", QStringLiteral("3")},
    });

    // "기타" stores its own text, one blank for none, except a text that would read back as another cause; none
    // loads back as one blank
    const struct {
        int chosen;
        const char16_t *text, *tt17, *tt29, *loaded;
    } saves[] = {
        {F::kOtherCause, u"낙상", u"낙상", u" ", u"낙상"}, {F::kOtherCause, u"", u" ", u" ", u" "},
        {F::kOtherCause, u" 6 ", u"6", u"6", u"6"},        {F::kOtherCause, u"12", u"12", u" ", u"12"},
        {0, u"", u"1", u" ", u""},
    };
    for (const auto& c : saves) {
        lookUp(QStringLiteral("0001"));
        form->optionGroup(F::kCause)->choose(c.chosen);
        form->setControlText(F::Text(4), QString::fromUtf16(c.text));
        saveWithoutPrint();
        expectFields(k, {{"tt17", QString::fromUtf16(c.tt17)}, {"tt29", QString::fromUtf16(c.tt29)}});
        lookUp(QStringLiteral("0001"));
        EXPECT_EQ(form->optionGroup(F::kCause)->chosen(), c.chosen) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(form->widgetOf(F::Text(4))->property("text").toString(), QString::fromUtf16(c.loaded))
            << QString::fromUtf16(c.text).toStdString();
    }

    // the causes as older records hold them: a code chooses its button, any other text is "기타" with that text
    const struct {
        const char16_t *cause, *other;
        int chosen;
        const char16_t* text;
    } older[] = {
        {u"3", u" ", 2, u""}, {u"5", u" ", 4, u""}, {u"뇌출혈 후유증", u" ", F::kOtherCause, u"뇌출혈 후유증"},
        {u"6", u" ", F::kOtherCause, u""}, {u"6", u"낙상", F::kOtherCause, u"낙상"}, {u" ", u" ", F::kOtherCause, u" "},
    };
    for (const auto& o : older) {
        ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt17 = ?, tt29 = ? WHERE \"Key\" = ?"),
                             {QString::fromUtf16(o.cause), QString::fromUtf16(o.other), k}));
        form->focusChartBox();
        form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
        form->DiagMask_Enter(1);
        EXPECT_EQ(form->optionGroup(F::kCause)->chosen(), o.chosen) << QString::fromUtf16(o.cause).toStdString();
        EXPECT_EQ(form->widgetOf(F::Text(4))->property("text").toString(), QString::fromUtf16(o.text))
            << QString::fromUtf16(o.cause).toStdString();
    }
}

TEST_F(FrmDIagnose19Test, WithNoCauseOrPurposeChosenTheRecordKeepsWhatItHeld) {
    open(QStringLiteral("00131"));
    form->optionGroup(F::kCause)->choose(2);
    form->optionGroup(F::kPurpose)->choose(0);
    saveWithoutPrint();
    const QString k = key("0001");
    expectFields(k, {{"tt17", QStringLiteral("3")}, {"tt18", QStringLiteral("1")}});
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt29 = '낙상' WHERE \"Key\" = ?"), {k}));

    // neither chosen: both fields and the text apart stay as stored; the rest is written
    lookUp(QStringLiteral("0001"));
    for (int group : {F::kCause, F::kPurpose}) form->optionGroup(group)->choose(-1);
    form->setControlText(F::Text(3), QStringLiteral("녹내장"));
    saveWithoutPrint();
    expectFields(k, {{"tt17", QStringLiteral("3")}, {"tt18", QStringLiteral("1")}, {"tt29", QStringLiteral("낙상")},
                     {"tt16", QStringLiteral("녹내장")}});

    // a new certificate without them has nothing there
    enterChart(QStringLiteral("00131"));
    saveWithoutPrint();
    const QString second = key("0002");
    EXPECT_EQ(column(QStringLiteral("SELECT tt17 FROM Diagnose WHERE \"Key\" = ?"), {second}), QStringLiteral("null"));
    EXPECT_EQ(column(QStringLiteral("SELECT tt18 FROM Diagnose WHERE \"Key\" = ?"), {second}), QStringLiteral("null"));
    lookUp(QStringLiteral("0002"));
    EXPECT_EQ(form->optionGroup(F::kCause)->chosen(), -1);
    EXPECT_EQ(form->optionGroup(F::kPurpose)->chosen(), -1);
}

TEST_F(FrmDIagnose19Test, F1EmptiesTheCertificateOnlyAndADeleteWithoutAChartNumberDoesNothing) {
    open(QStringLiteral("00131"));
    saveWithoutPrint();
    ASSERT_EQ(stored(), 1);
    // a loaded certificate with an empty chart box: nothing asked, told or deleted
    form->setControlText(Ref::mask(0), QString());
    messages.clear();
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    EXPECT_EQ(stored(), 1);

    // F1 with the Chart tab showing: the certificate's values emptied, the tab and the list as they were
    enterChart(QStringLiteral("00131"));
    form->setControlText(F::Text(3), QStringLiteral("녹내장"));
    form->setControlText(F::Text(16), QStringLiteral("67"));
    form->setControlText(F::Text1(0), QStringLiteral("0.02"));
    form->optionGroup(F::kCause)->choose(3);
    form->setControlText(F::MaskYear(1), QStringLiteral("20150301"));
    form->SSTab1()->setCurrentIndex(2);
    storeRow(QStringLiteral("0009"), {"tt10", "tt1", "tt44"}, {QStringLiteral("00131"), QStringLiteral("오순자"), kToday});
    pickWithF1(QStringLiteral("00131"));
    for (const Ref& r : {F::Text(3), F::Text(16), F::Text1(0)}) EXPECT_TRUE(form->controlText(r).isEmpty()) << name(r);
    EXPECT_EQ(form->optionGroup(F::kCause)->chosen(), -1);
    EXPECT_EQ(form->controlText(F::MaskYear(1)), kTodayDigits);
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("오순자"));  // the patient's Enter
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0010"));
    EXPECT_EQ(form->SSTab1()->currentIndex(), 2);
    EXPECT_NE(form->DiagListSpread().text(4, 2), kYear + QStringLiteral("-0009"));  // the list not read again
}

TEST_F(FrmDIagnose19Test, ItsOwnMessagesAndTheFocus) {
    open(QStringLiteral("00131"));
    // the save tells its success and the sheet stays on the screen
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("성공적으로 저장되었습니다."));
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("심신장애자진단서를 출력합니다."));
    EXPECT_EQ(messages.shown()[1].title, QStringLiteral("심신장애자진단서출력"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("오순자"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("심신장애자진단서(시각장애)"));

    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_F12);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("삭제할 환자를 선택해 주세요"));
    EXPECT_EQ(stored(), 1);

    // "기타" goes to its text, any other cause on to when the disability arose
    form->DiagOption(F::kOtherCause + 1)->click();
    EXPECT_EQ(QApplication::focusWidget(), form->widgetOf(F::Text(4)));
    form->DiagOption(2)->click();
    EXPECT_EQ(QApplication::focusWidget(), form->widgetOf(F::MaskYear(1)));
    walk(F::Text1(4), {{Qt::Key_Return, F::Text1(5)}, {Qt::Key_Down, F::Text(2)}, {Qt::Key_Return, F::Text(3)},
                       {Qt::Key_Return, F::MaskYear(1)}, {Qt::Key_Return, F::Text(16)}, {Qt::Key_Return, F::MaskYear(2)}});
    walk(F::Text(4), {{Qt::Key_Return, F::MaskYear(1)}});
    walk(F::Text(12), {{Qt::Key_Return, F::Text(13)}, {Qt::Key_Return, F::Text(14)}});
}

TEST_F(FrmDIagnose19Test, ThePrintCellsAndANewSheetAfterF7) {
    open(QStringLiteral("00131"));
    form->setControlText(F::Text1(0), QStringLiteral("0.02"));
    form->setControlText(F::Text1(5), QStringLiteral("15도"));
    form->setControlText(F::Text(3), QStringLiteral("녹내장"));
    form->optionGroup(F::kCause)->choose(F::kOtherCause);
    form->setControlText(F::Text(4), QStringLiteral("약물 부작용"));
    form->optionGroup(F::kPurpose)->choose(1);
    form->setControlText(F::Text(16), QStringLiteral("67"));
    form->setControlText(F::Text(13), QStringLiteral("3"));
    form->setControlText(Ref::date(3), QStringLiteral("2026-11-03"));
    form->focusRef(F::Text(3));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    const sheet::Sheet& p = printer.actions[0].sheet;
    expectCells(p, {
        {3, 5, QStringLiteral("00131")}, {3, 6, kYear + QStringLiteral("0001")}, {3, 8, QStringLiteral("오순자")},
        {7, 8, QStringLiteral("4803122123458")}, {10, 8, QStringLiteral("여")},
        {3, 9, QStringLiteral("서울특별시 중구 퇴계로 100남산아파트 3동 105호")},
        {3, 11, QStringLiteral("0.02")}, {6, 12, QStringLiteral("15도")}, {2, 15, QStringLiteral("녹내장")},
        {7, 14, QStringLiteral("[ ]교통사고")}, {9, 15, QStringLiteral("[ ]질병")},
        {7, 17, QStringLiteral("[V]기타")}, {8, 17, QStringLiteral("약물 부작용")},
        {4, 19, QStringLiteral("(나이 : 67 세)")}, {9, 19, QStringLiteral("(나이 :  세)")},
        {4, 20, QStringLiteral("[ ]장애상태개선")}, {6, 20, QStringLiteral("[V]보장구지급")}, {9, 20, QStringLiteral("[ ]불필요")},
        {7, 29, QStringLiteral("3")}, {3, 34, QStringLiteral("발 행 일 자")}, {4, 34, QStringLiteral("2026-11-03")},
        {3, 35, QStringLiteral("의 료  기 관 : 11223344  한빛의원")},
    });
    EXPECT_TRUE(p.text(3, 38).startsWith(QStringLiteral("면 허 번 호  : 제 12345호"))) << p.text(3, 38).toStdString();
    // F7 ends in a new sheet, which leaves the issue date as it is
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(0));
    EXPECT_EQ(form->controlText(Ref::date(3)), QStringLiteral("2026-11-03"));

    // a cause other than "기타" prints no text beside "기타"
    form->DiagMask_Enter(0);
    form->optionGroup(F::kCause)->choose(0);
    form->setControlText(F::Text(4), QStringLiteral("남은 글"));
    messages.answerYes();
    form->DiagCom_Click(3);
    ASSERT_EQ(printer.actions.size(), 2u);
    expectCells(printer.actions[1].sheet, {{7, 14, QStringLiteral("[V]교통사고")}, {7, 17, QStringLiteral("[ ]기타")}, {8, 17, QString()}});
}

// Typing is limited where the form sets it: the other disability to 60 characters, the two lines of the opinion to
// 80; the other boxes take what is typed.
TEST_F(FrmDIagnose19Test, TypingIsLimitedOnlyWhereTheFormSetsIt) {
    open(QStringLiteral("00131"));
    const std::u16string many(90, u'가');
    const std::u16string sixty(60, u'가'), eighty(80, u'가');
    expectTyping({{F::Text(2), many.c_str(), sixty.c_str()},  {F::Text(11), many.c_str(), eighty.c_str()},
                  {F::Text(12), many.c_str(), eighty.c_str()}, {F::Text(3), many.c_str(), many.c_str()},
                  {F::Text(4), many.c_str(), many.c_str()},  {F::Text1(0), many.c_str(), many.c_str()},
                  {Ref::text(2), many.c_str(), many.c_str()}});
}

TEST_F(FrmDIagnose19Test, ASaveListsEveryCertificateOfTheKindAlsoWithOnePatientsListShowing) {
    storeRow(QStringLiteral("0005"), {"tt10", "tt1", "tt44"}, {QStringLiteral("00125"), QStringLiteral("이준호"), kToday});
    open(QStringLiteral("00131"));
    form->ChkList()->click();  // this patient's certificates: none yet
    ASSERT_TRUE(form->DiagListSpread().text(2, 1).isEmpty());
    saveWithoutPrint();
    ASSERT_EQ(stored(), 2) << allMessages().toStdString();
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00125"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0005"));
    EXPECT_EQ(form->DiagListSpread().text(2, 2), QStringLiteral("00131"));
}
