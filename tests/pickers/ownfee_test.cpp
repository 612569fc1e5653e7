#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "DataWindowTest.h"
#include "data/FeeSearchRow.h"
#include "data/MediPage.h"
#include "data/OwnFeePage.h"
#include "data/OwnFees.h"

using namespace qel;
using namespace qel::pickers;

class OwnFeeTest : public qel::testing::DataWindowTest {
protected:
    std::unique_ptr<FrmData> openOwnFees() {
        auto w = openOn(FrmData::OwnFeeTab);
        page = w->ownFeePage();
        return w;
    }
    // Finds fees by code and double-clicks the first one found.
    void add(const QString& code) {
        enter(page->searchRow().code, code);
        clickRow(page->resultView(), 1, true);
    }
    void type(int col, int row, const QString& text) { ASSERT_TRUE(typeCell(page->workView(), col, row, text)); }
    QVariant stored(const char* field, const QString& code) {
        return value(Medi_Db_Path, QStringLiteral("SELECT %1 FROM Medi WHERE Code = ?").arg(QString::fromLatin1(field)), {code});
    }
    // Every field of a fee, as stored.
    QVariantList record(const QString& code) {
        db::DbError e;
        db::Database d = db::Database::open(Medi_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT * FROM Medi WHERE Code = ?"), {code});
        QVariantList out;
        if (q.next())
            for (int c = 0; c < q.columnCount(); ++c) out << q.value(c);
        return out;
    }
    OwnFeePage* page = nullptr;
};

TEST_F(OwnFeeTest, AnOwnFeeIsSavedBesideItsUnchangedBaseFee) {
    auto w = openOwnFees();
    const QVariantList base = record(QStringLiteral("AA254"));
    sheet::Sheet& work = page->vaSpread15();
    EXPECT_EQ(work.maxRows(), 0);
    add(QStringLiteral("AA254"));
    add(QStringLiteral("AA254"));  // once only
    ASSERT_EQ(work.maxRows(), 1);
    EXPECT_EQ(work.text(own_col::Own, 1), QStringLiteral("AA254"));
    EXPECT_EQ(work.text(own_col::Base, 1), QStringLiteral("AA254"));
    EXPECT_EQ(work.text(own_col::FirstClass, 1), QStringLiteral("01.일반적용"));
    EXPECT_EQ(work.text(own_col::Date, 1), QStringLiteral("20250101"));
    EXPECT_TRUE(work.text(own_col::Changed, 1).isEmpty());

    type(own_col::Own, 1, QStringLiteral("MY010"));
    type(own_col::Korean, 1, QStringLiteral("재진진찰료(야간)"));
    type(own_col::FirstPrice, 1, QStringLiteral("17,100"));
    type(own_col::FirstClass + 1, 1, QStringLiteral("8.일반재료대"));
    EXPECT_EQ(work.text(own_col::Changed, 1), kChangedMark);
    page->Command5()->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("저장 완료")});
    // saved through the fee page's editor, which its save leaves cleared: the code, the tick and the base stay
    MediPage* fees = w->mediPage();
    EXPECT_EQ(fees->Text16()->text(), QStringLiteral("MY010"));
    EXPECT_TRUE(fees->Check7()->isChecked());
    EXPECT_EQ(fees->Text28()->text(), QStringLiteral("AA254"));
    EXPECT_EQ(fees->status(), QStringLiteral("수정"));  // the base's look-up
    EXPECT_TRUE(fees->Text12()->text().isEmpty());
    EXPECT_EQ(fees->MediCombo(3)->position(), 0);
    EXPECT_TRUE(fees->MediSpread(0).text(2, 5).isEmpty());
    EXPECT_TRUE(page->workView()->hasFocus());

    EXPECT_EQ(stored("tn1", QStringLiteral("MY010")).toInt(), 1);
    EXPECT_EQ(stored("tt4", QStringLiteral("MY010")).toString(), QStringLiteral("AA254"));
    EXPECT_EQ(stored("Nmk5", QStringLiteral("MY010")).toString(), QStringLiteral("재진진찰료(야간)"));
    EXPECT_EQ(stored("price15", QStringLiteral("MY010")).toDouble(), 17100.0);
    EXPECT_EQ(stored("Jk5", QStringLiteral("MY010")).toString(), QStringLiteral("20250101"));
    EXPECT_EQ(stored("Br4", QStringLiteral("MY010")).toInt(), 6);
    // the older generation comes from the base fee, which stays as it was
    EXPECT_EQ(stored("Jk4", QStringLiteral("MY010")).toString(), QStringLiteral("20240101"));
    EXPECT_EQ(stored("price14", QStringLiteral("MY010")).toDouble(), 12590.0);
    EXPECT_EQ(record(QStringLiteral("AA254")), base);

    // saving again without a reload gives the same
    messages.clear();
    page->Command5()->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("저장 완료")});
    EXPECT_EQ(stored("Nmk5", QStringLiteral("MY010")).toString(), QStringLiteral("재진진찰료(야간)"));
}

