// The flows a kind's table steers: the focus order, the header's keys, the chart-number Enter's steps, the
// activation's variants, a certificate opened from the issued-certificate list, the List and Chart tabs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "FrameFixture.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "DemoFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kYear = QString::number(QDate::currentDate().year());

QWidget* focusTarget(Diag_Form& f, const Ref& r) {
    if (r.ctl == Ctl::Date) return f.DiagCombo(r.index)->lineEdit();
    return f.widgetOf(r);
}

}  // namespace

TEST_F(FrameTest, EnterDownAndUpFollowTheFocusTable) {
    open();
    const struct {
        Ref from;
        int key;
        Ref to;
    } steps[] = {
        {kName, Qt::Key_Return, kSex},           {kName, Qt::Key_Down, kSex},       {kSex, Qt::Key_Up, kName},
        {kSex, Qt::Key_Return, kAddress},        {kSex, Qt::Key_Down, kSex},        // Enter only: Down stays
        {kAddress, Qt::Key_Down, kKept},         {kPlace, Qt::Key_Return, {Ctl::Option, 8}},
        {kKept, Qt::Key_Return, Ref::check(kMale)}, {Ref::check(kMale), Qt::Key_Return, Ref::combo(kWard)},
        {Ref::combo(kWard), Qt::Key_Return, Ref::command(0)}, {kRrn, Qt::Key_Down, kName},
        {kPeriod, Qt::Key_Return, kIssue},       {kPeriod, Qt::Key_Down, kPeriod},  // a date box answers Enter only
        {Ref::mask(0), Qt::Key_Down, kAddress},  // Down in the chart box
        {kIssue, Qt::Key_Return, Ref::grid(kLines)},
    };
    for (const auto& s : steps) {
        form->focusRef(s.from);
        press(s.key);
        EXPECT_EQ(QApplication::focusWidget(), focusTarget(*form, s.to)) << int(s.from.ctl) << " " << s.from.index << " key " << s.key;
    }
    EXPECT_TRUE(text(kPlace).isEmpty());  // Down took the step without the look-up
    // a date box the order moves into is typed over whole
    form->focusRef(kPeriod);
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20260305"));
    EXPECT_EQ(text(kIssue), QStringLiteral("2026-03-05"));
    EXPECT_EQ(form->DiagSpread(kLines).activeCol(), 2);  // the grid's entry cell
    // Enter on the step with an action runs it first
    form->focusRef(kAddress);
    press(Qt::Key_Return);
    EXPECT_EQ(text(kPlace), QStringLiteral("찾음"));
    // Enter on the command button the order sent the focus to clicks it: here the save, refused without a number
    form->focusRef(Ref::command(0));
    press(Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("일련번호를 정확히 입력하세요")});
    // Up in the number box goes back to the chart box, which starts a new sheet
    form->setControlText(kName, QStringLiteral("지울 이름"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->focusRef(Ref::mask(1));
    press(Qt::Key_Up);
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    EXPECT_TRUE(text(kName).isEmpty());
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
    // Down in the number box looks the number up, or, where the kind says so, only moves on
    for (const bool loads : {true, false}) {
        open({}, [loads](KindSpec& k) { k.numberDownLoads = loads; });
        form->events.clear();
        form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
        form->focusRef(Ref::mask(1));
        press(Qt::Key_Down);
        EXPECT_EQ(form->events, loads ? QStringList{QStringLiteral("new")} : QStringList{}) << loads;
        EXPECT_EQ(QApplication::focusWidget(), focusTarget(*form, form->spec().afterNumberEnter)) << loads;
    }
}

TEST_F(FrameTest, TheChartNumberEnterRunsTheStepsTheKindHas) {
    open(QStringLiteral("00127"));
    EXPECT_EQ(text(kName), QStringLiteral("최민수"));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(form->DiagSpread(kDiseases).text(1, 3), QStringLiteral("E78.5"));  // three rows of the chart's six
    EXPECT_EQ(form->DiagSpread(kDiseases).maxRows(), 3);
    EXPECT_TRUE(form->DiagText(1)->hasFocus());  // the reload after the hand-over ends in the first field
    EXPECT_EQ(form->events, (QStringList{QStringLiteral("chart entered"), QStringLiteral("new")}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("시 험 증 명 서"));  // the kind has no caption marks

    open(QStringLiteral("00127"), [](KindSpec& k) {
        k.chartEnter.person = false;
        k.chartEnter.nextNumber = false;
        k.chartDiseases.onChartEnter = false;
    });
    EXPECT_TRUE(text(kName).isEmpty());
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(form->DiagSpread(kDiseases).text(1, 1).isEmpty());
    EXPECT_TRUE(form->DiagText(0)->hasFocus());  // after the chart Enter; no reload without a number
    EXPECT_EQ(form->events, QStringList{QStringLiteral("chart entered")});
}

TEST_F(FrameTest, ActivationVariants) {
    open(QStringLiteral("00123"), [](KindSpec& k) { k.activation.handOver = ActivationSpec::HandOver::None; });
    EXPECT_TRUE(text(kName).isEmpty());
    EXPECT_TRUE(form->First_Activate());

    // no reload: coming back keeps what was typed
    open(QStringLiteral("00123"), [](KindSpec& k) { k.activation.reload = ActivationSpec::Reload::None; });
    form->setControlText(kName, QStringLiteral("고친 이름"));
    activateAnother();
    activate();
    EXPECT_EQ(text(kName), QStringLiteral("고친 이름"));

    // a screen opened without a hand-over starts in the chart box, where a kind says nothing else
    open({});
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    open({}, [](KindSpec& k) { k.activation.chartFocus = ActivationSpec::ChartFocus::Never; });
    EXPECT_FALSE(form->Diagmask(0)->hasFocus());

    // the focus into the chart box at the first activation only
    open({}, [](KindSpec& k) { k.activation.chartFocus = ActivationSpec::ChartFocus::FirstActivation; });
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    form->focusRef(kName);
    activateAnother();
    activate();
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    // at every activation, and without a new sheet where the kind says so
    open({}, [](KindSpec& k) {
        k.activation.chartFocus = ActivationSpec::ChartFocus::Always;
        k.activation.chartFocusStartsSheet = false;
    });
    form->setControlText(kName, QStringLiteral("남는 이름"));
    form->focusRef(kName);
    activateAnother();
    activate();
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    EXPECT_EQ(text(kName), QStringLiteral("남는 이름"));

    // the whole list at every activation, whatever the tick says
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10")},
                                  {{key(QStringLiteral("0001")), kYear, QStringLiteral("0001"), QStringLiteral("91"), QStringLiteral("00123")},
                                   {key(QStringLiteral("0002")), kYear, QStringLiteral("0002"), QStringLiteral("91"), QStringLiteral("00124")}}));
    open({}, [](KindSpec& k) { k.activation.refillList = true; });
    form->ChkList()->setChecked(true);
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    activateAnother();
    activate();
    EXPECT_EQ(form->DiagListSpread().text(2, 2), QStringLiteral("00124"));
}

