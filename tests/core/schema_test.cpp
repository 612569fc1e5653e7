/*
 * Checks the DbSpread sheet, which describes the tables and also holds their record buffers. Each
 * table has two columns: the odd one carries six head rows and then one "type,width,name"
 * definition per row, and the even one beside it the values. The tests compare the sheet with
 * fixed expectations, then change single cells and watch how the index choice and the clear
 * functions, which read the same sheet, respond. No database is opened, so one run without
 * backends is enough.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "core/schema/DbSpread.h"

using namespace qel;

namespace {

// What the head of one table must say. The counts are text because the sheet holds text and the
// comparison is exact.
struct Head {
    int col;
    const char* db;
    const char* table;
    const char* count;
    const char* indexCount;
    // Some lists end in a comma and some don't. The difference has to be kept, because indexName
    // counts only names that a comma follows.
    const char* indexNames;
    const char* indexFields;
    // Counted from the definitions themselves, so it can differ from the count in the head: 0
    // where the sheet describes a table by its head alone, and 139 against "145" for the chart
    // table Dis.
    int defined;  // field definitions the sheet holds
};

// The head rows of every table column, as the sheet must hold them.
const Head kHeads[] = {
    {1, "Select", "Dis", "9", "1", "Key", "Key", 9},
    {3, "Select", "Medi", "9", "1", "Key", "Key", 9},
    {5, "Select", "Pre", "9", "1", "Key", "Key", 9},
    {7, "Select", "Past", "9", "1", "Key", "Key", 9},
    {9, "Setup", "Setup", "2", "1", "Code", "Code", 2},
    {11, "Johap", "Johap", "7", "2", "Code,Nm,", "Code,Nm,", 7},
    {13, "Dis", "Dis", "9", "4", "Code,Nmk,Nme,MyCode,", "Code,Nmk,Nme,MyCode,", 9},
    {15, "Medi", "Medi", "93", "4", "Code,Nmk5,Nme5,YCode5,", "Code,Nmk5,Nme5,YCode5,", 93},
    {17, "Person", "Person", "61", "4", "Code,Nm,Id,PId,", "Code,Nm,Id,PId,", 61},
    {19, "List", "List", "39", "4", "Key,Code,Ymd,AsCode,", "Key,Code,Ymd,AsCode,", 39},
    {21, "Misu", "Misu", "20", "2", "Key,Code,", "Key,Code,", 0},
    {23, "Post", "Post", "6", "2", "Code,Nm,", "Code,Nm,", 6},
    {25, "Ask", "Ask_Head", "218", "2", "Key,Code,", "Key,Code,", 0},
    {27, "Ask", "Ask_Nae", "153", "2", "Key,Code,", "Key,Code,", 0},
    {29, "History", "History", "5", "2", "Key,Code,", "Key,Code,", 0},
    {31, "ListYY", "ListYY", "19", "2", "Key,Code,", "Key,Code,", 0},
    {33, "Chart", "Dis", "145", "3", "Key,Code,sw,", "Key,Code,sw,", 139},
    {35, "Chart", "Slip", "242", "3", "Key,Code,YMD,", "Key,Code,YMD,", 242},
    {37, "Chart", "Present", "37", "3", "Key,Code,YMD,", "Key,Code,YMD,", 37},
    {39, "Routine", "Dis", "79", "2", "Key,Code,", "Key,Code,", 0},
    {41, "Routine", "Slip", "224", "3", "Key,Code,YMD,", "Key,Code,YMD,", 0},
    {43, "Routine", "Present", "37", "3", "Key,Code,YMD,", "Key,Code,YMD,", 0},
    {45, "Err", "Simsa_Err", "11", "1", "Key", "Key", 0},
    {47, "Lab", "Lab_Setup", "13", "1", "Key", "Key", 0},
    {49, "Lab", "Lab_List", "14", "3", "Key,ChtNo,YMD", "Key,ChtNo,YMD", 0},
    {51, "Lab", "Lab_Routine", "248", "2", "Key,Nm", "Key,Nm", 0},
    {53, "LabEtc", "LabEtc", "31", "3", "Key,Code,Ymd,", "Key,Code,Ymd,", 0},
    {55, "Bang", "History", "9", "2", "Key,Code,", "Key,Code,", 0},
    {57, "Bang", "List", "128", "2", "Key,Code,", "Key,Code,", 0},
    {59, "reserve", "reserve", "16", "2", "key,code,", "key,code,", 16},
    {61, "IpInf", "IpInf", "32", "2", "key,code,", "key,code,", 0},
    {63, "Holiday", "Holiday", "6", "1", "key", "key", 6},
    {65, "Holiday", "schedule", "10", "2", "key,code,", "key,code,", 10},
    {67, "Holiday", "ps", "7", "1", "code", "code", 7},
    {69, "Mast", "AskMaster", "48", "2", "Key,Code,", "Key,Code,", 0},
    {71, "Vaccine", "Vac_setup", "44", "2", "key,code,", "key,code,", 44},
    {73, "Vaccine", "Vac_List", "47", "2", "key,code,", "key,code,", 47},
    {75, "PicData", "Pic", "9", "1", "Key", "key", 0},
    {77, "Diagnose", "Diagnose", "74", "1", "Key", "Key", 74},
    {79, "Diagnose", "sel", "9", "1", "Key", "Key", 9},
};

// Counts with the same walk the clear functions depend on, which ends at the first empty
// definition. A gap in the middle of a table would therefore show up as too small a number.
int definedFields(int t) {
    int n = 0;
    forEachFieldSpec(t, [&](int, const FieldSpec&) { ++n; });
    return n;
}

}  // namespace

class SchemaTest : public qel::testing::DataFolderTest {};

TEST_F(SchemaTest, HeadRowsOfEveryTable) {
    const sheet::Sheet& s = DbSpread();
    const char* titles[] = {"Db_Name", "Field_Name", "Record_Count", "Index_Count", "Index_Name", "idx_Field_Nm"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(s.text(0, r), QString::fromLatin1(titles[r - 1]));
    EXPECT_EQ(s.text(0, 7), QStringLiteral("7."));
    // The longest table has 248 fields, and 6 + 248 = 254 rows. The last table is in column 79, so
    // its values need column 80.
    EXPECT_GE(s.maxRows(), 254);
    EXPECT_GE(s.maxCols(), 80);
    // Odd columns 1 to 79 make 40 tables; this catches a row dropped from the expectations.
    ASSERT_EQ(std::size(kHeads), 40u);
    for (const Head& h : kHeads) {
        // Adds the column number to any failure inside the loop, where the line alone wouldn't
        // tell which table it was.
        SCOPED_TRACE(h.col);
        EXPECT_EQ(s.text(h.col, 1), QString::fromLatin1(h.db));
        EXPECT_EQ(s.text(h.col, 2), QString::fromLatin1(h.table));
        EXPECT_EQ(s.text(h.col, 3), QString::fromLatin1(h.count));
        EXPECT_EQ(s.text(h.col, 4), QString::fromLatin1(h.indexCount));
        EXPECT_EQ(s.text(h.col, 5), QString::fromLatin1(h.indexNames));
        EXPECT_EQ(s.text(h.col, 6), QString::fromLatin1(h.indexFields));
        EXPECT_EQ(definedFields(h.col), h.defined);
    }
}

TEST_F(SchemaTest, FieldDefinitionsStandAtSixPlusTheirNumber) {
    const struct {
        int col;
        int field;
        const char* cell;
    } cells[] = {
        {9, 1, "int,002,Code"},       {9, 2, "str,050,Nm"},          {13, 5, "str,010,MyCode"},
        {15, 47, "sin,004,price11"},  {15, 93, "str,010,tt5"},       {17, 3, "str,012,Nm"},
        {17, 51, "str,015,PId"},      {19, 28, "int,002,tn4"},       {19, 13, "lng,004,TPrice"},
        {33, 1, "str,020,Key"},       {33, 16, "str,050,Nm1"},       {33, 139, "str,010,tt2"},
        {35, 213, "str,010,Code30"},  {35, 219, "int,002,Bun30"},    {35, 242, "sin,020,catolic"},
        {71, 5, "int,005,col1"},      {71, 34, "str,010,term15"},    {73, 8, "str,010,ymd1"},
        {77, 1, "str,015,Key"},       {77, 14, "str,015,tt10"},      {77, 35, "str,080,tt31"},
        {77, 45, "str,010,tt41"},     {77, 74, "int,004,tn20"},      {79, 4, "str,060,Nm"},
    };
    // Field n is in row 6 + n, so field 14 of column 77 is read from row 20. The buffer code
    // relies on this fixed offset.
    for (const auto& c : cells) EXPECT_EQ(DbSpread().text(c.col, 6 + c.field), QString::fromLatin1(c.cell)) << c.col << "/" << c.field;
    EXPECT_EQ(fieldRow(table_col::Person, QStringLiteral("nm")), 9);
    // Names are matched in any case. tn1 is field 55, hence row 6 + 55 = 61.
    EXPECT_EQ(fieldRow(table_col::Diagnose, QStringLiteral("TN1")), 61);
    // 0 means no such field; it can't be mistaken for a hit, since fields start at row 7.
    EXPECT_EQ(fieldRow(table_col::Diagnose, QStringLiteral("nothing")), 0);
}

TEST_F(SchemaTest, IndexChoice) {
    const struct {
        int col, q;
        const char* name;
    } cases[] = {
        {17, 1, "Code"}, {17, 2, "Nm"}, {17, 4, "PId"}, {13, 4, "MyCode"}, {13, 1, "Code"}, {11, 3, "Nm"},
        {77, 1, "Key"},  {77, 9, "Key"}, {49, 3, "ChtNo"}, {51, 1, "Key"}, {51, 2, "Key"},
    };
    for (const auto& c : cases) EXPECT_EQ(indexName(c.col, c.q), QString::fromLatin1(c.name)) << c.col << "/" << c.q;
    DbSpread().setText(51, 5, QStringLiteral("KeyOnly"));  // no comma: no name counts
    EXPECT_EQ(indexName(51, 1), QString());
}

TEST_F(SchemaTest, ClearsGiveBlanksOfTheWidthAndZeros) {
    // Column 78 holds the Diagnose values, and row 7 is its Key. The other cell lies one row below
    // the last defined field of the chart table, 6 + 139 = 145.
    DbSpread().setText(78, 7, QStringLiteral("x"));
    DbSpread().setText(34, 146, QStringLiteral("beyond"));
    Clear_All_Buffers();
    const sheet::Sheet& s = DbSpread();
    EXPECT_EQ(s.text(78, 7), QString(15, u' '));
    // A clear also sets how much can be typed: the width for text fields, 20 characters for
    // numbers whatever their width.
    EXPECT_EQ(s.maxEditLength(78, 7), 15);
    // Rows 61 to 80 are fields 55 to 74, the numbers tn1 to tn20.
    for (int r = 61; r <= 80; ++r) {
        EXPECT_EQ(s.text(78, r), QStringLiteral("0")) << r;
        EXPECT_EQ(s.maxEditLength(78, r), 20);
    }
    EXPECT_EQ(s.text(34, 145), QString(10, u' '));  // tt2, the last defined field
    EXPECT_EQ(s.text(34, 146), QStringLiteral("beyond"));  // the scan stopped at the first empty definition
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SchemaTest, DefinitionErrorsAreShownAndTheScanGoesOn) {
    sheet::Sheet& s = DbSpread();
    s.setText(9, 7, QStringLiteral("Int,002,Code"));  // any case
    s.setText(9, 8, QStringLiteral("Str,000,Nm"));
    // A value other than 0, so that the "0" expected below proves the cell was cleared.
    s.setText(10, 7, QStringLiteral("5"));
    Clear_Record_Buffer(table_col::Setup);
    EXPECT_EQ(s.text(10, 7), QStringLiteral("0"));
    // A text field of width zero is reported and its cell gets no blanks.
    EXPECT_EQ(s.text(10, 8), QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Byte Err")});

    messages.clear();
    s.setText(9, 7, QStringLiteral("txt,004,Code"));
    s.setText(9, 8, QStringLiteral("str,004,"));
    s.setText(10, 7, QStringLiteral("keep"));
    Clear_Record_Buffer(table_col::Setup);
    // With an unknown type there is no telling whether blanks or a zero belong here, so the cell
    // keeps its value.
    EXPECT_EQ(s.text(10, 7), QStringLiteral("keep"));
    // A missing name is reported too, but type and width are enough to clear the cell, and it gets
    // its four blanks. It also shows that the error in the row above didn't end the scan.
    EXPECT_EQ(s.text(10, 8), QString(4, u' '));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Division Err"), QStringLiteral("Field_Name Err")}));

    messages.clear();  // a width below zero is no width either
    s.setText(9, 7, QStringLiteral("str,-12,Code"));
    s.setText(9, 8, QStringLiteral("str,004,Nm"));
    Clear_Record_Buffer(table_col::Setup);
    // The parser turns the negative width into 0, so the clear needs only one test for both cases.
    EXPECT_EQ(parseFieldSpec(QStringLiteral("str,-12,Code")).width, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Byte Err")});
}
