#include <gtest/gtest.h>

#include <QTableView>

#include "HolidayWindowTest.h"

using namespace qel;
using namespace qel::pickers;
using qel::testing::HolidayTest;

TEST_F(HolidayTest, AHolidayIsAddedChangedAndErased) {
    auto w = openHolidays();
    sheet::Sheet& grid = page->HolidaySpread();
    ASSERT_EQ(column(grid).size(), 8);
    EXPECT_EQ(grid.maxRows(), 8 + 35);
    EXPECT_EQ(grid.text(1, 1), year + QStringLiteral("-01-01"));
    EXPECT_EQ(grid.text(3, 1), year + QStringLiteral("0101"));
    sheet::SheetView* v = page->holidayView();

    ASSERT_TRUE(typeCell(v, 1, 9, year + QStringLiteral("0405")));  // eight digits are a date too
    EXPECT_EQ(grid.text(1, 9), year + QStringLiteral("-04-05"));
    ASSERT_TRUE(typeCell(v, 2, 9, QStringLiteral("식목일")));
    EXPECT_EQ(holiday(year + QStringLiteral("0405")).toString(), QStringLiteral("식목일"));

    // a changed date saves the holiday under the new date; the old date's record stays until its date is erased
    ASSERT_TRUE(typeCell(v, 1, 9, year + QStringLiteral("-04-06")));
    EXPECT_EQ(holiday(year + QStringLiteral("0406")).toString(), QStringLiteral("식목일"));
    EXPECT_EQ(holiday(year + QStringLiteral("0405")).toString(), QStringLiteral("식목일"));
    EXPECT_EQ(grid.text(3, 9), year + QStringLiteral("0406"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM holiday")).toInt(), 10);

    // an erased date deletes the record its row shows, and the list shows what is stored
    ASSERT_TRUE(typeCell(v, 1, 9, QString()));
    EXPECT_EQ(holiday(year + QStringLiteral("0406")).toString(), QStringLiteral("<none>"));
    EXPECT_EQ(column(grid).size(), 9);
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("식목일"));  // the old date's record, in its place by date
    ASSERT_TRUE(typeCell(v, 1, 3, QString()));
    EXPECT_EQ(holiday(year + QStringLiteral("0405")).toString(), QStringLiteral("<none>"));
    EXPECT_EQ(column(grid).size(), 8);
    EXPECT_TRUE(messages.shown().empty());

    // any change that leaves the date empty lists the holidays again
    ASSERT_TRUE(typeCell(v, 2, 9, QStringLiteral("날짜 없이")));
    EXPECT_TRUE(grid.text(2, 9).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM holiday")).toInt(), 8);

    // no date, or a day another holiday holds, saves nothing and says why
    ASSERT_TRUE(typeCell(v, 1, 10, year + QStringLiteral("-02-30")));
    ASSERT_TRUE(typeCell(v, 2, 10, QStringLiteral("없는 날")));
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("\"%1-02-30\"은(는) 날짜(YYYY-MM-DD)가 아닙니다.").arg(year));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM holiday")).toInt(), 8);
    EXPECT_EQ(grid.text(2, 10), QStringLiteral("없는 날"));  // what was typed stays
    for (const int row : {11, 1}) {  // a new row, and a listed holiday changed onto another's day
        messages.clear();
        ASSERT_TRUE(typeCell(v, 1, row, year + QStringLiteral("-03-01")));
        ASSERT_EQ(messages.shown().size(), 2u) << row;
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("이미 저장된"))) << row;
        EXPECT_EQ(messages.texts()[1], Holiday_Db_Path + QStringLiteral("데이타베이스 확인"));
    }
    EXPECT_EQ(holiday(year + QStringLiteral("0301")).toString(), QStringLiteral("삼일절"));
    EXPECT_EQ(holiday(year + QStringLiteral("0101")).toString(), QStringLiteral("신정"));
    EXPECT_EQ(grid.text(3, 1), year + QStringLiteral("0101"));  // still bound to its own record
}

