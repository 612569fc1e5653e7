// The English medical certificate (kind 98): the hand-over, the English diagnoses, the field map with the split
// name and address, the reload, the certificates of the former code rewritten at load, the list's opening and the
// print cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "FrmDiagnose15.h"
#include "KindWindowTest.h"
#include "core/chart/ChartDb.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kTodayDmy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
constexpr int kMale = 0, kFemale = 1, kImpression = 2, kConclusion = 3, kDone = 4, kProposed = 5;

}  // namespace

class FrmDiagnose15Test : public KindWindowTest<FrmDiagnose15> {
protected:
    QString text(const Ref& r) const { return form->controlText(r); }
    bool ticked(int i) const { return form->DiagCheck(i)->isChecked(); }
    void enterIn(const Ref& box, int key = Qt::Key_Return) {
        form->DiagText(box.index)->setFocus();
        QTest::keyClick(form->DiagText(box.index), static_cast<Qt::Key>(key));
    }
    // A certificate of this screen filled as a user would and saved under this year's first number.
    void saveFilled() {
        form->setControlText(Ref::text(0), QStringLiteral("HONG GILDONG JR"));
        form->setControlText(Ref::text(1), QStringLiteral("KB Insurance"));
        form->setControlText(Ref::text(2), kAddress);
        form->DiagCombo(1)->clear();
        form->setControlText(Ref::date(2), QStringLiteral("2024-02-03"));
        form->setControlText(Ref::text(3), QStringLiteral("Mild fever and cough for three days."));
        form->setControlText(Ref::text(5), QStringLiteral("J06.9:Acute upper respiratory infection, unspecified"));
        form->setControlText(Ref::text(8), QStringLiteral("Medication"));
        form->setControlText(Ref::text(13), QStringLiteral("Two weeks"));
        form->DiagCheck(kFemale)->click();  // the register's "M," goes off by itself
        form->DiagCheck(kImpression)->click();  // the new sheet's "Impression" off, "Conclusion" on
        form->DiagCheck(kConclusion)->click();
        form->DiagCheck(kProposed)->click();
        for (int r = 1; r <= 3; ++r) form->DiagSpread(0).setText(1, r, QStringLiteral("DOCTOR LINE %1").arg(r));
        saveWithoutPrint();
    }
    const QString kAddress = QStringLiteral("110 Sejong-daero, Jung-gu, Seoul 04524, Republic of Korea, Seoul Bldg. 301");
};

TEST_F(FrmDiagnose15Test, TheHandOverFillsTheBlockInEnglishAndANewSheetDatesNoBirth) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("영 문 진 단 서"));
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("서울특별시 중구 세종대로 110"));
    EXPECT_TRUE(ticked(kMale));
    EXPECT_FALSE(ticked(kFemale));
    EXPECT_EQ(text(Ref::date(1)), QStringLiteral("1975-03-20"));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(ticked(kImpression));  // a new sheet ticks "Impression"
    EXPECT_EQ(text(Ref::text(5)), QStringLiteral("J06.9:Acute upper respiratory infection, unspecified"));  // the month's chart
    EXPECT_EQ(text(Ref::text(6)), QStringLiteral("R05:Cough"));
    EXPECT_TRUE(text(Ref::text(7)).isEmpty());
    EXPECT_TRUE(form->DiagText(0)->hasFocus());  // the reload of the proposed number found nothing
    EXPECT_EQ(form->DiagCombo(0)->text(), kToday);

    // entering the chart box: a new sheet, whose birth date is none, not today
    form->Diagmask(0)->setFocus();
    EXPECT_TRUE(text(Ref::text(0)).isEmpty());
    EXPECT_TRUE(text(Ref::date(1)).isEmpty());
    EXPECT_EQ(text(Ref::date(2)), kToday);
    EXPECT_FALSE(ticked(kMale));

    // a registration number without a seventh digit gives neither a sex nor a birth date
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                                  {{QStringLiteral("00198"), QStringLiteral("LEE"), QStringLiteral("750320")}}));
    form->setControlText(Ref::mask(0), QStringLiteral("00198"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("LEE"));
    EXPECT_FALSE(ticked(kMale) || ticked(kFemale));
    EXPECT_TRUE(text(Ref::date(1)).isEmpty());

    // the seventh digit gives the sex (odd male) and the century (9 and 0 the 1800s), as everywhere in the program
    const struct {
        const char* id;
        bool male;
        const char* birth;
    } ids[] = {{"0512019678902", true, "1805-12-01"}, {"9001150987653", false, "1890-01-15"}, {"1201144345670", false, "2012-01-14"}};
    for (const auto& c : ids) {
        ASSERT_FALSE(execute(Person_Db_Path, QStringLiteral("UPDATE Person SET Id = ? WHERE Code = '00198'"), {QString::fromLatin1(c.id)}));
        form->Diagmask(0)->setFocus();
        form->setControlText(Ref::mask(0), QStringLiteral("00198"));
        form->DiagMask_Enter(0);
        EXPECT_EQ(ticked(kMale), c.male) << c.id;
        EXPECT_EQ(ticked(kFemale), !c.male) << c.id;
        EXPECT_EQ(text(Ref::date(1)), QString::fromLatin1(c.birth)) << c.id;
    }

    // an inpatient record of the month keeps its own names; a line without a code stays empty
    const QString issue = form->DiagCombo(0)->text();
    ASSERT_FALSE(demo::insertRows(chartDbPath(issue.mid(2, 2) + issue.mid(5, 2)), QStringLiteral("Dis"),
                                  {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Code1"), QStringLiteral("Nm1")},
                                  {{QStringLiteral("00124^02"), QStringLiteral("00124"), QStringLiteral("k29.7"), QStringLiteral("Gastritis, as charted")}}));
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(Ref::text(5)), QStringLiteral("K29.7:Gastritis, as charted"));
    EXPECT_TRUE(text(Ref::text(6)).isEmpty());
    EXPECT_TRUE(ticked(kFemale));
}

