// The per-control store's own rules: the rows of each control array, the head's name, the limits of the value
// tables, the grids, and the older multi-row form read, written when the per-control tables cannot be, left by a
// save to them and deleted with the rest.
#include <gtest/gtest.h>

#include "StoreCases.h"
#include "StoreFixture.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Query.h"
#include "platform/db/TableSchema.h"

using namespace qel;
using namespace qel::cert;

namespace {

const CertKey k25{QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("25")};
const CertKey k11{QStringLiteral("000123"), QStringLiteral("20260001"), QStringLiteral("11")};

// An after-effect certificate: six masks, five texts, five grids (a grid of captions among them) and its older
// form in `Diagnose`.
PerControlSpec afterEffect() {
    PerControlSpec s;
    s.sw = QStringLiteral("11");
    s.masks = 6;
    s.texts = 5;
    s.grids = {{0, 2, 12}, {1, 1, 57}, {2, 1, 12}, {3, 6, 5}, {5, 7, 6}};
    s.nameBox = Ref::text(0);
    s.issueDate = Ref::date(0);
    OlderRowForm f;
    f.header = {{"tt1", Ref::text(0), Conv::Text, u"성명"},
                {"tt2", Ref::mask(3), Conv::Text, u"수상일"},
                {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
                {"tt41", Ref::date(0), Conv::Text, u"발행일"},
                {"tt42", Ref::cell(3, 2, 2), Conv::Text, u"나안 좌"},
                {"tn2", Ref::cell(3, 4, 5), Conv::Number, u"복시"}};
    f.blocks = {{1, 0, 20, 20, 1, false, {{1, 30}, {2, 10}}},
                {2, 1, 20, 20, 1, false, {{1, 30}}},
                {3, 2, 20, 12, 1, false, {{1, 30}}},
                {4, 5, 10, 10, 3, true, {{2, -4, 5}, {3, -3, 5}, {4, -2, 5}, {5, -1, 5}, {6, 0, 5}}}};
    f.gridRows = {{0, 12}, {1, 57}, {2, 12}, {5, 6}};
    s.older = f;
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, 0, ListOrder::Number, ListOrder::Number, 0, 50},
                    ListPart{ListSource::PerControl}};
    return s;
}

class PerControlTest : public qel::testing::OnBothBackends<qel::testing::StoreTest> {
protected:
    int rowsIn(const char* table) { return count(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))); }
    QString stored(const char* table, int index) {
        return value(QStringLiteral("SELECT Value_T FROM %1 WHERE Index_I = ?").arg(QString::fromLatin1(table)), {index}).toString();
    }
    // The older form of number 2026-0001: a head, diagnoses, treatment lines 21 to 40, McBride lines.
    void storeOlderForm() {
        const auto row = [this](const QString& suffix, int tn1, const QStringList& fields, const QVariantList& values) {
            QStringList marks;
            for (qsizetype i = 0; i < fields.size() + 5; ++i) marks << QStringLiteral("?");
            exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tn1, %1) VALUES (%2)").arg(fields.join(u','), marks.join(u',')),
                 QVariantList{QStringLiteral("2026000111^") + suffix, QStringLiteral("2026"), QStringLiteral("0001"), QStringLiteral("11"), tn1} + values);
        };
        row(QStringLiteral("0"), 0, {QStringLiteral("tt1"), QStringLiteral("tt2"), QStringLiteral("tt10"), QStringLiteral("tt41"), QStringLiteral("tt42"), QStringLiteral("tn2")},
            {QStringLiteral("홍길동"), QStringLiteral("20250101"), QStringLiteral("000123"), QStringLiteral("2026-03-02"), QStringLiteral("0.1"), 1});
        row(QStringLiteral("100"), 100, {QStringLiteral("tt31"), QStringLiteral("tt11"), QStringLiteral("tt32"), QStringLiteral("tt12"), QStringLiteral("tt33"), QStringLiteral("tt13")},
            {QStringLiteral("S82"), QStringLiteral("경골 골절"), QStringLiteral(" "), QStringLiteral("코드 없는 이름"), QStringLiteral("S83"), QStringLiteral("반월상 연골 파열")});
        row(QStringLiteral("201"), 201, {QStringLiteral("tt31"), QStringLiteral("tt50")}, {QStringLiteral("21번째 치료"), QStringLiteral("40번째 치료")});
        row(QStringLiteral("400"), 400, {QStringLiteral("tt1"), QStringLiteral("tt5"), QStringLiteral("tt11")},
            {QStringLiteral("척추"), QStringLiteral("15"), QStringLiteral("슬관절")});
    }
};
QEL_ON_BOTH_BACKENDS(PerControlTest);

}  // namespace

