#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "DataWindowTest.h"
#include "data/ClassificationBrowser.h"
#include "data/DisCollectionPage.h"
#include "data/DiseasePage.h"
#include "data/MediCollectionPage.h"

using namespace qel;
using namespace qel::pickers;

class CollectionTest : public qel::testing::DataWindowTest {
protected:
    std::unique_ptr<FrmData> openDiseases() {
        auto w = openOn(FrmData::DisCollectionTab);
        page = w->disCollectionPage();
        return w;
    }
    void type(int grid, int col, int row, const QString& text) { ASSERT_TRUE(typeCell(page->gridView(grid), col, row, text)); }
    // key -> name of the stored disease collection rows of a code
    QStringList keysOf(const QString& code) {
        db::DbError e;
        db::Database d = db::Database::open(Select_Db_Path, db::OpenMode::ReadOnly, e);
        QStringList keys;
        for (db::Query q = d.query(QStringLiteral("SELECT \"Key\" FROM Dis WHERE Code = ? ORDER BY \"Key\""), {code}); q.next();) keys << q.text(0);
        return keys;
    }
    QVariant stored(const char* field, const QString& key) {
        return value(Select_Db_Path, QStringLiteral("SELECT %1 FROM Dis WHERE \"Key\" = ?").arg(QString::fromLatin1(field)), {key});
    }
    DisCollectionPage* page = nullptr;
};

TEST_F(CollectionTest, TheCollectionsLoadByGroupAndThe21stMemberGoesToTheLaterPages) {
    auto w = openDiseases();
    sheet::Sheet& heads = page->ChtSp(0);
    sheet::Sheet& first = page->ChtSp(1);
    sheet::Sheet& pages = page->ChtSp(2);
    EXPECT_EQ(column(heads), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(heads.effective(3, 1).fore, 192);
    EXPECT_EQ(heads.maxRows(), 3 + 50);
    EXPECT_EQ(first.maxRows(), 20);
    EXPECT_EQ(column(first).size(), 20);
    EXPECT_EQ(first.text(1, 1), QStringLiteral("J00"));
    EXPECT_EQ(first.text(4, 1), QStringLiteral("01.내과"));
    EXPECT_EQ(first.text(1, 20), QStringLiteral("E78.5"));
    EXPECT_EQ(column(pages), (QStringList{QStringLiteral("I10"), QStringLiteral("K21.9"), QStringLiteral("K29.7")}));
    EXPECT_EQ(pages.maxRows(), 3 + 50);
    EXPECT_EQ((QStringList{pages.text(5, 1), pages.text(6, 1)}), (QStringList{QStringLiteral("I10"), QStringLiteral("03")}));  // the key as loaded
    EXPECT_GT(w->blockIndex().vaSpread10().maxRows(), 200);  // the window's block index, built for this tab

    // the window's Ins and F12 do nothing here
    QTest::keyClick(w.get(), Qt::Key_Insert);
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());

    w->SSTab1()->setCurrentIndex(FrmData::MediCollectionTab);
    MediCollectionPage* fees = w->mediCollectionPage();
    EXPECT_EQ(column(fees->ChtSp(0)), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(column(fees->ChtSp(1)).size(), 10);
    EXPECT_TRUE(column(fees->ChtSp(2)).isEmpty());
}

TEST_F(CollectionTest, AChangedGroupOrCodeMovesTheRecordAndATakenKeyIsRefused) {
    auto w = openDiseases();
    type(1, 2, 1, QStringLiteral("02"));  // J00 from group 01 to 02
    EXPECT_EQ(keysOf(QStringLiteral("J00")), QStringList{QStringLiteral("02^J00")});
    EXPECT_EQ(stored("Kwa", QStringLiteral("02^J00")).toInt(), 1);
    type(1, 2, 1, QStringLiteral("03"));  // a second change moves the same record on
    EXPECT_EQ(keysOf(QStringLiteral("J00")), QStringList{QStringLiteral("03^J00")});
    type(1, 1, 1, QStringLiteral("R51 "));  // another code takes its name
    EXPECT_EQ(page->ChtSp(1).text(1, 1), QStringLiteral("R51"));
    EXPECT_EQ(page->ChtSp(1).text(3, 1), QStringLiteral("두통"));
    EXPECT_TRUE(keysOf(QStringLiteral("J00")).isEmpty());
    EXPECT_EQ(stored("Nm", QStringLiteral("03^R51")).toString(), QStringLiteral("두통"));

    // a key another row holds: nothing changes, the row stays bound to its record
    type(1, 1, 3, QStringLiteral("J02.9"));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("이미 저장된")));
    EXPECT_EQ(messages.texts()[1], Select_Db_Path + QStringLiteral(" 데이타베이스 확인"));
    EXPECT_EQ(keysOf(QStringLiteral("J03.9")), QStringList{QStringLiteral("01^J03.9")});
    EXPECT_EQ(keysOf(QStringLiteral("J02.9")), QStringList{QStringLiteral("01^J02.9")});
    EXPECT_EQ(page->ChtSp(1).text(5, 3), QStringLiteral("J03.9"));

    // a department is written with the row; an emptied code deletes the record and empties the row
    type(1, 4, 5, QStringLiteral("05.정형외과"));
    EXPECT_EQ(stored("Kwa", QStringLiteral("01^J20.9")).toInt(), 5);
    type(1, 1, 5, QString());
    EXPECT_TRUE(keysOf(QStringLiteral("J20.9")).isEmpty());
    EXPECT_TRUE(page->ChtSp(1).text(2, 5).isEmpty());
    EXPECT_TRUE(page->ChtSp(1).text(4, 5).isEmpty());
    // an erased group deletes the record as well; the group typed again writes the row anew
    const QString second = page->ChtSp(1).text(1, 2);
    ASSERT_EQ(keysOf(second), QStringList{QStringLiteral("01^") + second});
    type(1, 2, 2, QString());
    EXPECT_TRUE(keysOf(second).isEmpty());
    EXPECT_EQ(page->ChtSp(1).text(1, 2), second);  // the row keeps its code and name
    type(1, 2, 2, QStringLiteral("04"));
    EXPECT_EQ(keysOf(second), QStringList{QStringLiteral("04^") + second});

    // a member typed into the heads grid is written, and "정리" moves it among the members
    type(0, 1, 4, QStringLiteral("R05"));
    type(0, 2, 4, QStringLiteral("09"));
    EXPECT_EQ(stored("Nm", QStringLiteral("09^R05")).toString(), QStringLiteral("기침"));
    page->regroupButton()->click();
    EXPECT_EQ(column(page->ChtSp(0)).size(), 3);
    EXPECT_EQ(column(page->ChtSp(2)).last(), QStringLiteral("R05"));
}

