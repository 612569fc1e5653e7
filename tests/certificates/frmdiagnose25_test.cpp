// The medical-aid days extension application's screen: the hand-over into its boxes on the board, the medical-aid
// class, what a save stores and a reload brings back, the code boxes' look-up, the keys along the form, the phrase
// pick, the save's refusals and failures, the delete and the print's cells.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "FrmDiagnose25.h"
#include "GuiHelpers.h"
#include "PerControlScreen.h"
#include "core/certlist/IssuedCertificates.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using qel::testing::enterText;

namespace {

using cert::testing::expectCells;
using qel::testing::failWhenWritten;
using cert::testing::kToday;
using cert::testing::kYear;

class FrmDiagnose25Test : public qel::testing::PerControlScreenTest<FrmDiagnose25> {
protected:
    QString text(int i) { return form->controlText(Ref::text(i)); }
    void setPatientClass(const QString& chart, int gb1) {
        const db::DbError e = execute(Person_Db_Path, QStringLiteral("UPDATE Person SET Gb1 = ? WHERE Code = ?"), {gb1, chart});
        ASSERT_FALSE(e) << e.description.toStdString();
    }
};

}  // namespace

TEST_F(FrmDiagnose25Test, TheHandOverFillsTheRecipientTheInstitutionAndTheDiseases) {
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("의료급여일수 연장승인 신청서"));
    const struct {
        Ref box;
        QString text;
    } filled[] = {
        {Ref::mask(1), kYear + QStringLiteral("0001")},
        {Ref::text(0), QStringLiteral("홍길동")},  // the household head
        {Ref::mask(2), QStringLiteral("7503201123455")},
        {Ref::text(1), QStringLiteral("홍길동")},
        {Ref::mask(3), QStringLiteral("7503201123455")},
        {Ref::text(2), QStringLiteral("서울특별시 중구 세종대로 110")},
        {Ref::text(3), QStringLiteral("서울빌딩 301호")},
        {Ref::text(8), QStringLiteral("J06.9")},
        {Ref::text(7), QStringLiteral("상세불명의 급성 상기도감염")},
        {Ref::text(10), QStringLiteral("R05")},
        {Ref::text(9), QStringLiteral("기침")},
        {Ref::text(13), QStringLiteral("김민준")},
        {Ref::date(0), kToday},
        {Ref::text(14), QStringLiteral("홍길동")},
        {Ref::text(15), QStringLiteral("한빛의원")},
        {Ref::text(16), QStringLiteral("11223344")},
        {Ref::text(17), QStringLiteral("김민준")},
        {Ref::text(18), QStringLiteral("서울특별시 중구 세종대로 110")},
        {Ref::text(19), QStringLiteral("한빛빌딩 2층")},
    };
    for (const auto& f : filled) EXPECT_EQ(form->controlText(f.box), f.text) << int(f.box.ctl) << " " << f.box.index;
    EXPECT_EQ(form->optionGroup(0)->chosen(), -1);  // class 1: no medical-aid class
    EXPECT_TRUE(form->Diagmask(3)->hasFocus());
    EXPECT_EQ(form->Sp_Board().text(3, 2), QStringLiteral("    의료급여일수 연장승인 신청서"));
    EXPECT_EQ(form->Sp_Board().text(3, 10), QStringLiteral("상   병   명"));
    EXPECT_EQ(boardTextsCut(), std::vector<std::string>{});
    EXPECT_EQ(form->Option_Mode(), nullptr);
}

