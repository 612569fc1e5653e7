// The health certificate's screen: the patient block without diagnoses, the ticks of the tests done, the field
// map's round trip, its own messages, the focus order, a phrase book that writes nothing, and its print.
#include <QCheckBox>
#include <QFile>

#include "FrmDiagnose6.h"
#include "KindWindowTest.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

// Adds nothing of its own: the base fixture gives the tests the open window as form, a recording
// printer and recorded messages whose answers a test sets beforehand.
class FrmDiagnose6Test : public KindWindowTest<FrmDiagnose6> {};

}  // namespace

// Two states are checked in one run: the sheet filled from the chart handed over, then the new
// sheet that follows it. The second part first ticks a box and types a line, so that emptying them
// can be seen.
TEST_F(FrmDiagnose6Test, TheHandOverFillsThePatientAndANewSheetStartsEmptyAndDatedToday) {
    open(QStringLiteral("00127"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("건 강 진 단 서     신규"));
    EXPECT_EQ(form->Option_Mode(), nullptr);
    const struct {
        Ref ref;
        const char16_t* text;
    } filled[] = {
        {Ref::text(0), u"최민수"}, {Ref::text(1), u"남"}, {Ref::mask(2), u"4809301567896"}, {Ref::mask(4), u"19480930"},
        {Ref::text(2), u"서울특별시 종로구 종로 1"}, {Ref::text(4), u"02-765-4321"},
    };
    // The sex and the date of birth agree with the registration number: 4809301567896 has 1 as its
    // seventh digit, so a man born in the 1900s, and its first six digits give 19480930.
    for (const auto& f : filled) EXPECT_EQ(form->controlText(f.ref), QString::fromUtf16(f.text)) << name(f.ref);
    // The age depends on the day the test runs, so it is checked for presence alone.
    EXPECT_FALSE(form->controlText(Ref::mask(3)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(0));

    form->DiagCheck(0)->setChecked(true);
    form->setControlText(Ref::text(7), QStringLiteral("혈액검사"));
    form->focusChartBox();
    // Date 0 ends empty with the text boxes, while dates 1 and 3 come back as today below. The
    // certificate number in mask 1 goes as well.
    for (const Ref& r : {Ref::mask(1), Ref::mask(2), Ref::mask(3), Ref::mask(4), Ref::text(0), Ref::text(7), Ref::date(0)})
        EXPECT_TRUE(form->controlText(r).isEmpty()) << name(r);
    for (int c : {0, 1, 2}) EXPECT_FALSE(form->DiagCheck(c)->isChecked()) << c;
    EXPECT_EQ(form->controlText(Ref::date(1)), kToday);
    EXPECT_EQ(form->controlText(Ref::date(3)), kToday);
}

// Text with an apostrophe, all three ticks and both dates go out to the database and back. The raw
// fields are then read directly, because a round trip alone would also pass if saving and loading
// shared the same wrong coding.
TEST_F(FrmDiagnose6Test, TheFieldMapRoundTripAndTheTicksCoding) {
    open(QStringLiteral("00123"));
    const std::vector<Sample> samples = {
        {Ref::text(0), QStringLiteral("오닐 O'Neil")}, {Ref::text(1), QStringLiteral("여")},
        {Ref::mask(2), QStringLiteral("8001022345678")}, {Ref::mask(3), QStringLiteral("46")},
        {Ref::mask(4), QStringLiteral("19800102")}, {Ref::text(2), QStringLiteral("경기도 성남시 분당구")},
        {Ref::text(3), QStringLiteral("정자동 1-2")}, {Ref::text(4), QStringLiteral("031-111-2222")},
        {Ref::text(5), QStringLiteral("특이사항 없음")}, {Ref::text(6), QStringLiteral("취업용")},
        {Ref::text(7), QStringLiteral("혈액검사")}, {Ref::date(1), kYear + QStringLiteral("-11-01")},
        {Ref::date(3), kYear + QStringLiteral("-11-03")}, {Ref::check(0), QStringLiteral("1")},
        {Ref::check(1), QStringLiteral("1")}, {Ref::check(2), QStringLiteral("1")},
    };
    roundTrip(samples);
    const QString k = key("0001");
    // The stored form differs from the shown one in places: a tick is -1, the date of birth
    // 19800102 gains its dashes as 1980-01-02, and tt3 holds one blank instead of an empty string.
    expectFields(k, {
        {"tt1", QStringLiteral("46")}, {"tt2", QStringLiteral("오닐 O'Neil")}, {"tt31", QStringLiteral("특이사항 없음")},
        {"tt32", QStringLiteral("취업용")}, {"tt33", QStringLiteral("혈액검사")}, {"tt39", QStringLiteral("8001022345678")},
        {"tt41", kYear + QStringLiteral("-11-01")}, {"tt43", kYear + QStringLiteral("-11-03")}, {"tt44", QStringLiteral("1980-01-02")},
        {"tn1", QStringLiteral("-1")}, {"tn2", QStringLiteral("-1")}, {"tn3", QStringLiteral("-1")}, {"tt3", QStringLiteral(" ")},
    });

    // a tick stored as 1 by an older program loads ticked too; 0 unticked
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tn1 = 0, tn2 = 1 WHERE \"Key\" = ?"), {k}));
    // The row was changed behind the window, so the number is set again and its Enter called to
    // load the record anew. The save had stored all three ticks, so an unticked box 0 can only
    // come from the changed row.
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    EXPECT_FALSE(form->DiagCheck(0)->isChecked());
    EXPECT_TRUE(form->DiagCheck(1)->isChecked());
}

