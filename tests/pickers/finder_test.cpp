#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "DemoFolderTest.h"
#include "GuiHelpers.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "patient/FrmList.h"
#include "patient/NameIndex.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"

using namespace qel;
using namespace qel::pickers;

using qel::testing::doubleClick;

class FinderTest : public qel::testing::DemoFolderTest {
protected:
    void SetUp() override {
        DemoFolderTest::SetUp();
        std::vector<QVariantList> rows;
        for (const char* code : {"12", "1200", "129", "12345", "12999", "13", "11"})
            rows.push_back({QString::fromLatin1(code), QStringLiteral("김%1").arg(QString::fromLatin1(code)), QString()});
        rows.push_back({QStringLiteral("500"), QStringLiteral("100%_김"), QString()});
        ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")}, rows));
    }
    QStringList column(sheet::Sheet& s, int col) {
        QStringList out;
        for (int r = 1; r <= s.maxRows() && !s.text(col, r).isEmpty(); ++r) out << s.text(col, r);
        return out;
    }
    // Shows the finder as a caller does and waits for its activation.
    std::unique_ptr<FrmList> open() {
        Pick_Tab = 3;
        Pick_Date = QStringLiteral("20261216");
        Pick_Code.clear();
        auto w = std::make_unique<FrmList>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTest::qWait(20);
        return w;
    }
    void enter(QLineEdit* box, const QString& text) { qel::testing::enterText(box, text); }
};

TEST_F(FinderTest, SearchesOfTheNameIndex) {
    sheet::Sheet s(7, 20);
    ASSERT_FALSE(searchNameIndex(s, NameBox::ChartNo, QStringLiteral("12"), false));
    EXPECT_EQ(column(s, 1), (QStringList{QStringLiteral("12"), QStringLiteral("1200"), QStringLiteral("12345"), QStringLiteral("129")}));
    EXPECT_EQ(s.maxRows(), 34);
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("홍길동"), false));
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("00123")});
    EXPECT_EQ(s.text(3, 1), QStringLiteral("7503201123455"));
    EXPECT_TRUE(s.text(7, 1).startsWith(QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩")));
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("김"), false));
    EXPECT_TRUE(column(s, 1).isEmpty());
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("김"), true));
    EXPECT_EQ(column(s, 1).size(), 9);  // 김영희 and the seven 김…, and "100%_김"
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("%_"), true));  // wildcards are text
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("500")});
    ASSERT_FALSE(searchNameIndex(s, NameBox::HeadName, QStringLiteral("김철수"), false));
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("00124")});
    ASSERT_FALSE(searchNameIndex(s, NameBox::Id, QStringLiteral("750320"), false));
    EXPECT_EQ(column(s, 1), QStringList{QStringLiteral("00123")});
}

TEST_F(FinderTest, AtMost301Rows) {
    std::vector<QVariantList> rows;
    for (int i = 0; i < 400; ++i) rows.push_back({QStringLiteral("9%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("이")});
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm")}, rows));
    sheet::Sheet s(7, 20);
    ASSERT_FALSE(searchNameIndex(s, NameBox::Name, QStringLiteral("이"), false));
    EXPECT_EQ(column(s, 1).size(), 301);
    EXPECT_EQ(s.maxRows(), 331);
}

TEST_F(FinderTest, PickByEnterAndByDoubleClick) {
    auto w = open();
    EXPECT_EQ(w->SSTab1()->currentIndex(), 3);
    EXPECT_TRUE(w->NmText(1)->hasFocus());
    enter(w->NmText(1), QStringLiteral("홍길동"));
    EXPECT_TRUE(w->ListView(3)->hasFocus());
    QTest::keyClick(w->ListView(3), Qt::Key_Return);
    EXPECT_EQ(Pick_Code, QStringLiteral("00123"));
    EXPECT_EQ(w->result(), QDialog::Accepted);

    w = open();
    enter(w->NmText(0), QStringLiteral("0012"));
    QCoreApplication::processEvents();
    const QRect second = w->ListView(3)->visualRect(w->ListView(3)->sheetModel()->indexOf(1, 2));
    doubleClick(w->ListView(3), second.center());
    EXPECT_EQ(Pick_Code, QStringLiteral("00124"));

    w = open();
    enter(w->NmText(0), QStringLiteral("0012"));
    QCoreApplication::processEvents();
    const QRect empty = w->ListView(3)->visualRect(w->ListView(3)->sheetModel()->indexOf(1, 20));
    doubleClick(w->ListView(3), empty.center());
    EXPECT_TRUE(Pick_Code.isEmpty());  // an empty row picks nothing; the finder stays open
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FinderTest, EscapeAndTheCloseTabPickNothingAndTheSwitchIsKept) {
    auto w = open();
    enter(w->NmText(1), QStringLiteral("홍길동"));
    w->Check1()->setChecked(true);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_FALSE(w->isVisible());
    QFile f(root() + QStringLiteral("/persrch.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n"));
    f.close();

    w = open();
    EXPECT_TRUE(w->Check1()->isChecked());  // read back at activation
    w->SSTab1()->setCurrentIndex(4);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FinderTest, TheNameIndexShowsRegistrationNumbersAndPhonesWhole) {
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Tel")},
                                  {{QStringLiteral("00901"), QStringLiteral("김민지"), QStringLiteral("9808082888888"), QStringLiteral("010-8888-8888")},
                                   {QStringLiteral("00902"), QStringLiteral("김민지"), QStringLiteral("0002024000000"), QStringLiteral("0505-1234-5678")}}));
    auto w = open();
    enter(w->NmText(1), QStringLiteral("김민지"));
    sheet::SheetView* view = w->ListView(3);
    ASSERT_EQ(column(w->ListSpread(3), 1).size(), 2);
    for (int r = 1; r <= 2; ++r)
        for (int c : {1, 3, 6}) EXPECT_EQ(qel::testing::notShownWhole(view, c, r), "") << c << "," << r;
    enter(w->NmText(1), QStringLiteral("김영희"));  // the householder's number too
    EXPECT_EQ(qel::testing::notShownWhole(view, 5, 1), "");
}
