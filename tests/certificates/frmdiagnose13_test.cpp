#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "AddressRow.h"
#include "FrmDiagnose13.h"
#include "KindWindowTest.h"
#include "core/setup/SetupValues.h"
#include "platform/paths/DataFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kPage = QStringLiteral("0012413");  // the page of chart number 00124

}  // namespace

class FrmDiagnose13Test : public KindWindowTest<FrmDiagnose13> {
protected:
    // Every box of the page a text of its own, as far as its field holds.
    void fillPage() {
        for (int i = 2; i <= 36; ++i)
            if (i != 3 && !(i >= 5 && i <= 8)) form->setControlText(Ref::text(i), QStringLiteral("값%1").arg(i));
    }
};

TEST_F(FrmDiagnose13Test, TheHandOverFillsThePatientAndNoNumber) {
    open(QStringLiteral("00124"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("신경정신과 챠트화면"));
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("김영희"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("여"));
    EXPECT_EQ(read(Ref::mask(1)), QStringLiteral("8211052234568"));  // the registration number, not a certificate number
    EXPECT_EQ(read(Ref::mask(2)), QStringLiteral("19821105"));
    EXPECT_EQ(read(Ref::text(3)), QStringLiteral("010-3456-7890"));
    EXPECT_EQ(read(Ref::text(5)), QStringLiteral("서울특별시 강남구 테헤란로 152 강남파이낸스센터 12층"));
    EXPECT_EQ(read(Ref::text(6)), QStringLiteral("11"));
    EXPECT_EQ(read(Ref::text(7)), QStringLiteral("국민건강보험공단"));
    EXPECT_EQ(read(Ref::text(8)), QStringLiteral("52345678901"));
    EXPECT_EQ(read(Ref::text(37)), QStringLiteral("김민준"));  // the doctor, from the setup values
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->DiagListSpread().maxRows(), 50);  // nothing stored, the spare rows
    QStringList captions;
    for (const ui::Panel3D* p : form->findChildren<ui::Panel3D*>()) captions << p->caption();
    for (const char16_t* c : {u"  개인력", u"가족력", u"가족정신질환유무", u"어머니-모", u"아버지-부", u"   치료방안"})
        EXPECT_TRUE(captions.contains(QString::fromUtf16(c))) << QString::fromUtf16(c).toStdString();

    // Enter and Down to the next box; the sex box to the registration number and the birth date; Up back
    const QWidget* order[] = {form->DiagText(1), form->Diagmask(1), form->Diagmask(2), form->DiagText(2), form->DiagText(3)};
    for (const QWidget* w : order) {
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(2));
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(2));
    // the doctor's name: Enter goes to the save button, Enter there saves
    form->DiagText(37)->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagCom(0));
    messages.answerNo();
    press(Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("\"Key\" = '%1'").arg(kPage)), 1) << messages.texts().join(u'|').toStdString();
    form->DiagText(0)->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(0));
    // Up in the registration number goes back to the chart box, whose focus begins the page anew
    press(Qt::Key_Return);
    form->setControlText(Ref::text(9), QStringLiteral("불면"));
    form->Diagmask(1)->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(0));
    EXPECT_TRUE(read(Ref::text(9)).isEmpty());
    EXPECT_TRUE(read(Ref::mask(1)).isEmpty());
    form->Diagmask(2)->setFocus();  // Up in the birth date stays
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(2));
}

TEST_F(FrmDiagnose13Test, OnePagePerPatientWrittenOverByEverySave) {
    open(QStringLiteral("00124"));
    fillPage();
    form->setControlText(Ref::text(4), QString());  // a blank field
    messages.answerNo();  // the print question
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("정신과 챠트를 출력 합니다.")});
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"Yy", kYear}, {"\"No\"", QStringLiteral("0001")}, {"Sw", QStringLiteral("13")}, {"tt10", QStringLiteral("00124")},
        {"tt1", QStringLiteral("김영희")}, {"tt42", QStringLiteral("19821105")}, {"tt36", QStringLiteral("값2")}, {"tt37", QStringLiteral(" ")},
        {"tt11", QStringLiteral("값9")}, {"tt16", QStringLiteral("값14")}, {"tt24", QStringLiteral("값22")}, {"tt38", QStringLiteral("값23")},
        {"tt40", QStringLiteral("값25")}, {"tt25", QStringLiteral("값26")}, {"tt27", QStringLiteral("값28")}, {"tt28", QStringLiteral("값29")},
        {"tt30", QStringLiteral("값31")}, {"tt35", QStringLiteral("값36")}, {"tt41", QStringLiteral("김민준")}, {"tt43", kToday},
        {"tn1", QStringLiteral("0")}, {"tn10", QStringLiteral("0")},
        {"tt2", QString()},  // sex, telephone, address and insurer are the register's: never written
    };
    for (const auto& f : fields) EXPECT_EQ(field(kPage, f.field), f.value) << f.field;
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());  // a new sheet for the same chart number
    EXPECT_TRUE(read(Ref::text(9)).isEmpty());
    EXPECT_TRUE(read(Ref::mask(1)).isEmpty());
    EXPECT_EQ(form->DiagListSpread().text(1, 1), kToday);
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("김영희"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));

    // the chart number's Enter loads the page (as if stored a year ago); the doctor's name stays through a new sheet
    db::DbError e;
    ASSERT_FALSE(db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e)
                     .execute(QStringLiteral("UPDATE Diagnose SET Yy = '2005', tt43 = '2005-06-01' WHERE \"Key\" = ?"), {kPage}));
    form->DiagText(37)->setText(QStringLiteral("이서연"));
    form->focusChartBox();
    EXPECT_EQ(read(Ref::text(37)), QStringLiteral("이서연"));
    press(Qt::Key_Return);
    EXPECT_EQ(read(Ref::text(22)), QStringLiteral("값22"));
    EXPECT_EQ(read(Ref::text(37)), QStringLiteral("김민준"));
    EXPECT_TRUE(read(Ref::text(4)).isEmpty());
    EXPECT_EQ(read(Ref::mask(1)), QStringLiteral("8211052234568"));

    // saved again, a year later: still one page, its year and day those of the last save
    form->setControlText(Ref::text(9), QStringLiteral("고친 문제점"));
    messages.answerNo();
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(kPage, "tt11"), QStringLiteral("고친 문제점"));
    EXPECT_EQ(field(kPage, "Yy"), kYear);
    EXPECT_EQ(field(kPage, "tt43"), kToday);

    // a listed page opens by its chart number alone; the second box shows the register's number
    form->New_Sheet();
    form->hide();
    activateAnother();
    form->openFromList(QStringLiteral("00124"), kYear + QStringLiteral("0001"));
    form->show();
    activate();
    EXPECT_EQ(read(Ref::text(9)), QStringLiteral("고친 문제점"));
    EXPECT_EQ(read(Ref::mask(1)), QStringLiteral("8211052234568"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // without a name nothing is saved or deleted, and nothing is said
    messages.clear();
    form->setControlText(Ref::text(0), QString());
    press(Qt::Key_Insert);
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), 1);
    form->setControlText(Ref::text(0), QStringLiteral("김영희"));
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(stored(), 0);
}

