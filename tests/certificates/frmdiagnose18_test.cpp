// The vaccination certificate (kind 18): the patient block and the vaccine records from the vaccination database,
// a grid that grows with them, the save through the vaccination writer with only the PPD line read back, the delete
// without a question in both databases, and the designed print sheet.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "FrmDIagnose18.h"
#include "KindWindowTest.h"
#include "core/vaccination/VaccinationHistory.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kDiagnosisDate = QStringLiteral("c:\\qel\\db\\Diagnosis_Date");
using F = FrmDIagnose18;

}  // namespace

class FrmDIagnose18Test : public KindWindowTest<FrmDIagnose18> {
protected:
    QString text(const Ref& r) const { return form->controlText(r); }
    QString vaccine(int row, int col) const { return form->DiagSpread(F::kVaccines).text(col, row); }
    // Vaccines 14 to `last` of the clinic, each received once by patient 00125 on 2 January 2020.
    void moreVaccines(int last) {
        std::vector<QVariantList> setup, given;
        for (int i = 14; i <= last; ++i) {
            setup.push_back({QString::number(i), QStringLiteral("X%1").arg(i), QStringLiteral("백신 %1").arg(i)});
            given.push_back({QStringLiteral("00125^%1").arg(i), QStringLiteral("00125"), QString::number(i), QStringLiteral("20200102")});
        }
        ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_setup"), {QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("nm")}, setup));
        ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_List"),
                                      {QStringLiteral("key"), QStringLiteral("code"), QStringLiteral("vkey"), QStringLiteral("ymd1")}, given));
    }
    void makeDiagnosisDate(const QString& key) {
        db::DbError e;
        db::Database d = db::Database::create(kDiagnosisDate, e);
        ASSERT_FALSE(e) << e.description.toStdString();
        ASSERT_FALSE(d.createTable({QStringLiteral("Diagnosis_Date"), {{QStringLiteral("Key"), db::FieldType::Text, 15}}, {}}));
        ASSERT_FALSE(d.insertRow(QStringLiteral("Diagnosis_Date"), {QStringLiteral("Key")}, {key}));
    }
    int diagnosisDateRows() {
        db::DbError e;
        db::Database d = db::Database::open(kDiagnosisDate, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM Diagnosis_Date"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    void saveWithPpd(const QString& ppd) {
        form->setControlText(F::kPpd, ppd);
        saveWithoutPrint();
    }
};

TEST_F(FrmDIagnose18Test, EveryVaccineNameAndDoseDateShowsWholeWithinTheScreen) {
    open(QStringLiteral("00125"));  // twelve dose records, the longest names of the clinic among them
    EXPECT_EQ(expectVaccinesShownWhole(F::kVaccines, QStringLiteral("2024-12-28")), 12);
}