TEST_F(FrmDiagnose25Test, TheMedicalAidClassFollowsThePatientsClassAndAnInpatientTakesTheInpatientChart) {
    open(QString());
    const struct {
        int gb1;
        int chosen;
    } classes[] = {{2, 0}, {8, 0}, {3, 1}, {10, 1}, {1, -1}, {0, -1}};
    for (const auto& c : classes) {
        setPatientClass(QStringLiteral("00124"), c.gb1);
        enterChart(QStringLiteral("00124"));
        EXPECT_EQ(form->optionGroup(0)->chosen(), c.chosen) << c.gb1;
    }
    form->optionGroup(0)->choose(1);  // another class leaves the buttons as they are
    form->Fill_Person(QStringLiteral("00124"));
    EXPECT_EQ(form->optionGroup(0)->chosen(), 1);
    // an inpatient class's chart record of the month ("^02"): its first two codes
    enterChart(QStringLiteral("00131"));
    EXPECT_EQ(form->optionGroup(0)->chosen(), 1);
    EXPECT_EQ(text(8), QStringLiteral("I10"));
    EXPECT_EQ(text(10), QStringLiteral("E11.9"));
    EXPECT_EQ(text(9), QStringLiteral("합병증을 동반하지 않은 2형 당뇨병"));
}

