/*
 * Checks the receipts made from a patient's payments, as filled sheets, as raw printer text and as
 * print jobs. The fixture stores visits and lists them into a payments sheet; make() then builds
 * the three receipt sheets from that list and takes the rows and the patient that the raw text and
 * the printing need. After a change to the visits the payments must be listed again and make()
 * called again, or the old receipt stays. The setup values are shared by the whole program, and
 * code 143 sets the empty lines after a raw receipt.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DataFolderTest.h"
#include "VisitRows.h"
#include "core/layout/DiagLayout.h"
#include "patient/Payments.h"
#include "patient/ReceiptPrint.h"
#include "patient/Receipts.h"
#include "platform/ini/ProfileFile.h"
#include "platform/print/PrintSession.h"
#include "platform/text/Cp949.h"

using namespace qel;
using namespace qel::pickers;
using namespace Qt::StringLiterals;

namespace {

// Control characters of the raw text. They are single bytes in CP949 too, so they can be compared
// after decoding.
const QString kDc3 = QString(QChar(0x13));
const QString kEsc = QString(QChar(0x1B));
const QString kCrLf = u"\r\n"_s;

// Gives an empty text for zero or fewer.
QString lines(int n) { return kCrLf.repeated(n); }
// Pads on the left, as the amounts are printed: "130,091" in 12 places gets five blanks. A text
// longer than the width stays whole.
QString rightIn(const QString& s, int width) { return QString(width - s.size(), u' ') + s; }

}  // namespace

// Patient 1234 paid on 20 days of January, 10,001 won on the first day to 10,020 on the last; another patient paid
// 77,777 on two of those days, listed among them.
class ReceiptsTest : public qel::testing::DataFolderTest {
protected:
    // The order matters: setup and database come first, then the visits, and the payments are
    // listed once the visits are stored. The 20 amounts add up to 20 × 10,000 + 210 = 200,210, the
    // total that most checks below come back to.
    void SetUp() override {
        DataFolderTest::SetUp();
        makeSetup({{143, u"3"_s}});
        makeDatabase(28, QDate(2026, 1, 1));
        std::vector<qel::testing::VisitRow> visits;
        for (int d = 1; d <= 20; ++d) {
            std::map<QString, QVariant> f{{u"Gb1"_s, 1}, {u"Nm"_s, u"김철수"_s}, {u"BPrice"_s, 10000 + d}, {u"TotPrice"_s, 30000},
                                          {u"Tme"_s, u"09:00"_s}};
            // Three further amounts, each on its own day, so that every extra column of the list
            // has one entry and its sum can be traced to it.
            if (d == 1) f[u"MPrice"_s] = 3000;
            if (d == 2) f[u"HPrice"_s] = 1000;
            if (d == 3) f[u"IPrice"_s] = 500;
            visits.push_back({u"202601%1"_s.arg(d, 2, 10, QChar(u'0')), u"1234"_s, f});
        }
        // One of these days lies among the patient's own and the other after the last of them, so
        // both a gap and a wrong end date would show.
        for (const QString& day : {u"20260105"_s, u"20260125"_s})
            visits.push_back({day, u"9876"_s, {{u"Gb1"_s, 1}, {u"Nm"_s, u"남의환자"_s}, {u"BPrice"_s, 77777}, {u"TotPrice"_s, 77777},
                                              {u"Tme"_s, u"10:00"_s}}});
        qel::testing::addVisits(visits);
        ASSERT_TRUE(Load_Designed_Sheet(payments, u"listsp1.ss2"_s));
        listAll();
        loadReceiptDesigns(sheets);
    }
    // The payments of January without a chart-number filter: both patients' rows.
    void listAll() { ASSERT_FALSE(listPayments(payments, {.from = u"20260101"_s, .to = u"20260131"_s})); }
    // Sheets, rows and patient must come from the same payments and the same flag, because the raw
    // text and the printing use them side by side.
    void make(bool leaveOutGeneral = false) {
        Receipt_Make(sheets, payments, chart, leaveOutGeneral, today);
        rows = takenRows(payments, chart, leaveOutGeneral);
        patient = receiptPatient(payments, chart);
    }
    // The raw receipt as readable text; checks on exact bytes call rawReceipt themselves.
    QString raw(int layout) { return text::fromCp949(rawReceipt(layout, sheets, rows, patient, today)); }

    const QString chart = u"1234"_s;
    const QDate today{2026, 2, 3};
    sheet::Sheet payments;
    ReceiptSheets sheets;
    std::vector<ReceiptRow> rows;
    ReceiptPatient patient;
};

TEST_F(ReceiptsTest, TwentyDaysPrintRawAsPagesOf13And7) {
    make();
    ASSERT_EQ(rows.size(), 20u);  // the other patient's two rows are not taken
    const QByteArray bytes = rawReceipt(0, sheets, rows, patient, today);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x13\x1bW1   ")));
    const QString t = text::fromCp949(bytes);
    // Each page ends with ESC P0, so two pages split into three parts, the last being what follows
    // the final page.
    const QStringList parts = t.split(kEsc + u"P0"_s);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[2], lines(3));  // setup code 143: three empty lines after the last page
    const QString head = kDc3 + kEsc + u"W1   영 수 증 "_s + kEsc + u"W0\r\n"_s + QString(40, u'=') + kCrLf +
                         u"발  행  일  자: 2026-02-03\r\n상          호: "_s + Setup_Value[6] + kCrLf;
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(parts[p].startsWith(head)) << p;
        EXPECT_TRUE(parts[p].contains(u"\r\n챠트번호: 1234\r\n수 진 자: 김철수\r\n"_s)) << p;
        EXPECT_TRUE(parts[p].contains(u"  진  료  일           금    액\r\n"_s + QString(40, u'-') + kCrLf)) << p;
    }
    EXPECT_EQ(parts[0].count(u" 진료비"_s), 13);
    EXPECT_EQ(parts[1].count(u" 진료비"_s), 7);
    EXPECT_TRUE(parts[0].contains(u"\r\n2026-01-01 진료비          10,001\r\n"_s));
    EXPECT_TRUE(parts[1].startsWith(head));
    EXPECT_TRUE(parts[1].contains(u"\r\n2026-01-20 진료비          10,020\r\n"_s));
    // each page ends with the running total and its page mark
    const auto pageEnd = [](const QString& total, int page) {
        return QString(40, u'-') + kCrLf + kDc3 + u"  합      계      "_s + rightIn(total, 12) + u"원\r\n"_s + QString(40, u'=') + kCrLf +
               u" 부가가치세법 시행규칙 제25조의 규정에\r\n 위 금액을 영수함.("_s + QString::number(page) + u"/2)\r\n\r\n"_s;
    };
    EXPECT_TRUE(parts[0].endsWith(pageEnd(u"130,091"_s, 1)));
    EXPECT_TRUE(parts[1].endsWith(pageEnd(u"200,210"_s, 2)));  // all 20 days
    EXPECT_FALSE(t.contains(u"77,777"_s));
    EXPECT_FALSE(t.contains(u"남의환자"_s));
}

TEST_F(ReceiptsTest, TheSheetsOfOnePatient) {
    make();
    const sheet::Sheet& days = sheets[0];
    EXPECT_EQ(days.text(2, 3), u"ChtNo:1234"_s);
    EXPECT_EQ(days.text(6, 3), u"김철수"_s);
    EXPECT_EQ(days.text(4, 5), Setup_Value[6]);
    EXPECT_EQ(days.text(7, 7), Setup_Value[12].mid(3));
    EXPECT_EQ(days.text(2, 9), u"2026-02-03"_s);
    // payments rows 3 to 15 stand in lines 12 to 24: the other patient's row leaves its line empty
    EXPECT_EQ(days.text(2, 16), u"2026-01-05 진료비"_s);
    EXPECT_TRUE(days.text(2, 17).isEmpty());
    EXPECT_EQ(days.text(2, 24), u"2026-01-12 진료비"_s);
    EXPECT_EQ(days.text(7, 12), u"10,001"_s);
    EXPECT_EQ(days.text(5, 9), u"120,078"_s);  // days 1 to 12
    EXPECT_EQ(days.text(7, 25), u"120,078"_s);
    // The number of pages stands first, then the page.
    EXPECT_EQ(days.text(6, 9), u"2-1"_s);
    const sheet::Sheet& total = sheets[1];
    EXPECT_EQ(total.text(5, 9), u"200,210"_s);
    EXPECT_EQ(total.text(7, 12), u"200210"_s);
    EXPECT_EQ(total.text(2, 12), u"진 료 비"_s);
    EXPECT_EQ(total.text(2, 13), u"(2026-01-01~2026-01-20)"_s);
    const sheet::Sheet& list = sheets[2];
    // Twenty days and two sum rows.
    ASSERT_EQ(list.maxRows(), 22);
    EXPECT_EQ(list.text(1, 21), u" 합    계 "_s);
    EXPECT_EQ(list.text(2, 21), u"200,210"_s);
    EXPECT_EQ(list.text(3, 21), u"3,000"_s);
    EXPECT_EQ(list.text(1, 22), u" 실수납금 "_s);
    EXPECT_EQ(list.text(2, 22), u"196,710"_s);  // 500 + 200,210 − 3,000 − 1,000

    // A list of a single day: the total shows one date in place of a range.
    ASSERT_FALSE(listPayments(payments, {.from = u"20260105"_s, .to = u"20260105"_s, .chartNo = chart}));
    make();
    EXPECT_EQ(sheets[1].text(2, 13), u"(2026-01-05)"_s);
    EXPECT_TRUE(sheets[0].text(6, 9).isEmpty());  // one page
}

TEST_F(ReceiptsTest, GeneralDaysLeftOutOfEveryLayout) {
    // Visits with Gb1 0 are the general ones. They carry no BPrice, and their TotPrice is what
    // gets counted: 200,210 + 50,000 = 250,210.
    qel::testing::addVisits({{u"20260126"_s, chart, {{u"Gb1"_s, 0}, {u"TotPrice"_s, 50000}}},
                             {u"20260127"_s, u"5555"_s, {{u"Gb1"_s, 0}, {u"TotPrice"_s, 7000}}}});
    // The payments sheet was filled before these visits were stored, so it has to be read again.
    listAll();
    make();
    EXPECT_EQ(rows.size(), 21u);
    EXPECT_EQ(sheets[1].text(5, 9), u"250,210"_s);
    make(true);
    EXPECT_EQ(rows.size(), 20u);
    EXPECT_EQ(sheets[1].text(5, 9), u"200,210"_s);
    // The range ends on 20 January again, so the day left out does not count for the dates either.
    EXPECT_EQ(sheets[1].text(2, 13), u"(2026-01-01~2026-01-20)"_s);
    EXPECT_EQ(sheets[2].maxRows(), 22);
    EXPECT_FALSE(raw(0).contains(u"2026-01-26"_s));
    // a patient with general days only: nothing is left of the receipt built before
    Receipt_Make(sheets, payments, u"5555"_s, true, today);
    for (int r : {9, 25}) EXPECT_TRUE(sheets[0].text(r == 9 ? 5 : 7, r).isEmpty()) << r;
    EXPECT_TRUE(sheets[0].text(2, 12).isEmpty());
    EXPECT_EQ(sheets[2].maxRows(), 2);  // the two sum rows
}

TEST_F(ReceiptsTest, TheTotalAndTheListAsRawText) {
    make();
    // The total's closing text carries no page mark, unlike the pages of days.
    const QString tail = QString(40, u'=') + u"\r\n 부가가치세법 시행규칙 제25조의 규정에\r\n 위 금액을 영수함.\r\n"_s;
    QString t = raw(1);
    EXPECT_TRUE(t.contains(kDc3 + u"영 수 액 : \\200,210원\r\n(2026-01-01~2026-01-20)\r\n"_s));
    EXPECT_TRUE(rawReceipt(1, sheets, rows, patient, today).contains(QByteArray(": \\200,210")));  // 0x5C as it is
    EXPECT_TRUE(t.endsWith(tail + lines(5) + kEsc + u"P0"_s + lines(3)));
    // An empty, zero or non-numeric setting gives ten empty lines and no ESC P0, where a number
    // such as 3 gives five lines, ESC P0 and then that many more.
    for (const QString& feed : {QString(), u"0"_s, u"다섯"_s}) {
        Setup_Value[143] = feed;
        EXPECT_TRUE(raw(1).endsWith(tail + lines(10))) << feed.toStdString();
    }
    // as many empty lines as the setting says, however many
    Setup_Value[143] = u"1200"_s;
    EXPECT_TRUE(raw(1).endsWith(tail + lines(5) + kEsc + u"P0"_s + lines(1200)));
    EXPECT_EQ(raw(0).split(kEsc + u"P0"_s).last(), lines(1200));
    // A negative number adds no lines, so the text stops right at ESC P0.
    Setup_Value[143] = u"-2"_s;
    EXPECT_TRUE(raw(0).endsWith(kEsc + u"P0"_s));
    // Puts the fixture's value back for the rest of the test.
    Setup_Value[143] = u"3"_s;

    t = raw(2);
    EXPECT_TRUE(t.startsWith(kDc3 + kEsc + u"W1챠트번호: 1234"_s + kEsc + u"W0\r\n"_s + kDc3 + kEsc + u"W1수 진 자: 김철수"_s + kEsc +
                             u"W0\r\n"_s + QString(40, u'-') + u"\r\n 진료일자  수납금액 미수금 환불액 미수입\r\n"_s + QString(40, u'-') +
                             kCrLf));
    // An empty amount column in the list. The first amount takes nine places after the date and
    // each further one seven, so 3000 is printed with three blanks before it.
    const QString blank7(7, u' ');
    EXPECT_TRUE(t.contains(u"\r\n2026-01-01    10001   3000"_s + blank7 + blank7 + kCrLf));
    EXPECT_TRUE(t.contains(u"\r\n2026-01-03    10003"_s + blank7 + blank7 + u"    500\r\n"_s));
    // The list ends with its net row, without ESC P0 or empty lines after it.
    EXPECT_TRUE(t.endsWith(u"2026-01-20    10020"_s + blank7.repeated(3) + kCrLf + QString(40, u'-') + kCrLf + u" 합    계    200210   3000   1000    500\r\n"_s +
                           kDc3 + u" 실수납금    196710"_s + blank7.repeated(3) + kCrLf));
}

TEST_F(ReceiptsTest, EachPrinterPosition) {
    make();
    // Collects a copy of each printed sheet, which is how the first page can still be checked
    // after the second has been filled into the same sheet.
    print::PrintRecorder recorder;
    // positions 1, 3, 5 and 7: the sheets, one per page of 13 days, each with its own amount
    EXPECT_TRUE(printReceipt(0, 1, sheets, rows, patient, today));
    ASSERT_EQ(recorder.actions.size(), 2u);
    const sheet::Sheet& first = recorder.actions[0].sheet;
    const sheet::Sheet& second = recorder.actions[1].sheet;
    EXPECT_EQ(first.text(6, 9), u"2-1"_s);
    // Unlike the raw pages, each printed page has its own sum: days 1 to 13 give 130,091, and days
    // 14 to 20 give 70,000 + 119 = 70,119.
    EXPECT_EQ(first.text(5, 9), u"130,091"_s);
    EXPECT_EQ(first.text(2, 24), u"2026-01-13 진료비"_s);
    EXPECT_EQ(second.text(6, 9), u"2-2"_s);
    EXPECT_EQ(second.text(5, 9), u"70,119"_s);
    EXPECT_EQ(second.text(2, 18), u"2026-01-20 진료비"_s);
    EXPECT_TRUE(second.text(2, 19).isEmpty());
    EXPECT_FALSE(first.print().colHeaders || first.print().border || first.print().gridLines || first.print().shadows);
    EXPECT_TRUE(messages.texts().last().startsWith(u"출력한 파일: "_s));
    // sheet 0 itself was filled and printed page by page: it shows the last page
    EXPECT_EQ(sheets[0].text(6, 9), u"2-2"_s);
    EXPECT_EQ(sheets[0].text(5, 9), u"70,119"_s);
    EXPECT_EQ(sheets[0].text(2, 12), u"2026-01-14 진료비"_s);
    EXPECT_TRUE(sheets[0].text(2, 19).isEmpty());

    EXPECT_TRUE(printReceipt(1, 3, sheets, rows, patient, today));
    EXPECT_EQ(recorder.actions.back().sheet.text(5, 9), u"200,210"_s);
    EXPECT_TRUE(printReceipt(2, 7, sheets, rows, patient, today));
    const sheet::PrintSettings& list = recorder.actions.back().sheet.print();
    EXPECT_TRUE(list.colHeaders && list.rowHeaders);
    EXPECT_EQ(list.header, u"챠트번호: 1234   수 진 자: 김철수 작성일자 :2026-02-03"_s);
    EXPECT_EQ(recorder.actions.size(), 4u);
    EXPECT_FALSE(QDir(root() + u"/print"_s).exists());  // no port was opened

    messages.clear();
    // A position outside the known ones counts as success, with no job and no message.
    EXPECT_TRUE(printReceipt(0, 8, sheets, rows, patient, today));  // prints nothing
    EXPECT_TRUE(printReceipt(0, -1, sheets, rows, patient, today));
    EXPECT_EQ(recorder.actions.size(), 4u);
    EXPECT_TRUE(messages.shown().empty());

    // Makes the next print job fail, to check the false result and the message, which has no
    // title.
    recorder.failNext = true;
    EXPECT_FALSE(printReceipt(1, 5, sheets, rows, patient, today));
    EXPECT_EQ(messages.texts().last(), u"Printer Power Check!"_s);
    EXPECT_TRUE(messages.shown().back().title.isEmpty());

    // raw: an unmapped port writes its file and tells where; a port that fails is never told as printed
    messages.clear();
    EXPECT_TRUE(printReceipt(0, 6, sheets, rows, patient, today));
    ASSERT_EQ(messages.shown().size(), 1u);
    // Cuts off the fixed words to get the file's path.
    const QString file = messages.texts()[0].mid(QStringLiteral("출력한 파일: ").size());
    EXPECT_TRUE(file.endsWith(u".prn"_s) && file.contains(u"/LPT1-"_s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must hold the raw receipt byte for byte, without any change of line ends or
    // encoding.
    EXPECT_EQ(f.readAll(), rawReceipt(0, sheets, rows, patient, today));
    // On Linux /dev/full can be opened but refuses every write as if the disk were full, so the
    // failure comes while writing and not at the opening.
    ASSERT_TRUE(ini::writeProfileString(root() + u"/ports.ini"_s, u"ports"_s, u"LPT2"_s, u"/dev/full"_s));
    messages.clear();
    EXPECT_FALSE(printReceipt(1, 2, sheets, rows, patient, today));
    // One message means that the failure text came alone, without the one naming a printed file.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0], u"Printer Power Check!"_s);
}
