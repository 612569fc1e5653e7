// The print flow of a screen with print tables of its own (kind 02's screen, a fixture print): no question and no
// printer switch, a question that follows the sheet, a report file that is missing or refused by the printer
// (told under "출력오류", the printer put back) and a value with apostrophes that prints as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "FrmDiagnose2.h"
#include "core/printer/PrinterSwitch.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/print/PrintSession.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;

namespace {

const char* kReport = R"rpt(qel-report 1
sheet cols=2 rows=1 colwidth=30 rowheight=20 colheaders=no rowheaders=no grid=no
bind 1,1 slot=0
bind 2,1 name=name
)rpt";

const QString kReportPath = QStringLiteral("C:\\Qel\\RPT\\Fixture.rpt");

class PrintFlowTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Kind 02's screen printing as `print` says, after the hand-over of a patient.
    void open(PrintSpec print) {
        KindSpec spec = FrmDiagnose2::kindSpec();
        spec.print = std::move(print);
        Start_Chart_No = QStringLiteral("00123");
        form = std::make_unique<Diag_Form>(std::move(spec));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }
    void writeReport() {
        ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/RPT")));
        QFile f(root() + QStringLiteral("/RPT/Fixture.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kReport);
    }
    void printKey() { QTest::keyClick(form.get(), Qt::Key_F7); }
    static PrintSpec reportPrint() {
        PrintSpec p;
        p.question = {QStringLiteral("시험서를 출력 합니다."), QStringLiteral("시험서 출력")};
        p.parts = {reportFile(kReportPath, {{0, QStringLiteral("no1"), [](const SheetValues& v, const PrintContext&) { return trimmedText(v, Ref::mask(0)); }},
                                            {1, QStringLiteral("name"), [](const SheetValues& v, const PrintContext&) { return trimmedText(v, Ref::text(0)); }}})};
        return p;
    }
    std::unique_ptr<Diag_Form> form;
    print::PrintRecorder printer;
};

}  // namespace

TEST_F(PrintFlowTest, AKindThatAsksNothingAndKeepsThePrinterPrintsAtOnce) {
    PrintSpec p;
    p.question = {QString(), QStringLiteral("진료확인서Ⅱ 출력")};
    p.ask = false;
    p.switchPrinter = false;
    p.parts = {layoutSheet({textCell(3, 6, Ref::text(0))})};
    open(p);
    Setup_Value[462] = QStringLiteral("Cert Printer");  // would be switched to, and missing, were the printer switched
    Setup_Value[460] = QStringLiteral("Office");
    messages.clear();
    printKey();
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(printer.actions[0].sheet.text(3, 6), QStringLiteral("홍길동"));
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));  // never switched, never "restored" to 460
    ASSERT_EQ(messages.shown().size(), 1u);  // no question: only where the PDF went
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("출력한 파일: "))) << messages.texts()[0].toStdString();
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("진료확인서Ⅱ 출력"));
}

TEST_F(PrintFlowTest, TheQuestionCanFollowTheSheet) {
    PrintSpec p;
    p.questionFor = [](const SheetValues& v) {
        return v.chosen(0) == 1 ? PrintQuestion{QStringLiteral("수술기록부를 출력 합니다."), QStringLiteral("수술기록부 출력")}
                                : PrintQuestion{QStringLiteral("진료의뢰서를 출력 합니다."), QStringLiteral("진료의뢰서 출력")};
    };
    open(p);
    for (const int chosen : {0, 1}) {
        form->optionGroup(0)->choose(chosen);
        messages.clear();
        messages.answerNo();
        printKey();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, chosen ? QStringLiteral("수술기록부를 출력 합니다.") : QStringLiteral("진료의뢰서를 출력 합니다."));
        EXPECT_EQ(messages.shown()[0].title, chosen ? QStringLiteral("수술기록부 출력") : QStringLiteral("진료의뢰서 출력"));
    }
    EXPECT_TRUE(printer.actions.empty());
}

TEST_F(PrintFlowTest, AReportKindTellsAMissingFileOrAFailedPrintUnderItsTitleAndPutsThePrinterBack) {
    open(reportPrint());
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("PDF");

    // missing: told, nothing printed, the printers as they were
    messages.clear();
    messages.answerYes();
    printKey();
    EXPECT_TRUE(printer.actions.empty());
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("출력오류"));
    EXPECT_EQ(messages.shown().back().icon, ui::MsgIcon::Warning);
    EXPECT_EQ(messages.shown().back().text, kReportPath + QStringLiteral(" 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요."));
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));

    // the printer refuses the report: told under "출력오류", and the after-print printer is the default again
    writeReport();
    printer.failNext = true;
    messages.clear();
    messages.answerYes();
    printKey();
    EXPECT_TRUE(printer.actions.empty());
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("출력오류"));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("데이타를 출력할 수 없습니다.출력할 수 없습니다 (프린터 오류)."));
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));

    // a name with apostrophes prints as typed, in the copies chosen
    form->setControlText(Ref::text(0), QStringLiteral("O'Brien '홍'"));
    form->p_Combo1()->setCurrentIndex(1);
    messages.clear();
    messages.answerYes();
    printKey();
    ASSERT_EQ(printer.actions.size(), 2u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(printer.actions[0].sheet.text(2, 1), QStringLiteral("O'Brien '홍'"));
    EXPECT_EQ(printer.actions[0].sheet.text(1, 1), QStringLiteral("00123"));
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("Cert Printer"))) << messages.texts().last().toStdString();  // the PDF in its place
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
}
