// The kind's store behind the screen: a round trip of every coding, the refusals and their messages, what
// follows a save, failures of the database shown with the sheet kept, the delete's rules, a kind kept by chart
// number, and the print of a sheet never stored.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "FrameFixture.h"
#include "KindStores.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "DemoFolder.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kYear = QString::number(QDate::currentDate().year());

void setField(const QString& key, const QString& field, const QVariant& value) {
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    ASSERT_FALSE(e);
    ASSERT_FALSE(d.execute(QStringLiteral("UPDATE Diagnose SET %1 = ? WHERE \"Key\" = ?").arg(field), {value, key}));
}

void removeCertificateDatabase() { ASSERT_TRUE(QFile::remove(db::databaseFile(Diagnose_Db_Path).path)); }

}  // namespace

TEST_F(FrameTest, EveryCodingGoesRoundTheStoreAndNothingStaysForTheNextSheet) {
    open(QStringLiteral("00123"));
    form->DiagCheck(kAutopsy)->setChecked(true);
    form->DiagCheck(kMale)->setChecked(true);
    form->listBox(kWard)->setCurrentIndex(1);
    form->optionGroup(kPlaceGroup)->choose(2);  // button 9
    form->optionGroup(kKindGroup)->choose(-1);
    form->DiagSpread(kLines).setText(2, 2, QStringLiteral("둘째 줄"));
    form->setControlText(kSeen, QStringLiteral("20240105"));
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"tt1", QStringLiteral("홍길동")}, {"tt10", QStringLiteral("00123")}, {"tt11", QStringLiteral("서울특별시 중구 세종대로 110 / 서울빌딩 301호")},
        {"tt42", QStringLiteral("2024-01-05")}, {"tt22", QStringLiteral("둘째 줄")}, {"tt21", QStringLiteral(" ")},
        {"tn1", QStringLiteral("1")}, {"tn2", QStringLiteral("9")}, {"tn3", QStringLiteral("1")}, {"tn4", QStringLiteral("-1")},
        {"tn5", QStringLiteral("1")}, {"tn6", QStringLiteral("0")},
    };
    for (const auto& f : fields) EXPECT_EQ(field(key(), f.field), f.value) << f.field;
    EXPECT_EQ(form->events.filter(QStringLiteral("saved")).size(), 1);
    // the save ended in a new sheet: nothing of the certificate is left
    EXPECT_TRUE(text(kName).isEmpty());
    EXPECT_FALSE(form->DiagCheck(kAutopsy)->isChecked());
    EXPECT_EQ(form->listBox(kWard)->currentIndex(), -1);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), -1);
    EXPECT_TRUE(form->DiagSpread(kLines).text(2, 2).isEmpty());

    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(text(kName), QStringLiteral("홍길동"));
    EXPECT_TRUE(form->DiagCheck(kAutopsy)->isChecked());
    EXPECT_TRUE(form->DiagCheck(kMale)->isChecked());
    EXPECT_EQ(form->listBox(kWard)->currentIndex(), 1);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), 2);
    EXPECT_EQ(form->optionGroup(kKindGroup)->chosen(), -1);
    EXPECT_EQ(form->DiagSpread(kLines).text(2, 2), QStringLiteral("둘째 줄"));
    EXPECT_EQ(text(kSeen), QStringLiteral("20240105"));
    EXPECT_TRUE(form->sheetIsStored());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("시 험 증 명 서"));

    // a stored group value out of its range clears the group; 0 is the first button of a group from index 0
    setField(key(), QStringLiteral("tn2"), 3);
    setField(key(), QStringLiteral("tn4"), 0);
    form->DiagMask_Enter(1);
    EXPECT_EQ(form->optionGroup(kPlaceGroup)->chosen(), -1);
    EXPECT_EQ(form->optionGroup(kKindGroup)->chosen(), 0);
    // the loaded certificate saves over itself
    form->setControlText(kName, QStringLiteral("고친 이름"));
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(key(), "tt1"), QStringLiteral("고친 이름"));
}

