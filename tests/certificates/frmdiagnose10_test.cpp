#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>

#include "AddressRow.h"
#include "FrmDiagnose10.h"
#include "KindWindowTest.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "platform/paths/DataFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

class FrmDiagnose10Test : public KindWindowTest<FrmDiagnose10> {
protected:
    sheet::Sheet& findings() { return form->DiagSpread(0); }
    // The findings grid with `lines` lines, line i holding "소견 i" for each i of `filled`.
    void writeLines(int lines, const std::vector<int>& filled) {
        findings().setMaxRows(lines);
        for (int i : filled) findings().setText(1, i, QStringLiteral("소견 %1").arg(i));
    }
    QString number(const QString& serial = QStringLiteral("0001")) const { return kYear + serial; }
};

// The print job of the kind's tables for `lines` findings lines of which every one holds text.
PrintJob jobOf(int lines, int copies = 1) {
    SheetValues v;
    v.set(Ref::mask(0), QStringLiteral("000123"));
    v.set(Ref::mask(1), QStringLiteral("20260001"));
    v.setRows(0, lines);
    for (int i = 1; i <= lines; ++i) v.set(Ref::cell(0, i, 1), QStringLiteral("줄 %1").arg(i));
    PrintContext c;
    c.issueDate = QStringLiteral("2026-03-05");
    return buildPrintJob(FrmDiagnose10::kindSpec().print, v, sheet::Sheet(), c, copies);
}

}  // namespace

TEST_F(FrmDiagnose10Test, TheHandOverFillsThePatientAndProposesANumber) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("수 술 기 록 부"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(form->controlText(Ref::mask(2)), QStringLiteral("7503201123455"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), number());
    EXPECT_EQ(form->controlText(Ref::date(0)), kToday);
    EXPECT_EQ(findings().maxRows(), 20);
    EXPECT_TRUE(form->DiagText(1)->hasFocus());  // the reload ends on the diagnosis
    EXPECT_EQ(form->DiagPanel(0)->caption(), QStringLiteral("담당의사 : 김민준  (서명 또는 날인)        면허번호 제 12345호"));
    EXPECT_EQ(form->DiagPanel(1)->caption(), QStringLiteral("요양기관 지정번호 : 11223344"));
    EXPECT_EQ(form->DiagPanel(2)->caption(), QStringLiteral("명    칭 : 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568"));
    EXPECT_FALSE(form->Option_Mode());
    EXPECT_EQ(form->SSTab1()->count(), 3);

    // Enter and Down through the body: name, registration number, diagnosis, operation, anaesthesia, the grid;
    // a text box entered has its whole text selected, so that what is typed replaces it
    form->setControlText(Ref::text(2), QStringLiteral("충수절제술"));
    form->setControlText(Ref::text(3), QStringLiteral("전신마취"));
    form->DiagText(0)->setFocus();
    const Ref order[] = {Ref::mask(2), Ref::text(1), Ref::text(2), Ref::text(3)};
    for (const Ref& next : order) {
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->widgetOf(next)->hasFocus()) << next.index;
        if (next.ctl == Ctl::Text) {
            EXPECT_EQ(form->DiagText(next.index)->selectedText(), form->DiagText(next.index)->text()) << next.index;
        }
    }
    EXPECT_EQ(form->DiagText(3)->selectedText(), QStringLiteral("전신마취"));
    press(Qt::Key_Down);
    EXPECT_TRUE(form->DiagSpreadView(0)->hasFocus());
}