TEST_F(FrameTest, ComingBackToTheSheetKeepsWhatWasTypedAnotherNumberIsLoaded) {
    // a new sheet of the handed-over patient, then a loaded certificate
    open(QStringLiteral("00123"));
    ASSERT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    form->setControlText(kPlace, QStringLiteral("첫 장"));
    form->setControlText(kName, QStringLiteral("고친 이름"));
    activateAnother();
    activate();
    EXPECT_EQ(text(kPlace), QStringLiteral("첫 장"));
    EXPECT_EQ(text(kName), QStringLiteral("고친 이름"));

    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    ASSERT_EQ(text(kPlace), QStringLiteral("첫 장"));
    form->setControlText(kPlace, QStringLiteral("고치는 중"));
    activateAnother();
    activate();
    EXPECT_EQ(text(kPlace), QStringLiteral("고치는 중"));

    // a number put into the box without its Enter is loaded by the activation
    form->New_Sheet();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    EXPECT_EQ(text(kPlace), QStringLiteral("첫 장"));
}

TEST_F(FrameTest, ACertificateOpenedFromTheListLoadsAtTheActivationOrAtOnce) {
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt1")},
                                  {{key(), kYear, QStringLiteral("0001"), QStringLiteral("91"), QStringLiteral("00124"), QStringLiteral("저장된 이름")}}));
    // a screen not shown yet, whose first activation enters the chart box: the preset is taken before that focus
    // starts a new sheet
    form = std::make_unique<FixtureForm>(fixtureKind());
    form->openFromList(QStringLiteral("00124"), kYear + QStringLiteral("0001"));
    form->show();
    activate();
    EXPECT_EQ(text(kName), QStringLiteral("저장된 이름"));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(form->DiagText(1)->hasFocus());

    // an open screen loads it now and comes to the front
    form->New_Sheet();
    activateAnother();
    form->openFromList(QStringLiteral("00124"), kYear + QStringLiteral("0001"));
    EXPECT_EQ(text(kName), QStringLiteral("저장된 이름"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->sheetIsStored());
}

TEST_F(FrameTest, TheListOpensByNumberAloneAndTheTabsAreTheKinds) {
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt1"), QStringLiteral("tt41")},
                                  {{key(), kYear, QStringLiteral("0001"), QStringLiteral("91"), QStringLiteral("00124"), QStringLiteral("나중"), QStringLiteral("2024-01-02")},
                                   {key(QStringLiteral("0002")), kYear, QStringLiteral("0002"), QStringLiteral("91"), QStringLiteral("00123"), QStringLiteral("먼저"), QStringLiteral("2024-01-01")}}));
    open({}, [](KindSpec& k) {
        k.listOpen = {ListOpenSpec::Key::Number, kAddress};
        k.chartEnter.person = false;
        k.tabs.chart = false;
        k.tabs.listSorts = false;
    });
    EXPECT_EQ(form->SSTab1()->count(), 2);
    form->New_Sheet();  // the list the kind describes: by number, 50 spare rows
    ASSERT_EQ(form->DiagListSpread().maxRows(), 52);
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("나중"));
    Q_EMIT form->DiagListView()->cellClicked(3, 0);  // no sorting by the heading
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("나중"));
    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 2);
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0002"));
    EXPECT_EQ(text(kName), QStringLiteral("먼저"));
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00123"));  // from the certificate
    EXPECT_TRUE(form->DiagText(2)->hasFocus());
}

