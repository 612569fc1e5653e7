/*
 * Tests the disease tab of the master-data window, from the search functions on a bare sheet to
 * the picker, the classification browser and the editor. A search fills a sheet with codes in
 * column 1, and choosing a row in a pick mode answers through Pick_Code and Pick_Name. In the
 * editor, entering a code loads its record, Insert writes it and F12 deletes it after a question.
 * Settings have to be changed before a window is opened, because it reads them then.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "DataWindowTest.h"
#include "data/ClassificationBrowser.h"
#include "data/DiseaseDictionary.h"
#include "data/DiseasePage.h"
#include "data/MediPage.h"

using namespace qel;
using namespace qel::pickers;

using qel::testing::doubleClick;

class DiseasePageTest : public qel::testing::DataWindowTest {
protected:
    // Stops at the first row with an empty code, so rows after a gap are not counted.
    static QStringList codes(const sheet::Sheet& s) { return column(s); }
    void change(const char* sql) { execute(Dis_Db_Path, QString::fromLatin1(sql)); }
    std::unique_ptr<FrmData> openDiseaseTab() { return openOn(FrmData::DiseaseTab); }
    QVariant stored(const char* code, const char* field) {
        return value(Dis_Db_Path, QStringLiteral("SELECT %1 FROM Dis WHERE Code = ?").arg(QString::fromLatin1(field)), {QString::fromLatin1(code)});
    }
};

TEST_F(DiseasePageTest, SearchesByCodeNameAndDepartment) {
    sheet::Sheet r(5, 10);
    // The criteria are, in order, the composite switch, the code, a value left empty throughout,
    // the Korean name, the English name and the department. The code is matched by its beginning
    // and without regard to case: "j0" finds J00 to J06.9.
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::Code, {false, QStringLiteral("j0"), {}, {}, {}, 0}));
    EXPECT_EQ(codes(r), (QStringList{QStringLiteral("J00"), QStringLiteral("J02.9"), QStringLiteral("J03.9"), QStringLiteral("J06.9")}));
    EXPECT_EQ(r.maxRows(), 4);
    EXPECT_EQ(r.text(2, 1), QStringLiteral("GAM"));
    EXPECT_EQ(r.text(5, 1), QStringLiteral("00.All"));
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::Korean, {false, {}, {}, QStringLiteral("염좌"), {}, 0}));
    EXPECT_EQ(codes(r).size(), 4);
    // composite: the code box is then a lower bound
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::Korean, {true, QStringLiteral("S60"), {}, QStringLiteral("염좌"), {}, 0}));
    // Of the four sprains found by name alone, only the two codes that sort from S60 upwards are
    // left.
    EXPECT_EQ(codes(r), (QStringList{QStringLiteral("S63.5"), QStringLiteral("S93.4")}));
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::English, {false, {}, {}, {}, QStringLiteral("no such"), 0}));
    EXPECT_TRUE(codes(r).isEmpty());
    // A search without a match gives the sheet ten empty rows again, though the first search had
    // cut it to 4.
    EXPECT_EQ(r.maxRows(), 10);
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::Department, {false, {}, {}, {}, {}, 0}));
    EXPECT_EQ(codes(r).size(), 41);  // every disease, no block of the classification (department 99)
    // In an SQL LIKE pattern a percent sign matches any text; typed as a name it must not list
    // every disease.
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::Korean, {false, {}, {}, QStringLiteral("%"), {}, 0}));
    EXPECT_TRUE(codes(r).isEmpty());
}

TEST_F(DiseasePageTest, ThePickerOpensOnTheDiseaseTabAndAnswers) {
    auto w = open(3);
    DiseasePage* p = w->diseasePage();
    EXPECT_EQ(w->SSTab1()->currentIndex(), FrmData::DiseaseTab);
    EXPECT_TRUE(p->Text21()->hasFocus());  // setup code 110 "YES"
    enter(p->Text21(), QStringLiteral("감기"));
    ASSERT_EQ(codes(p->vaSpread2()), QStringList{QStringLiteral("J00")});
    QTest::keyClick(p->resultView(), Qt::Key_Return);
    EXPECT_EQ(Pick_Code, QStringLiteral("J00"));
    EXPECT_EQ(Pick_Name, QStringLiteral("급성 비인두염[감기]"));
    EXPECT_EQ(w->result(), QDialog::Accepted);

    setSetup(132, QStringLiteral("02"));  // the window reloads the settings when it opens
    setSetup(110, QStringLiteral("NO"));
    w = open(3);
    // The assignment destroyed the first window and its pages, so the page pointer has to be
    // fetched again. open() also cleared the pick, so the answer checked below cannot be left over
    // from the first window.
    p = w->diseasePage();
    EXPECT_TRUE(p->Text20()->hasFocus());
    enter(p->Text20(), QStringLiteral("common cold"));
    // Lets pending layout work finish, so that the row's rectangle is where the click will land.
    QCoreApplication::processEvents();
    const QRect row = p->resultView()->visualRect(p->resultView()->sheetModel()->indexOf(1, 1));
    doubleClick(p->resultView(), row.center());
    // The same disease as before, J00, now answers its own code and its English name.
    EXPECT_EQ(Pick_Code, QStringLiteral("GAM"));
    EXPECT_EQ(Pick_Name, QStringLiteral("Acute nasopharyngitis [common cold]"));
}

TEST_F(DiseasePageTest, ABlockRowAnswersLikeAnyRowAndOneEscapeFromAnyControlGivesNoPick) {
    auto w = open(3);
    DiseasePage* p = w->diseasePage();
    enter(p->Text21(), QStringLiteral("결핵"));  // the block "결핵" (A15-A19) is found among the titles
    const QStringList found = codes(p->vaSpread2());
    ASSERT_FALSE(found.isEmpty());
    ASSERT_TRUE(isBlockCode(found.first())) << found.first().toStdString();
    QTest::keyClick(p->resultView(), Qt::Key_Return);
    EXPECT_EQ(Pick_Code, found.first());
    EXPECT_EQ(Pick_Name, QStringLiteral("결핵"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // in the own-code modes a block answers its code range, its own code
    setSetup(132, QStringLiteral("03"));
    w = open(3);
    p = w->diseasePage();
    enter(p->Text21(), QStringLiteral("결핵"));
    QTest::keyClick(p->resultView(), Qt::Key_Return);
    EXPECT_EQ(Pick_Code, p->vaSpread2().text(2, 1));
    // Pins the value itself; the comparison with column 2 alone would also hold if both were
    // empty.
    EXPECT_EQ(Pick_Code, QStringLiteral("A15-A19"));

    w = open(3);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Pick_Code.isEmpty());
    // one Esc while a grid's cell is being edited closes the window too
    w = open(3);
    w->SSTab1()->setCurrentIndex(FrmData::MediTab);
    sheet::SheetView* prices = w->mediPage()->gridView(0);
    prices->setFocus();
    w->mediPage()->MediSpread(0).setActiveCell(2, 1);
    // The cell must really be in edit, since an open editor would normally take Esc for itself and
    // only end the editing.
    ASSERT_TRUE(prices->startEdit());
    ASSERT_TRUE(prices->isEditing());
    // The key goes to whatever holds the focus, which during an edit need not be the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Pick_Code.isEmpty());

    w = open(3);
    w->SSTab1()->setCurrentIndex(FrmData::CloseTab);  // in a pick mode the close tab closes the window only
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DiseasePageTest, TheClassificationBrowserListsABlock) {
    auto w = open(0);
    DiseasePage* p = w->diseasePage();
    w->SSTab1()->setCurrentIndex(FrmData::DiseaseTab);
    EXPECT_GT(w->blockIndex().vaSpread10().maxRows(), 200);  // the block index
    EXPECT_EQ(w->blockIndex().vaSpread10().text(4, 1), QStringLiteral("001"));
    // chapter X (J00-J99), its first sub-chapter, then the block of the acute upper respiratory infections
    int chapter = 0;
    // Finds the chapter by its code range in column 4, so the test does not depend on the row it
    // stands in. A chapter of 0 means it was not found.
    for (int r = 1; r <= p->browser()->chapters().maxRows(); ++r)
        if (p->browser()->chapters().text(4, r) == u"J00-J99") chapter = r;
    ASSERT_GT(chapter, 0);
    p->browser()->chapterClick(chapter);
    ASSERT_EQ(p->browser()->blocks().text(3, 1), QStringLiteral("J00-J06"));
    p->browser()->blockClick(1);
    EXPECT_EQ(codes(p->vaSpread2()), (QStringList{QStringLiteral("J00"), QStringLiteral("J02.9"), QStringLiteral("J03.9"), QStringLiteral("J06.9")}));
    sheet::Sheet r(5, 10);
    EXPECT_FALSE(listBlock(r, QStringLiteral("J00"), nullptr));  // not seven characters: nothing
}

TEST_F(DiseasePageTest, SaveKeepsWhatThePageDoesNotShowAndDeleteAsks) {
    {
        // The braces close this connection before the window opens and writes to the same
        // database.
        db::DbError e;
        db::Database d = db::Database::open(Dis_Db_Path, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(d.execute(QStringLiteral("UPDATE Dis SET tt1 = 'chart', tn1 = 7 WHERE Code = 'I10'")));
    }
    auto w = open(0);
    DiseasePage* p = w->diseasePage();
    w->SSTab1()->setCurrentIndex(FrmData::DiseaseTab);
    enter(p->Text7(), QStringLiteral("I10"));
    EXPECT_EQ(p->status(), QStringLiteral("수정"));
    EXPECT_EQ(p->Text8()->text(), QStringLiteral("Essential (primary) hypertension"));
    EXPECT_TRUE(p->Text8()->hasFocus());
    p->Text9()->setText(QStringLiteral("본태성 고혈압"));
    // The department is stored as the item's position, not as the number in its label: item 26 is
    // stored as 26 and listed as "55.치과".
    p->Combo3()->setCurrentIndex(26);
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(stored("I10", "Nmk").toString(), QStringLiteral("본태성 고혈압"));
    EXPECT_EQ(stored("I10", "Kwa").toInt(), 26);
    EXPECT_EQ(stored("I10", "tt1").toString(), QStringLiteral("chart"));  // kept
    EXPECT_EQ(stored("I10", "tn1").toInt(), 7);
    EXPECT_TRUE(p->Text7()->hasFocus());
    EXPECT_TRUE(p->Text8()->text().isEmpty());  // entering the code box empties the editor

    sheet::Sheet r(5, 10);
    // Searching by department 26 finds the record just saved, so the stored position is also what
    // the search compares.
    ASSERT_FALSE(searchDiseases(r, DiseaseTrigger::Department, {false, {}, {}, {}, {}, 26}));
    EXPECT_EQ(codes(r), QStringList{QStringLiteral("I10")});
    EXPECT_EQ(r.text(5, 1), QStringLiteral("55.치과"));

    enter(p->Text7(), QStringLiteral("Z99.9"));
    EXPECT_EQ(p->status(), QStringLiteral("신규"));
    QTest::keyClick(w.get(), Qt::Key_Insert);  // no English name: nothing
    EXPECT_EQ(stored("Z99.9", "Code").toString(), QStringLiteral("<none>"));
    p->Text8()->setText(QStringLiteral("Dependence on enabling machines"));
    // Forty syllables take 80 bytes at two bytes each and 120 in UTF-8, over the limit either way.
    p->Text9()->setText(QString(40, u'가'));  // longer than its 60 bytes
    QTest::keyClick(w.get(), Qt::Key_Insert);
    // Both messages belong to the refused long name, which shows that the earlier Insert without
    // an English name passed silently.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Nmk")));
    EXPECT_EQ(messages.texts()[1], Setup_Value[22] + QStringLiteral(" 데이타베이스 확인"));
    EXPECT_EQ(p->Text9()->text(), QString(40, u'가'));  // the editor keeps its content

    messages.clear();
    enter(p->Text7(), QStringLiteral("I10"));
    // The answer is set before the key is pressed, because the question is asked and answered
    // while the key is handled.
    messages.answerNo();
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("자료 삭제"));
    EXPECT_EQ(stored("I10", "Code").toString(), QStringLiteral("I10"));
    messages.answerYes();
    QTest::keyClick(w.get(), Qt::Key_F12);
    EXPECT_EQ(stored("I10", "Code").toString(), QStringLiteral("<none>"));
}

TEST_F(DiseasePageTest, EnterSavesOnlyOnTheSaveButton) {
    auto w = openDiseaseTab();
    DiseasePage* p = w->diseasePage();
    enter(p->Text7(), QStringLiteral("I10"));
    const QString before = stored("I10", "Nmk").toString();
    // This unsaved name is the probe: if one of the Enter presses below saved, the stored name
    // would no longer equal `before`.
    p->Text9()->setText(QStringLiteral("저장하지 않은 이름"));
    // Enter on the tick or a combo presses no button of the window
    for (QWidget* at : std::initializer_list<QWidget*>{p->Check2(), p->Combo8(), p->Text8()}) {
        at->setFocus();
        QTest::keyClick(at, Qt::Key_Return);
        EXPECT_EQ(stored("I10", "Nmk").toString(), before) << at->metaObject()->className();
    }
    EXPECT_EQ(p->Text9()->text(), QStringLiteral("저장하지 않은 이름"));
    // the focus chain reaches the save button from the department; Enter there saves
    p->Combo3()->setFocus();
    // Enter moves the focus on from the combo. The window is then asked which control has it, and
    // the cast makes sure it is a button before Enter is pressed again.
    QTest::keyClick(p->Combo3(), Qt::Key_Return);
    QWidget* button = w->focusWidget();
    ASSERT_NE(qobject_cast<QPushButton*>(button), nullptr);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(stored("I10", "Nmk").toString(), QStringLiteral("저장하지 않은 이름"));
}

TEST_F(DiseasePageTest, ADepartmentWithoutAnItemIsKept) {
    // Set before the window opens; 40 has no item in the department list.
    change("UPDATE Dis SET Kwa = 40 WHERE Code = 'I10'");
    auto w = openDiseaseTab();
    DiseasePage* p = w->diseasePage();
    // a block of the classification (department 99) and a disease of a department the list lacks
    for (const auto& [code, kwa] : {std::pair{"2", 99}, {"I10", 40}}) {
        enter(p->Text7(), QString::fromLatin1(code));
        ASSERT_EQ(p->status(), QStringLiteral("수정"));
        // Changing another field proves that the save took place, so an unchanged department is
        // not merely the result of a save that never ran.
        p->Text10()->setText(QStringLiteral("NEW"));
        QTest::keyClick(w.get(), Qt::Key_Insert);
        EXPECT_EQ(stored(code, "MyCode").toString(), QStringLiteral("NEW"));
        // A Qt combo with no chosen item has index -1, so storing its index as it stands would
        // overwrite 99 or 40.
        EXPECT_EQ(stored(code, "Kwa").toInt(), kwa) << code;
    }
    // an item the user chooses is stored as its position
    enter(p->Text7(), QStringLiteral("I10"));
    p->Combo3()->setCurrentIndex(5);
    QTest::keyClick(w.get(), Qt::Key_Insert);
    EXPECT_EQ(stored("I10", "Kwa").toInt(), 5);
}

TEST_F(DiseasePageTest, TheClassificationShowsItsCodeRangesWhole) {
    auto w = open(3);
    DiseasePage* p = w->diseasePage();
    // Finds the view that shows exactly this sheet by comparing addresses; null when the page has
    // none.
    auto viewOf = [&](sheet::Sheet& s) -> sheet::SheetView* {
        for (sheet::SheetView* v : p->findChildren<sheet::SheetView*>())
            if (&v->sheet() == &s) return v;
        return nullptr;
    };
    p->browser()->chapterClick(10);  // chapter X: its sub-chapters and the blocks of the first
    QCoreApplication::processEvents();
    // Each grid is listed with the columns to check for cut-off text; the three grids do not keep
    // their ranges in the same columns.
    const struct {
        sheet::Sheet* sheet;
        std::vector<int> cols;
    } grids[] = {{&p->browser()->chapters(), {1, 4}}, {&p->browser()->subchapters(), {3, 4}}, {&p->browser()->blocks(), {3}}};
    for (const auto& g : grids) {
        sheet::SheetView* view = viewOf(*g.sheet);
        ASSERT_TRUE(view);
        int shown = 0;
        for (int r = 1; r <= g.sheet->maxRows(); ++r)
            for (int c : g.cols)
                if (!g.sheet->text(c, r).isEmpty()) {
                    // Counts the cells checked, so that an empty grid fails instead of passing
                    // without a single check.
                    ++shown;
                    EXPECT_EQ(qel::testing::notShownWhole(view, c, r), "") << c << "," << r;
                }
        EXPECT_GT(shown, 0);
    }
}