TEST_F(FrameTest, ASaveRefusedIsToldInTheKindsWordsAndKeepsTheSheet) {
    open(QStringLiteral("00123"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("일련번호를 정확히 입력하세요")});
    EXPECT_EQ(form->events.filter(QStringLiteral("before save")).size(), 1);  // its first step runs whatever follows

    // the number was taken meanwhile: refused, the next number proposed
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt1")},
                                  {{key(), kYear, QStringLiteral("0001"), QStringLiteral("91"), QStringLiteral("다른 환자")}}));
    press(Qt::Key_Insert);
    EXPECT_EQ(field(key(), "tt1"), QStringLiteral("다른 환자"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0002"));

    // a value its field cannot hold: named, nothing stored, the sheet kept
    messages.clear();
    form->setControlText(kName, QStringLiteral("아주아주긴이름입니다"));
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("성명의 내용이 너무 깁니다. 줄여서 다시 저장하세요.")});
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(text(kName), QStringLiteral("아주아주긴이름입니다"));

    // a database that fails: the kind tells the failure's description
    form->setControlText(kName, QStringLiteral("홍길동"));
    removeCertificateDatabase();
    messages.clear();
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("찾을 수 없습니다"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(text(kName), QStringLiteral("홍길동"));
}

// A masked date box whose every digit is typed must hold a real date, or one known to the month or the year only:
// else the save is refused naming the box and stores nothing; a box left empty or typed in part saves as it stands.
TEST_F(FrameTest, AMaskedDateThatIsNoDateRefusesTheSave) {
    open(QStringLiteral("00123"));
    for (const char* wrong : {"20261345", "20260230", "20261300", "20260015"}) {
        messages.clear();
        form->Diagmask(5)->setValue(QString::fromLatin1(wrong));
        press(Qt::Key_Insert);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("진료일을 정확히 입력하세요 (%1)").arg(form->Diagmask(5)->shownText())}) << wrong;
        EXPECT_EQ(stored(), 0) << wrong;
        EXPECT_TRUE(form->Diagmask(5)->hasFocus());
    }
    EXPECT_EQ(text(kName), QStringLiteral("홍길동"));  // the sheet as it was

    int serial = 0;
    const std::pair<const char*, const char*> keptCases[] = {
        {"2026", "2026"}, {"20260500", "2026-05-00"}, {"20260000", "2026-00-00"}, {"20260228", "2026-02-28"}};
    for (const auto& [kept, storedAs] : keptCases) {
        open(QStringLiteral("00123"));
        messages.clear();
        form->Diagmask(4)->setValue(QStringLiteral("999"));  // no date mask
        form->Diagmask(5)->setValue(QString::fromLatin1(kept));
        press(Qt::Key_Insert);
        EXPECT_EQ(stored(), ++serial) << kept << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(field(key(QStringLiteral("000%1").arg(serial)), "tt42"), QString::fromLatin1(storedAs));
    }
}

TEST_F(FrameTest, WhatFollowsASaveIsTheKinds) {
    open(QStringLiteral("00123"), [](KindSpec& k) {
        k.messages.saved = QStringLiteral("성공적으로 저장되었습니다.");
        k.afterSave.toChartBox = false;
        k.afterSave.refreshList = true;
    });
    form->focusRef(kAddress);
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("성공적으로 저장되었습니다.")});
    EXPECT_TRUE(form->DiagText(2)->hasFocus());  // the focus stays, and the sheet with it
    EXPECT_EQ(text(kName), QStringLiteral("홍길동"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));
    EXPECT_TRUE(form->sheetIsStored());
}

TEST_F(FrameTest, FailedReadsAreToldAndLeaveTheSheetAsItWas) {
    open(QStringLiteral("00123"));
    form->setControlText(kName, QStringLiteral("입력한 이름"));
    removeCertificateDatabase();
    messages.clear();
    form->DiagMask_Enter(1);  // the look-up
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(text(kName), QStringLiteral("입력한 이름"));
    form->DiagListSpread().setText(2, 1, QStringLiteral("목록 줄"));
    messages.clear();
    form->New_Sheet();  // the list
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("목록 줄"));
    messages.clear();
    messages.answerYes();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("데이타베이스 확인"));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));  // no new sheet
}