TEST_F(OwnFeeTest, RefusedRowsTellWhyAsTheyComeAndTheRunGoesOn) {
    auto w = openOwnFees();
    page->Command5()->click();  // an empty work list: not even "저장 완료"
    EXPECT_TRUE(messages.shown().empty());
    const QVariantList before = record(QStringLiteral("TY500"));
    const QVariantList baseBefore = record(QStringLiteral("AA154"));
    for (const char* code : {"AA154", "KK010", "C3711", "HA010", "MM010", "AA254", "VBCG"}) add(QString::fromLatin1(code));
    sheet::Sheet& work = page->vaSpread15();
    ASSERT_EQ(work.maxRows(), 7);
    type(own_col::Korean, 1, QStringLiteral("이름만 바꿈"));           // the own code is still the base code
    type(own_col::Own, 2, QStringLiteral("TY500"));                    // a stored fee that is no own fee
    type(own_col::Own, 3, QStringLiteral("MY020"));
    type(own_col::Base, 3, QStringLiteral("ZZ999"));                   // no such base: left without a word
    type(own_col::Own, 4, QStringLiteral("MY021"));
    type(own_col::FirstClass + 1, 4, QStringLiteral("9.없는 종류"));    // no entry of its list
    type(own_col::Own, 5, QStringLiteral("MY022"));
    type(own_col::Date, 5, QStringLiteral("2025133"));                  // no date: the fee page refuses it
    type(own_col::Own, 6, QStringLiteral("MY0234567"));                 // longer than a fee's code: its write fails
    type(own_col::Own, 7, QStringLiteral("MY024"));                     // and the run goes on to this one
    page->Command5()->click();
    const QStringList shown = messages.texts();
    ASSERT_EQ(shown.size(), 7) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("1행 AA154: 자기수가 코드가 기본수가 코드와 같습니다."));
    EXPECT_EQ(shown[1], QStringLiteral("2행 TY500: 'TY500'은(는) 자기수가가 아닌 수가입니다."));
    EXPECT_EQ(shown[2], QStringLiteral("4행 MY021: 분류 '9.없는 종류'이(가) 목록에 없습니다."));
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("가격 5행의 적용일자"))) << shown[3].toStdString();
    EXPECT_TRUE(shown[4].contains(QStringLiteral("Code"))) << shown[4].toStdString();  // the record store's words
    EXPECT_EQ(shown[5], Medi_Db_Path + QStringLiteral(" 데이타베이스 확인"));
    EXPECT_EQ(shown[6], QStringLiteral("저장 완료"));
    EXPECT_EQ(record(QStringLiteral("TY500")), before);
    EXPECT_EQ(record(QStringLiteral("AA154")), baseBefore);
    for (const char* code : {"MY020", "MY021", "MY022", "MY0234567"})
        EXPECT_EQ(stored("Code", QString::fromLatin1(code)).toString(), QStringLiteral("<none>")) << code;
    EXPECT_EQ(stored("tt4", QStringLiteral("MY024")).toString(), QStringLiteral("VBCG"));
}

TEST_F(OwnFeeTest, TheDeleteTakesOwnFeesOnly) {
    auto w = openOwnFees();
    sheet::Sheet& work = page->vaSpread15();
    // the own fees, read into the empty list: an own fee's base in column 2
    page->Command4()->click();
    EXPECT_EQ(column(work), (QStringList{QStringLiteral("MY001"), QStringLiteral("MY002"), QStringLiteral("MY003")}));
    EXPECT_EQ(work.maxRows(), 3);
    EXPECT_EQ(work.text(own_col::Own, 0), QStringLiteral("자기코드"));  // the headings stay
    EXPECT_EQ(work.text(own_col::Base, 3), QStringLiteral("AA154"));
    EXPECT_EQ(work.text(own_col::FirstClass, 1), QStringLiteral("48.확인수수료"));

    // a base fee is never deleted from the list
    add(QStringLiteral("KK010"));
    work.setActiveCell(1, 4);
    messages.answerYes();
    page->Command6()->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("자료를 지웁니다."), QStringLiteral("'KK010'은(는) 자기수가가 아니므로 지우지 않습니다.")}));
    EXPECT_EQ(stored("Code", QStringLiteral("KK010")).toString(), QStringLiteral("KK010"));
    EXPECT_EQ(work.maxRows(), 4);

    // an own fee added from the results keeps its own base, and may be added again
    add(QStringLiteral("MY003"));
    add(QStringLiteral("MY003"));
    EXPECT_EQ(work.maxRows(), 6);
    EXPECT_EQ(work.text(own_col::Base, 5), QStringLiteral("AA154"));

    messages.clear();
    work.setActiveCell(1, 3);
    messages.answerYes();
    page->Command6()->click();
    EXPECT_EQ(stored("Code", QStringLiteral("MY003")).toString(), QStringLiteral("<none>"));
    EXPECT_EQ(column(work), (QStringList{QStringLiteral("MY001"), QStringLiteral("MY002"), QStringLiteral("KK010"), QStringLiteral("MY003"),
                                         QStringLiteral("MY003")}));
    // a row whose fee is not stored only leaves the list
    work.setActiveCell(1, 4);
    messages.answerYes();
    page->Command6()->click();
    EXPECT_EQ(work.maxRows(), 4);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("자료를 지웁니다."), QStringLiteral("자료를 지웁니다.")}));

    // a failed delete tells "데이타베이스 확인", and the row stays
    execute(Medi_Db_Path, QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Medi BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    messages.clear();
    work.setActiveCell(1, 1);
    messages.answerYes();
    page->Command6()->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("자료를 지웁니다."), QStringLiteral("데이타베이스 확인")}));
    EXPECT_EQ(stored("Code", QStringLiteral("MY001")).toString(), QStringLiteral("MY001"));
    EXPECT_EQ(work.maxRows(), 4);
}

TEST_F(OwnFeeTest, AClassTextGivesThePositionOfItsEntry) {
    const struct {
        FeeList list;
        const char* text;
        int position;
    } cases[] = {{FeeList::D, "7.협약재료대", 5}, {FeeList::D, "8", 6}, {FeeList::D, "", 0}, {FeeList::A, "01.일반적용", 1},
                 {FeeList::A, "48", 48}, {FeeList::E, "2.습관성약", 2}, {FeeList::D, "9.없는 종류", -1}, {FeeList::B, "수탁", -1}};
    for (const auto& c : cases) EXPECT_EQ(classPosition(c.list, QString::fromUtf8(c.text)), c.position) << c.text;
}