TEST_F(FrmDIagnose18Test, TheHandOverFillsTheInsuranceThePatientAndHisVaccineRecords) {
    open(QStringLiteral("00125"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("예방접종확인서"));
    const struct {
        Ref ref;
        const char16_t* value;
    } boxes[] = {
        {Ref::text(0), u"11"}, {Ref::text(1), u"국민건강보험공단"}, {Ref::text(2), u"53456789012"}, {Ref::text(3), u"이민호"},
        {Ref::mask(2), u"8004121345215"}, {Ref::text(4), u"이준호"}, {Ref::mask(3), u"1207143345670"},
        {Ref::text(5), u"경기도 성남시 분당구 판교역로 166"}, {Ref::text(6), u"A동 1203호"},
    };
    for (const auto& b : boxes) EXPECT_EQ(text(b.ref), QString::fromUtf16(b.value)) << int(b.ref.ctl) << " " << b.ref.index;
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(text(F::kIssue), kToday);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    // twelve records, one after another, under their vaccines' names as stored; the doses "YYYY-MM-DD"
    EXPECT_EQ(vaccine(3, 1), QStringLiteral("BCG(결핵)"));
    EXPECT_EQ(vaccine(3, 2), QStringLiteral("2012-08-01"));
    EXPECT_EQ(vaccine(5, 6), QStringLiteral("2016-10-20"));
    EXPECT_EQ(vaccine(14, 1), QStringLiteral("IIV(인플루엔자)"));  // the eleventh vaccine is not the patient's
    EXPECT_TRUE(vaccine(15, 1).isEmpty());
    EXPECT_EQ(vaccine(1, 1), QStringLiteral("Vaccines"));

    // a chart number the register lacks still shows what the vaccination database holds, an empty one nothing
    ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_List"), {QStringLiteral("key"), QStringLiteral("vkey"), QStringLiteral("ymd1")},
                                  {{QStringLiteral("99999^01"), QStringLiteral("01"), QStringLiteral("20240101")}}));
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("99999"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(text(Ref::text(4)).isEmpty());
    EXPECT_EQ(vaccine(3, 2), QStringLiteral("2024-01-01"));
    EXPECT_TRUE(vaccine(4, 1).isEmpty());
    form->Diagmask(0)->setFocus();
    form->Diagmask(0)->clearValue();
    form->DiagMask_Enter(0);
    EXPECT_TRUE(vaccine(3, 1).isEmpty());
    EXPECT_EQ(text(F::kIssue), kToday);  // the issue date is kept by new sheets
}

TEST_F(FrmDIagnose18Test, MoreRecordsThanTheGridsRowsGrowItAndThePrintFollows) {
    moreVaccines(31);  // 12 + 18 records: more than the grid's 28
    open(QStringLiteral("00125"));
    sheet::Sheet& grid = form->DiagSpread(F::kVaccines);
    EXPECT_EQ(grid.maxRows(), 32);
    EXPECT_EQ(vaccine(32, 1), QStringLiteral("백신 31"));
    EXPECT_EQ(vaccine(32, 2), QStringLiteral("2020-01-02"));

    form->setControlText(F::kPpd, QStringLiteral("음성"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u);
    const sheet::Sheet& p = printer.actions[0].sheet;
    const int n = 32;
    EXPECT_EQ(p.maxRows(), n + 21);
    EXPECT_EQ(p.text(2, 44), QStringLiteral("백신 31"));  // grid row 32 in print row 44
    EXPECT_EQ(p.text(4, 44), QStringLiteral("2020-01-02"));
    EXPECT_EQ(p.effective(10, 44).border[size_t(sheet::Side::Right)], sheet::BorderStyle::Thin);
    EXPECT_EQ(p.text(2, n + 13), QStringLiteral("*PPD Test :"));
    EXPECT_EQ(p.text(3, n + 13), QStringLiteral("음성"));
    EXPECT_EQ(p.rowHeight(n + 14), 5);

    // a new sheet takes the grid back to its design
    form->Diagmask(0)->setFocus();
    EXPECT_EQ(grid.maxRows(), 30);
    EXPECT_TRUE(vaccine(3, 1).isEmpty());
}

TEST_F(FrmDIagnose18Test, SavedThroughTheVaccinationWriterReopenedWithItsPpdLineAndTheRegisterAsItIsNow) {
    open(QStringLiteral("00125"));
    saveWithPpd(QStringLiteral("PPD 10mm 양성"));
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("예방접종 확인서를 출력합니다")});
    expectFields(key("0001"), {
        {"Sw", QStringLiteral("18")}, {"tt10", QStringLiteral("00125")}, {"tt36", QStringLiteral("11")}, {"tt37", QStringLiteral("국민건강보험공단")},
        {"tt38", QStringLiteral("53456789012")}, {"tt2", QStringLiteral("이민호")}, {"tt39", QStringLiteral("8004121345215")},
        {"tt1", QStringLiteral("이준호")}, {"tt40", QStringLiteral("1207143345670")}, {"tt11", QStringLiteral("경기도 성남시 분당구 판교역로 166")},
        {"tt12", QStringLiteral("A동 1203호")}, {"tt41", kToday}, {"tt31", QStringLiteral("PPD 10mm 양성 ")},
    });
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00125"));  // a new sheet for the same patient follows
    EXPECT_TRUE(text(F::kPpd).isEmpty());
    EXPECT_EQ(form->DiagListSpread().text(1, 1), kToday);
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("이준호"));

    // reopened: the PPD line as saved, the rest as the register has it now
    {
        db::DbError e;
        db::Database d = db::Database::open(Person_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(d.execute(QStringLiteral("UPDATE Person SET Pnm5 = '이민재' WHERE Code = '00125'")));
    }
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    EXPECT_EQ(form->DiagText(F::kPpd.index)->text(), QStringLiteral("PPD 10mm 양성 "));  // with its one trailing blank
    EXPECT_EQ(text(Ref::text(3)), QStringLiteral("이민재"));
    EXPECT_EQ(vaccine(3, 2), QStringLiteral("2012-08-01"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("예방접종확인서"));  // no caption marks

    // saved again: the same record; a new sheet under a number stored meanwhile is refused and the next proposed
    saveWithPpd(QStringLiteral("PPD 5mm"));
    EXPECT_EQ(stored(), 1);
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    ASSERT_EQ(form->DiagText(F::kPpd.index)->text(), QStringLiteral("PPD 5mm "));
    messages.answerNo();
    press(Qt::Key_Insert);  // saved again as shown: the same text
    EXPECT_EQ(field(key("0001"), "tt31"), QStringLiteral("PPD 5mm "));
    EXPECT_EQ(field(key("0001"), "tt2"), QStringLiteral("이민재"));
    EXPECT_EQ(field(key("0001"), "tt31"), QStringLiteral("PPD 5mm "));
    messages.clear();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    saveWithPpd(QStringLiteral("다른 환자"));
    ASSERT_EQ(messages.shown().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
    EXPECT_EQ(field(key("0001"), "tt31"), QStringLiteral("PPD 5mm "));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0002"));

    // a value its field cannot hold is named; a short number is refused in the kind's words
    messages.clear();
    form->setControlText(Ref::text(4), QStringLiteral("일곱글자의이름"));
    saveWithPpd(QString());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("수진자 성명"))) << messages.texts()[0].toStdString();
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("002"));
    saveWithPpd(QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("년번호를 정확히 입력하세요")});
    EXPECT_EQ(stored(), 1);

    // the issued-certificate list's opening of a screen not shown yet reads the PPD line back
    form.reset();
    Start_Chart_No.clear();  // as the list's opening empties it
    openListed(QStringLiteral("00125"), QStringLiteral("0001"));
    EXPECT_EQ(form->DiagText(F::kPpd.index)->text(), QStringLiteral("PPD 5mm "));
    EXPECT_EQ(text(Ref::text(4)), QStringLiteral("이준호"));
}