TEST_F(FrameTest, ADeleteAsksOnlyWithTheChartAndTheNumberBothFilled) {
    open({});
    form->Diagmask(1)->setValue(kYear + QStringLiteral("9999"));
    form->setControlText(kPlace, QStringLiteral("번호만"));
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();

    // a certificate saved without a chart number and shown by its number: an empty chart box asks nothing, deletes
    // nothing
    form->New_Sheet();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("9999"));
    form->DiagMask_Enter(1);
    ASSERT_TRUE(form->sheetIsStored());
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored(), 1);
    // nor does a chart box of blanks
    form->setControlText(Ref::mask(0), QStringLiteral("   "));
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored(), 1);
}

TEST_F(FrameTest, TheDeleteFollowsTheKindsRules) {
    open(QStringLiteral("00123"), [](KindSpec& k) {
        k.messages.askBeforeDelete = false;
        k.messages.nothingToDelete = QStringLiteral("선택된 사람이 없습니다. 다시 확인해 주세요.");
    });
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1);
    press(Qt::Key_F12);  // the new sheet after the save has no number
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("선택된 사람이 없습니다. 다시 확인해 주세요.")});

    // deleted without a question; the kind's second delete runs too, and its failure is told
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    form->extraDeleteError = db::DbError(db::kFileNotFound, QStringLiteral("없음"));
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("데이타베이스 확인")});
    EXPECT_EQ(form->events.filter(QStringLiteral("extra delete")).size(), 1);

    // a number that is no year and serial was never stored: a new sheet, no store asked
    messages.clear();
    form->Diagmask(1)->setValue(QStringLiteral("123"));
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
    EXPECT_EQ(form->events.filter(QStringLiteral("extra delete")).size(), 1);
}

TEST_F(FrameTest, AKindKeptByChartNumberSavesAndLoadsByIt) {
    open({}, [](KindSpec& k) {
        k.numbered = false;
        k.store = fieldStore(KeyRule::Chart);
        k.chartEnter.loadByChart = true;
        k.listOpen.key = ListOpenSpec::Key::Chart;
        k.activation.reload = ActivationSpec::Reload::Chart;
    });
    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());  // no number is proposed
    EXPECT_EQ(form->events.last(), QStringLiteral("new"));
    form->setControlText(kPlace, QStringLiteral("한 장"));
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(QStringLiteral("\"Key\" = '0012491'")), 1) << messages.texts().join(u'|').toStdString();
    form->setControlText(kPlace, QStringLiteral("두 장"));
    press(Qt::Key_Insert);  // the page is written over by each save
    EXPECT_EQ(stored(), 1);

    form->setControlText(Ref::mask(0), QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(kPlace), QStringLiteral("두 장"));
    EXPECT_EQ(form->events.last(), QStringLiteral("loaded"));
    // from the list: the chart number alone (the second box keeps what it holds), loaded at the activation
    form->New_Sheet();
    form->hide();
    activateAnother();
    form->Diagmask(1)->setValue(QStringLiteral("12345678"));
    form->openFromList(QStringLiteral("00124"), kYear + QStringLiteral("0001"));
    EXPECT_EQ(text(Ref::mask(1)), QStringLiteral("12345678"));
    EXPECT_TRUE(text(kPlace).isEmpty());
    form->show();
    activate();
    EXPECT_EQ(text(kPlace), QStringLiteral("두 장"));
}

TEST_F(FrameTest, APatientPickedWithTheListShowingIsFoundInTheList) {
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10")},
                                  {{key(), kYear, QStringLiteral("0001"), QStringLiteral("91"), QStringLiteral("00123")},
                                   {key(QStringLiteral("0002")), kYear, QStringLiteral("0002"), QStringLiteral("91"), QStringLiteral("00124")}}));
    open({}, [](KindSpec& k) { k.patientIndex.findsListRow = true; });
    form->SSTab1()->setCurrentIndex(1);
    QTimer::singleShot(100, [] {
        if (QWidget* finder = QApplication::activeModalWidget()) {
            Pick_Code = QStringLiteral("00124");
            finder->close();
        }
    });
    press(Qt::Key_F1);
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00124"));
    EXPECT_EQ(text(kName), QStringLiteral("김영희"));
    EXPECT_EQ(form->SSTab1()->currentIndex(), 1);
    EXPECT_EQ(form->DiagListSpread().activeRow(), 2);
    EXPECT_EQ(form->focusWidget(), form->DiagListView());  // the list takes the cursor to the patient's row

    // a kind whose new sheet empties the chart box too still takes the picked patient
    open({}, [](KindSpec& k) { k.header.boxes[0].atNewSheet = NewSheet::empty(); });
    QTimer::singleShot(100, [] {
        if (QWidget* finder = QApplication::activeModalWidget()) {
            Pick_Code = QStringLiteral("00124");
            finder->close();
        }
    });
    press(Qt::Key_F1);
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00124"));
    EXPECT_EQ(text(kName), QStringLiteral("김영희"));
}