TEST_F(CollectionTest, ASearchResultGoesToTheFirstFreeRow) {
    auto w = openDiseases();
    enter(page->searchRow().code, QStringLiteral("J0"));
    ASSERT_EQ(column(page->vaSpread14()).first(), QStringLiteral("J00"));
    clickRow(page->resultView(), 1, true);  // J00 stands in the first page already
    EXPECT_EQ(column(page->ChtSp(2)).size(), 3);
    enter(page->searchRow().code, QStringLiteral("R51"));
    ASSERT_EQ(column(page->vaSpread14()), QStringList{QStringLiteral("R51")});
    QTest::keyClick(page->resultView(), Qt::Key_Return);  // the first page is full: the later pages take it
    sheet::Sheet& pages = page->ChtSp(2);
    EXPECT_EQ(pages.text(1, 4), QStringLiteral("R51"));
    EXPECT_EQ(pages.text(3, 4), QStringLiteral("두통"));
    EXPECT_TRUE(keysOf(QStringLiteral("R51")).isEmpty());  // written once it has a group
    type(2, 2, 4, QStringLiteral("01"));
    EXPECT_EQ(keysOf(QStringLiteral("R51")), QStringList{QStringLiteral("01^R51")});
    // each write adds one empty row at the end of the later pages (and of the heads), none to the first page
    EXPECT_EQ(pages.maxRows(), 3 + 50 + 1);
    type(2, 3, 4, QStringLiteral("두통(재진)"));
    EXPECT_EQ(stored("Nm", QStringLiteral("01^R51")).toString(), QStringLiteral("두통(재진)"));
    EXPECT_EQ(pages.maxRows(), 3 + 50 + 2);
    type(0, 3, 1, page->ChtSp(0).text(3, 1) + QStringLiteral("*"));
    EXPECT_EQ(page->ChtSp(0).maxRows(), 3 + 50 + 1);
    type(1, 3, 1, page->ChtSp(1).text(3, 1) + QStringLiteral("*"));
    EXPECT_EQ(page->ChtSp(1).maxRows(), 20);

    // the page's classification browser lists a block into this page's results
    ClassificationBrowser* b = page->browser();
    int chapter = 0;
    for (int r = 1; r <= b->chapters().maxRows(); ++r)
        if (b->chapters().text(4, r) == u"J00-J99") chapter = r;
    ASSERT_GT(chapter, 0);
    b->chapterClick(chapter);
    b->blockClick(1);
    EXPECT_EQ(column(page->vaSpread14()).size(), 4);
    EXPECT_TRUE(column(w->diseasePage()->vaSpread2()).isEmpty());

    // the fee page searches own fees only while "내껏만" is ticked
    w->SSTab1()->setCurrentIndex(FrmData::MediCollectionTab);
    MediCollectionPage* fees = w->mediCollectionPage();
    EXPECT_TRUE(fees->searchRow().ownOnly->isChecked());
    enter(fees->searchRow().korean, QStringLiteral("진찰료"));
    EXPECT_EQ(column(fees->vaSpread11()), QStringList{QStringLiteral("MY003")});
    fees->searchRow().ownOnly->setChecked(false);
    enter(fees->searchRow().korean, QStringLiteral("진찰료"));
    EXPECT_EQ(column(fees->vaSpread11()).size(), 3);
    clickRow(fees->resultView(), 1, true);  // AA154 is a member already
    EXPECT_EQ(column(fees->ChtSp(1)).size(), 10);
}

TEST_F(CollectionTest, AFailedWriteIsToldAndTheGridKeepsWhatWasTyped) {
    auto w = openDiseases();
    const QString path = Select_Db_Path;
    Select_Db_Path = QStringLiteral("C:\\Qel\\db\\없는파일");
    type(1, 2, 2, QStringLiteral("07"));
    Select_Db_Path = path;
    EXPECT_EQ(messages.texts().value(messages.texts().size() - 1), QStringLiteral("C:\\Qel\\db\\없는파일 데이타베이스 확인"));
    EXPECT_EQ(page->ChtSp(1).text(2, 2), QStringLiteral("07"));
    EXPECT_EQ(keysOf(QStringLiteral("J02.9")), QStringList{QStringLiteral("01^J02.9")});
}