TEST_F(FrmDIagnose18Test, TheDeleteAsksNothingRemovesBothRecordsAndTellsEitherFailure) {
    open(QStringLiteral("00125"));
    saveWithPpd(QStringLiteral("음성"));
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    messages.clear();
    form->Diagmask(0)->clearValue();
    form->Diagmask(1)->clearValue();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("선택된 사람이 없습니다. 다시 확인해 주세요.")});

    // the chart number alone names no certificate: nothing deleted, nothing told
    messages.clear();
    form->setControlText(Ref::mask(0), QStringLiteral("00125"));
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), 1);

    // a number typed names a certificate the sheet does not show (the number's Enter loads nothing here): kept
    form->Diagmask(0)->clearValue();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    press(Qt::Key_F12);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("먼저 불러온 뒤 지우세요"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(stored(), 1);

    // opened from the list, the number alone deletes it; no Diagnosis_Date database: nothing to delete there, and
    // nothing told
    messages.clear();
    Q_EMIT form->DiagListView()->cellDoubleClicked(2, 1);
    ASSERT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    form->Diagmask(0)->clearValue();
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());  // a new sheet

    // both deleted
    form->setControlText(Ref::mask(0), QStringLiteral("00125"));
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    saveWithPpd(QStringLiteral("음성"));
    makeDiagnosisDate(key("0001"));
    Q_EMIT form->DiagListView()->cellDoubleClicked(2, 1);
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(diagnosisDateRows(), 0);

    // the certificate's delete fails: told, and its vaccination date record stays with it
    form->setControlText(Ref::mask(0), QStringLiteral("00125"));
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    saveWithPpd(QStringLiteral("음성"));
    Q_EMIT form->DiagListView()->cellDoubleClicked(2, 1);
    ASSERT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    ASSERT_FALSE(demo::insertRows(kDiagnosisDate, QStringLiteral("Diagnosis_Date"), {QStringLiteral("Key")}, {{key("0001")}}));
    {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(d.execute(QStringLiteral("ALTER TABLE Diagnose RENAME TO Diagnose_away")));
    }
    messages.clear();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("데이터베이스확인")});
    EXPECT_EQ(diagnosisDateRows(), 1);
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));  // the sheet stays

    // and the other way round: the Diagnosis_Date database cannot be read
    {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(d.execute(QStringLiteral("ALTER TABLE Diagnose_away RENAME TO Diagnose")));
    }
    QFile damaged(db::databaseFile(kDiagnosisDate).path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    messages.clear();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("데이터베이스확인")});
}