TEST_F(FrmDiagnose10Test, FindingsAreStoredTwentyLinesAPageAndComeBackInPlace) {
    open(QStringLiteral("00123"));
    form->setControlText(Ref::text(1), QStringLiteral("급성 충수염"));
    form->setControlText(Ref::text(2), QStringLiteral("충수 절제술"));
    form->setControlText(Ref::text(3), QStringLiteral("전신마취"));
    writeLines(21, {1, 21});
    saveWithoutPrint();
    const QString n = number();
    ASSERT_EQ(column(QStringLiteral("SELECT \"Key\" FROM Diagnose ORDER BY tn1")), n + QStringLiteral("10^0,") + n + QStringLiteral("10^1"))
        << allMessages().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tt1 || '|' || tt10 || '|' || tt31 || '|' || tt32 || '|' || tt33 || '|' || tt36 || '|' || tt41 FROM Diagnose")),
              QStringLiteral("홍길동|00123|급성 충수염|충수 절제술|전신마취|7503201123455|") + kToday);
    EXPECT_EQ(column(QStringLiteral("SELECT tt11 || '|' || tt12 FROM Diagnose WHERE tn1 = 0")), QStringLiteral("소견 1| "));
    EXPECT_EQ(column(QStringLiteral("SELECT tt11 FROM Diagnose WHERE tn1 = 1")), QStringLiteral("소견 21"));
    EXPECT_EQ(column(QStringLiteral("SELECT tt12 FROM Diagnose WHERE tn1 = 1")), QStringLiteral("null"));  // past the grid
    // after the save: a new sheet of twenty empty lines for the same patient, the record listed once
    EXPECT_EQ(findings().maxRows(), 20);
    EXPECT_TRUE(findings().text(1, 1).isEmpty());
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("홍길동"));
    EXPECT_TRUE(form->DiagListSpread().text(4, 2).isEmpty());

    // the number's Enter loads it: forty lines, line 21 in its place
    form->setControlText(Ref::mask(1), n);
    form->DiagMask_Enter(1);
    EXPECT_EQ(findings().maxRows(), 40);
    EXPECT_EQ(findings().text(1, 1), QStringLiteral("소견 1"));
    EXPECT_EQ(findings().text(1, 21), QStringLiteral("소견 21"));
    EXPECT_TRUE(findings().text(1, 22).isEmpty());
    EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("전신마취"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("수 술 기 록 부"));  // no mark
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // line 21 emptied and saved over itself: the forty lines still fill two pages, the second now empty; the new
    // sheet after it holds nothing
    findings().setText(1, 21, QString());
    saveWithoutPrint();
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 || '|' || tt11 FROM Diagnose ORDER BY tn1")), QStringLiteral("0|소견 1,1| "));
    EXPECT_EQ(findings().maxRows(), 20);
    EXPECT_TRUE(findings().text(1, 1).isEmpty());
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(form->controlText(Ref::text(i)).isEmpty()) << i;
    EXPECT_TRUE(form->controlText(Ref::mask(2)).isEmpty());

    // deleted: no page left
    form->setControlText(Ref::mask(1), n);
    form->DiagMask_Enter(1);
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 0);
}