TEST_F(HolidayTest, AFailedDeleteIsNotToldAndTheListShowsTheHolidayAgain) {
    execute(Holiday_Db_Path, QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON holiday BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    auto w = openHolidays();
    ASSERT_TRUE(typeCell(page->holidayView(), 1, 1, QString()));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(page->HolidaySpread().text(2, 1), QStringLiteral("신정"));
    EXPECT_EQ(holiday(year + QStringLiteral("0101")).toString(), QStringLiteral("신정"));
}

TEST_F(HolidayTest, ARegisteredPasswordIsKeptOnlyAsItsDigest) {
    auto w = openHolidays();
    EXPECT_EQ(diary->PassPanel()->caption(), QStringLiteral("사용가능"));  // the designed text, before the number box is entered
    typeUser(QStringLiteral("7"), QStringLiteral("s3cret#7"), QStringLiteral("박지훈"));
    EXPECT_FALSE(diary->unlocked());  // not stored: locked, no message
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(diary->ScText(2)->displayText(), QStringLiteral("########"));
    diary->savePasswordButton()->click();
    EXPECT_TRUE(diary->unlocked());
    EXPECT_EQ(count(QStringLiteral("SELECT Nm FROM ps WHERE Code = '7'")).toString(), QStringLiteral("박지훈"));
    EXPECT_TRUE(count(QStringLiteral("SELECT pass FROM ps WHERE Code = '7'")).toString().trimmed().isEmpty());
    EXPECT_TRUE(verifyPasswordDigest(QStringLiteral("s3cret#7"), digestOf(QStringLiteral("7")).toString()));
    // no table of the holiday database holds the password in the clear
    {
        db::DbError e;
        db::Database d = db::Database::open(Holiday_Db_Path, db::OpenMode::ReadOnly, e);
        QStringList tables;
        for (db::Query t = d.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); t.next();) tables << t.text(0);
        ASSERT_TRUE(tables.contains(kDigestTable));
        for (const QString& table : tables)
            for (db::Query q = d.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table)); q.next();)
                for (int c = 0; c < q.columnCount(); ++c) EXPECT_FALSE(q.text(c).contains(QStringLiteral("s3cret"))) << table.toStdString();
    }

    // entering the number box locks; a wrong password opens nothing, the right one does
    typeUser(QStringLiteral("7"), QStringLiteral("s3cret#8"));
    EXPECT_EQ(diary->ScText(1)->text(), QStringLiteral("박지훈"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("PassWord !!!!")});
    EXPECT_FALSE(diary->unlocked());
    EXPECT_TRUE(diary->PassPanel()->caption().isEmpty());
    EXPECT_FALSE(typeCell(diary->spreadView(1), 1, 1, QStringLiteral("잠긴 일기")));  // the lines take nothing while locked
    typeUser(QStringLiteral("7"), QStringLiteral("s3cret#7"));
    EXPECT_TRUE(diary->unlocked());
    EXPECT_TRUE(diary->spreadView(1)->hasFocus());

    // a number that is not stored never opens
    messages.clear();
    typeUser(QStringLiteral("99"), QString());
    EXPECT_FALSE(diary->unlocked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HolidayTest, APlainPasswordOfAnEarlierSystemOpensUntilItIsChanged) {
    execute(Holiday_Db_Path, QStringLiteral("INSERT INTO ps (Code, Nm, pass) VALUES ('5', '옛사용자', 'old1')"));
    auto w = openHolidays();
    typeUser(QStringLiteral("5"), QStringLiteral("old1"));
    ASSERT_TRUE(diary->unlocked());
    diary->ScText(2)->setText(QStringLiteral("new2"));
    diary->savePasswordButton()->click();
    EXPECT_TRUE(count(QStringLiteral("SELECT pass FROM ps WHERE Code = '5'")).toString().trimmed().isEmpty());
    typeUser(QStringLiteral("5"), QStringLiteral("old1"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("PassWord !!!!")});
    EXPECT_FALSE(diary->unlocked());
    typeUser(QStringLiteral("5"), QStringLiteral("new2"));
    EXPECT_TRUE(diary->unlocked());
}