TEST_F(FrameTest, TheOriginalsNamesReachTheSameSteps) {
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt1")},
                                  {{key(), kYear, QStringLiteral("0001"), QStringLiteral("91"), QStringLiteral("00123"), QStringLiteral("저장된")}}));
    open(QStringLiteral("00123"));
    // the double-click on the list: the heading row opens nothing, a row its certificate
    form->SSTab1()->setCurrentIndex(1);
    form->setControlText(kName, QStringLiteral("화면"));
    form->DiagListSpread_DblClick(1, 0);
    EXPECT_EQ(text(kName), QStringLiteral("화면"));
    form->DiagListSpread_DblClick(1, 1);
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(text(kName), QStringLiteral("저장된"));
    // the number's look-up and the values a save takes
    form->setControlText(kName, QStringLiteral("바뀐"));
    EXPECT_EQ(form->Set_Diag_Buffer().text(kName), QStringLiteral("바뀐"));
    form->Find_Diag_Buffer();
    EXPECT_EQ(text(kName), QStringLiteral("저장된"));
}

TEST_F(FrameTest, TheMonthStripAnswersTheEventTheKindNames) {
    open(QStringLiteral("00127"), [](KindSpec& k) { k.tabs.monthEvent = TabsSpec::MonthEvent::Advance; });
    form->SSTab1()->setCurrentIndex(2);
    ASSERT_TRUE(form->Chart_Loaded());
    const int month = QDate::currentDate().month();
    ASSERT_EQ(form->chtmonth().foreColor(month, 2), 128);
    form->ChtSp10().setText(1, 1, QStringLiteral("marker"));
    Q_EMIT form->chtmonthView()->cellClicked(month, 2);  // a click does nothing here
    EXPECT_EQ(form->ChtSp10().text(1, 1), QStringLiteral("marker"));
    form->chtmonth().setActiveCell(month, 2);
    form->chtmonthView()->setFocus();
    QTest::keyClick(form->chtmonthView(), Qt::Key_Down);  // moving past the strip's edge from the month shows it
    EXPECT_NE(form->ChtSp10().text(1, 1), QStringLiteral("marker"));
}

TEST_F(FrameTest, TheSheetsPatientIsItsLastLookUpOrTheCertificateLoaded) {
    // what is typed before the first look-up belongs to the sheet of the number entered then
    open({});
    const Ref line = Ref::cell(kLines, 1, 2);
    form->setControlText(line, QStringLiteral("먼저 쓴 것"));
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(line), QStringLiteral("먼저 쓴 것"));

    // a control kept for its patient: kept by his new sheets, emptied by another patient's number
    open(QStringLiteral("00123"), [](KindSpec& k) {
        for (ControlSpec& c : k.controls)
            if (c.ref == kKept) c.atNewSheet = NewSheet::keepForPatient();
    });
    form->setControlText(kKept, QStringLiteral("그의 것"));
    form->focusChartBox();
    EXPECT_EQ(text(kKept), QStringLiteral("그의 것"));
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(kKept), QStringLiteral("그의 것"));
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(text(kKept).isEmpty());
    EXPECT_EQ(text(kName), QStringLiteral("김영희"));

    // a box emptied and its Enter: the sheet is still hers, another number is still another patient's
    form->setControlText(kPlace, QStringLiteral("그녀의 것"));
    form->setControlText(Ref::mask(0), {});
    form->DiagMask_Enter(0);
    form->setControlText(Ref::mask(0), QStringLiteral("00127"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(kName), QStringLiteral("최민수"));
    EXPECT_NE(text(kPlace), QStringLiteral("그녀의 것"));

    // the save button clicked with another patient's number in the box refuses it (the focus leaving the box to
    // the command bar looks nothing up)
    form->focusRef(Ref::mask(0));
    form->setControlText(kPlace, QStringLiteral("그의 것"));
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    messages.clear();
    QTest::mouseClick(form->DiagCom(0), Qt::LeftButton);
    EXPECT_EQ(stored(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral("저장하지 않았습니다."))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(text(kPlace), QStringLiteral("그의 것"));

    // a certificate loaded by its number: the sheet is its patient's, whatever the box held before
    form->setControlText(Ref::mask(0), QStringLiteral("00127"));
    form->DiagMask_Enter(0);
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    ASSERT_EQ(text(Ref::mask(0)), QStringLiteral("00127"));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_TRUE(messages.texts().filter(QStringLiteral("조회하세요")).isEmpty()) << messages.texts().join(u'|').toStdString();
}