TEST_F(FrmDiagnose25Test, ASaveStoresEveryBoxOnceAndTheNumbersEnterBringsEveryBoxBack) {
    open();
    for (int i = 4; i <= 12; ++i)
        if (i != 7 && i != 8 && i != 9 && i != 10) form->setControlText(Ref::text(i), QStringLiteral("글상자 %1").arg(i));
    form->setControlText(Ref::text(6), QStringLiteral("90"));
    form->setControlText(Ref::mask(4), QStringLiteral("20260105"));
    form->optionGroup(0)->choose(1);
    const SheetValues saved = form->snapshot();
    saveWithoutPrint();
    ASSERT_EQ(rowsIn("DiagHead", 25), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(rowsIn("DiagMask", 25), 5);
    EXPECT_EQ(rowsIn("DiagText", 25), 20);
    EXPECT_EQ(rowsIn("DiagOption", 25), 2);
    EXPECT_EQ(rowsIn("DiagSpread", 25) + rowsIn("DiagCheck", 25) + count(QStringLiteral("SELECT count(*) FROM Diagnose")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Ymd_T || '|' || Name_T FROM DiagHead")).toString(), QString(kToday).remove(u'-') + QStringLiteral("|홍길동"));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Value_I) FROM (SELECT Value_I FROM DiagOption ORDER BY Index_I)")).toString(),
              QStringLiteral("0,-1"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("의료급여일수 연장승인 신청서를 출력 합니다.")});
    std::vector<IssuedRow> issued;  // never in the issued-certificate list
    IssuedSearch search;
    search.chart = QStringLiteral("00123");
    ASSERT_FALSE(searchIssued(search, issued));
    EXPECT_TRUE(issued.empty());
    EXPECT_TRUE(text(4).isEmpty());  // the new sheet after the save

    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->focusRef(Ref::mask(1));
    press(Qt::Key_Down);  // Down only moves on
    EXPECT_TRUE(text(4).isEmpty());
    form->focusRef(Ref::mask(1));
    press(Qt::Key_Return);
    const SheetValues loaded = form->snapshot();
    for (const Ref& r : saved.touched()) {
        if (r.ctl == Ctl::Option) {
            EXPECT_EQ(loaded.chosen(r.index), saved.chosen(r.index));
        } else {
            EXPECT_EQ(loaded.text(r), saved.text(r)) << int(r.ctl) << " " << r.index;
        }
    }
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // the loaded certificate saved over itself with a box emptied: one set of rows, the box stored as one blank
    form->setControlText(Ref::text(5), QString());
    form->optionGroup(0)->clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(rowsIn("DiagText", 25), 20);
    EXPECT_EQ(rowsIn("DiagHead", 25), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Value_T FROM DiagText WHERE Index_I = 5")).toString(), QStringLiteral(" "));
    lookUp(QStringLiteral("0001"));
    EXPECT_TRUE(text(5).isEmpty());
    EXPECT_EQ(text(4), QStringLiteral("글상자 4"));
    EXPECT_EQ(form->optionGroup(0)->chosen(), -1);

    // delete: every row of the certificate
    messages.answerYes();
    press(Qt::Key_F12);
    for (const char* t : {"DiagHead", "DiagMask", "DiagText", "DiagOption"}) EXPECT_EQ(rowsIn(t, 25), 0) << t;
}

TEST_F(FrmDiagnose25Test, ACodeBoxLooksItsDiseaseUpOnEnterAndTheKeysFollowTheForm) {
    open();
    enterText(form->DiagText(8), QStringLiteral("j06.9-"));
    EXPECT_EQ(text(8), QStringLiteral("J06.9-"));
    EXPECT_EQ(text(7), QStringLiteral("(좌측)상세불명의 급성 상기도감염"));
    EXPECT_TRUE(form->DiagText(9)->hasFocus());
    enterText(form->DiagText(10), QStringLiteral("ZZZ99"));  // found nowhere: both boxes as they are
    EXPECT_EQ(text(10), QStringLiteral("ZZZ99"));
    EXPECT_EQ(text(9), QStringLiteral("기침"));
    enterText(form->DiagText(10), QString());  // a blank code empties its name
    EXPECT_TRUE(text(9).isEmpty());
    EXPECT_TRUE(form->DiagText(11)->hasFocus());
    // a code box shows the dictionary's standard code, whether found by it or by the clinic's own code, also where
    // the clinic shows its own codes elsewhere
    const QString mode = Setup_Value[132], ownCodes = Setup_Value[286];
    Setup_Value[286] = QStringLiteral("YES");
    for (const char16_t* typed : {u"j06.9", u"uri"}) {
        enterText(form->DiagText(8), QString::fromUtf16(typed));
        EXPECT_EQ(text(8), QStringLiteral("J06.9")) << QString::fromUtf16(typed).toStdString();
        EXPECT_EQ(text(7), QStringLiteral("상세불명의 급성 상기도감염"));
    }
    Setup_Value[132] = QStringLiteral("3");  // standard codes, own codes as fallback: a marked own code
    enterText(form->DiagText(10), QStringLiteral("htn+"));
    EXPECT_EQ(text(10), QStringLiteral("I10+"));
    EXPECT_EQ(text(9), QStringLiteral("(우측)본태성(일차성) 고혈압"));
    Setup_Value[132] = mode;
    Setup_Value[286] = ownCodes;

    // Enter and Down along the form, Up back
    const auto from = [&](QWidget* w, Qt::Key key) {
        w->setFocus();
        QTest::keyClick(w, key);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(from(form->DiagText(0), Qt::Key_Return), form->Diagmask(2));
    EXPECT_EQ(from(form->Diagmask(2), Qt::Key_Down), form->DiagText(1));
    EXPECT_EQ(from(form->DiagText(1), Qt::Key_Up), form->Diagmask(2));
    EXPECT_EQ(from(form->DiagText(3), Qt::Key_Return), form->DiagText(4));
    EXPECT_EQ(from(form->DiagText(13), Qt::Key_Return), form->DiagCombo(0)->lineEdit());
    EXPECT_EQ(from(form->DiagCombo(0)->lineEdit(), Qt::Key_Return), form->DiagText(14));
    EXPECT_EQ(from(form->DiagText(14), Qt::Key_Up), form->DiagCombo(0)->lineEdit());
}

TEST_F(FrmDiagnose25Test, APhraseGoesIntoTheFirstEmptyReasonLine) {
    open();
    const QString phrase = form->DiagSelSpread().text(3, 2).trimmed();
    const auto pick = [&] { Q_EMIT form->DiagSelView()->cellClicked(1, 2); };
    pick();
    EXPECT_EQ(text(11), phrase);
    pick();
    EXPECT_EQ(text(12), phrase);
    EXPECT_TRUE(messages.shown().empty());
    form->setControlText(Ref::text(12), QStringLiteral("둘째 줄"));
    pick();  // both lines hold text: nothing written, nothing said
    EXPECT_EQ(text(12), QStringLiteral("둘째 줄"));
    EXPECT_EQ(text(11), phrase);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(FrmDiagnose25Test, ASaveThatFailsOrFindsItsNumberTakenIsToldAndPrintsNothing) {
    open();
    saveWithoutPrint();
    ASSERT_EQ(rowsIn("DiagHead", 25), 1);
    // another chart number under the number taken: refused, the next one proposed
    expectNumberRefused(QStringLiteral("00124"), "0001", "0002");
    // a write that fails in the middle: the database's words, no print, nothing stored of the new certificate
    expectSaveFails(Ref::text(12));
    EXPECT_EQ(rowsIn("DiagHead", 25), 1);
    EXPECT_EQ(rowsIn("DiagText", 25), 20);
    // the hand-over came once: a return to the screen keeps the chart number typed since
    comeBack();
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00124"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));
}

TEST_F(FrmDiagnose25Test, ThePrintFillsTheFormsCells) {
    open(QStringLiteral("00131"));
    form->setControlText(Ref::text(4), QStringLiteral("고혈압, 당뇨로 지속 치료 중"));
    form->setControlText(Ref::text(6), QStringLiteral("90"));
    form->setControlText(Ref::mask(4), QStringLiteral("20260105"));
    form->setControlText(Ref::text(11), QStringLiteral("지속적인 약물 치료가 필요함"));
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    const sheet::Sheet& p = printer.actions[0].sheet;
    expectCells(p, {
        {3, 3, u' ' + kYear + QStringLiteral("-0001")},
        {3, 4, QStringLiteral(" 오민석")},
        {7, 4, QStringLiteral(" 720815-1123454")},
        {3, 5, QStringLiteral(" 오순자")},
        {7, 5, QStringLiteral(" 480312-2123458")},
        {3, 6, QStringLiteral(" 서울특별시 중구 퇴계로 100")},
        {8, 6, QStringLiteral("(  ) 1종")},
        {3, 7, QStringLiteral(" 남산아파트 3동 105호")},
        {8, 7, QStringLiteral("(V) 2종")},
        {3, 8, QStringLiteral(" 고혈압, 당뇨로 지속 치료 중")},
        {8, 8, QStringLiteral("90 ) 일")},
        {7, 9, QStringLiteral(" 2026-01-05")},
        {4, 10, QStringLiteral(" 본태성(일차성) 고혈압")},
        {8, 11, QStringLiteral(" E11.9")},
        {3, 12, QStringLiteral(" 지속적인 약물 치료가 필요함")},
        {4, 14, QStringLiteral(" 김민준")},
        {5, 17, QString(kToday).replace(4, 1, QStringLiteral("년 ")).replace(8, 1, QStringLiteral("월 ")) + QStringLiteral("일")},
        {5, 18, QStringLiteral(" 오순자")},
        {5, 19, QStringLiteral(" 한빛의원")},
        {5, 20, QStringLiteral(" 11223344")},
        {5, 23, QStringLiteral(" 한빛빌딩 2층")},
    });
    EXPECT_EQ(p.text(3, 10), QStringLiteral("상   병   명"));  // the layout's own texts stay
    EXPECT_EQ(p.text(7, 8), QStringLiteral("("));
    EXPECT_FALSE(p.print().border || p.print().useDataMax);

    // empty boxes print their blank and dashes
    for (int mask : {1, 2, 3, 4}) form->setControlText(Ref::mask(mask), QString());
    expectCells(printed(), {{3, 3, QStringLiteral(" -")}, {7, 4, QStringLiteral(" -")}, {7, 5, QStringLiteral(" -")}, {7, 9, QStringLiteral(" --")}});
}

TEST_F(FrmDiagnose25Test, APatientPickedWithTheListShowingIsFoundInTheListAndTheFocusGoesToTheHouseholdHead) {
    open();
    expectPickedPatientFoundInTheList();
    EXPECT_EQ(form->focusWidget(), form->DiagText(0));
}