TEST_F(FrmDIagnose18Test, ThePrintCellsOfTheDesignedSheet) {
    open(QStringLiteral("00125"));
    form->setControlText(F::kPpd, QStringLiteral("음성 (0mm)"));
    form->DiagText(F::kPpd.index)->setFocus();
    form->p_Combo1()->setCurrentIndex(1);
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("예방접종 확인서를 출력합니다"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("예방접종확인서출력"));
    ASSERT_EQ(printer.actions.size(), 2u);
    const sheet::Sheet& p = printer.actions[0].sheet;
    const int n = 30;
    expectCells(p, {
        {1, 3, QStringLiteral("예방접종 확인서")}, {4, 7, QStringLiteral("이준호")}, {7, 7, QStringLiteral("[남자]")},
        {9, 7, QStringLiteral("120714-3345670")},  // the registration number
        {4, 8, QStringLiteral("이민호")}, {4, 9, QStringLiteral("경기도 성남시 분당구 판교역로 166 A동 1203호")},
        {2, 15, QStringLiteral("BCG(결핵)")}, {4, 15, QStringLiteral("2012-08-01")}, {8, 17, QStringLiteral("2016-10-20")},
        {2, 26, QStringLiteral("IIV(인플루엔자)")}, {2, 27, QString()},
        {2, n + 13, QStringLiteral("*PPD Test :")}, {3, n + 13, QStringLiteral("음성 (0mm)")}, {3, n + 15, QStringLiteral("위와 같이 확인함.")},
        {3, n + 16, QStringLiteral("발 행 일 : ")}, {4, n + 16, kToday},
        {3, n + 17, QStringLiteral("담당의사 : 김민준  (서명 또는 날인)        면허번호 제 12345호")},
        {3, n + 18, QStringLiteral("요양기관 지정번호 : 11223344")}, {3, n + 19, QStringLiteral("명    칭 : 한빛의원")},
        {3, n + 20, QStringLiteral("전화 및 FAX : 02-123-4567, 02-123-4568")}, {3, n + 21, QString()},
    });
    EXPECT_EQ(p.maxRows(), n + 21);
    EXPECT_TRUE(p.effective(2, 15).bold > 0);
    EXPECT_EQ(p.effective(4, 15).fontName, QStringLiteral("굴림체"));
    EXPECT_EQ(p.effective(4, n + 12).border[size_t(sheet::Side::Bottom)], sheet::BorderStyle::Thin);
    EXPECT_NE(p.effective(4, n + 13).border[size_t(sheet::Side::Bottom)], sheet::BorderStyle::Thin);
    EXPECT_EQ(stored(), 0);  // printing stores nothing
    EXPECT_TRUE(form->DiagText(F::kPpd.index)->hasFocus());  // the focus stays where it was

    // the sex as the seventh digit tells it, none without one; the address line while the marker file exists
    ASSERT_TRUE(QDir().mkpath(root()));
    QFile marker(root() + QStringLiteral("/diag.ini"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const struct {
        const char* id;
        const char16_t* sex;
        const char* number;
    } ids[] = {{"9001152987653", u"[여자]", "900115-2987653"}, {"0512019678902", u"[남자]", "051201-9678902"}, {"051201", u"[    ]", "051201-"},
               {"", u"[    ]", "-"}};
    form->p_Combo1()->setCurrentIndex(0);
    for (const auto& c : ids) {
        form->setControlText(Ref::mask(3), QString::fromLatin1(c.id));
        printer.actions.clear();
        messages.answerYes();
        press(Qt::Key_F7);
        ASSERT_EQ(printer.actions.size(), 1u) << c.id;
        EXPECT_EQ(printer.actions[0].sheet.text(7, 7), QString::fromUtf16(c.sex)) << c.id;
        EXPECT_EQ(printer.actions[0].sheet.text(9, 7), QString::fromLatin1(c.number)) << c.id;
        EXPECT_EQ(printer.actions[0].sheet.text(3, n + 21), QStringLiteral("주    소 : 서울특별시 중구 세종대로 110")) << c.id;
    }
}

TEST_F(FrmDIagnose18Test, APatientIndexClosedWithoutAPickLeavesThePatientAndEmptiesTheVaccines) {
    open(QStringLiteral("00125"));
    QTimer::singleShot(100, [] {
        if (QWidget* finder = QApplication::activeModalWidget()) finder->close();
    });
    press(Qt::Key_F1);
    EXPECT_EQ(text(Ref::text(4)), QStringLiteral("이준호"));
    EXPECT_TRUE(vaccine(3, 1).isEmpty());
}

// The values emptied, no new sheet: the tab and the list stay as they were.
TEST_F(FrmDIagnose18Test, ADoubleClickOnAnEmptyListRowEmptiesTheWholeScreenAndLoadsNothing) {
    open(QStringLiteral("00125"));
    ASSERT_EQ(vaccine(3, 1), QStringLiteral("BCG(결핵)"));
    form->setControlText(F::kPpd, QStringLiteral("음성"));
    form->SSTab1()->setCurrentIndex(1);
    const int empty = form->DiagListSpread().maxRows() - 1;  // a spare row below the kind's certificates
    ASSERT_TRUE(form->DiagListSpread().text(2, empty).isEmpty() && form->DiagListSpread().text(2, empty - 1).isEmpty());
    storeRow(QStringLiteral("0004"), {"tt10", "tt1", "tt41"}, {QStringLiteral("00125"), QStringLiteral("이준호"), kToday});
    Q_EMIT form->DiagListView()->cellDoubleClicked(empty, 1);
    EXPECT_TRUE(text(Ref::mask(0)).isEmpty());  // the chart box included
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(text(Ref::text(4)).isEmpty());
    EXPECT_TRUE(text(F::kPpd).isEmpty());
    EXPECT_TRUE(vaccine(3, 1).isEmpty());
    EXPECT_TRUE(vaccine(3, 2).isEmpty());
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->SSTab1()->currentIndex(), 1);
    EXPECT_TRUE(form->DiagListSpread().text(2, 1).isEmpty());  // the list not read again
    EXPECT_EQ(text(F::kIssue), kToday);
}

// Typing is limited on the PPD line alone, to its 40 characters; the other boxes take what is typed.
TEST_F(FrmDIagnose18Test, OnlyThePpdLineLimitsTyping) {
    open(QStringLiteral("00125"));
    const std::u16string many(45, u'가');
    const std::u16string forty(40, u'가');
    expectTyping({{F::kPpd, many.c_str(), forty.c_str()}, {Ref::text(4), many.c_str(), many.c_str()},
                  {Ref::text(5), many.c_str(), many.c_str()}, {Ref::text(1), many.c_str(), many.c_str()}});
}