TEST_F(FrmDiagnose15Test, ADamagedChartDatabaseIsToldOnceASheet) {
    open(QStringLiteral("00123"));
    const QString issue = form->DiagCombo(0)->text();
    QFile chart(db::databaseFile(chartDbPath(issue.mid(2, 2) + issue.mid(5, 2))).path);
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chart.write(QByteArray(4096, 'x'));
    chart.close();
    const auto told = [&] { return messages.texts().filter(QStringLiteral("인식할 수 없는")).size(); };
    messages.clear();

    // the inpatient and the outpatient record, the chart Enter and the number's look-up: one message
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    form->DiagMask_Enter(1);
    EXPECT_EQ(told(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(text(Ref::text(5)).isEmpty());
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("홍길동"));  // the rest of the screen works

    // the next sheet tells it again
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(told(), 2);
}

TEST_F(FrmDiagnose15Test, EnterInADiagnosisLineWritesTheCodesEnglishDiagnosis) {
    open(QStringLiteral("00123"));
    const struct {
        const char* typed;
        const char* line;
    } cases[] = {
        {"J06.9+", "J06.9+:(RightSide)Acute upper respiratory infection, unspecified"},
        {" j06.9- ", "j06.9-:(LeftSide)Acute upper respiratory infection, unspecified"},  // the code as typed
        {"J06.9*", "J06.9*:(BothSide)Acute upper respiratory infection, unspecified"},
        {"uri", "J06.9:Acute upper respiratory infection, unspecified"},  // an own code shows the standard one
        {"J00", "J00:Acute nasopharyngitis [common cold]"},
        {"XYZ123", ""},  // no code of the dictionary: the line is emptied
        {"R05:Cough", ""},  // a line converted already is no code either
    };
    for (const auto& c : cases) {
        form->setControlText(Ref::text(6), QString::fromLatin1(c.typed));
        enterIn(Ref::text(6));
        EXPECT_EQ(text(Ref::text(6)), QString::fromLatin1(c.line)) << c.typed;
        EXPECT_TRUE(form->DiagText(7)->hasFocus()) << c.typed;
    }
    form->setControlText(Ref::text(7), QStringLiteral("J00"));
    enterIn(Ref::text(7), Qt::Key_Down);  // Down only moves
    EXPECT_EQ(text(Ref::text(7)), QStringLiteral("J00"));
    EXPECT_TRUE(form->DiagText(8)->hasFocus());
    form->setControlText(Ref::text(4), QStringLiteral("J00"));
    enterIn(Ref::text(4));  // a result line is no diagnosis
    EXPECT_EQ(text(Ref::text(4)), QStringLiteral("J00"));
    enterIn(Ref::text(13));
    EXPECT_TRUE(form->DiagSpreadView(0)->hasFocus());
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();

    // the month's outpatient record (by month and by day): a code the dictionary does not know leaves its line empty
    const QString issue = form->DiagCombo(0)->text();
    const QString ymd = issue.left(4) + issue.mid(5, 2) + issue.mid(8, 2);
    const QString month = chartDbPath(issue.mid(2, 2) + issue.mid(5, 2));
    const QStringList fields{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Sw"), QStringLiteral("Code1"), QStringLiteral("Code2")};
    ASSERT_FALSE(demo::insertRows(month, QStringLiteral("Dis"), fields,
                                  {{QStringLiteral("00199^01"), QStringLiteral("00199"), QStringLiteral("01"), QStringLiteral("zzz99"), QStringLiteral("j00")}}));
    ASSERT_FALSE(demo::insertRows(month, QStringLiteral("disday"), fields + QStringList{QStringLiteral("YMD")},
                                  {{QStringLiteral("00199^01^") + ymd, QStringLiteral("00199"), QStringLiteral("01"), QStringLiteral("zzz99"),
                                    QStringLiteral("j00"), ymd}}));
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("00199"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(text(Ref::text(5)).isEmpty());
    EXPECT_EQ(text(Ref::text(6)), QStringLiteral("J00:Acute nasopharyngitis [common cold]"));
}

// The dictionary is the one the settings name at each Enter, not the one named when the program started.
TEST_F(FrmDiagnose15Test, TheDictionaryIsTheOneTheSettingsNameNow) {
    open(QStringLiteral("00123"));
    const QString dictionary = Dis_Db_Path;
    Dis_Db_Path = QStringLiteral("C:\\Qel\\db\\Gone");
    Setup_Value[22] = Dis_Db_Path;
    form->setControlText(Ref::text(6), QStringLiteral("J00"));
    enterIn(Ref::text(6));
    EXPECT_EQ(text(Ref::text(6)), QStringLiteral("J00:Acute nasopharyngitis [common cold]"));
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();

    Dis_Db_Path = dictionary;
    Setup_Value[22] = dictionary;
    setSetupCode(22, QStringLiteral("C:\\Qel\\db\\Gone"));
    form->setControlText(Ref::text(7), QStringLiteral("J00"));
    enterIn(Ref::text(7));
    EXPECT_EQ(text(Ref::text(7)), QStringLiteral("J00"));  // not read: the line as typed, the failure told
    EXPECT_EQ(messages.shown().size(), 1u) << allMessages().toStdString();
}

TEST_F(FrmDiagnose15Test, EveryFieldGoesRoundTheStoreTheSplitBoxesKeepTheirBlanks) {
    open(QStringLiteral("00123"));
    saveFilled();
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("영문진단서를 출력합니다")});
    expectFields(key("0001"), {
        {"Sw", QStringLiteral("98")}, {"tt10", QStringLiteral("00123")}, {"tt1", QStringLiteral("HONG GILDONG")}, {"tt6", QStringLiteral(" JR")},
        {"tt7", QStringLiteral(" ")}, {"tt2", QStringLiteral("KB Insurance")}, {"tt11", kAddress.left(60)}, {"tt21", kAddress.mid(60)},
        {"tt3", kToday}, {"tt4", QStringLiteral(" ")}, {"tt5", QStringLiteral("2024-02-03")},
        {"tt31", QStringLiteral("Mild fever and cough for three days.")}, {"tt12", QStringLiteral("J06.9:Acute upper respiratory infection, unspecified")},
        {"tt15", QStringLiteral("Medication")}, {"tt35", QStringLiteral("Two weeks")}, {"tt18", QStringLiteral("DOCTOR LINE 1")},
        {"tt20", QStringLiteral("DOCTOR LINE 3")}, {"tn1", QStringLiteral("0")}, {"tn2", QStringLiteral("1")}, {"tn3", QStringLiteral("0")},
        {"tn4", QStringLiteral("1")}, {"tn5", QStringLiteral("0")}, {"tn6", QStringLiteral("1")},
    });
    EXPECT_TRUE(text(Ref::text(0)).isEmpty());  // a new sheet follows the save
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("HONG GILDONG"));

    // the reload at activation
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("HONG GILDONG JR"));
    EXPECT_EQ(text(Ref::text(2)), kAddress);
    EXPECT_TRUE(text(Ref::date(1)).isEmpty());  // stored blank, loaded blank
    EXPECT_EQ(text(Ref::date(2)), QStringLiteral("2024-02-03"));
    EXPECT_TRUE(ticked(kFemale) && !ticked(kMale));
    EXPECT_TRUE(ticked(kConclusion) && !ticked(kImpression));
    EXPECT_TRUE(ticked(kProposed) && !ticked(kDone));
    EXPECT_EQ(form->DiagSpread(0).text(1, 3), QStringLiteral("DOCTOR LINE 3"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("영 문 진 단 서"));

    // saved again from the loaded sheet: the same record
    form->setControlText(Ref::text(1), QStringLiteral("Samsung Life"));
    saveWithoutPrint();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(key("0001"), "tt2"), QStringLiteral("Samsung Life"));

    // an issue or examination date stored blank loads as today
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt3 = ' ', tt5 = ' ' WHERE \"Key\" = ?"), {key("0001")}));
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    EXPECT_EQ(text(Ref::date(0)), kToday);
    EXPECT_EQ(text(Ref::date(2)), kToday);

    // a new sheet after the loaded one leaves nothing behind
    form->Diagmask(0)->setFocus();
    EXPECT_TRUE(text(Ref::text(0)).isEmpty() && text(Ref::text(2)).isEmpty() && text(Ref::text(13)).isEmpty());
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(ticked(kImpression) && !ticked(kConclusion) && !ticked(kProposed) && !ticked(kFemale));
    EXPECT_TRUE(form->DiagSpread(0).text(1, 3).isEmpty());
}

