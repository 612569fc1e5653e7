/*
 * Checks the postal-code page and the union page of the data window, from their search functions
 * up to the keys a user presses. The searches run first against a bare sheet, so their results are
 * judged without a window. The page tests then type into the boxes, send Insert to save and F12 to
 * delete, and read the database back to see what a key really changed. The pick tests close the
 * window from a result row and look at Pick_Code, Pick_Name and the dialog's result. An answer to
 * a question has to be queued before the key that raises it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DataWindowTest.h"
#include "data/JohapPage.h"
#include "data/PostPage.h"
#include "data/PostalCodeBox.h"
#include "platform/text/VbText.h"

using namespace qel;
using namespace qel::pickers;

// Tests of the Post table's page. Several addresses can share one code here (04524 has two), so
// these tests name a record by its code and its address together.
class PostalPageTest : public qel::testing::DataWindowTest {
protected:
    QVariant post(const char* field, const QString& code, const QString& address) {
        return value(Setup_Value[20], QStringLiteral("SELECT %1 FROM Post WHERE Code = ? AND Nm = ?").arg(QString::fromLatin1(field)),
                     {code, address});
    }
};

TEST_F(PostalPageTest, CodesAreShownAsTheyAreAndSearched) {
    // Each pair is the stored text and its form on the screen. Six digits get a dash after the
    // third, five digits stay as they are, and blanks around a code are dropped.
    const std::pair<const char*, const char*> shown[] = {{"135080", "135-080"}, {"04524", "04524"}, {" 1350 ", "1350"}, {"", ""}};
    for (const auto& [stored, onScreen] : shown) {
        EXPECT_EQ(shownPostalCode(QString::fromLatin1(stored)), QString::fromLatin1(onScreen)) << stored;
        // The way back removes the dash but cannot restore dropped blanks: " 1350 " is shown as
        // "1350" and returns as "1350". Hence the comparison with the trimmed text.
        EXPECT_EQ(storedPostalCode(QString::fromLatin1(onScreen)), QString::fromLatin1(stored).trimmed()) << onScreen;
    }
    // One sheet serves all the searches below, so rows left over from an earlier search would show
    // up as extra codes.
    sheet::Sheet r(3, 10);
    const struct {
        PostalSearch by;
        const char16_t* text;
        QStringList codes;
    } searches[] = {
        {PostalSearch::Code, u"135", {QStringLiteral("135-080"), QStringLiteral("135-080"), QStringLiteral("135-090"), QStringLiteral("13529")}},
        {PostalSearch::Code, u"135-09", {QStringLiteral("135-090")}},
        {PostalSearch::Code, u"0452", {QStringLiteral("04524"), QStringLiteral("04524")}},
        {PostalSearch::Address, u"태평로1가", {QStringLiteral("04524"), QStringLiteral("100-011")}},  // in code order
        {PostalSearch::OwnCode, u"GN", {QStringLiteral("06236"), QStringLiteral("135-080"), QStringLiteral("135-080"), QStringLiteral("135-090")}},
        {PostalSearch::Address, u"%", {}},
    };
    // A code is matched from its start, and a typed dash does not matter: "135-09" finds the
    // stored 135090. A lone "%" finds nothing, so it counts as a plain character; taken as an SQL
    // wildcard it would match every address.
    for (const auto& s : searches) {
        // The search returns something that tests as false when it succeeded.
        ASSERT_FALSE(searchPostalCodes(r, s.by, QString::fromUtf16(s.text)));
        EXPECT_EQ(column(r), s.codes) << QString::fromUtf16(s.text).toStdString();
    }
    // The last search found nothing, so the address column must be empty too, while the sheet
    // keeps the ten rows it was made with.
    EXPECT_EQ(column(r, 2).size(), 0);
    EXPECT_EQ(r.maxRows(), 10);
}

TEST_F(PostalPageTest, TheEditorActsOnTheChosenRowAndKeepsWhatItDoesNotShow) {
    // Fills two fields that the page does not show. A save that wrote the record anew from the
    // boxes would lose them.
    execute(Setup_Value[20], QStringLiteral("UPDATE Post SET tn1 = 7, tt1 = 'chart'"));
    auto w = openOn(FrmData::PostTab);
    PostPage* p = w->postPage();
    enter(p->Text2(), QStringLiteral("태평로1가"));
    ASSERT_EQ(column(p->vaSpread6(), 2).first(), QStringLiteral("서울특별시 중구 태평로1가"));
    clickRow(p->resultView(), 1);  // the second address of 04524, not its first
    EXPECT_EQ(p->MaskEdBox1()->value(), QStringLiteral("04524"));
    // value() gives the bare digits, while the display puts the mask's dash after the third
    // character and leaves one place unfilled.
    EXPECT_EQ(p->MaskEdBox1()->displayText(), QStringLiteral("045-24_"));  // the mask "###-###" over a five-digit code
    EXPECT_EQ(p->Text1()->text(), QStringLiteral("서울특별시 중구 태평로1가"));
    EXPECT_EQ(p->Text11()->text(), QStringLiteral("JG2"));
    EXPECT_EQ(p->status(), QStringLiteral("수정"));
    EXPECT_TRUE(p->resultView()->hasFocus());
    p->Text11()->setText(QStringLiteral("JG9"));
    // The save must hit the record of the clicked row. The reads below check the new own code, the
    // two hidden fields, and the other address of 04524, which still has JG1. A save that went by
    // the code alone would have changed both.
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(post("tt2", QStringLiteral("04524"), QStringLiteral("서울특별시 중구 태평로1가")).toString(), QStringLiteral("JG9"));
    EXPECT_EQ(post("tn1", QStringLiteral("04524"), QStringLiteral("서울특별시 중구 태평로1가")).toInt(), 7);
    EXPECT_EQ(post("tt1", QStringLiteral("04524"), QStringLiteral("서울특별시 중구 태평로1가")).toString(), QStringLiteral("chart"));
    EXPECT_EQ(post("tt2", QStringLiteral("04524"), QStringLiteral("서울특별시 중구 세종대로")).toString(), QStringLiteral("JG1"));
    // After a save the editor is cleared and the focus is back on the code, ready for the next
    // record.
    EXPECT_TRUE(p->MaskEdBox1()->hasFocus());
    EXPECT_TRUE(p->Text1()->text().isEmpty());
    EXPECT_EQ(column(p->vaSpread6(), 3).first(), QStringLiteral("JG2"));  // the grid is not refreshed

    // a new five-digit code, stored as typed
    enter(p->MaskEdBox1(), QStringLiteral("06035"));
    // An unknown code sets the status to new and moves the focus on to the address; Enter there
    // leads to the own code.
    EXPECT_EQ(p->status(), QStringLiteral("신규"));
    EXPECT_TRUE(p->Text1()->hasFocus());
    p->Text1()->setText(QStringLiteral("서울특별시 강남구 가로수길"));
    QTest::keyClick(p->Text1(), Qt::Key_Return);
    EXPECT_TRUE(p->Text11()->hasFocus());
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(post("Code", QStringLiteral("06035"), QStringLiteral("서울특별시 강남구 가로수길")).toString(), QStringLiteral("06035"));
    // a six-digit code typed with its dash, and typed as digits: the mask puts the dash
    enter(p->MaskEdBox1(), QStringLiteral("135-090"));
    EXPECT_EQ(p->Text1()->text(), QStringLiteral("서울특별시 강남구 삼성동"));
    p->MaskEdBox1()->setFocus();
    // The box still holds the code from the look-up above; it is emptied so that the digits fill
    // the mask from its first place.
    p->MaskEdBox1()->clear();
    QTest::keyClicks(p->MaskEdBox1(), QStringLiteral("135090"));
    EXPECT_EQ(p->MaskEdBox1()->displayText(), QStringLiteral("135-090"));
    QTest::keyClick(p->MaskEdBox1(), Qt::Key_Return);
    EXPECT_EQ(p->Text1()->text(), QStringLiteral("서울특별시 강남구 삼성동"));
    // the address boxes take the input method's Hangul, and so does the own code (the page keeps no box Latin)
    for (QLineEdit* box : {p->Text1(), p->Text2(), p->Text11(), p->Text25()})
        EXPECT_TRUE(box->testAttribute(Qt::WA_InputMethodEnabled) && !(box->inputMethodHints() & Qt::ImhLatinOnly));

    // a refused save keeps the editor
    p->Text1()->setText(QString(30, u'가'));
    // Thirty syllables are refused for the address. The first message names the column Nm, the
    // second is the page's general one. The messages have not been cleared since the test began,
    // so a count of two also shows that the saves and look-ups above told nothing.
    QTest::keyClick(w.get(), Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Nm")));
    EXPECT_EQ(messages.texts()[1], QStringLiteral("데이타베이스 확인"));
    EXPECT_EQ(p->Text1()->text(), QString(30, u'가'));
    EXPECT_EQ(post("Code", QStringLiteral("135090"), QStringLiteral("서울특별시 강남구 삼성동")).toString(), QStringLiteral("135090"));

    // delete: the record of the code and the address shown, asked first; it needs both
    messages.clear();
    enter(p->MaskEdBox1(), QStringLiteral("04524"));
    // With the address box empty, F12 must not even ask.
    p->Text1()->clear();
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty());
    enter(p->MaskEdBox1(), QStringLiteral("04524"));
    // The look-up by code loads the first address of 04524. The delete acts on the address shown,
    // so the test stops here if another one was loaded.
    ASSERT_EQ(p->Text1()->text(), QStringLiteral("서울특별시 중구 세종대로"));
    messages.answerYes();
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(post("Code", QStringLiteral("04524"), QStringLiteral("서울특별시 중구 세종대로")).toString(), QStringLiteral("<none>"));
    // The other address of the same code survives the delete.
    EXPECT_EQ(post("Code", QStringLiteral("04524"), QStringLiteral("서울특별시 중구 태평로1가")).toString(), QStringLiteral("04524"));

    // a failed delete shows "데이타베이스 확인" alone and keeps the editor
    execute(Setup_Value[20], QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Post BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    enter(p->MaskEdBox1(), QStringLiteral("04524"));
    // With the first address gone, the same code now loads the remaining one.
    ASSERT_EQ(p->Text1()->text(), QStringLiteral("서울특별시 중구 태평로1가"));
    messages.clear();
    messages.answerYes();
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("자료를 지웁니다."), QStringLiteral("데이타베이스 확인")}));
    EXPECT_EQ(p->Text1()->text(), QStringLiteral("서울특별시 중구 태평로1가"));
}

TEST_F(PostalPageTest, PicksAnswerInTheShownFormInEveryPickMode) {
    // The pick's globals are set before the window is made, because it takes its page and its
    // search text from them. The blanks around the name must be gone in the search box.
    Pick_Name = QStringLiteral(" 역삼동 ");
    Pick_Kind = 1;
    auto w = std::make_unique<FrmData>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::qWait(20);
    PostPage* p = w->postPage();
    EXPECT_EQ(w->SSTab1()->currentIndex(), FrmData::PostTab);
    EXPECT_EQ(p->Text2()->text(), QStringLiteral("역삼동"));
    ASSERT_EQ(column(p->vaSpread6()).size(), 2);  // searched at once
    // Enter on the results answers the pick. The record holds 135080, but the caller gets the code
    // with its dash and the full address in place of the search text.
    QTest::keyClick(p->resultView(), Qt::Key_Return);
    EXPECT_EQ(Pick_Code, QStringLiteral("135-080"));
    EXPECT_EQ(Pick_Name, QStringLiteral("서울특별시 강남구 역삼동"));
    EXPECT_EQ(w->result(), QDialog::Accepted);

    w = open(1);
    enter(w->postPage()->MaskEdBox2(), QStringLiteral("04524"));
    // Row 2 is the second address of 04524, so the name shows that the answer comes from the
    // clicked row and not from the first match of the code.
    clickRow(w->postPage()->resultView(), 2, true);
    EXPECT_EQ(Pick_Code, QStringLiteral("04524"));  // a five-digit code as it is
    EXPECT_EQ(Pick_Name, QStringLiteral("서울특별시 중구 태평로1가"));

    // opened as the disease picker, a postal row answers on a double-click and on Enter, a union row on a
    // double-click only
    for (bool byEnter : {false, true}) {
        // The window opens for another kind of pick, and the test changes the page by hand. The
        // postal page must still answer.
        w = open(3);
        w->SSTab1()->setCurrentIndex(FrmData::PostTab);
        enter(w->postPage()->Text2(), QStringLiteral("역삼동"));
        if (byEnter) QTest::keyClick(w->postPage()->resultView(), Qt::Key_Return);
        else clickRow(w->postPage()->resultView(), 1, true);
        EXPECT_EQ(Pick_Code, QStringLiteral("135-080")) << byEnter;
        EXPECT_EQ(Pick_Name, QStringLiteral("서울특별시 강남구 역삼동")) << byEnter;
        EXPECT_EQ(w->result(), QDialog::Accepted) << byEnter;
    }
    w = open(3);
    w->SSTab1()->setCurrentIndex(FrmData::JohapTab);
    JohapPage* u = w->johapPage();
    enter(u->Text6(), QStringLiteral("공단"));
    QTest::keyClick(u->resultView(), Qt::Key_Return);  // Enter only loads the editor
    // Pick_Code held 135-080 after the loop, so an empty value shows both that opening the picker
    // reset it and that Enter did not fill it.
    EXPECT_TRUE(Pick_Code.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(u->Text4()->hasFocus());
    clickRow(u->resultView(), 1, true);
    // The expected answer is read from the grid itself. Two empty texts would be equal as well,
    // hence the check below that the code is not empty.
    EXPECT_EQ(Pick_Code, text::trimBlanks(u->vaSpread1().text(1, 1)));
    EXPECT_FALSE(Pick_Code.isEmpty());
    EXPECT_EQ(Pick_Name, text::trimBlanks(u->vaSpread1().text(2, 1)));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Tests of the Johap table's page, where a record is looked up by its code alone.
class UnionPageTest : public qel::testing::DataWindowTest {
protected:
    QVariant stored(const char* field, const char* code) {
        return value(Johap_Db_Path, QStringLiteral("SELECT %1 FROM Johap WHERE Code = ?").arg(QString::fromLatin1(field)),
                     {QString::fromLatin1(code)});
    }
    // Turns plain literals into a string list, which keeps the tables of expected codes readable.
    static QStringList list(std::initializer_list<const char*> codes) {
        QStringList l;
        for (const char* c : codes) l << QString::fromLatin1(c);
        return l;
    }
};

TEST_F(UnionPageTest, SearchesByCodeNameAndClassAndTheCompositeRow) {
    // The last case finds eleven unions, so the sheet also has to grow past the ten rows given
    // here.
    sheet::Sheet r(3, 10);
    // A search holds the composite switch, a code, a name and a class. With the switch off only
    // the trigger's own field counts: the class search for 2 ignores the code 30 and still finds
    // 21 and 22. With it on the fields narrow each other, and the same search leaves 31110 and
    // 31120. Codes are ordered as text, so 26000001 stands before 31.
    const struct {
        UnionTrigger trigger;
        UnionSearch s;
        QStringList codes;
    } cases[] = {
        {UnionTrigger::Code, {false, QStringLiteral("21"), {}, 4}, list({"21", "22", "26000001", "31", "31110", "31120"})},  // from the code on
        {UnionTrigger::Name, {false, {}, QStringLiteral("의료급여"), 4}, list({"31110", "31120"})},
        {UnionTrigger::Class, {false, QStringLiteral("30"), {}, 2}, list({"21", "22", "31110", "31120"})},
        {UnionTrigger::Class, {true, QStringLiteral("30"), {}, 2}, list({"31110", "31120"})},
        {UnionTrigger::Name, {true, QStringLiteral("22"), QStringLiteral("구청"), 4}, list({"22", "31110", "31120"})},
        {UnionTrigger::Class, {false, {}, {}, 4}, list({"11", "11000001", "1101", "1102", "12", "21", "22", "26000001", "31", "31110", "31120"})},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(searchUnions(r, c.trigger, c.s));
        EXPECT_EQ(column(r), c.codes) << c.codes.join(u',').toStdString();
    }
    // Moves one of the eleven unions to class 4, so that a search over all classes finds ten.
    execute(Johap_Db_Path, QStringLiteral("UPDATE Johap SET Gb = 4 WHERE Code = '11'"));
    ASSERT_FALSE(searchUnions(r, UnionTrigger::Class, {false, {}, {}, 4}));
    EXPECT_EQ(column(r).size(), 10);  // "4.All" leaves class 4 out
    ASSERT_FALSE(searchUnions(r, UnionTrigger::Code, {false, QStringLiteral("3111"), {}, 4}));
    EXPECT_EQ(column(r, 3).first(), QStringLiteral("2.의료보호."));
    EXPECT_EQ(column(r, 2).first(), QStringLiteral("강남구청 의료급여"));
}

TEST_F(UnionPageTest, TheEditorProposesAClassSavesAndDeletes) {
    // The second argument is the class passed in. The codes 1103, 31130 and 11000002 give 1, 2 and
    // 3; 123 gives 0, which is what was passed in.
    for (const auto& [code, cls] : {std::pair{"1103", 1}, {"31130", 2}, {"11000002", 3}, {"123", 0}})
        EXPECT_EQ(proposedUnionClass(QString::fromLatin1(code), 0), cls) << code;
    execute(Johap_Db_Path, QStringLiteral("UPDATE Johap SET tn1 = 7, tt2 = 'chart'"));
    auto w = openOn(FrmData::JohapTab);
    JohapPage* p = w->johapPage();
    EXPECT_EQ(p->Combo2()->currentIndex(), 4);
    EXPECT_TRUE(column(p->vaSpread1()).isEmpty());  // the loading's choice searched nothing

    enter(p->Text3(), QStringLiteral("31130"));
    EXPECT_EQ(p->status(), QStringLiteral("신규"));
    // The new code 31130 gets its proposed class 2 in the combo box, and the save below stores
    // that position as Gb.
    EXPECT_EQ(p->Combo1()->position(), 2);
    EXPECT_TRUE(p->Text4()->hasFocus());
    QTest::keyClick(w.get(), Qt::Key_Insert);  // no name: nothing
    EXPECT_EQ(stored("Code", "31130").toString(), QStringLiteral("<none>"));
    p->Text4()->setText(QStringLiteral("서울특별시 송파구청 의료급여"));
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(stored("Gb", "31130").toInt(), 2);
    EXPECT_TRUE(p->Text3()->hasFocus());

    enter(p->Text3(), QStringLiteral("1101"));
    EXPECT_EQ(p->status(), QStringLiteral("수정"));
    EXPECT_EQ(p->Text4()->text(), QStringLiteral("서울 직장의료보험조합"));
    // Changes the class of a loaded union. The save must write the new one and leave the fields
    // without a box on the page as they were.
    p->Combo1()->setCurrentIndex(3);
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(stored("Gb", "1101").toInt(), 3);
    EXPECT_EQ(stored("tn1", "1101").toInt(), 7);  // kept
    EXPECT_EQ(stored("tt2", "1101").toString(), QStringLiteral("chart"));

    enter(p->Text3(), QStringLiteral("1102"));
    messages.answerYes();
    QTest::keyClick(w.get(), Qt::Key_F12);
    // Nothing has cleared the messages since the start, so a single text also shows that the save
    // without a name and the two good saves were silent.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(stored("Code", "1102").toString(), QStringLiteral("<none>"));
}

TEST_F(UnionPageTest, EnterLoadsAndADoubleClickAnswersTheUnionPick) {
    auto w = open(2);
    JohapPage* p = w->johapPage();
    EXPECT_EQ(w->SSTab1()->currentIndex(), FrmData::JohapTab);
    EXPECT_TRUE(p->Text6()->hasFocus());
    // The page starts on entry 4, so choosing 3 is a real change, and the search runs without
    // another key.
    p->Combo2()->setCurrentIndex(3);  // a new choice searches
    ASSERT_EQ(column(p->vaSpread1()), list({"11000001", "26000001", "31"}));
    QTest::keyClick(p->resultView(), Qt::Key_Return);  // Enter answers no pick on this page
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(p->Text3()->text(), QStringLiteral("11000001"));
    EXPECT_TRUE(p->Text4()->hasFocus());
    // Row 3 differs from the row that Enter loaded, so the answer must come from the clicked row
    // and not from the editor.
    clickRow(p->resultView(), 3, true);
    EXPECT_EQ(Pick_Code, QStringLiteral("31"));
    EXPECT_EQ(Pick_Name, QStringLiteral("근로복지공단"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}