TEST_F(FrmDiagnose6Test, ItsOwnMessagesAndAPhraseBookThatWritesNothing) {
    open(QStringLiteral("00123"));
    // The year and three digits make seven characters where a full number has eight, so the save
    // stops at the warning and the table stays empty.
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("년번호를 정확히 입력하세요!"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("확인"));
    EXPECT_EQ(messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(stored(), 0);

    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    messages.clear();
    // The answer is set before F12 because the question comes up while the key is being handled.
    // With No the test sees the question's wording without going on to a deletion.
    messages.answerNo();
    press(Qt::Key_F12);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("자료를 지웁니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("자료삭제"));

    // The mode is taken before the clicks and compared after them, so the test holds whatever mode
    // the phrase grid starts in.
    const sheet::OperationMode mode = form->DiagSelSpread().operationMode();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);  // the heading switches nothing either
    for (int t : {5, 6, 7}) EXPECT_TRUE(form->controlText(Ref::text(t)).isEmpty()) << t;
    EXPECT_EQ(form->DiagSelSpread().operationMode(), mode);
}

// In each walk the first box gets the focus, then every pair presses its key and names the box
// that must have the focus next. Return and Down are mixed because both move on.
TEST_F(FrmDiagnose6Test, TheFocusOrder) {
    open(QStringLiteral("00123"));
    // The date of birth in mask 4 comes before the age in mask 3, against their numbering.
    walk(Ref::mask(2), {{Qt::Key_Return, Ref::text(0)}, {Qt::Key_Down, Ref::text(1)}, {Qt::Key_Return, Ref::mask(4)},
                        {Qt::Key_Return, Ref::mask(3)}, {Qt::Key_Down, Ref::text(2)}, {Qt::Key_Return, Ref::text(3)},
                        {Qt::Key_Return, Ref::text(4)}, {Qt::Key_Return, Ref::text(5)}, {Qt::Key_Return, Ref::text(6)},
                        {Qt::Key_Return, Ref::date(1)}, {Qt::Key_Return, Ref::check(0)}});
    // From the issue date the focus goes back up to the date of birth, not to a button.
    walk(Ref::text(7), {{Qt::Key_Return, Ref::date(3)}, {Qt::Key_Return, Ref::mask(4)}});
    walk(Ref::mask(1), {{Qt::Key_Down, Ref::mask(2)}});
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        form->focusChartBox();
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), form->DiagText(0)) << key;
    }
}

TEST_F(FrmDiagnose6Test, ThePrintCells) {
    open(QStringLiteral("00123"));
    QFile marker(root() + QStringLiteral("/diag.ini"));  // plays no part here
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    form->DiagCheck(0)->setChecked(true);
    form->setControlText(Ref::text(6), QStringLiteral("취업용"));
    // The print asks before it starts, so Yes has to be waiting when F7 is pressed.
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("건강진단서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("건강진단서 출력"));
    const sheet::Sheet& p = printer.actions[0].sheet;
    // Cells are column, row, text. Only the first test is ticked, so it prints ■ and the other two
    // □; the number gains a dash after the year, and the registration number one after its sixth
    // digit.
    expectCells(p, {
        {3, 3, QStringLiteral("00123")}, {3, 4, kYear + QStringLiteral("-0001")}, {7, 4, QStringLiteral("750320-1123455")},
        {3, 6, QStringLiteral("홍길동")}, {7, 6, QStringLiteral("1975-03-20")}, {3, 7, QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩 301호")},
        {3, 18, QStringLiteral("취업용")}, {8, 18, kToday},
        {3, 19, QStringLiteral("■ 흉부 X-선 검사          □ 일반뇨검사")}, {3, 20, QStringLiteral("□ 기 타(명시: )")},
        {4, 24, kToday}, {3, 26, QStringLiteral("의 료  기 관 : 11223344  한빛의원")},
        {3, 32, QStringLiteral("면 허 번 호  : 제 12345호     의사성명 : 김민준  (인)")},
    });
    EXPECT_EQ(p.maxRows(), form->PrintSpread().maxRows());  // no address row
    EXPECT_EQ(p.print().footer, form->PrintSpread().print().footer);
}