TEST_F(FrmDiagnose15Test, RefusalsKeepTheSheet) {
    open(QStringLiteral("00123"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("년번호를 정확히 입력하세요")});
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("홍길동"));

    // typing stops at the box's limit; a name put in longer than its five fields hold is refused by its label
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->DiagText(0)->clear();
    form->DiagText(0)->setFocus();
    QTest::keyClicks(form->DiagText(0), QString(60, u'A'));
    EXPECT_EQ(text(Ref::text(0)), QString(56, u'A'));
    form->setControlText(Ref::text(0), QString(61, u'B'));
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Name"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(text(Ref::text(0)), QString(61, u'B'));
}

TEST_F(FrmDiagnose15Test, CertificatesOfTheFormerCodeAreRewrittenAtLoadANumberTakenIsRenumberedAndTold) {
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt1"), QStringLiteral("tt3")},
                                  {{QStringLiteral("2023000115"), QStringLiteral("2023"), QStringLiteral("0001"), QStringLiteral("15"), QStringLiteral("00123"),
                                    QStringLiteral("OLD ONE"), QStringLiteral("2023-05-01")},
                                   {QStringLiteral("2023000215"), QStringLiteral("2023"), QStringLiteral("0002"), QStringLiteral("15"), QStringLiteral("00124"),
                                    QStringLiteral("OLD TWO"), QStringLiteral("2023-05-02")},
                                   {QStringLiteral("2023000298"), QStringLiteral("2023"), QStringLiteral("0002"), QStringLiteral("98"), QStringLiteral("00125"),
                                    QStringLiteral("NEW TWO"), QStringLiteral("2023-06-01")}}));
    messages.clear();
    open(QString());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("예전 영문진단서(15)를 영문진단서(98)로 옮기면서, 영문진단서에 이미 있는 번호는 그 해의 "
                                                  "다음 번호로 바꾸었습니다.\n2023-0002 → 2023-0003"));
    EXPECT_EQ(field(QStringLiteral("2023000198"), "tt1"), QStringLiteral("OLD ONE"));
    EXPECT_EQ(field(QStringLiteral("2023000398"), "tt1"), QStringLiteral("OLD TWO"));
    EXPECT_EQ(field(QStringLiteral("2023000298"), "tt1"), QStringLiteral("NEW TWO"));
    EXPECT_EQ(stored(QStringLiteral("Sw = '15'")), 0);

    // the list shows them, and the next screen finds nothing more to do
    form->Diagmask(0)->setFocus();
    EXPECT_EQ(form->DiagListSpread().text(3, 3), QStringLiteral("OLD TWO"));
    messages.clear();
    FrmDiagnose15 again;
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FrmDiagnose15Test, TheIssuedListOpensAStoredCertificateAsStored) {
    open(QStringLiteral("00123"));
    saveFilled();
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    form.reset();

    // a screen not shown yet: the preset survives the focus into the chart box at its first activation
    Start_Chart_No.clear();  // as the list's opening empties it
    openListed(QStringLiteral("00123"), QStringLiteral("0001"));
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("HONG GILDONG JR"));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // one open on another patient loads it at once
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    ASSERT_EQ(text(Ref::text(0)), QStringLiteral("김영희"));
    form->openFromList(QStringLiteral("00123"), kYear + QStringLiteral("0001"));
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("HONG GILDONG JR"));
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00123"));

    // and the kind's own list opens it the same way
    form->Diagmask(0)->setFocus();
    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);
    EXPECT_EQ(text(Ref::text(2)), kAddress);

    // the delete asks, then removes it
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("자료를 지웁니다."));
    EXPECT_EQ(stored(), 0);
}