TEST_F(FrameTest, F1ThePrintsStoreAndTheNewSheetBoxAreTheKinds) {
    open(QStringLiteral("00123"), [](KindSpec& k) { k.patientIndex.enabled = false; });
    bool finderOpened = false;
    QTimer::singleShot(200, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            finderOpened = true;
            w->close();
        }
    });
    press(Qt::Key_F1);
    QTest::qWait(250);
    EXPECT_FALSE(finderOpened);

    // printing a sheet never stored stores nothing where the kind says so
    EXPECT_TRUE(form->storedForPrint());
    EXPECT_EQ(stored(), 0);
    open(QStringLiteral("00123"), [](KindSpec& k) { k.printStoresNewSheet = true; });
    EXPECT_TRUE(form->storedForPrint());
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(form->sheetIsStored());

    // the number box as the box that starts a new sheet
    open(QStringLiteral("00123"), [](KindSpec& k) { k.newSheetBox = 1; });
    form->setControlText(kName, QStringLiteral("남을까"));
    form->focusRef(Ref::mask(0));
    EXPECT_EQ(text(kName), QStringLiteral("남을까"));
    form->focusRef(Ref::mask(1));
    EXPECT_TRUE(text(kName).isEmpty());
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
}

TEST_F(FrameTest, F7EndsInTheChartBoxWhereTheKindSaysSo) {
    open(QStringLiteral("00123"), [](KindSpec& k) {
        k.printKeyStartsSheet = true;
        k.afterSave.print = true;
        k.afterSave.toChartBox = false;
    });
    form->setControlText(kName, QStringLiteral("지워질 이름"));
    form->focusRef(kName);
    messages.answerNo();  // whatever the answer: a new sheet
    press(Qt::Key_F7);
    EXPECT_TRUE(text(kName).isEmpty());
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00123"));

    // the print that follows a save leaves the sheet as it is
    form->DiagMask_Enter(0);
    form->setControlText(kName, QStringLiteral("남을 이름"));
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(text(kName), QStringLiteral("남을 이름"));
}

namespace {

// The kind's own store, whose delete fails.
class FailingDelete : public CertificateStore {
public:
    explicit FailingDelete(std::unique_ptr<CertificateStore> inner) : inner_(std::move(inner)) {}
    SaveResult save(const CertKey& k, const SheetValues& v, const SaveAs& as) override { return inner_->save(k, v, as); }
    LoadResult load(const CertKey& k, SheetValues& into) override { return inner_->load(k, into); }
    db::DbError readStored(db::Database& d, const CertKey& k, StoredRows& rows) const override { return inner_->readStored(d, k, rows); }
    db::DbError remove(const CertKey&) override { return db::DbError(db::kFileNotFound, QStringLiteral("잠김")); }
    db::DbError list(const QString& c, ListRows& rows) override { return inner_->list(c, rows); }
    std::map<Ref, int> fieldWidths() const override { return inner_->fieldWidths(); }

private:
    std::unique_ptr<CertificateStore> inner_;
};

}  // namespace

TEST_F(FrameTest, AFailedDeleteLeavesTheKindsOwnRecords) {
    open(QStringLiteral("00123"), [](KindSpec& k) {
        k.messages.askBeforeDelete = false;
        k.store = [](const KindSpec& s) { return std::make_unique<FailingDelete>(bufferedStore()(s)); };
    });
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1);
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 1);  // the certificate stays
    EXPECT_EQ(form->events.filter(QStringLiteral("extra delete")).size(), 0);  // so must the kind's records of it
}