TEST_F(HolidayTest, APasswordSaveRefusesAStoredUserThatIsNotOpen) {
    auto w = openHolidays();
    const QString digest = digestOf(QStringLiteral("1")).toString();
    typeUser(QStringLiteral("1"), QStringLiteral("guess"));
    diary->ScText(2)->setText(QStringLiteral("taken"));
    messages.clear();
    diary->savePasswordButton()->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("등록된 사용자입니다. 암호를 확인한 다음 변경하세요.")});
    EXPECT_EQ(digestOf(QStringLiteral("1")).toString(), digest);
    EXPECT_FALSE(diary->unlocked());

    // a number that another desk registered after it was looked up here is read again and refused
    typeUser(QStringLiteral("8"), QStringLiteral("pw8"), QStringLiteral("새사용자"));
    execute(Holiday_Db_Path, QStringLiteral("INSERT INTO ps (Code, Nm, pass) VALUES ('8', '다른책상', ' ')"));
    messages.clear();
    diary->savePasswordButton()->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("등록된 사용자입니다. 암호를 확인한 다음 변경하세요.")});
    EXPECT_EQ(count(QStringLiteral("SELECT Nm FROM ps WHERE Code = '8'")).toString(), QStringLiteral("다른책상"));
    EXPECT_EQ(digestOf(QStringLiteral("8")).toString(), QStringLiteral("<none>"));
}