TEST_F(FrmDiagnose15Test, AStoredCertificateShowsEveryTextStoredEmptyAsOneBlank) {
    open(QStringLiteral("00123"));
    saveFilled();
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt20 = ' '")));  // the doctor's last line
    form->openFromList(QStringLiteral("00123"), kYear + QStringLiteral("0001"));
    const struct {
        Ref box;
        const char* shown;
    } boxes[] = {
        {Ref::text(1), "KB Insurance"}, {Ref::text(3), "Mild fever and cough for three days."},
        {Ref::text(4), " "},            {Ref::text(7), " "},  // a result line and a diagnosis line never written
        {Ref::text(12), " "},           {Ref::cell(0, 2, 1), "DOCTOR LINE 2"},
        {Ref::cell(0, 3, 1), " "},      {Ref::date(1), ""},  // a birth date stored blank stays blank
    };
    for (const auto& b : boxes) {
        const QString shown = b.box.isCell() ? grid(0, b.box.row, 1) : b.box.ctl == Ctl::Date ? form->DiagCombo(b.box.index)->text()
                                                                                              : form->DiagText(b.box.index)->text();
        EXPECT_EQ(shown, QString::fromLatin1(b.shown)) << name(b.box);
    }
}

TEST_F(FrmDiagnose15Test, ThePrintCells) {
    open(QStringLiteral("00123"));
    saveFilled();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    form->p_Combo1()->setCurrentIndex(2);
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("영문진단서출력"));
    ASSERT_EQ(printer.actions.size(), 3u);  // three copies
    const sheet::Sheet& p = printer.actions[0].sheet;
    expectCells(p, {
        {7, 4, QStringLiteral("Date:") + kTodayDmy}, {3, 7, QStringLiteral("HONG GILDONG JR")}, {3, 8, QString()},
        {6, 8, QStringLiteral("([]M,[V]F)")}, {4, 9, QStringLiteral("KB Insurance")}, {3, 10, kAddress}, {3, 12, QStringLiteral("03-02-2024")},
        {2, 13, QStringLiteral("Mild fever and cough for three days.")}, {4, 15, QStringLiteral("([]Impression,[V]Conclusion)")},
        {2, 16, QStringLiteral("J06.9:Acute upper respiratory infection, unspecified")}, {2, 20, QStringLiteral("Medication")},
        {4, 23, QStringLiteral("([]Done,[V]Proposed)")}, {2, 26, QStringLiteral("Two weeks")}, {3, 28, QStringLiteral("DOCTOR LINE 1")},
        {3, 30, QStringLiteral("DOCTOR LINE 3")}, {5, 34, QStringLiteral("Tel / FAX : 02-123-4567, 02-123-4568")},
        {2, 12, QStringLiteral("examined on")}, {4, 12, QStringLiteral("with the following results :")},  // the layout's own words
    });

    // the other states of the ticks; the sex is one tick of the two, a diagnosis or duration pair is two boxes of
    // their own, and ticked both leaves its cell empty
    const struct {
        bool male, female, impression, conclusion, done, proposed;
        const char *sex, *diagnosis, *treatment;
    } ticks[] = {
        {true, false, true, false, true, false, "([V]M,[]F)", "([V]Impression,[ ]Conclusion)", "([V]Done,[]Proposed)"},
        {false, false, false, false, false, false, "([]M,[]F)", "([]Impression,[ ]Conclusion)", "([]Done,[]Proposed)"},
        {false, true, true, true, true, true, "([]M,[V]F)", "", ""},
    };
    form->p_Combo1()->setCurrentIndex(0);
    for (const auto& t : ticks) {
        const bool on[] = {t.male, t.female, t.impression, t.conclusion, t.done, t.proposed};
        for (int i : {kMale, kFemale, kImpression, kConclusion, kDone, kProposed}) form->DiagCheck(i)->setChecked(false);
        for (int i : {kMale, kFemale, kImpression, kConclusion, kDone, kProposed})
            if (on[i]) form->DiagCheck(i)->click();
        for (int i : {kMale, kFemale, kImpression, kConclusion, kDone, kProposed}) EXPECT_EQ(ticked(i), on[i]) << i;
        printer.actions.clear();
        messages.answerYes();
        press(Qt::Key_F7);
        ASSERT_EQ(printer.actions.size(), 1u);
        EXPECT_EQ(printer.actions[0].sheet.text(6, 8), QString::fromLatin1(t.sex));
        EXPECT_EQ(printer.actions[0].sheet.text(4, 15), QString::fromLatin1(t.diagnosis));
        EXPECT_EQ(printer.actions[0].sheet.text(4, 23), QString::fromLatin1(t.treatment));
    }
    EXPECT_EQ(stored(), 1);  // printing stores nothing
}
