/*
 * Drives the FrmDiagnose2 certificate window through keys, clicks, emitted signals and direct
 * calls, then checks the sheet, the Diagnose table, the messages shown and the recorded print
 * actions. On the usual path open() hands over a chart number, the fill proposes a year number,
 * Ins stores or updates the record, and F7 prints, first storing a sheet that was never stored.
 * Answers to questions are queued on messages before the key that raises them, and settings or
 * database files are changed before the action that reads them. A record's key is the year text, a
 * four-digit number and 02, so the first certificate of a year ends in 000102.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "DemoFolderTest.h"
#include "FullDisk.h"
#include "FrmDiagnose2.h"
#include "GuiHelpers.h"
#include "KindWindowTest.h"
#include "core/chart/ChartDb.h"
#include "core/printer/PrinterSwitch.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "data/DiseasePage.h"
#include "data/FrmData.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/paths/DataFolder.h"
#include "platform/print/PrintSession.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/text/Cp949.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;

using qel::cert::testing::kToday;
using qel::cert::testing::kYear;
using qel::cert::testing::widestText;

// Adds nothing of its own: the form, the message and printer recorders and helpers such as open,
// press, stored, field, grid and lookUp come from the base template, instantiated here for this
// window class. A change there reaches these tests without any edit in this document.
class FrmDiagnose2Test : public qel::cert::testing::KindWindowTest<FrmDiagnose2> {};

TEST_F(FrmDiagnose2Test, FirstActivationWithoutAHandOverWaits) {
    open(QString());
    // The return value tells the two ways of opening apart: true means no chart number was handed
    // over and the sheet waits for input, false means the hand-over has already filled it, as the
    // next test expects.
    EXPECT_TRUE(form->First_Activate());
    EXPECT_TRUE(form->controlText(Ref::mask(0)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서"));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->DiagPanel(0)->caption(), QStringLiteral("의 료  기 관 : 11223344  한빛의원"));
    EXPECT_EQ(form->DiagPanel(3)->caption(), QStringLiteral("면 허 번 호  : 제 12345호     의사성명 : 김민준  (인)"));
    EXPECT_EQ(form->p_Combo1()->count(), 5);
    EXPECT_EQ(form->SlipComBo(0)->count(), 7);
    EXPECT_EQ(form->Option_Mode()->chosen(), 1);
}

TEST_F(FrmDiagnose2Test, TheHandOverFillsThePatientTheNumberAndSixChartDiagnoses) {
    open(QStringLiteral("00127"));
    EXPECT_FALSE(form->First_Activate());
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00127"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("최민수"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("남"));
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("4809301567896"));
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("19480930"));
    // The age is the difference of the years, less one until the birthday has come round. For a
    // birth on 1948-09-30 that gives 2026 - 1948 - 1 = 77 on 2026-09-29 and 78 from the next day
    // on, so the expectation holds on whatever day the test runs.
    EXPECT_EQ(form->controlText(Ref::mask(3)).toInt(), QDate::currentDate().year() - 1948 - (QDate::currentDate() < QDate(QDate::currentDate().year(), 9, 30) ? 1 : 0));
    EXPECT_EQ(form->controlText(Ref::text(2)), QStringLiteral("서울특별시 종로구 종로 1"));
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("02-765-4321"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     신규"));
    const char* codes[] = {"I10", "E11.9", "E78.5", "M17.9", "G47.0", "R51"};
    // The fixture's grid() takes the grid, then the row, then the column, while Sheet::text and
    // Sheet::setText take the column before the row. Rows count from 1 and the array from 0, hence
    // r - 1. Swapping the two orders still compiles, since they are all plain integers.
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(grid(0, r, 1), QString::fromLatin1(codes[r - 1])) << r;
    EXPECT_EQ(grid(0, 1, 2), QStringLiteral("본태성(일차성) 고혈압"));
    EXPECT_TRUE(form->DiagSpreadView(0)->hasFocus());
    EXPECT_EQ(form->controlText(Ref::date(3)), kToday);

    ui::DateBox* birthCalendar = form->DiagCombo(0);  // opens at the birth date and writes the pick back
    birthCalendar->showCalendar();
    EXPECT_EQ(birthCalendar->calendar()->selectedDate(), QDate(1948, 9, 30));
    // Emitting the calendar's own signal stands for the user's click on a day, so the test depends
    // on no pixel position in the popup. The box behind it is a mask without separators, which is
    // why 1948-10-01 has to arrive as 19481001.
    Q_EMIT birthCalendar->calendar()->clicked(QDate(1948, 10, 1));
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("19481001"));
}

TEST_F(FrmDiagnose2Test, SexBirthDateAndAgeComeFromTheNumberTheRegistrationBoxShows) {
    open(QStringLiteral("00123"));
    // a register that keeps the number with its dash: the box shows the thirteen places, and they tell the rest
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                                  {{QStringLiteral("00198"), QStringLiteral("박서준"), QStringLiteral("850101-1234567")}}));
    // The chart box gets the focus before the number is written into it, because moving into that
    // box starts a new sheet. Done the other way round, the new sheet would come after the entry
    // instead of before it.
    form->focusChartBox();
    form->setControlText(Ref::mask(0), QStringLiteral("00198"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("8501011234567"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("남"));
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("19850101"));
    // A birthday on the first day of the year has come round on every possible run date, so the
    // plain difference of the years is the full age and needs no correction, unlike the September
    // birthday used above.
    EXPECT_EQ(form->controlText(Ref::mask(3)).toInt(), QDate::currentDate().year() - 1985);  // born on the 1st of January
}

TEST_F(FrmDiagnose2Test, SaveReloadAndPrintCells) {
    open(QStringLiteral("00123"));
    // Row 2 gets a name and no code, while row 1 keeps the code filled from the chart. The save
    // therefore has to treat code and name as separate values: J06.9 is expected from row 1 and
    // this text from row 2.
    form->DiagSpread(0).setText(2, 2, QStringLiteral("둘째 병명"));
    form->DiagSpread(1).setText(1, 1, QStringLiteral("2주간의 안정 가료를 요함."));
    form->DiagSpread(1).setText(1, 15, QStringLiteral("마지막 줄"));
    form->setControlText(Ref::text(5), QStringLiteral("비고 하나"));
    form->setControlText(Ref::text(7), QStringLiteral("보험회사 제출용"));
    form->optionGroup(0)->choose(1);
    form->optionGroup(1)->choose(1);
    form->setControlText(Ref::date(1), QStringLiteral("2026-11-30"));
    form->p_Combo1()->setCurrentIndex(2);  // " 3 매"
    // The answer has to be waiting before Ins is pressed: the question comes up while the key is
    // being handled, and press() returns only after the save and the print are over.
    messages.answerYes();                  // the print question
    press(Qt::Key_Insert);
    const QString key = kYear + QStringLiteral("000102");
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(field(key, "Yy"), kYear);
    // The double quotes make No an identifier, since the bare word is also an SQL keyword. The
    // name is passed with its quotes because field() receives it as text for its query.
    EXPECT_EQ(field(key, "\"No\""), QStringLiteral("0001"));
    EXPECT_EQ(field(key, "Sw"), QStringLiteral("02"));
    EXPECT_EQ(field(key, "tt2"), QStringLiteral("홍길동"));
    EXPECT_EQ(field(key, "tt10"), QStringLiteral("00123"));
    EXPECT_EQ(field(key, "tt3"), QStringLiteral("J06.9"));
    EXPECT_EQ(field(key, "tt14"), QStringLiteral("둘째 병명"));
    EXPECT_EQ(field(key, "tt21"), QStringLiteral("2주간의 안정 가료를 요함."));
    EXPECT_EQ(field(key, "tt35"), QStringLiteral("마지막 줄"));
    EXPECT_EQ(field(key, "tt44"), QStringLiteral("1975-03-20"));
    EXPECT_EQ(field(key, "tt43"), kToday);
    EXPECT_EQ(field(key, "tt9"), QStringLiteral(" "));  // unused: one blank
    // Option groups are stored one higher than their index: choose(1) above is stored as 2, and
    // the onset choice 0 in a later test is stored as 1. The load has to subtract the one again,
    // which the check of chosen() after the reload covers.
    EXPECT_EQ(field(key, "tn1"), QStringLiteral("2"));
    EXPECT_EQ(field(key, "tn2"), QStringLiteral("2"));
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("일반진단서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("일반진단서 출력"));

    // three print actions of the cells the form has
    ASSERT_EQ(printer.actions.size(), 3u);
    const sheet::Sheet& p = printer.actions[0].sheet;
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {3, 3, QStringLiteral("00123")}, {3, 4, kYear + QStringLiteral("-0001")}, {7, 4, QStringLiteral("750320-1123455")},
        {3, 6, QStringLiteral("홍길동")}, {5, 6, QStringLiteral("남")}, {7, 6, QStringLiteral("1975-03-20")},
        {3, 7, QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩 301호")}, {9, 7, QStringLiteral("010-2345-6789")},
        {3, 10, QStringLiteral("둘째 병명")}, {9, 9, QStringLiteral("J06.9")}, {2, 10, QStringLiteral("□임상적추정")},
        {2, 12, QStringLiteral("■최종  진단")}, {3, 15, QStringLiteral(" 2026-11-30  (환자진술에 의함)")},
        {7, 15, QStringLiteral("  ") + kToday}, {3, 16, QStringLiteral("2주간의 안정 가료를 요함.")}, {3, 30, QStringLiteral("마지막 줄")},
        {3, 31, QStringLiteral("비고 하나")}, {8, 31, QStringLiteral("보험회사 제출용")}, {4, 36, kToday},
        {3, 38, QStringLiteral("의 료  기 관 : 11223344  한빛의원")}, {3, 44, QStringLiteral("면 허 번 호  : 제 12345호     의사성명 : 김민준  (인)")},
    };
    for (const auto& c : cells) EXPECT_EQ(p.text(c.col, c.row), c.text) << c.col << "," << c.row;
    // Only the beginning of the age cell is compared, because the number after it changes with the
    // day the test runs.
    EXPECT_TRUE(p.text(9, 6).startsWith(QStringLiteral("만 ")));
    EXPECT_FALSE(p.print().border || p.print().gridLines || p.print().colour || p.print().useDataMax);
    EXPECT_EQ(printer.actions[0].destination.isPdf(), true);
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("출력한 파일: ") + root() + QStringLiteral("/print/02-")));

    // after the save: a new sheet for the same chart number
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    // The save leaves the chart number standing and empties the rest, so the next certificate for
    // the same patient can be started with Enter. The stored one has to be fetched again by its
    // number, as happens below.
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서"));

    // the number's Enter loads it back
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     수정"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(grid(0, 2, 2), QStringLiteral("둘째 병명"));
    EXPECT_EQ(grid(1, 15, 1), QStringLiteral("마지막 줄"));
    EXPECT_EQ(form->controlText(Ref::mask(4)), QStringLiteral("19750320"));
    EXPECT_EQ(form->optionGroup(0)->chosen(), 1);
    EXPECT_EQ(form->optionGroup(1)->chosen(), 1);
    EXPECT_EQ(form->controlText(Ref::date(1)), QStringLiteral("2026-11-30"));
    // This remark was never filled in. Unused columns such as tt9 hold a single blank, so the
    // check makes sure that a field without content comes back as empty text and not as a blank.
    EXPECT_TRUE(form->controlText(Ref::text(6)).isEmpty());

    // saving the loaded certificate again updates it
    form->setControlText(Ref::text(6), QStringLiteral("둘째 비고"));
    messages.answerNo();
    press(Qt::Key_Insert);
    // The sheet was loaded from the record, so Ins takes the update path: the count stays at 1 and
    // the changed remark lands under the same key. Had it been treated as a new sheet, the
    // occupied number would have been refused.
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(key, "tt20"), QStringLiteral("둘째 비고"));
}

TEST_F(FrmDiagnose2Test, AnOptionValueAnotherProgramStoredOutOfRangeLeavesTheGroupEmpty) {
    open(QStringLiteral("00123"));
    form->optionGroup(0)->choose(1);
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    {
        // The inner block ends this second connection before the form reads the record again, so
        // the form sees the finished update and meets no handle left open by the test.
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        // The call hands back its error, so a false result means that the update went through. The
        // value 5000000000 does not fit into 32 bits, where the largest signed value is
        // 2147483647. A load that cut it down, or took it as an index, would not end at the -1
        // expected below.
        ASSERT_FALSE(d.execute(QStringLiteral("UPDATE Diagnose SET tn1 = 5000000000")));
    }
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     수정"));
    EXPECT_EQ(form->optionGroup(0)->chosen(), -1);
}

TEST_F(FrmDiagnose2Test, ReactivationWithBothBoxesReloadsTheStoredState) {
    open(QStringLiteral("00123"));
    messages.answerNo();
    press(Qt::Key_Insert);  // saved as 0001, a new sheet follows
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->setControlText(Ref::text(0), QStringLiteral("고쳐 쓴 이름"));
    // Leaving the window and coming back runs the activation a second time. With a chart number
    // and a certificate number both on the sheet it reads the stored record again, so an unsaved
    // change to the name is lost by design of this path.
    activateAnother();
    activate();
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("홍길동"));  // the edit is gone
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     수정"));

    // a number looked up and not found makes the sheet a new one: it no longer updates the record it came from
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0002"));
    // The look-up of 0002 finds nothing and cuts the sheet loose from record 0001. Typing 0001
    // back without pressing Enter does not restore that link, so the following Ins counts as a new
    // certificate on an occupied number and is refused, with the request to save again.
    form->DiagMask_Enter(1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     신규"));
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->setControlText(Ref::text(0), QStringLiteral("덮어쓸 이름"));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(field(kYear + QStringLiteral("000102"), "tt2"), QStringLiteral("홍길동"));
    // Exactly one message also shows that the refusal comes before the print question: no answer
    // was queued, and the notice to save again is the first text shown.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
}

TEST_F(FrmDiagnose2Test, AnUnreadableDatabaseIsReportedNotTakenForNotFound) {
    // An ASSERT inside a lambda leaves only the lambda, not the test that calls it. A failed
    // removal is still recorded as a failure, but the lines after the call go on running.
    const auto remove = [](const QString& setting) { ASSERT_TRUE(QFile::remove(db::databaseFile(setting).path)); };
    // The patient register is removed before open(), because the hand-over already reads it. The
    // failure must show up as a message, since an empty patient block alone is also what an
    // unknown chart number leaves behind.
    remove(Person_Db_Path);
    open(QStringLiteral("00123"));
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("찾을 수 없습니다")));

    messages.clear();
    remove(Dis_Db_Path);  // a typed code: the dictionary's failure is told, the row is not silently emptied of meaning
    form->DiagSpread(0).setText(1, 1, QStringLiteral("J069"));
    form->DiagSpread(0).setActiveCell(1, 1);
    form->DiagSpreadView(0)->setFocus();
    QTest::keyClick(form->DiagSpreadView(0), Qt::Key_Return);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("찾을 수 없습니다")));

    // this month's chart database is damaged: the chart Enter and the number's look-up both fill from it, one message
    const QString issue = form->controlText(Ref::date(3));
    // The chart databases are kept by month and named from the issue date, not from the clock:
    // characters 2 to 3 and 5 to 6 of 2026-11-30 give 26 and 11, so the part handed to chartDbPath
    // is 2611.
    QFile chart(db::databaseFile(chartDbPath(issue.mid(2, 2) + issue.mid(5, 2))).path);
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file stays in place but holds 4096 bytes of x, which no database engine takes for its
    // own format. This reaches the branch for an unreadable file, which removing the file would
    // not, as the different message text expected below shows.
    chart.write(QByteArray(4096, 'x'));
    chart.close();
    messages.clear();
    form->New_Sheet();
    form->setControlText(Ref::mask(0), QStringLiteral("00127"));
    form->DiagMask_Enter(0);
    form->DiagMask_Enter(1);
    // Both Enters fill the diagnoses from the same damaged file, yet the user is to hear of it
    // once. The filter counts just this kind of message, so other notices would not disturb the
    // count.
    EXPECT_EQ(messages.texts().filter(QStringLiteral("인식할 수 없는")).size(), 1) << messages.texts().join(u'|').toStdString();
}

TEST_F(FrmDiagnose2Test, TheChartBoxStartsANewSheetAndItsEnterProposesANumber) {
    open(QStringLiteral("00123"));
    // The focus goes to the number box first so that the next line is a real move into the chart
    // box. Setting the focus on a widget that already has it raises no focus event, and nothing
    // would be cleared.
    form->Diagmask(1)->setFocus();
    form->Diagmask(0)->setFocus();
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    EXPECT_TRUE(grid(0, 1, 1).isEmpty());
    form->Diagmask(0)->clearValue();
    QTest::keyClick(form->Diagmask(0), Qt::Key_Return);
    // Even with the chart box empty, Enter proposes a number. It is 0001 because no certificate is
    // stored yet, and it shows that the proposal does not depend on a patient being found.
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
}

TEST_F(FrmDiagnose2Test, SaveRefusalsAndConflicts) {
    open(QStringLiteral("00123"));
    // Three digits after the year instead of four: the number is incomplete, so the save stops
    // with its message before anything is written or any print question is asked.
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("년번호를 정확히 입력하세요")});
    EXPECT_EQ(stored(), 0);

    // the number was taken meanwhile by another workstation
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    // Writing the row directly plays the other workstation: the form proposed 0001 while it was
    // still free and learns of the clash only when it saves. The inserted key is the one the form
    // would build itself, the year followed by 000102.
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt2")},
                                  {{kYear + QStringLiteral("000102"), kYear, QStringLiteral("0001"), QStringLiteral("02"), QStringLiteral("다른 환자")}}));
    press(Qt::Key_Insert);
    EXPECT_EQ(field(kYear + QStringLiteral("000102"), "tt2"), QStringLiteral("다른 환자"));  // not overwritten
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
    // After the clash the form moves on to the next free number and keeps the sheet, but does not
    // save by itself. The user has to press Ins again, which is what the message asks for.
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0002"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("홍길동"));  // the sheet stays

    // a name over its 12 bytes: one message that names the field, nothing stored, the sheet kept
    messages.clear();
    // Ten Hangul syllables take two bytes each in code page 949, 20 bytes in all against the 12
    // the field holds. The limit counts bytes and not characters. The count of 1 checked below is
    // the other workstation's row from the step before.
    form->setControlText(Ref::text(0), QStringLiteral("아주아주긴이름입니다"));
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("환자의 성명")));
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("아주아주긴이름입니다"));
}

TEST_F(FrmDiagnose2Test, DeleteAsksOnlyWithBothBoxesAndEscCloses) {
    open(QStringLiteral("00123"));
    form->Diagmask(1)->clearValue();
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());  // no number: no question
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0007"));  // never saved
    messages.answerYes();
    // Both boxes are filled, so the question is asked even though no such record exists. The form
    // does not look the number up first, and a Yes leads to a new sheet just as after a real
    // deletion.
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());  // the new sheet

    messages.clear();
    messages.answerNo();
    press(Qt::Key_Insert);  // a proposal was made by the chart Enter? no: the box is empty
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1);
    // The save has emptied the sheet, so the certificate is loaded again by its number. Delete is
    // meant to act on the certificate on the screen, and without this step there would be none.
    lookUp(QStringLiteral("0001"));  // the certificate the sheet shows is the one deleted
    // the stored certificate on the screen with its chart box emptied: no question, nothing deleted
    form->setControlText(Ref::mask(0), QString());
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored(), 1);
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    // The Yes queued before the first F12 was not used up, because no question came while the
    // chart box was empty. It answers this one, and the count falls to 0.
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 0);

    press(Qt::Key_Escape);
    // Qt carries out a deleteLater() request only from an event loop, and the test body is not
    // running in one, so deferred deletions are flushed by hand. The form object itself must
    // outlive the flush, since the next line still reads it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FrmDiagnose2Test, ThePhraseBookPicksIntoTheOpinionLinesAndEdits) {
    open(QStringLiteral("00123"));
    sheet::Sheet& sel = form->DiagSelSpread();
    ASSERT_EQ(sel.text(1, 1), QStringLiteral("01"));  // the group head sorts first
    form->DiagSpread(1).setText(1, 1, QStringLiteral("하나"));
    form->DiagSpread(1).setText(1, 3, QStringLiteral("셋"));
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);  // a phrase: after the last filled line
    EXPECT_EQ(grid(1, 4, 1), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함."));
    Q_EMIT form->DiagSelView()->cellClicked(2, 3);  // the group column: this phrase and the rest of its group
    EXPECT_EQ(grid(1, 5, 1), QStringLiteral("상기 환자는 약 4주간의 통원 치료를 요함."));
    EXPECT_EQ(grid(1, 7, 1), QStringLiteral("일상생활 및 업무 복귀 가능함."));
    EXPECT_EQ(form->DiagSpread(1).activeRow(), 7);
    Q_EMIT form->DiagSelView()->cellClicked(3, 1);  // a group head: nothing is written
    EXPECT_TRUE(grid(1, 8, 1).isEmpty());
    // the code column scrolls the phrase book back to its top and writes nothing; the cursor goes to the line a
    // phrase would go to, in the opinion grid, which takes the focus
    form->DiagSelSpread().setActiveCell(1, 3);
    form->DiagSelView()->setFocus();
    form->DiagSpread(1).setActiveCell(1, 2);
    Q_EMIT form->DiagSelView()->cellClicked(1, 3);
    EXPECT_TRUE(grid(1, 8, 1).isEmpty());
    EXPECT_EQ(form->DiagSelSpread().activeRow(), 1);
    EXPECT_EQ(form->DiagSpread(1).activeRow(), 8);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagSpreadView(1));

    // Row 0 is the heading, and a click there switches between ReadOnly, where clicks pick
    // phrases, and Normal, where cells can be edited. Leaving edit mode reads the book again from
    // its store, so the changed phrase survives below only because the cellChanged signal had it
    // written.
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);  // the heading: edit mode
    EXPECT_EQ(sel.operationMode(), sheet::OperationMode::Normal);
    sel.setText(3, 2, QStringLiteral("고친 문구"));
    Q_EMIT form->DiagSelView()->cellChanged(3, 2);
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);  // back to pick mode, read again
    EXPECT_EQ(sel.operationMode(), sheet::OperationMode::ReadOnly);
    EXPECT_EQ(sel.text(3, 2), QStringLiteral("고친 문구"));

    // a line of codes typed into the opinion grid becomes its phrases
    form->DiagSpread(1).setText(1, 9, QStringLiteral("a1 a3"));
    form->DiagSpread(1).setActiveCell(1, 9);
    form->DiagSpreadView(1)->showActiveCell();
    form->DiagSpreadView(1)->setFocus();
    QTest::keyClick(form->DiagSpreadView(1), Qt::Key_Return);
    EXPECT_EQ(grid(1, 9, 1), QStringLiteral("고친 문구,향후 경과 관찰이 필요함."));

    // the kind has fifteen lines: what does not fit is not written, and the user is told once
    const int lines = form->DiagSpread(1).maxRows();
    ASSERT_EQ(lines, 15);
    form->DiagSpread(1).setText(1, 13, QStringLiteral("열셋"));
    messages.clear();
    Q_EMIT form->DiagSelView()->cellClicked(2, 3);  // a group of three from line 14
    EXPECT_EQ(grid(1, 14, 1), QStringLiteral("상기 환자는 약 4주간의 통원 치료를 요함."));
    EXPECT_FALSE(grid(1, 15, 1).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("더 쓸 줄이 없습니다 (15줄까지).")});
    messages.clear();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);  // one phrase after the last line
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("더 쓸 줄이 없습니다 (15줄까지).")});
    EXPECT_EQ(form->DiagSpread(1).maxRows(), lines);
    EXPECT_EQ(form->DiagSpread(1).activeRow(), lines);
}

TEST_F(FrmDiagnose2Test, ANewPhraseTypedAcrossItsRowWithTabIsStoredWhole) {
    open(QStringLiteral("00123"));
    sheet::SheetView* view = form->DiagSelView();
    sheet::Sheet& sel = form->DiagSelSpread();
    Q_EMIT view->cellClicked(1, 0);  // the heading: edit mode
    ASSERT_EQ(sel.operationMode(), sheet::OperationMode::Normal);
    sel.setActiveCell(1, 6);  // the first empty row
    view->showActiveCell();
    view->setFocus();
    // the code, Tab, the group, Tab (the row is stored and the book grows by a row), the phrase, Enter
    const auto type = [](const QString& text, Qt::Key then) {
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), {});
        QTest::keyClick(QApplication::focusWidget(), then);
        QCoreApplication::processEvents();
    };
    type(QStringLiteral("A5"), Qt::Key_Tab);
    type(QStringLiteral("01"), Qt::Key_Tab);
    type(QStringLiteral("입원 치료 필요"), Qt::Key_Return);
    EXPECT_EQ(sel.text(3, 6), QStringLiteral("입원 치료 필요"));
    // The row is typed code first and group second, but its key puts the group first, joined by a
    // caret: 01^A5. The phrase arrives after the row was already stored by the second Tab, so
    // finding it under this key shows that the later cell updated the same record.
    EXPECT_EQ(column(QStringLiteral("SELECT Nm FROM sel WHERE \"Key\" = ?"), {QStringLiteral("01^A5")}), QStringLiteral("입원 치료 필요"));
    EXPECT_EQ(sel.text(1, 1), QStringLiteral("01"));  // nothing of it elsewhere
}

TEST_F(FrmDiagnose2Test, TheListTabAndTheChartTab) {
    open(QStringLiteral("00123"));
    messages.answerNo();
    press(Qt::Key_Insert);
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    messages.answerNo();
    press(Qt::Key_Insert);
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00123"));
    EXPECT_EQ(form->DiagListSpread().text(2, 2), QStringLiteral("00124"));
    // The list now narrows to the chart number on the sheet, which is 00124 because the save keeps
    // it. One certificate is left and the grid has 11 rows, against 10 when the list is empty: ten
    // blank rows follow the data.
    form->ChkList()->click();
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00124"));
    EXPECT_TRUE(form->DiagListSpread().text(2, 2).isEmpty());
    EXPECT_EQ(form->DiagListSpread().maxRows(), 11);

    form->SSTab1()->setCurrentIndex(2);
    EXPECT_TRUE(form->Chart_Loaded());
    EXPECT_GT(form->ChtSp10().lastRowWithData(), 0);
    // The marker tells a kept grid from a reloaded one. Going to another tab and back must leave
    // it standing, since the chart is read on the first visit only, while the button's click reads
    // it again and overwrites the marker.
    form->ChtSp10().setText(1, 1, QStringLiteral("marker"));
    form->SSTab1()->setCurrentIndex(1);
    form->SSTab1()->setCurrentIndex(2);
    EXPECT_EQ(form->ChtSp10().text(1, 1), QStringLiteral("marker"));  // loaded once
    Q_EMIT form->SSCommand6()->clicked();
    EXPECT_NE(form->ChtSp10().text(1, 1), QStringLiteral("marker"));
    // The column number in the month grid equals the month, so the current month's cell is found
    // without a search. Column 13 holds the year.
    EXPECT_EQ(form->chtmonth().foreColor(QDate::currentDate().month(), 2), 128);
}

TEST_F(FrmDiagnose2Test, AListThatCannotBeReadIsEmptiedFirstAndTold) {
    open(QStringLiteral("00123"));
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00123"));
    ASSERT_TRUE(QFile::remove(db::databaseFile(Diagnose_Db_Path).path));
    messages.clear();
    // The list has to be emptied before the read is tried. If it were cleared only after a
    // successful read, the row of 00123 would still be there and look like a valid answer beside
    // the error message.
    form->New_Sheet();  // the list of every certificate of the kind
    EXPECT_EQ(messages.shown().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->DiagListSpread().text(2, 1).isEmpty());  // no row of what the list showed before
    EXPECT_TRUE(form->DiagListSpread().text(4, 1).isEmpty());
    EXPECT_EQ(form->DiagListSpread().maxRows(), 10);
    EXPECT_EQ(form->DiagListSpread().activeRow(), 1);
}

TEST_F(FrmDiagnose2Test, QuestionMarkOpensTheDiseasePickerAndTakesItsAnswer) {
    open(QStringLiteral("00123"));
    sheet::Sheet& g = form->DiagSpread(0);
    g.setText(1, 3, QStringLiteral("?"));
    g.setActiveCell(1, 3);
    form->DiagSpreadView(0)->showActiveCell();
    form->DiagSpreadView(0)->setFocus();
    // The timer has to be set before Enter is pressed: the picker is modal and runs its own event
    // loop inside keyClick, so nothing after that line runs until the picker is closed. The
    // scheduled code works inside that loop, finds the dialog as the active modal widget and
    // confirms the first hit.
    QTimer::singleShot(50, [] {
        auto* picker = qobject_cast<pickers::FrmData*>(QApplication::activeModalWidget());
        ASSERT_TRUE(picker);
        QTest::qWait(50);
        pickers::DiseasePage* p = picker->diseasePage();
        qel::testing::enterText(p->Text21(), QStringLiteral("편두통"));
        QTest::keyClick(p->resultView(), Qt::Key_Return);
    });
    QTest::keyClick(form->DiagSpreadView(0), Qt::Key_Return);
    EXPECT_EQ(g.text(1, 3), QStringLiteral("G43.9"));
    EXPECT_EQ(g.text(2, 3), QStringLiteral("상세불명의 편두통"));
    EXPECT_EQ(g.activeRow(), 4);

    // A trailing minus marks the left side, a plus the right and an asterisk both sides. The
    // marker is taken off for the look-up, put back on the upper-cased code and written out in
    // front of the name.
    g.setText(1, 4, QStringLiteral("s93.4-"));  // typed with a side marker
    form->Find_Dis_Code(g.text(1, 4), 4);
    EXPECT_EQ(g.text(1, 4), QStringLiteral("S93.4-"));
    EXPECT_EQ(g.text(2, 4), QStringLiteral("(좌측)발목의 염좌 및 긴장"));
    form->Find_Dis_Code(QStringLiteral("NOPE"), 4);
    EXPECT_TRUE(g.text(1, 4).isEmpty());
    EXPECT_TRUE(g.text(2, 4).isEmpty());
}

TEST_F(FrmDiagnose2Test, TheChartsDiagnosesEndAtTheFirstEmptyCodeAndTakeTheirNamesByTheNameSwitch) {
    open(QStringLiteral("00123"));
    // the issue month's record of a patient with three codes (by month and by day)
    const QString issue = form->controlText(Ref::date(3));
    const QString ymd = QString(issue).remove(u'-');
    const QString month = chartDbPath(issue.mid(2, 2) + issue.mid(5, 2));
    const QStringList fields{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Sw"), QStringLiteral("Code1"), QStringLiteral("Code2"),
                             QStringLiteral("Code3"), QStringLiteral("Nm1"), QStringLiteral("Nm2"), QStringLiteral("Nm3")};
    const QVariantList record{QStringLiteral("00199^01"), QStringLiteral("00199"), QStringLiteral("01"), QStringLiteral("i10"),
                              QStringLiteral("J06.9"), QStringLiteral("S93.4+"), QStringLiteral("Hypertension"), QStringLiteral("URI"),
                              QStringLiteral("Ankle sprain")};
    QVariantList byDay = record;
    // The daily record's key is the monthly one with the day added, such as 00199^01^20261130, and
    // the day is also a column of its own. It is appended last to match the place of YMD in the
    // field list passed with it.
    byDay[0] = QStringLiteral("00199^01^") + ymd;
    byDay << ymd;
    ASSERT_FALSE(demo::insertRows(month, QStringLiteral("Dis"), fields, {record}));
    ASSERT_FALSE(demo::insertRows(month, QStringLiteral("disday"), fields + QStringList{QStringLiteral("YMD")}, {byDay}));
    form->focusChartBox();
    form->setControlText(Ref::mask(0), QStringLiteral("00199"));
    form->DiagMask_Enter(0);
    sheet::Sheet& g = form->DiagSpread(0);
    // The code was stored as i10 and is shown in capitals. Its name is the dictionary's Korean one
    // and not the English text of the chart record, because the name switch stands on 1, its state
    // after opening.
    EXPECT_EQ(g.text(1, 1), QStringLiteral("I10"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("본태성(일차성) 고혈압"));
    EXPECT_EQ(g.text(2, 3), QStringLiteral("(우측)발목의 염좌 및 긴장"));
    // a number nothing is stored under fills again: the empty fourth code ends it, its name and the rows below stay
    for (int r = 4; r <= 6; ++r) {
        g.setText(1, r, QStringLiteral("Z%1").arg(r));
        g.setText(2, r, QStringLiteral("병명 %1").arg(r));
    }
    form->DiagMask_Enter(1);
    EXPECT_TRUE(g.text(1, 4).isEmpty());
    EXPECT_EQ(g.text(2, 4), QStringLiteral("병명 4"));
    EXPECT_EQ(g.text(1, 5), QStringLiteral("Z5"));
    EXPECT_EQ(g.text(2, 6), QStringLiteral("병명 6"));
    // "영문명칭": the names the chart record holds
    form->Option_Mode()->choose(0);
    form->DiagMask_Enter(1);
    EXPECT_EQ(g.text(1, 3), QStringLiteral("S93.4+"));
    // With the switch on 0 the names come from the chart record as they stand, so the third one
    // has no side in front of it although its code keeps the plus.
    EXPECT_EQ(g.text(2, 1), QStringLiteral("Hypertension"));
    EXPECT_EQ(g.text(2, 3), QStringLiteral("Ankle sprain"));
}

TEST_F(FrmDiagnose2Test, ACodeIsLookedUpByTheCodeModeAndItsSideMarker) {
    open(QStringLiteral("00123"));
    const QString ankle = QStringLiteral("발목의 염좌 및 긴장");  // S93.4, no own code
    const QString uri = QStringLiteral("상세불명의 급성 상기도감염");  // J06.9, own code URI
    // a code of the dictionary that itself ends in "*", as the classification's asterisk codes do
    const QString meningitis = QStringLiteral("달리 분류된 세균성 질환에서의 수막염");
    ASSERT_FALSE(demo::insertRows(Dis_Db_Path, QStringLiteral("Dis"), {QStringLiteral("Code"), QStringLiteral("Nmk")},
                                  {{QStringLiteral("G01*"), meningitis}}));
    // The mode goes into Setup_Value[132] and ownCodesStored into Setup_Value[286] before the
    // look-up. Take mode 03 with uri-: the minus is cut off, URI is no standard code but is a
    // clinic's own one, and that leads to J06.9. The marker comes back, so the row shows J06.9-
    // and the name begins with the word for left.
    const struct {
        const char* mode;
        const char* ownCodesStored;
        const char* typed;
        const char* code;
        QString name;
    } cases[] = {
        {"01", "", "uri", "J06.9", uri},                             // an own code found through the clinic's codes
        {"01", "", "s93.4+", "S93.4+", QStringLiteral("(우측)") + ankle},
        {"01", "", "uri+", "", {}},                                  // with a marker only the standard codes count
        {"02", "", "s93.4+", "S93.4+", QStringLiteral("(우측)") + ankle},  // no own code: found by its standard code, shown as typed
        {"02", "", "uri*", "URI*", QStringLiteral("(양측)") + uri},
        {"02", "YES", "j06.9", "URI", uri},                          // found as typed: the code the clinic stores
        {"03", "", "uri-", "J06.9-", QStringLiteral("(좌측)") + uri},  // the standard codes first, then the own
        {"02", "", "xx9+", "", {}},                                  // found nowhere: the row is emptied
        {"01", "", "g01*", "G01*", QStringLiteral("(양측)") + meningitis},  // found as typed: no marker was cut off
        {"02", "", "g01*", "G01*", QStringLiteral("(양측)") + meningitis},
    };
    sheet::Sheet& g = form->DiagSpread(0);
    for (const auto& c : cases) {
        Setup_Value[132] = QString::fromLatin1(c.mode);
        Setup_Value[286] = QString::fromLatin1(c.ownCodesStored);
        g.setText(1, 2, QString::fromLatin1(c.typed));
        // An old name is put in beforehand, so that the cases found nowhere prove that the name is
        // cleared together with the code.
        g.setText(2, 2, QStringLiteral("이전 병명"));
        form->Find_Dis_Code(g.text(1, 2), 2);
        EXPECT_EQ(g.text(1, 2), QString::fromLatin1(c.code)) << c.mode << " " << c.typed;
        EXPECT_EQ(g.text(2, 2), c.name) << c.mode << " " << c.typed;
        // The cursor moves on from row 2 to row 3 whether or not the code was found. On row 6
        // there is no next diagnosis, which is why the check after the loop expects it to stay.
        EXPECT_EQ(g.activeRow(), 3) << c.typed;
    }
    // Enter on the last row leaves the cursor there
    form->Find_Dis_Code(QStringLiteral("I10"), 6);
    EXPECT_EQ(g.activeRow(), 6);
    EXPECT_EQ(g.activeCol(), 1);
}

TEST_F(FrmDiagnose2Test, SaveAnsweredNoPrintsNothingAndStartsANewSheet) {
    open(QStringLiteral("00123"));
    sheet::SheetView* opinion = form->DiagSpreadView(1);
    form->DiagSpread(1).setActiveCell(1, 2);
    ASSERT_TRUE(opinion->startEdit());  // a line still being typed when Ins comes is saved with the rest
    auto* editor = opinion->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("typing"));
    messages.answerNo();
    // The key goes to the cell's open editor, which has the focus, and not to the form. It still
    // has to start the save, and the text must be taken from the editor into the sheet before the
    // record is built, or tt22 would lack it.
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(kYear + QStringLiteral("000102"), "tt22"), QStringLiteral("typing"));
    EXPECT_TRUE(printer.actions.empty());
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
}

TEST_F(FrmDiagnose2Test, EveryOpinionLineHasItsRuleUnderIt) {
    open();
    const sheet::Sheet& layout = form->PrintSpread();  // diagprint2.ss2 as the screen loaded it
    for (int row = 16; row <= 29; ++row)
        EXPECT_EQ(layout.effective(3, row).border[static_cast<size_t>(sheet::Side::Bottom)], sheet::BorderStyle::Dotted) << row;
    EXPECT_EQ(layout.effective(3, 30).border[static_cast<size_t>(sheet::Side::Bottom)], sheet::BorderStyle::Thin);  // the table's
}

TEST_F(FrmDiagnose2Test, OnsetAndDiagnosisKindOnThePrint) {
    open(QStringLiteral("00123"));
    form->setControlText(Ref::date(1), QStringLiteral("2026-11-30"));
    const struct {
        // Onset 0 prints the word for unknown even though a date stands in the box, 1 prints the
        // date with the note that the patient stated it, and -1, no choice, prints the date alone.
        // Kind picks which of the two squares is filled, and -1 leaves both empty.
        int onset, kind;
        const char16_t *c15, *c10, *c12;
    } cases[] = {
        {0, -1, u"  불명", u"□임상적추정", u"□최종  진단"},
        {1, 0, u" 2026-11-30  (환자진술에 의함)", u"■임상적추정", u"□최종  진단"},
        {-1, 1, u"  2026-11-30", u"□임상적추정", u"■최종  진단"},
    };
    for (const auto& c : cases) {
        form->optionGroup(1)->choose(c.onset);
        form->optionGroup(0)->choose(c.kind);
        messages.answerYes();
        press(Qt::Key_F7);
        ASSERT_FALSE(printer.actions.empty());
        const sheet::Sheet& p = printer.actions.back().sheet;
        EXPECT_EQ(p.text(3, 15), QString::fromUtf16(c.c15));
        EXPECT_EQ(p.text(2, 10), QString::fromUtf16(c.c10));
        EXPECT_EQ(p.text(2, 12), QString::fromUtf16(c.c12));
    }
    // the fresh sheet was stored by its first print, once; the later prints of the stored sheet did not save it
    EXPECT_EQ(stored(), 1);
    // The second round chose onset 1, which would be stored as 2. The column still holds 1 from
    // the first print, so later prints took their values from the screen without touching the
    // record.
    EXPECT_EQ(field(kYear + QStringLiteral("000102"), "tn2"), QStringLiteral("1"));
}

TEST_F(FrmDiagnose2Test, APrintFailureIsReportedAndThePrinterPutBack) {
    open(QStringLiteral("00123"));
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("PDF");
    // The failure is armed for one print. The default printer had been switched to the certificate
    // printer by then, so the check for PDF below shows that the after-print printer of entry 460
    // is set again on the error path too.
    printer.failNext = true;
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("출력하지 못했습니다.")));
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
    messages.answerNo();
    press(Qt::Key_F7);  // No: nothing printed, the printer untouched
    EXPECT_TRUE(printer.actions.empty());

    // the certificate printer cannot be made the default: told, and nothing goes to the other printer
    const QString winIni = paths::mapPath(kWinIni).path;
    ASSERT_TRUE(QFile::remove(winIni));
    // A directory now stands where the ini file was, so it can be neither read nor written as a
    // file. Changing the default printer fails without any need to alter permissions. It stays in
    // place for the last case as well, where setting the after-print printer has to fail.
    ASSERT_TRUE(QDir().mkpath(winIni));
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_TRUE(printer.actions.empty());
    // The first message is the print question and the second names the printer that could not be
    // set. The order of work matters here: the switch comes before the print, so the page cannot
    // end up on whatever printer happens to be the default.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("Cert Printer")));

    // no certificate printer named, and the after-print printer cannot be put back: printed, and told
    Setup_Value[462] = QString();
    Setup_Value[460] = QStringLiteral("Office");
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(printer.actions.size(), 1u);
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("되돌리지 못했습니다"))) << messages.texts().join(u'|').toStdString();
}

TEST_F(FrmDiagnose2Test, HangulTypedIntoTheGridsArrivesAsTypedAndTheCodeColumnKeepsTheInputMethod) {
    open(QStringLiteral("00123"));
    auto clickCell = [](sheet::SheetView* view, int col, int row) {
        const QRect r = view->visualRect(view->sheetModel()->indexOf(col, row));
        // A view based on Qt's item views gets its mouse events through the viewport, and
        // visualRect gives positions in the viewport's coordinates. Sending the click to the view
        // itself would miss the cell.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    };
    // a line of the opinion grid and the name of a diagnosis take Hangul as a text box does
    const struct {
        int grid, col, row;
    } cells[] = {{1, 1, 2}, {0, 2, 4}};
    for (const auto& c : cells) {
        clickCell(form->DiagSpreadView(c.grid), c.col, c.row);
        qel::testing::HangulTyping typing;
        typing.typeSangi();
        typing.finish(Qt::Key_Return);
        EXPECT_EQ(grid(c.grid, c.row, c.col), QStringLiteral("상기 환자는")) << c.grid;
        EXPECT_EQ(typing.interrupted, 0) << c.grid;
    }
    // a code typed in Latin letters is looked up
    sheet::SheetView* diagnoses = form->DiagSpreadView(0);
    clickCell(diagnoses, 1, 5);
    // The first letter goes to the view and opens the editor, which takes the focus. The rest is
    // therefore sent to whatever widget has the focus by then.
    QTest::keyClicks(diagnoses, QStringLiteral("J"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("06.9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid(0, 5, 1), QStringLiteral("J06.9"));
    EXPECT_EQ(grid(0, 5, 2), QStringLiteral("상세불명의 급성 상기도감염"));
    // moving into the code column switches the input to nothing else: a composition opens it as any other cell
    clickCell(diagnoses, 2, 6);
    clickCell(diagnoses, 1, 6);
    qel::testing::HangulTyping typing;
    EXPECT_TRUE(typing.key({{}, QStringLiteral("ㅓ")}));
    EXPECT_TRUE(diagnoses->isEditing());
}

TEST_F(FrmDiagnose2Test, AFieldsWidthIsNoTypingLimitTheSaveNamesTheBoxThatDoesNotFit) {
    open(QStringLiteral("00123"));
    // Sends one commit event per syllable, as an input method does when a syllable is finished.
    // Key events would not do, since they carry no composed Hangul.
    const auto commit = [](const QString& syllables) {
        for (QChar c : syllables) {
            QInputMethodEvent e;
            e.setCommitString(QString(c));
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &e);
        }
    };
    // the name's field holds twelve bytes: the box takes the seventh syllable and more, without a note
    form->setControlText(Ref::text(0), QString());
    form->focusRef(Ref::text(0));
    // Six syllables of two bytes fill the name's 12 bytes exactly, and the letter typed next makes
    // 13. The box has to accept it, because the width is checked at the save and not while typing.
    commit(QStringLiteral("가나다라마바"));
    press(Qt::Key_A);
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("가나다라마바a"));
    // a line of the opinion past its sixty bytes
    const QString typed = QStringLiteral("Lumbar sprain (L4-L5), 2 weeks : 요추부 MRI 정밀검사를 의뢰함.");
    // Guards the test's own data: should the text ever be shortened to 60 bytes or less, the
    // refusal expected further down would no longer be put to the test.
    ASSERT_GT(text::cp949Length(typed), 60);
    const QRect first = form->DiagSpreadView(1)->visualRect(form->DiagSpreadView(1)->sheetModel()->indexOf(1, 1));
    QTest::mouseClick(form->DiagSpreadView(1)->viewport(), Qt::LeftButton, {}, first.center());
    for (QChar c : typed) {
        if (c.unicode() < 0x80) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        else commit(QString(c));
    }
    press(Qt::Key_Return);
    EXPECT_EQ(grid(1, 1, 1), typed);
    EXPECT_TRUE(form->chartNote()->text().isEmpty());

    // the save refuses the whole certificate, naming the box; the sheet keeps what was typed
    messages.clear();
    saveWithoutPrint();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("환자의 성명의 내용이 너무 깁니다. 줄여서 다시 저장하세요.")) << allMessages().toStdString();
    // Exactly 12 bytes is still allowed, so the name passes now and the check gets as far as the
    // first opinion line. Both were too long before, but a save reports one box at a time, the
    // name first.
    form->setControlText(Ref::text(0), QStringLiteral("가나다라마바"));
    messages.clear();
    saveWithoutPrint();
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(messages.texts().value(0).startsWith(QStringLiteral("향후치료의견 1줄의 내용이 너무 깁니다"))) << allMessages().toStdString();
    EXPECT_EQ(grid(1, 1, 1), typed);
}

TEST_F(FrmDiagnose2Test, TheWidestValuesASaveTakesPrintWholeAndReadable) {
    open(QStringLiteral("00123"));
    // Hangul with a blank after every fifth syllable, up to `bytes` bytes of the code page
    const struct {
        Ref ref;
        int bytes;
    } boxes[] = {{Ref::text(0), 12}, {Ref::text(1), 10}, {Ref::text(2), 60}, {Ref::text(3), 60}, {Ref::text(5), 60},
                 {Ref::text(6), 60}, {Ref::text(7), 20}, {Ref::text(8), 20}};
    for (const auto& b : boxes) form->setControlText(b.ref, widestText(b.bytes));
    form->setControlText(Ref::text(4), QStringLiteral("010-1234-5678/0219"));
    for (int r = 1; r <= 6; ++r) form->DiagSpread(0).setText(2, r, widestText(60));
    // The lines do not share one width: the first ten take 60 bytes and the last five take 80.
    // Filling each to its own limit lets the save succeed while giving the print its longest
    // possible texts.
    for (int r = 1; r <= 15; ++r) form->DiagSpread(1).setText(1, r, widestText(r <= 10 ? 60 : 80));
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(printer.actions.size(), 1u);
    // the form has room for them: each keeps (nearly) the type its box was designed with
    expectDrawnWhole(0.95);
    EXPECT_EQ(messages.shown().size(), 2u) << messages.texts().join(u'|').toStdString();  // the question and the file
}

TEST_F(FrmDiagnose2Test, PrintingASheetNeverStoredStoresItFirstUnderItsOwnNumber) {
    open(QStringLiteral("00123"));
    const QString first = kYear + QStringLiteral("000102");
    messages.answerNo();  // no print wanted: nothing is stored either
    press(Qt::Key_F7);
    EXPECT_EQ(stored(), 0);

    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(field(first, "tt2"), QStringLiteral("홍길동"));
    // The count covers both F7 presses, since the messages were not cleared between them: one
    // question was answered No and one Yes. The save that runs inside the second print must not
    // bring up a print question of its own.
    EXPECT_EQ(messages.texts().filter(QStringLiteral("출력 합니다")).size(), 2);  // one question a print, no second one
    ASSERT_EQ(printer.actions.size(), 1u);
    EXPECT_EQ(printer.actions[0].sheet.text(3, 4), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     수정"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));

    // the stored sheet prints what the screen shows, without saving it
    form->setControlText(Ref::text(0), QStringLiteral("고친 이름"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 2u);
    // The print takes its text from the screen, the record keeps the name it was stored with. The
    // two may differ from here on until the user saves with Ins.
    EXPECT_EQ(printer.actions[1].sheet.text(3, 6), QStringLiteral("고친 이름"));
    EXPECT_EQ(field(first, "tt2"), QStringLiteral("홍길동"));

    // another workstation took the next number meanwhile: the print stores nothing over it and prints nothing
    form->focusChartBox();
    form->DiagMask_Enter(0);
    ASSERT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0002"));
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt2")},
                                  {{kYear + QStringLiteral("000202"), kYear, QStringLiteral("0002"), QStringLiteral("02"), QStringLiteral("다른 환자")}}));
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    // The count stays at the two earlier prints. The clash is found when the new sheet is stored,
    // which comes before the printing, so no page goes out under a number that belongs to another
    // record. The form then offers 0003.
    EXPECT_EQ(printer.actions.size(), 2u);
    EXPECT_EQ(field(kYear + QStringLiteral("000202"), "tt2"), QStringLiteral("다른 환자"));
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("다시 저장하세요"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0003"));

    // a save that fails prints nothing
    form->setControlText(Ref::text(0), QStringLiteral("아주아주긴이름입니다"));
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(printer.actions.size(), 2u);
    // The two rows are this form's 0001 and the other workstation's 0002. The name of 20 bytes
    // stopped the save, and with it the print that depends on it.
    EXPECT_EQ(stored(), 2);
}

TEST_F(FrmDiagnose2Test, DateBoxesHoldARealDateOrNothing) {
    open(QStringLiteral("00123"));
    // Box 1 is the onset date, 2 the date of diagnosis and 3 the date of issue. The message
    // repeats the rejected text in brackets, and with nothing typed the brackets are left out as
    // well. The onset box is missing from the empty cases because it may be empty.
    const struct {
        int box;
        const char* typed;
        const char16_t* message;
    } refused[] = {
        {1, "2026-02-30", u"발병 일자를 정확히 입력하세요 (2026-02-30)"},
        {2, "2026-13-99", u"진단 일자를 정확히 입력하세요 (2026-13-99)"},
        {3, "2026--", u"발행 일자를 정확히 입력하세요 (2026--)"},
        {3, "", u"발행 일자를 정확히 입력하세요"},
    };
    for (const auto& r : refused) {
        form->setControlText(Ref::date(r.box), QString::fromLatin1(r.typed));
        messages.clear();
        press(Qt::Key_Insert);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf16(r.message)}) << r.typed;
        messages.clear();
        messages.answerYes();
        press(Qt::Key_F7);  // nor printed
        // The date check runs before the print question, so the refusal is the single text shown
        // and the queued Yes is not used.
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf16(r.message)}) << r.typed;
        EXPECT_EQ(stored(), 0) << r.typed;
        EXPECT_TRUE(printer.actions.empty()) << r.typed;
        EXPECT_EQ(messages.unanswered(), 0);
        messages.answerNo();  // the Yes left over
        // The box gets a valid date again, so that the next round fails on its own box and not on
        // the one before it.
        form->setControlText(Ref::date(r.box), kToday);
    }
    EXPECT_TRUE(form->DiagCombo(3)->lineEdit()->hasFocus());  // the box named
    form->DiagCombo(1)->clear();  // an onset date may be left empty; an issue date may not
    messages.clear();
    messages.answerNo();
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    // An onset date left empty is stored as one blank, as other unused columns are, and not as an
    // empty text or the current day.
    EXPECT_EQ(field(kYear + QStringLiteral("000102"), "tt41"), QStringLiteral(" "));
    EXPECT_EQ(field(kYear + QStringLiteral("000102"), "tt43"), kToday);
}

TEST_F(FrmDiagnose2Test, AFreshScreenIsDatedAtItsLoadAndAnUnknownChartSaysNothing) {
    open(QString());
    for (int box : {1, 2, 3}) EXPECT_EQ(form->controlText(Ref::date(box)), kToday) << box;
    EXPECT_EQ(form->optionGroup(1)->chosen(), 0);  // "불명", as a new sheet has it
    // straight into the number box, no new sheet on the way: the certificate still gets its dates
    form->Diagmask(1)->setFocus();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0005"));
    // Nothing is stored under 0005, so Enter leaves a new sheet with that number. It is saved
    // without a chart number and without having passed through the chart box, where a new sheet
    // would otherwise have been started.
    QTest::keyClick(form->Diagmask(1), Qt::Key_Return);
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(field(kYear + QStringLiteral("000502"), "tt43"), kToday);
    EXPECT_EQ(field(kYear + QStringLiteral("000502"), "tt41"), kToday);

    // a chart number the register does not have: the patient block stays empty, no message, no note, and still a
    // number
    messages.clear();
    form->setControlText(Ref::mask(0), QStringLiteral("99999"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(form->chartNote()->text().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    // The proposal is one above the highest stored number and does not fill gaps: only 0005 is
    // stored, 0001 to 0004 are free, and 0006 is offered.
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0006"));
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(form->chartNote()->text().isEmpty());
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("홍길동"));
}

TEST_F(FrmDiagnose2Test, AnUnknownHandedOverChartLeavesThePatientBlockEmptyWithoutAWord) {
    open(QStringLiteral("99999"));
    EXPECT_TRUE(form->chartNote()->text().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("99999"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("일 반 진 단 서     신규"));
}

TEST_F(FrmDiagnose2Test, ATypedCopiesTextIsNoItemAndPrintsOneCopy) {
    open(QStringLiteral("00123"));
    QComboBox* copies = form->p_Combo1();
    copies->setFocus();
    copies->lineEdit()->selectAll();
    QTest::keyClicks(copies->lineEdit(), QStringLiteral("2"));
    QTest::keyClick(copies->lineEdit(), Qt::Key_Return);
    // An editable QComboBox normally adds the typed text as a new item on Enter. The count of 5
    // shows that this is switched off, and the typed 2 does not pick the entry for two copies
    // either, so one copy is printed and the box falls back to its first item.
    EXPECT_EQ(copies->count(), 5);
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(printer.actions.size(), 1u);
    EXPECT_EQ(copies->currentIndex(), 0);
    EXPECT_EQ(copies->currentText(), QStringLiteral(" 1 매"));
}

TEST_F(FrmDiagnose2Test, APrintOnAFullDiskKeepsWinIniWholeAndTellsThatThePrinterWasNotSwitched) {
    open(QStringLiteral("00123"));
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("PDF");
    // Both printers are chosen once while the disk still has room, so the later failure cannot be
    // blamed on a printer unknown to the ini file. PDF comes last and is the default that has to
    // survive.
    ASSERT_TRUE(Choose_Default_Printer(QStringLiteral("Cert Printer")));  // listed in [devices]
    ASSERT_TRUE(Set_Default_Printer(QStringLiteral("PDF")));
    // A sheet that was never stored would be saved by its first print, and on a full disk that
    // save would fail first. Storing and reloading it now takes this step out of the way, so that
    // F7 gets as far as the printer switch.
    saveWithoutPrint();
    lookUp(QStringLiteral("0001"));
    const QString winIni = paths::mapPath(kWinIni).path;
    QFile f(winIni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    messages.clear();
    messages.answerYes();
    {
        // The disk counts as full while this object lives. The block ends it right after the key,
        // so that the checks below run under normal conditions.
        qel::testing::FullDisk full;
        press(Qt::Key_F7);
    }
    EXPECT_TRUE(printer.actions.empty());
    ASSERT_EQ(messages.shown().size(), 2u) << allMessages().toStdString();
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("Cert Printer"))) << allMessages().toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The comparison is byte for byte: a write that emptied the file before it noticed the lack of
    // space would show here, even if the default printer's name could still be read.
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
}

TEST_F(FrmDiagnose2Test, AClinicsPrintLayoutTooSmallForTheCertificatesCellsGivesWayToTheProgramsOwn) {
    // The certificate writes to cells as far as column 9 and row 44, such as the code at (9, 9)
    // and the doctor's line at (3, 44). A layout with 8 columns and 44 rows is therefore refused
    // like the one with a single cell, and 9 by 44 is the smallest that is used.
    const struct {
        const char* what;
        const char* layout;
        bool clinics;
    } cases[] = {
        {"one cell", "qel-sheet 1\nsheet cols=1 rows=1\ncell 1,1 text=\"한빛의원 양식\"\n", false},
        {"the rows of the form but a column short", "qel-sheet 1\nsheet cols=8 rows=44\ncell 1,1 text=\"한빛의원 양식\"\n", false},
        {"the form's size", "qel-sheet 1\nsheet cols=9 rows=44\ncell 1,1 text=\"한빛의원 양식\"\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(root() + QStringLiteral("/ss_tab"));
        QFile f(root() + QStringLiteral("/ss_tab/diagprint2.ss2"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.layout);
        f.close();
        // The layout file has to be written before this call, because the screen loads its print
        // layout when it is opened. For the same reason the form is discarded at the end of each
        // round.
        open(QStringLiteral("00123"));
        const sheet::Sheet& p = printedSheet();
        EXPECT_EQ(p.text(1, 1) == QStringLiteral("한빛의원 양식"), c.clinics);
        qel::cert::testing::expectCells(p, {{3, 3, QStringLiteral("00123")}, {3, 6, QStringLiteral("홍길동")}, {4, 36, kToday}});
        EXPECT_EQ(messages.texts().last(), QStringLiteral("출력한 파일: ") + printer.actions.back().destination.pdfPath);
        form.reset();
    }
}

TEST_F(FrmDiagnose2Test, APrintForAPrinterThisMachineLacksSaysItWentToAPdf) {
    open(QStringLiteral("00123"));
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("PDF");
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u);
    const QString pdf = printer.actions[0].destination.pdfPath;
    EXPECT_TRUE(pdf.startsWith(root() + QStringLiteral("/print/02-"))) << pdf.toStdString();
    // The certificate printer could be set as default but is not present on the machine, so the
    // pages go to a PDF and the message names both the printer and the file. This differs from a
    // switch that fails, where nothing is printed.
    EXPECT_EQ(messages.texts().last(), QStringLiteral("프린터 Cert Printer이(가) 없어 PDF로 저장했습니다: ") + pdf);
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));  // put back after the print
}

TEST_F(FrmDiagnose2Test, TheChartTabShowsItsVisitDatesAndMonthsWhole) {
    open(QStringLiteral("00127"));
    form->SSTab1()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    sheet::SheetView* history = form->ChtSp10View();
    int dates = 0;
    for (int r = 1; r <= form->ChtSp10().maxRows(); ++r) {
        // Rows without a date in column 3 are passed over. The counter makes sure that the loop
        // has checked at least one date, since with an empty history it would pass without testing
        // anything.
        if (form->ChtSp10().text(3, r).isEmpty()) continue;
        ++dates;
        EXPECT_EQ(qel::testing::notShownWhole(history, 3, r), "") << r;
    }
    EXPECT_GT(dates, 0);
    sheet::SheetView* months = form->chtmonthView();
    ASSERT_FALSE(form->chtmonth().text(13, 2).isEmpty());  // this year's visits: the year shows
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 13; ++c) {
            if (form->chtmonth().text(c, r).isEmpty()) continue;
            EXPECT_EQ(qel::testing::notShownWhole(months, c, r, true), "") << c << "," << r;
        }
    }
}

TEST_F(FrmDiagnose2Test, AHandedOverNumberWithALineBreakReachesTheChartBox) {
    // the clipboard's text after "DIAG" is handed over as it stands, the line break of a copy included
    open(QStringLiteral("00127\r\n"));
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00127"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("최민수"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
}

TEST_F(FrmDiagnose2Test, TheFirstDayOfTheVisitDataCountsByItsYearAloneWithoutAMessage) {
    const auto visitsListed = [this](const QString& firstDay) {
        // The setting is read while Enter fills the visit list, so it has to be in place before
        // the call. The rows are then counted from the top as long as column 1 holds ten
        // characters, the length of a date such as 2026-11-30.
        Setup_Value[19] = firstDay;
        form->setControlText(Ref::mask(0), QStringLiteral("00123"));
        form->DiagMask_Enter(0);
        int n = 0;
        while (form->PersonSpread4().text(1, n + 1).size() == 10) ++n;
        return n;
    };
    open(QString());
    const int fromLastYear = visitsListed(QString::number(QDate::currentDate().year() - 1) + QStringLiteral("-01-01"));
    // ten characters that are no date: the year of their first four, as for the date itself
    EXPECT_EQ(visitsListed(QString::number(QDate::currentDate().year() - 1) + QStringLiteral("/01/01")), fromLastYear);
    // Month 13 and day 45 give a text of the right length that is no date. The count has to match
    // the valid 1 January, which shows that just the first four characters decide.
    EXPECT_EQ(visitsListed(QString::number(QDate::currentDate().year() - 1) + QStringLiteral("-13-45")), fromLastYear);
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    // Without at least one visit the comparisons above would hold as 0 = 0 and prove nothing.
    EXPECT_GT(fromLastYear, 0);
}

TEST_F(FrmDiagnose2Test, AVisitMonthWithoutItsChartDatabaseIsSkippedUntoldOneUnreadableIsNamed) {
    const QDate last = QDate::currentDate().addMonths(-1);
    // The month's file is named by the prefix in Setup_Value[30] and the year and month in two
    // digits each, so October 2026 ends in 2610. addMonths also handles January, going back to
    // December of the year before.
    const QString file = db::databaseFile(Setup_Value[30] + last.toString(QStringLiteral("yyMM"))).path;
    ASSERT_TRUE(QFile::exists(file));  // the demo patient's visits of last month have their chart
    ASSERT_TRUE(QFile::remove(file));
    open(QStringLiteral("00123"));
    // The range is set before the chart tab is shown for the first time, because that first visit
    // loads the history and later visits do not repeat it.
    form->SlipComBo(0)->setCurrentIndex(3);  // "3. All"
    form->SSTab1()->setCurrentIndex(2);
    EXPECT_TRUE(form->Chart_Loaded());
    EXPECT_TRUE(form->missingMonths()->text().isEmpty()) << form->missingMonths()->text().toStdString();

    QFile junk(file);  // there, and no database: the history is not whole, and the tab says which month
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // Coming back to the tab would keep the loaded chart, so the button is needed to read the
    // history again and meet the damaged file.
    Q_EMIT form->SSCommand6()->clicked();
    EXPECT_EQ(form->missingMonths()->text(), QStringLiteral("차트 자료를 읽지 못한 달: ") + last.toString(QStringLiteral("yyyy-MM")));
}

TEST_F(FrmDiagnose2Test, TheOnsetOptionsStandInTheirWhiteBorderlessFrame) {
    open(QStringLiteral("00123"));
    const ui::Panel3D* frame = form->Frame1();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(frame->autoFillBackground());
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(frame->caption().isEmpty());
    // The position is given in twips, 1/1440 of an inch. At 96 dots per inch a pixel is 15 twips,
    // which makes this 212, 315 and a size of 161 by 25.
    EXPECT_EQ(frame->geometry(), ui::twipsRect(3180, 4725, 2415, 375));
    for (const QRadioButton* o : {form->OptYmd1(), form->OptYmd2()}) {
        ASSERT_TRUE(o);
        // The options are siblings of the frame and not its children, so both geometries are in
        // the same coordinates and can be compared directly. Qt paints siblings in the order of
        // the child list, so an option that came before the frame would be hidden behind its white
        // background.
        EXPECT_EQ(o->parentWidget(), frame->parentWidget());
        EXPECT_TRUE(frame->geometry().contains(o->geometry())) << o->text().toStdString();
        // drawn over the frame
        const QObjectList& siblings = frame->parentWidget()->children();
        EXPECT_GT(siblings.indexOf(o), siblings.indexOf(frame));
    }
    EXPECT_EQ(form->OptYmd1()->text(), QStringLiteral("불명"));
    EXPECT_EQ(form->OptYmd2()->text(), QStringLiteral("환자진술에 의함"));
    EXPECT_TRUE(form->OptYmd1()->isChecked());  // a new sheet: "불명"
}