TEST_F(HolidayTest, TheCalendarHighlightsTheDayTheDiaryShows) {
    auto w = openHolidays();
    w->show();
    const auto* days = diary->SSMonth1()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    const auto highlighted = [days] { return days->currentIndex().data().toString(); };
    const QString day = QString::number(today.day());
    EXPECT_EQ(highlighted(), day);  // as the window opens
    diary->ScText(0)->setFocus();   // entering the number box sets the calendar to today again
    QCoreApplication::processEvents();
    EXPECT_EQ(highlighted(), day);
    EXPECT_EQ(diary->SSTab2()->tabText(0), today.toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(HolidayTest, TheDaysWithLinesAreMarkedAndALineIsStoredUnderItsDay) {
    auto w = openHolidays();
    // a click on another day of a locked diary leaves the calendar on the day the tab shows
    diary->SSMonth1()->setSelectedDate(today.addDays(2));
    Q_EMIT diary->SSMonth1()->clicked(today.addDays(2));
    EXPECT_EQ(diary->SSMonth1()->selectedDate(), today);
    EXPECT_EQ(diary->SSTab2()->tabText(0), today.toString(QStringLiteral("yyyy-MM-dd")));
    typeUser(QStringLiteral("1"), QStringLiteral("1234"));
    ASSERT_TRUE(diary->unlocked());
    EXPECT_EQ(diary->SSTab2()->tabText(0), today.toString(QStringLiteral("yyyy-MM-dd")));
    for (int days : {-3, 0, 5}) EXPECT_TRUE(marked(today.addDays(days))) << days;
    for (int days : {-1, 1}) EXPECT_FALSE(marked(today.addDays(days))) << days;  // user 2's day is not user 1's
    EXPECT_EQ(column(diary->ScSpread(2)), (QStringList{ymd(today.addDays(-3)), ymd(today), ymd(today.addDays(5))}));
    sheet::Sheet& lines = diary->ScSpread(1);
    sheet::Sheet& slots = diary->ScSpread(0);
    EXPECT_EQ(lines.text(1, 3), QStringLiteral("의약품 도매상 방문"));
    EXPECT_EQ(lines.text(1, 20), QStringLiteral("건강검진 결과 상담(3명)"));
    EXPECT_EQ(slots.effective(1, 2).back, 33023);  // line 3
    EXPECT_EQ(slots.effective(2, 10).back, 33023);  // line 20
    EXPECT_NE(slots.effective(2, 2).back, 33023);   // line 4 is empty

    // line 3 of a day is stored under the day, the number, "^" and "03"
    diary->dayClicked(today.addDays(1));
    EXPECT_TRUE(lines.text(1, 3).isEmpty());
    EXPECT_NE(slots.effective(1, 2).back, 33023);  // the slots lose the other day's colours
    ASSERT_TRUE(typeCell(diary->spreadView(1), 1, 3, QStringLiteral("원장 회의")));
    const QString key = ymd(today.addDays(1)) + QStringLiteral("1^03");
    EXPECT_EQ(count(QStringLiteral("SELECT mem FROM schedule WHERE \"key\" = ?"), {key}).toString(), QStringLiteral("원장 회의"));
    EXPECT_EQ(count(QStringLiteral("SELECT Nm || '/' || No || '/' || YMD FROM schedule WHERE \"key\" = ?"), {key}).toString(),
              QStringLiteral("김민준/03/") + ymd(today.addDays(1)));

    // a day holds 99 lines: a longer grid (a layout of the data folder) takes no line 101 over line 01
    lines.setMaxRows(120);
    ASSERT_TRUE(typeCell(diary->spreadView(1), 1, 1, QStringLiteral("첫 줄")));
    messages.clear();
    ASSERT_TRUE(typeCell(diary->spreadView(1), 1, 101, QStringLiteral("넘친 줄")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("한 날짜에는 99줄까지 적을 수 있습니다.")});
    EXPECT_EQ(count(QStringLiteral("SELECT mem FROM schedule WHERE \"key\" = ?"), {ymd(today.addDays(1)) + QStringLiteral("1^01")}).toString(),
              QStringLiteral("첫 줄"));

    // a line is written only while the number, name and password boxes are filled
    diary->ScText(2)->clear();
    messages.clear();
    ASSERT_TRUE(typeCell(diary->spreadView(1), 1, 4, QStringLiteral("암호 없이")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("사용자번호와 성명, 암호를 확인하세요.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM schedule WHERE \"key\" = ?"), {ymd(today.addDays(1)) + QStringLiteral("1^04")}).toInt(), 0);
    diary->ScText(2)->setText(QStringLiteral("1234"));

    // a slot leads to its line; deleting the shown day takes only that day's lines of this user
    QCoreApplication::processEvents();
    const QPoint at = diary->spreadView(0)->visualRect(diary->spreadView(0)->sheetModel()->indexOf(2, 3)).center();
    QTest::mouseClick(diary->spreadView(0)->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(lines.activeRow(), 6);
    EXPECT_TRUE(diary->spreadView(1)->hasFocus());
    diary->deleteDayButton()->click();
    EXPECT_TRUE(column(lines).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM schedule WHERE YMD = ?"), {ymd(today.addDays(1))}).toInt(), 2);  // user 2's

    // the next user sees only its own days marked
    typeUser(QStringLiteral("2"), QStringLiteral("5678"));
    ASSERT_TRUE(diary->unlocked());
    for (int days : {-3, 0, 5}) EXPECT_FALSE(marked(today.addDays(days))) << days;
    EXPECT_TRUE(marked(today.addDays(1)));
}

TEST_F(HolidayTest, ADeletedUsersLinesStayAndTheirNumberIsNotRegisteredAgain) {
    auto w = openHolidays();
    const int lines = count(QStringLiteral("SELECT COUNT(*) FROM schedule WHERE Code = '1'")).toInt();
    ASSERT_GT(lines, 0);
    typeUser(QStringLiteral("1"), QStringLiteral("1234"));
    ASSERT_TRUE(diary->unlocked());
    diary->deleteUserButton()->click();
    EXPECT_FALSE(diary->unlocked());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ps WHERE Code = '1'")).toInt(), 0);
    EXPECT_EQ(digestOf(QStringLiteral("1")).toString(), QStringLiteral("<none>"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM schedule WHERE Code = '1'")).toInt(), lines);  // the diary stays
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM schedule WHERE Code = '2'")).toInt(), 2);

    // whoever registers the number would read those lines: it is refused, and nothing of them is shown
    typeUser(QStringLiteral("1"), QStringLiteral("again"), QStringLiteral("최유진"));
    messages.clear();
    diary->savePasswordButton()->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("이 사용자번호에는 지워진 사용자의 스케줄이 남아 있습니다. 다른 사용자번호를 입력하세요.")});
    EXPECT_FALSE(diary->unlocked());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ps WHERE Code = '1'")).toInt(), 0);
    EXPECT_EQ(digestOf(QStringLiteral("1")).toString(), QStringLiteral("<none>"));
    EXPECT_TRUE(column(diary->ScSpread(1)).isEmpty());
    EXPECT_FALSE(marked(today));
    typeUser(QStringLiteral("1"), QStringLiteral("again"));
    EXPECT_FALSE(diary->unlocked());
    EXPECT_TRUE(column(diary->ScSpread(1)).isEmpty());

    // another number registers
    typeUser(QStringLiteral("9"), QStringLiteral("again"), QStringLiteral("최유진"));
    messages.clear();
    diary->savePasswordButton()->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(diary->unlocked());
    EXPECT_EQ(count(QStringLiteral("SELECT Nm FROM ps WHERE Code = '9'")).toString(), QStringLiteral("최유진"));
}