TEST_F(FrmDiagnose10Test, ANewSheetUnderAStoredNumberIsRefusedAndTheNextNumberProposed) {
    open(QStringLiteral("00123"));
    writeLines(60, {1, 41});
    saveWithoutPrint();
    ASSERT_EQ(stored(), 3) << allMessages().toStdString();

    // a new sheet of one page typed under the stored number without loading it: nothing merges into the three pages
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    form->setControlText(Ref::mask(1), number());
    findings().setText(1, 1, QStringLiteral("다른 환자"));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(column(QStringLiteral("SELECT tt11 FROM Diagnose ORDER BY tn1")), QStringLiteral("소견 1, ,소견 41"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tt10 FROM Diagnose")), QStringLiteral("00123"));
    ASSERT_EQ(messages.shown().size(), 1u) << allMessages().toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
    EXPECT_EQ(form->controlText(Ref::mask(1)), number(QStringLiteral("0002")));
    EXPECT_EQ(findings().text(1, 1), QStringLiteral("다른 환자"));  // the sheet stays
}

TEST_F(FrmDiagnose10Test, TheGridGrowsAndTypingKeepsToTheFormsLimitsNotToTheStoredWidths) {
    open(QStringLiteral("00123"));
    // Enter goes on to the next line; in the last line it adds one
    findings().setActiveCell(1, 5);
    form->DiagSpreadView(0)->showActiveCell();
    form->DiagSpreadView(0)->setFocus();
    QTest::keyClick(form->DiagSpreadView(0), Qt::Key_Return);
    EXPECT_EQ(findings().activeRow(), 6);
    findings().setActiveCell(1, 20);
    form->DiagSpreadView(0)->showActiveCell();
    form->DiagSpreadView(0)->setFocus();
    QTest::keyClick(form->DiagSpreadView(0), Qt::Key_Return);
    EXPECT_EQ(findings().maxRows(), 21);
    EXPECT_EQ(findings().activeRow(), 21);

    // a phrase goes into the first blank line; into the last one, the grid gets a line after it
    for (int i = 1; i <= 20; ++i) findings().setText(1, i, QStringLiteral("줄"));
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(findings().text(1, 21), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함."));
    EXPECT_EQ(findings().maxRows(), 22);
    EXPECT_EQ(findings().activeRow(), 22);
    // a row picks by its code: without one its phrase is not taken
    form->DiagSelSpread().setText(1, 2, QString());
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_TRUE(findings().text(1, 22).isEmpty());
    EXPECT_EQ(findings().maxRows(), 22);

    // a findings line takes 60 characters as the form has it; the name's field width is no typing limit
    EXPECT_EQ(findings().colFormat(1).maxChars, 60);
    EXPECT_EQ(findings().maxEditLength(1, 2), 0);
    findings().setActiveCell(1, 2);
    form->DiagSpreadView(0)->showActiveCell();
    form->DiagSpreadView(0)->setFocus();
    QTest::keyClick(form->DiagSpreadView(0), Qt::Key_Y);
    QTest::keyClicks(QApplication::focusWidget(), QString(60, u'y'));
    EXPECT_EQ(form->chartNote()->text(), QStringLiteral("수 술 FINDING: 더 쓸 자리가 없습니다 (60자까지)."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(findings().text(1, 2), QString(60, u'y'));
    QLineEdit* name = form->DiagText(0);
    name->clear();
    name->setFocus();
    for (QChar syllable : QStringLiteral("가나다라마바사")) {  // each syllable as the input method commits it
        QInputMethodEvent commit;
        commit.setCommitString(syllable);
        QApplication::sendEvent(name, &commit);
    }
    EXPECT_EQ(name->text(), QStringLiteral("가나다라마바사"));
    name->setText(QStringLiteral("가나다"));
    // a value past its field's width is refused by its place, nothing stored
    findings().setText(1, 2, QString(31, u'가'));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 0);
    ASSERT_EQ(messages.shown().size(), 1u) << allMessages().toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("수술 FINDING 2번째 줄"))) << allMessages().toStdString();
}

TEST_F(FrmDiagnose10Test, TheFirstSheetCarriesTheHeaderFortyLinesAndTheClinic) {
    open(QStringLiteral("00123"));
    form->setControlText(Ref::text(1), QStringLiteral("급성 충수염"));
    writeLines(41, {1, 40, 41});
    form->p_Combo1()->setCurrentIndex(2);  // " 3 매": the first sheet once, the continuation sheet three times
    messages.answerYes();
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 4u) << allMessages().toStdString();
    EXPECT_EQ(messages.texts()[0], QStringLiteral("수술기록부를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("수술기록부 출력"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(printer.actions[static_cast<size_t>(i)].sheet.print().footer, i < 1 ? u"/c1" : u"/c2") << i;
    const sheet::Sheet& first = printer.actions[0].sheet;
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {3, 3, QStringLiteral("00123-")},  // a chart number of six characters or fewer ends in "-"
        {5, 3, kYear + QStringLiteral("-0001")},
        {3, 4, QStringLiteral("홍길동")},
        {5, 4, QStringLiteral("750320-1123455")},
        {3, 5, QStringLiteral("급성 충수염")},
        {3, 8, QStringLiteral("소견 1")},
        {3, 9, QString()},  // the design's line number is replaced
        {3, 47, QStringLiteral("소견 40")},
        {3, 49, QStringLiteral("한빛의원")},
        {5, 49, kToday},
        {3, 50, QStringLiteral("02-123-4567, 02-123-4568")},
        {5, 50, QStringLiteral("김민준")},
        {2, 2, QString()},
        {3, 2, QStringLiteral("    수 술 기 록 부")},
    };
    for (const auto& c : cells) EXPECT_EQ(first.text(c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_TRUE(first.text(2, 52).isEmpty());  // no marker file: no address line
    const sheet::Sheet& next = printer.actions[1].sheet;
    EXPECT_EQ(next.text(3, 2), QStringLiteral("00123-"));
    EXPECT_EQ(next.text(5, 2), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(next.text(3, 3), QStringLiteral("소견 41"));
    EXPECT_TRUE(next.text(3, 4).isEmpty());
    EXPECT_FALSE(next.print().border || next.print().gridLines || next.print().useDataMax);

    // with the marker file the first sheet adds the clinic's address under a line
    QFile marker(paths::mapPath(kAddressMarkerFile).path);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    lookUp(QStringLiteral("0001"));
    form->p_Combo1()->setCurrentIndex(0);
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 6u);
    const sheet::Sheet& withAddress = printer.actions[4].sheet;
    EXPECT_EQ(withAddress.text(2, 52), QStringLiteral("주    소 : "));
    EXPECT_EQ(withAddress.text(3, 52), QStringLiteral("서울특별시 중구 세종대로 110"));
    EXPECT_EQ(printer.actions[5].sheet.text(3, 3), QStringLiteral("소견 41"));  // loaded back whole
}

TEST(FrmDiagnose10Print, ContinuationSheetsFollowFortyLinesEach) {
    const struct {
        int lines, sheets;
    } cases[] = {{20, 1}, {40, 1}, {41, 2}, {80, 2}, {81, 3}, {121, 4}};
    for (const auto& c : cases) {
        const PrintJob job = jobOf(c.lines);
        ASSERT_FALSE(job.failed()) << job.error.text.toStdString();
        ASSERT_EQ(static_cast<int>(job.pages.size()), c.sheets) << c.lines;
        // the last sheet carries the last line in its place, and its number in the footer
        const int last = c.lines <= 40 ? c.lines + 7 : (c.lines - 41) % 40 + 3;
        EXPECT_EQ(job.pages.back().sheet.text(3, last), QStringLiteral("줄 %1").arg(c.lines)) << c.lines;
        EXPECT_EQ(job.pages.back().sheet.print().footer, QStringLiteral("/c%1").arg(c.sheets)) << c.lines;
    }
    const PrintJob three = jobOf(50, 3);
    ASSERT_EQ(three.pages.size(), 2u);
    EXPECT_EQ(three.pages[0].copies, 1);  // the first sheet once, the continuation sheet three times
    EXPECT_EQ(three.pages[1].copies, 3);
    EXPECT_EQ(three.pages[1].sheet.text(3, 12), QStringLiteral("줄 50"));
}