TEST_F(FrmDiagnose13Test, APatientWithoutASeventhDigitHasNoSexAndTheBirthDateStays) {
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                                  {{QStringLiteral("00198"), QStringLiteral("글자번호"), QStringLiteral("821105X234568")}}));
    open(QStringLiteral("00124"));
    form->setControlText(Ref::mask(0), QStringLiteral("00198"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("글자번호"));
    EXPECT_TRUE(read(Ref::text(1)).isEmpty());
    EXPECT_TRUE(read(Ref::mask(2)).isEmpty());  // nothing of the patient before: her new sheet has none
    form->setControlText(Ref::mask(2), QStringLiteral("19821105"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(read(Ref::mask(2)), QStringLiteral("19821105"));  // left as it was
}

TEST_F(FrmDiagnose13Test, PrintCells) {
    // a chart number of six characters or fewer prints with a trailing dash
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Tel"), QStringLiteral("Addr1"),
                                   QStringLiteral("Addr2"), QStringLiteral("Jh5"), QStringLiteral("JhNm5"), QStringLiteral("JhId5")},
                                  {{QStringLiteral("1234"), QStringLiteral("김영희"), QStringLiteral("8211052234568"), QStringLiteral("010-3456-7890"),
                                    QStringLiteral("서울특별시 강남구 테헤란로 152"), QStringLiteral("강남파이낸스센터 12층"), QStringLiteral("11"),
                                    QStringLiteral("국민건강보험공단"), QStringLiteral("52345678901")}}));
    open(QStringLiteral("1234"));
    fillPage();
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), 0);  // a print stores nothing
    EXPECT_TRUE(printer.actions[0].destination.pdfPath.contains(QStringLiteral("/13-1234-")));  // never the registration number
    const sheet::Sheet& p = printer.actions[0].sheet;
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {10, 3, QStringLiteral(" 1234-")},
        {4, 4, QStringLiteral(" 김영희")},
        {7, 4, QStringLiteral(" 여")},
        {9, 4, QStringLiteral(" 821105-2234568")},
        {4, 5, QStringLiteral(" 1982-11-05")},
        {8, 5, QStringLiteral(" 값2")},
        {4, 6, QStringLiteral(" 010-3456-7890")},
        {8, 6, QStringLiteral(" 값4")},
        {4, 7, QStringLiteral(" 서울특별시 강남구 테헤란로 152 강남파이낸스센터 12층")},
        {4, 8, QStringLiteral(" 11")},
        {7, 8, QStringLiteral(" 국민건강보험공단")},
        {10, 8, QStringLiteral(" 52345678901")},
        {4, 9, QStringLiteral(" 값9")},
        {4, 10, QStringLiteral(" 값10")},
        {5, 11, QStringLiteral(" 값11")},
        {5, 21, QStringLiteral(" 값21")},
        {4, 22, QStringLiteral(" 값22")},
        {4, 23, QStringLiteral(" 값23")},
        {8, 23, QStringLiteral(" 값24")},
        {4, 24, QStringLiteral(" 값25")},
        {8, 24, QStringLiteral(" 값26")},
        {4, 25, QStringLiteral(" 값27")},
        {8, 25, QStringLiteral(" 값28")},
        {4, 26, QStringLiteral(" 값29\r\n 값30")},
        {4, 27, QStringLiteral(" 값31\r\n 값32\r\n 값33\r\n 값34\r\n 값35\r\n 값36")},
        {6, 28, QStringLiteral("담당의사 : 김민준")},
        {8, 29, QStringLiteral("전화 및 FAX : 02-123-4567, 02-123-4568")},
        {2, 29, QString()},
    };
    for (const auto& c : cells) EXPECT_EQ(p.text(c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_EQ(p.text(2, 2), QStringLiteral("신경정신과"));  // the layout file's form

    // with the address marker: the clinic's address in one cell of the last row
    ASSERT_TRUE(QFile(paths::mapPath(kAddressMarkerFile).path).open(QIODevice::WriteOnly));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 2u);
    EXPECT_EQ(printer.actions[1].sheet.text(2, 29), QStringLiteral("주    소 : 서울특별시 중구 세종대로 110"));
}