TEST_P(PerControlTest, ASaveWritesOneHeadAndARowPerControlAndNothingInDiagnose) {
    PerControlStore store(qel::testing::perControlSpec());
    SheetValues v;
    v.set(Ref::mask(0), QStringLiteral("000123"));
    v.set(Ref::text(1), QStringLiteral("홍길동"));
    v.set(Ref::text(15), QStringLiteral("새봄의원"));
    v.set(Ref::date(0), QStringLiteral("2026-05-01"));
    v.choose(0, 1);
    ASSERT_FALSE(store.save(k25, v, SaveMode::InsertOnly).failed());
    EXPECT_EQ(rowsIn("DiagHead"), 1);
    EXPECT_EQ(rowsIn("DiagMask"), 5);
    EXPECT_EQ(rowsIn("DiagText"), 20);
    EXPECT_EQ(rowsIn("DiagOption"), 2);
    EXPECT_EQ(rowsIn("DiagSpread") + rowsIn("DiagCheck") + rowsIn("Diagnose"), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Ymd_T || '|' || Name_T FROM DiagHead")).toString(), QStringLiteral("20260501|홍길동"));
    EXPECT_EQ(joined(QStringLiteral("SELECT Value_I FROM DiagOption ORDER BY Index_I")), QStringLiteral("0,-1"));
    EXPECT_EQ(stored("DiagText", 2), QStringLiteral(" "));  // an empty box is one blank

    v.set(Ref::text(15), QString());  // emptied and saved again: one set of rows, the box comes back empty
    ASSERT_FALSE(store.save(k25, v, SaveMode::InsertOrUpdate).failed());
    EXPECT_EQ(rowsIn("DiagText"), 20);
    SheetValues loaded;
    ASSERT_TRUE(store.load(k25, loaded).found);
    EXPECT_EQ(loaded.text(Ref::text(15)), QString());
    EXPECT_TRUE(loaded.wasSet(Ref::text(15)));
    EXPECT_EQ(loaded.text(Ref::date(0)), QStringLiteral("2026-05-01"));
    EXPECT_EQ(loaded.chosen(0), 1);
}

TEST_P(PerControlTest, TheHeadHoldsTheNameUpToItsTwentyBytesAndTheBoxesTheirWidths) {
    PerControlStore store(qel::testing::perControlSpec());
    const struct {
        QString name;
        QString head;
    } names[] = {{QStringLiteral("남궁선우현"), QStringLiteral("남궁선우현")},
                 {QStringLiteral("가나다라마바사아자차카타"), QStringLiteral("가나다라마바사아자차")}};
    for (const auto& n : names) {
        SheetValues v;
        v.set(Ref::text(1), n.name);
        ASSERT_FALSE(store.save(k25, v, SaveMode::InsertOrUpdate).failed());
        EXPECT_EQ(value(QStringLiteral("SELECT Name_T FROM DiagHead")).toString(), n.head);
        EXPECT_EQ(stored("DiagText", 1), n.name);  // the box keeps the whole name
    }
    const struct {
        Ref box;
        QString text;
        const char* label;
    } tooLong[] = {{Ref::text(15), QString(100, u'가') + u'A', "의료기관 명칭"}, {Ref::mask(3), QString(21, u'1'), "수급권자 주민등록번호"}};
    for (const auto& t : tooLong) {
        SheetValues v;
        v.set(Ref::text(1), QStringLiteral("김철수"));
        v.set(t.box, t.text);
        const SaveResult r = store.save(k25, v, SaveMode::InsertOrUpdate);
        EXPECT_EQ(r.error.number, db::kFieldTooSmall);
        EXPECT_EQ(r.refused, QString::fromUtf8(t.label));
        EXPECT_EQ(stored("DiagText", 1), QStringLiteral("가나다라마바사아자차카타"));  // nothing written
    }
    const std::map<Ref, int> limits = store.fieldWidths();
    EXPECT_EQ(limits.at(Ref::text(19)), 200);
    EXPECT_EQ(limits.at(Ref::mask(4)), 20);
    EXPECT_EQ(limits.at(Ref::text(1)), 20);  // the name box takes no more than the head holds
}

TEST_P(PerControlTest, GridsKeepOnlyCellsWithTextThatAreNoCaptionsAndALoadGrowsAGridToItsCells) {
    PerControlSpec spec = afterEffect();
    spec.older.reset();
    PerControlStore store(spec);
    SheetValues v;
    v.set(Ref::cell(0, 1, 1), QStringLiteral("S82"));
    v.set(Ref::cell(0, 1, 2), QStringLiteral("경골 골절"));
    v.set(Ref::cell(0, 2, 1), QStringLiteral("   "));
    v.set(Ref::cell(3, 2, 1), QStringLiteral("나 안"));
    v.markStatic(3, 2, 1);
    v.set(Ref::cell(3, 2, 2), QStringLiteral("0.1"));
    v.setRows(1, 60);  // grown by phrases past its 57 rows
    v.set(Ref::cell(1, 60, 1), QStringLiteral("60번째 치료"));
    ASSERT_FALSE(store.save(k11, v, SaveMode::InsertOnly).failed());
    EXPECT_EQ(joined(QStringLiteral("SELECT Index_I || ':' || Row_I || ':' || Col_I FROM DiagSpread ORDER BY Index_I, Col_I, Row_I"),
                     QStringLiteral(" ")),
              QStringLiteral("0:1:1 0:1:2 1:60:1 3:2:2"));
    SheetValues loaded;
    ASSERT_TRUE(store.load(k11, loaded).found);
    EXPECT_EQ(loaded.rows(0), 12);
    EXPECT_EQ(loaded.rows(1), 60);
    EXPECT_EQ(loaded.rows(5), 6);
    EXPECT_EQ(loaded.text(Ref::cell(1, 60, 1)), QStringLiteral("60번째 치료"));
    EXPECT_EQ(loaded.text(Ref::cell(0, 1, 2)), QStringLiteral("경골 골절"));
}

TEST_P(PerControlTest, TheOlderMultiRowFormLoadsWhenNoHeadIsStored) {
    storeOlderForm();
    PerControlStore store(afterEffect());
    SheetValues v;
    ASSERT_TRUE(store.load(k11, v).found);
    EXPECT_EQ(v.text(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(v.text(Ref::mask(3)), QStringLiteral("20250101"));
    EXPECT_EQ(v.text(Ref::date(0)), QStringLiteral("2026-03-02"));
    EXPECT_EQ(v.text(Ref::cell(3, 2, 2)), QStringLiteral("0.1"));
    EXPECT_EQ(v.text(Ref::cell(3, 4, 5)), QStringLiteral("1"));
    EXPECT_EQ(v.rows(0), 12);
    EXPECT_EQ(v.rows(1), 57);
    EXPECT_EQ(v.text(Ref::cell(0, 1, 1)), QStringLiteral("S82"));
    EXPECT_EQ(v.text(Ref::cell(0, 1, 2)), QStringLiteral("경골 골절"));
    EXPECT_FALSE(v.wasSet(Ref::cell(0, 2, 2)));  // a line without a code is skipped with its name
    EXPECT_EQ(v.text(Ref::cell(0, 3, 2)), QStringLiteral("반월상 연골 파열"));
    EXPECT_EQ(v.text(Ref::cell(1, 21, 1)), QStringLiteral("21번째 치료"));
    EXPECT_EQ(v.text(Ref::cell(1, 40, 1)), QStringLiteral("40번째 치료"));
    // McBride: each line holding text takes the next row from row 3
    EXPECT_EQ(v.text(Ref::cell(5, 3, 2)), QStringLiteral("척추"));
    EXPECT_EQ(v.text(Ref::cell(5, 3, 6)), QStringLiteral("15"));
    EXPECT_EQ(v.text(Ref::cell(5, 4, 2)), QStringLiteral("슬관절"));
    EXPECT_FALSE(v.wasSet(Ref::text(1)));  // what the older rows do not hold stays as the screen shows it
}

TEST_P(PerControlTest, ASaveToThePerControlTablesLeavesTheOlderFormWhichStaysListed) {
    storeOlderForm();
    PerControlStore store(afterEffect());
    SheetValues v;
    ASSERT_TRUE(store.load(k11, v).found);
    v.set(Ref::text(4), QStringLiteral("35"));
    ASSERT_FALSE(store.save(k11, v, SaveMode::InsertOrUpdate).failed());
    EXPECT_EQ(rowsIn("Diagnose"), 4);  // the older rows stay
    EXPECT_EQ(rowsIn("DiagHead"), 1);
    SheetValues again;  // the per-control certificate is the one loaded
    ASSERT_TRUE(store.load(k11, again).found);
    EXPECT_EQ(again.text(Ref::cell(1, 40, 1)), QStringLiteral("40번째 치료"));
    EXPECT_EQ(again.text(Ref::text(4)), QStringLiteral("35"));
    ListRows rows;  // the number twice: from the older form, and in blue from the per-control tables
    ASSERT_FALSE(store.list({}, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.number(0), QStringLiteral("2026-0001"));
    EXPECT_EQ(rows.number(1), QStringLiteral("2026-0001"));
    EXPECT_EQ(rows.fore(1), 0xFF0000);
}

TEST_P(PerControlTest, ASaveThePerControlTablesFailWritesTheOlderFormInOneTransaction) {
    storeOlderForm();
    exec(QStringLiteral("INSERT INTO Diagnose (\"Key\", Yy, \"No\", Sw, tn1, tt31) VALUES ('2026000111^202', '2026', '0001', '11', 202, '41번째 치료')"));
    PerControlStore store(afterEffect());
    SheetValues v;
    ASSERT_TRUE(store.load(k11, v).found);
    ASSERT_EQ(v.rows(1), 57);
    v.setRows(1, 30);  // a shorter treatment course than the rows hold
    v.set(Ref::cell(1, 21, 1), QStringLiteral("고친 21번째"));
    v.set(Ref::text(0), QStringLiteral("김철수"));
    failWhenWritten(QStringLiteral("DiagText"), QStringLiteral("Value_T"));
    v.set(Ref::text(4), QStringLiteral("고장"));
    const SaveResult r = store.save(k11, v, SaveMode::InsertOrUpdate);
    EXPECT_FALSE(r.failed()) << r.error.description.toStdString();
    EXPECT_TRUE(r.fellBackFrom.description.contains(QStringLiteral("injected"))) << r.fellBackFrom.description.toStdString();
    EXPECT_EQ(rowsIn("DiagHead") + rowsIn("DiagText"), 0);
    // the head and the blocks up to each grid's last row; block 202 of the longer save stays
    EXPECT_EQ(value(onServer() ? QStringLiteral("SELECT string_agg(tn1::text, ',' ORDER BY tn1) FROM Diagnose")
                               : QStringLiteral("SELECT group_concat(tn1) FROM (SELECT tn1 FROM Diagnose ORDER BY tn1)"))
                  .toString(),
              QStringLiteral("0,100,200,201,202,300,400"));
    EXPECT_EQ(value(QStringLiteral("SELECT tt1 FROM Diagnose WHERE tn1 = 0")).toString(), QStringLiteral("김철수"));
    EXPECT_EQ(value(QStringLiteral("SELECT tt32 FROM Diagnose WHERE tn1 = 200")).toString(), QStringLiteral(" "));  // an empty line: one blank
    EXPECT_EQ(value(QStringLiteral("SELECT \"Key\" FROM Diagnose WHERE tn1 = 300")).toString(), QStringLiteral("2026000111^300"));
    SheetValues again;
    ASSERT_TRUE(store.load(k11, again).found);
    EXPECT_EQ(again.text(Ref::cell(1, 21, 1)), QStringLiteral("고친 21번째"));
    EXPECT_EQ(again.text(Ref::cell(1, 40, 1)), QStringLiteral("40번째 치료"));  // past the grid's last row: kept
    EXPECT_EQ(again.text(Ref::cell(1, 41, 1)), QStringLiteral("41번째 치료"));
    EXPECT_EQ(again.text(Ref::cell(0, 1, 1)), QStringLiteral("S82"));

    // the older form fails as well: nothing of it is written, both failures are given
    failWhenWritten(QStringLiteral("Diagnose"), QStringLiteral("tt1"), QStringLiteral("박영수"));
    v.set(Ref::text(0), QStringLiteral("박영수"));
    const SaveResult both = store.save(k11, v, SaveMode::InsertOrUpdate);
    EXPECT_TRUE(both.failed());
    EXPECT_TRUE(both.error.description.contains(QStringLiteral("injected"))) << both.error.description.toStdString();
    EXPECT_TRUE(both.fellBackFrom.description.contains(QStringLiteral("injected")));
    EXPECT_EQ(value(QStringLiteral("SELECT tt1 FROM Diagnose WHERE tn1 = 0")).toString(), QStringLiteral("김철수"));

    // a value refused is no failure of the tables: nothing falls back
    v.set(Ref::text(1), QString(201, u'x'));
    const SaveResult refused = store.save(k11, v, SaveMode::InsertOrUpdate);
    EXPECT_FALSE(refused.refused.isEmpty());
    EXPECT_FALSE(refused.fellBackFrom);
}

TEST_P(PerControlTest, ADeleteRemovesBothFormsAndTheListShowsBoth) {
    PerControlStore store(afterEffect());
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("김철수"));
    v.set(Ref::date(0), QStringLiteral("2026-04-01"));
    ASSERT_FALSE(store.save({QStringLiteral("000123"), QStringLiteral("20260002"), QStringLiteral("11")}, v, SaveMode::InsertOnly).failed());
    storeOlderForm();

    ListRows rows;
    ASSERT_FALSE(store.list({}, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.texts(0), (std::array<QString, 4>{QStringLiteral("2026-03-02"), QStringLiteral("000123"), QStringLiteral("홍길동"), QStringLiteral("2026-0001")}));
    EXPECT_EQ(rows.fore(0), sheet::kDefaultColour);
    EXPECT_EQ(rows.texts(1), (std::array<QString, 4>{QStringLiteral("2026-04-01"), QStringLiteral("000123"), QStringLiteral("김철수"), QStringLiteral("2026-0002")}));
    EXPECT_EQ(rows.fore(1), 0xFF0000);
    ASSERT_FALSE(store.list(QStringLiteral("000123"), rows));
    ASSERT_EQ(rows.size(), 52u);  // the person list: 50 empty rows between the two forms
    EXPECT_TRUE(rows.number(1).isEmpty());
    EXPECT_EQ(rows.number(51), QStringLiteral("2026-0002"));

    ASSERT_FALSE(store.remove(k11));
    EXPECT_EQ(rowsIn("Diagnose"), 0);
    EXPECT_EQ(rowsIn("DiagHead"), 1);  // the other number stays
    ASSERT_FALSE(store.remove({QStringLiteral("000123"), QStringLiteral("20260002"), QStringLiteral("11")}));
    EXPECT_EQ(rowsIn("DiagHead") + rowsIn("DiagMask") + rowsIn("DiagText") + rowsIn("DiagSpread") + rowsIn("DiagOption"), 0);
}

TEST_P(PerControlTest, ANumberKeptPerControlIsNeverWrittenInTheOlderFormWhenItsTablesFail) {
    PerControlStore store(afterEffect());
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("김철수"));
    v.set(Ref::text(3), QStringLiteral("10"));
    ASSERT_FALSE(store.save(k11, v, SaveMode::InsertOnly).failed());
    SheetValues loaded;
    const LoadResult l = store.load(k11, loaded);
    ASSERT_TRUE(l.found);
    loaded.set(Ref::text(3), QStringLiteral("20"));
    failWhenWritten(QStringLiteral("DiagText"), QStringLiteral("Value_T"), QStringLiteral("20"));
    const SaveResult r = store.save(k11, loaded, SaveAs(l.state));
    // refused with the per-control tables' failure; nothing of it in the older form, the stored rows as they were
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.error.description.contains(QStringLiteral("injected"))) << r.error.description.toStdString();
    EXPECT_FALSE(r.fellBackFrom);
    EXPECT_EQ(rowsIn("Diagnose"), 0);
    SheetValues again;
    ASSERT_TRUE(store.load(k11, again).found);
    EXPECT_EQ(again.text(Ref::text(3)), QStringLiteral("10"));

    // another number without a head still falls back
    const CertKey next{k11.chart, QStringLiteral("20260002"), k11.sw};
    const SaveResult fell = store.save(next, loaded, SaveMode::InsertOnly);
    EXPECT_FALSE(fell.failed()) << fell.error.description.toStdString();
    EXPECT_TRUE(fell.fellBackFrom);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Diagnose WHERE \"No\" = '0002' AND tn1 = 0")), 1);
}

TEST_P(PerControlTest, ADeleteTakesTheOlderFormAlsoWhenThePerControlRowsCannotGo) {
    PerControlStore store(afterEffect());
    SheetValues v;
    v.set(Ref::text(0), QStringLiteral("김철수"));
    const CertKey kept{k11.chart, QStringLiteral("20260002"), k11.sw};
    ASSERT_FALSE(store.save(kept, v, SaveMode::InsertOnly).failed());
    storeOlderForm();  // 2026-0001, kept only in the older form
    exec(QStringLiteral("DROP TABLE %1").arg(db::quoteName(QStringLiteral("DiagCheck"))));

    // the per-control delete fails at the missing table: the older form goes all the same, in one transaction
    EXPECT_FALSE(store.remove(k11));
    EXPECT_EQ(rowsIn("Diagnose"), 0);

    // a certificate whose head stands: its rows stay whole and the failure is the delete's
    EXPECT_TRUE(store.remove(kept));
    EXPECT_EQ(rowsIn("DiagHead"), 1);
    EXPECT_EQ(rowsIn("DiagMask"), 6);
    SheetValues again;
    EXPECT_TRUE(store.load(kept, again).found);
}
