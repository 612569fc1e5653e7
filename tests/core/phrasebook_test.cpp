/*
 * Checks the phrase list on its way from database to sheet and back: Load_Sel_List fills the sheet
 * from table sel, Save_Sel_Row writes one edited row, and Expand_Sel_Code_T puts phrases in place
 * of typed codes. Columns 1 to 3 of the sheet are edited, while 4 and 5 repeat the code and group
 * of the stored record, so a load comes before the edits. What was stored is read back through a
 * connection of its own, not from the sheet.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/phrases/PhraseBook.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace qel;

class PhraseBookTest : public qel::testing::OnBothBackends<qel::testing::DataFolderTest> {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is tested
    // here before more is built on the folder.
    void SetUp() override {
        DataFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        makeCertificateFolder();
    }
    // Puts a record into the table without going through Save_Sel_Row. The key is group^code: "01"
    // and "B2" give 01^B2.
    void phrase(const char* gp, const char* code, const char* nm) {
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("sel"),
                                      {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Gp"), QStringLiteral("Nm")},
                                      {{QString::fromLatin1(gp) + u'^' + QString::fromLatin1(code), QString::fromLatin1(code),
                                        QString::fromLatin1(gp), QString::fromUtf8(nm)}}));
    }
    QStringList keys() {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        // Sorted by key, so the expected lists don't depend on the order of the inserts.
        db::Query q = d.query(QStringLiteral("SELECT \"Key\" || '=' || Nm FROM sel ORDER BY \"Key\""));
        QStringList out;
        while (q.next()) out << q.text(0);
        return out;
    }
    // Leaves columns 4 and 5 alone: they still name the stored record, which is how a save can
    // tell a move from a new phrase.
    void edit(int row, const char* code, const char* group, const char* text) {
        sel.setText(1, row, QString::fromLatin1(code));
        sel.setText(2, row, QString::fromLatin1(group));
        sel.setText(3, row, QString::fromUtf8(text));
        Save_Sel_Row(sel, 1, row);
    }
    sheet::Sheet sel{5, 1};
};
QEL_ON_BOTH_BACKENDS(PhraseBookTest);


TEST_P(PhraseBookTest, LoadsInCodeOrderWithFiftySpareRowsAndRedHeads) {
    ASSERT_FALSE(Load_Sel_List(sel));
    EXPECT_EQ(sel.maxRows(), 50);
    // Inserted out of order on purpose; the sheet must show 01, A1, B2.
    phrase("01", "B2", "둘째");
    phrase("*", "01", "그룹");
    phrase("01", "A1", "첫째");
    ASSERT_FALSE(Load_Sel_List(sel));
    // Three records and 50 spare rows: the second load sets the row count afresh and doesn't add
    // to the first 50.
    EXPECT_EQ(sel.maxRows(), 53);
    EXPECT_EQ(sel.text(1, 1), QStringLiteral("01"));
    EXPECT_EQ(sel.foreColor(3, 1), 192);
    EXPECT_EQ(sel.text(1, 2), QStringLiteral("A1"));
    EXPECT_EQ(sel.text(3, 2), QStringLiteral("첫째"));
    EXPECT_EQ(sel.foreColor(3, 2), sheet::kWindowText);
    // Columns 4 and 5 hold the code and group as stored.
    EXPECT_EQ(sel.text(4, 3), QStringLiteral("B2"));
    EXPECT_EQ(sel.text(5, 3), QStringLiteral("01"));
    EXPECT_EQ(sel.text(1, 4), QString());
}

TEST_P(PhraseBookTest, RowSavesUpdateMoveAndEmpty) {
    ASSERT_FALSE(Load_Sel_List(sel));
    edit(1, "A", "", "문구");  // no group yet: nothing stored
    EXPECT_TRUE(keys().isEmpty());
    edit(1, "A", "01", "문구");
    EXPECT_EQ(keys(), QStringList{QStringLiteral("01^A=문구")});
    edit(1, "A", "01", "고친 문구");
    EXPECT_EQ(keys(), QStringList{QStringLiteral("01^A=고친 문구")});
    // Column 4 still says A, so this save moves 01^A to 01^B and leaves no record under the old
    // key.
    edit(1, "B", "01", "고친 문구");
    edit(1, " C ", "01", "고친 문구");
    EXPECT_EQ(keys(), QStringList{QStringLiteral("01^C=고친 문구")});
    EXPECT_EQ(sel.text(1, 1), QStringLiteral("C"));
    EXPECT_EQ(sel.text(4, 1), QStringLiteral("C"));
    // An empty code on a row that has a record deletes the record and blanks the group and phrase
    // on the sheet.
    edit(1, "", "01", "고친 문구");
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(sel.text(2, 1), QString());
    EXPECT_EQ(sel.text(3, 1), QString());
    EXPECT_EQ(sel.maxRows(), 54);  // one row added per save of a code with its group, none for the two others
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(PhraseBookTest, AKeyAnotherPhraseHasIsRefused) {
    phrase("01", "A", "하나");
    phrase("01", "B", "둘");
    ASSERT_FALSE(Load_Sel_List(sel));
    edit(2, "A", "01", "둘");  // B moved onto A
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("01^A=하나"), QStringLiteral("01^B=둘")}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(sel.text(4, 2), QStringLiteral("B"));  // the row still names its record
    // Row 3 is the first spare row, with no record of its own, so this would be an insert under a
    // taken key.
    edit(3, "B", "01", "새 문구");  // a new row onto B
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("01^A=하나"), QStringLiteral("01^B=둘")}));
    EXPECT_EQ(messages.shown().size(), 2u);
    edit(2, "C", "01", "둘");  // the user picks a free code: the move goes through
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("01^A=하나"), QStringLiteral("01^C=둘")}));
}

TEST_P(PhraseBookTest, FailedSaveIsReportedWithThePath) {
    ASSERT_FALSE(Load_Sel_List(sel));
    // 35 syllables at two bytes each make 70 bytes, and Nm holds 60.
    edit(1, "A", "01", "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사");  // over 60 bytes
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Nm")));
    EXPECT_EQ(messages.texts()[1], Diagnose_Db_Path + QStringLiteral(" 데이타베이스 확인"));
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(sel.maxRows(), 51);  // a save that failed adds its row too
}

TEST(ExpandSelCode, CodesBecomePhrases) {
    sheet::Sheet s(5, 6);
    // The empty fourth row ends the list, so D4 below it is never found and comes back as typed.
    const char* rows[][2] = {{"A1", "안정 가료"}, {"b2", "통원 치료"}, {"C3", "경과 관찰"}, {"", ""}, {"D4", "아래"}};
    for (int i = 0; i < 5; ++i) {
        s.setText(1, i + 1, QString::fromUtf8(rows[i][0]));
        s.setText(3, i + 1, QString::fromUtf8(rows[i][1]));
    }
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"A1", "안정 가료"},          {"a1 B2", "안정 가료,통원 치료"}, {" A1  C3 ", " A1  C3 "},
        {"A1,C3", "A1,C3"},           {"A1 X9", "A1 X9"},              {"D4", "D4"},
        {"", ""},                     {"   ", ""},                       {"A1  C3", "A1  C3"},
    };
    for (const auto& c : cases) {
        // The result has no outer blanks, so " A1  C3 " is compared as "A1  C3". The double blank
        // inside keeps that text from being expanded, just as one unknown code does in "A1 X9".
        const QString expected = QString::fromUtf8(c.out).trimmed();
        EXPECT_EQ(Expand_Sel_Code_T(s, QString::fromUtf8(c.in)), expected) << c.in;
    }
    // Twenty codes are the limit: 21 come back unchanged, 20 become phrases joined by 19 commas.
    QStringList many;
    for (int i = 0; i < 21; ++i) many << QStringLiteral("A1");
    EXPECT_EQ(Expand_Sel_Code_T(s, many.join(u' ')), many.join(u' '));
    EXPECT_EQ(Expand_Sel_Code_T(s, many.mid(1).join(u' ')).count(u','), 19);
}
