// What a receipt print is made of: the raw text of a receipt printer and the sheets of an ordinary printer.
#include <algorithm>
#include <limits>

#include "Amounts.h"
#include "Receipts.h"
#include "core/setup/SetupValues.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

namespace {

constexpr QChar kDc3 = QChar(0x13);
constexpr QChar kEsc = QChar(0x1B);
// A line that opens with kWide closes with kNarrow, so the wide setting does not run on into the
// next lines.
const QString kWide = QString(kEsc) + QStringLiteral("W1");
const QString kNarrow = QString(kEsc) + QStringLiteral("W0");
const QString kPageEnd = QString(kEsc) + QStringLiteral("P0");

// The code is the index in Setup_Value itself, so it must be one that the array holds.
QString setupText(int code) { return text::trimBlanks(Setup_Value[static_cast<size_t>(code)]); }

// Right-aligned in `width` characters; a longer text is written whole, never cut.
QString rightIn(const QString& s, int width) { return s.size() >= width ? s : QString(width - s.size(), u' ') + s; }

// An amount of a list line: digits only, right-aligned; 0 or less as blanks of the width.
QString listAmount(const QString& cell, int width) {
    // 1200 in a width of 9 becomes five blanks and "1200"; 0 becomes nine blanks, which keeps the
    // later columns in place.
    const qint64 v = amountOf(cell);
    return v > 0 ? rightIn(QString::number(v), width) : QString(width, u' ');
}

// The empty lines that end a receipt: the number in setup code 143 (none for 0 or less).
int feedLines() {
    const double n = text::leadingNumber(setupText(143));
    // Clamped while still a double, since converting a value beyond the int range is undefined.
    // The fraction is dropped: 2.7 gives 2 lines and 0.5 gives none.
    return n >= 1 ? static_cast<int>(std::min(n, static_cast<double>(std::numeric_limits<int>::max()))) : 0;
}

// Collects the receipt as Unicode text and converts it to code page 949 once, in bytes(). The
// widths used by the callers therefore count characters, not bytes.
class RawText {
public:
    void line(const QString& s) { text_ += s + QStringLiteral("\r\n"); }
    void raw(const QString& s) { text_ += s; }
    void rule(QChar c) { line(QString(40, c)); }
    void empty(int n) {
        for (int i = 0; i < n; ++i) line({});
    }
    void pageHead(const ReceiptPatient& p, const QDate& today) {
        line(kDc3 + kWide + QStringLiteral("   영 수 증 ") + kNarrow);
        rule(u'=');
        line(QStringLiteral("발  행  일  자: ") + today.toString(QStringLiteral("yyyy-MM-dd")));
        line(QStringLiteral("상          호: ") + setupText(6));
        line(QStringLiteral("사업자등록번호: ") + setupText(4));
        line(QStringLiteral("대  표  자  명: ") + setupText(11));
        line(QStringLiteral("주소: ") + setupText(8));
        line(QStringLiteral("      ") + setupText(9));
        rule(u'-');
        line(QStringLiteral("챠트번호: ") + p.chartNo);
        line(QStringLiteral("수 진 자: ") + p.name);
        rule(u'-');
    }
    QByteArray bytes() const { return text::toCp949(text_); }

private:
    QString text_;
};

QByteArray dayReceipt(const std::vector<ReceiptRow>& rows, const ReceiptPatient& p, const QDate& today) {
    RawText t;
    const int count = static_cast<int>(rows.size());
    // Rounds up: exactly kLinesPerPage rows make one page and one row more makes two.
    const int pages = count > 0 ? (count - 1) / kLinesPerPage + 1 : 1;
    qint64 total = 0;
    int onPage = 0, page = 0;
    auto endPage = [&] {
        t.rule(u'-');
        t.line(kDc3 + QStringLiteral("  합      계      ") + rightIn(pictureAmount(total), 12) + QStringLiteral("원"));
        t.rule(u'=');
        t.line(QStringLiteral(" 부가가치세법 시행규칙 제25조의 규정에"));
        // The page number is raised as it is printed, so the first of three pages reads (1/3).
        t.line(QStringLiteral(" 위 금액을 영수함.(%1/%2)").arg(++page).arg(pages));
        t.line({});
        t.raw(kPageEnd);
        onPage = 0;
    };
    for (const ReceiptRow& r : rows) {
        // The head is written by the first row of a page, not at the end of the page before. A
        // last page that is exactly full is therefore not followed by an empty one.
        if (onPage == 0) {
            t.pageHead(p, today);
            t.line(QStringLiteral("  진  료  일           금    액"));
            t.rule(u'-');
        }
        t.line(r.date + QStringLiteral(" 진료비") + QStringLiteral("    ") + rightIn(pictureAmount(r.received), 12));
        total += r.received;
        if (++onPage == kLinesPerPage) endPage();
    }
    // Closes a page that is only partly filled. After a full page onPage is already 0, so it is
    // not closed twice, and without rows there is no page at all, just the feed lines.
    if (onPage > 0) endPage();
    t.empty(feedLines());
    return t.bytes();
}

// Calculates nothing: the amount and the text line are read from fixed cells of sheet 1, which
// must have been filled before the print.
QByteArray totalReceipt(const ReceiptSheets& sheets, const ReceiptPatient& p, const QDate& today) {
    RawText t;
    t.pageHead(p, today);
    t.line(kDc3 + QStringLiteral("영 수 액 : \\") + text::trimBlanks(sheets[1].text(7, 25)) + QStringLiteral("원"));
    t.line(sheets[1].text(2, 13));
    t.rule(u'=');
    t.line(QStringLiteral(" 부가가치세법 시행규칙 제25조의 규정에"));
    t.line(QStringLiteral(" 위 금액을 영수함."));
    const QString feed = setupText(143);
    // With "3" in the setup code come 5 empty lines, the page end and 3 more lines. With "0" or a
    // text that is no number come 10 empty lines and no page end.
    if (text::isNumeric(feed) && text::leadingNumber(feed) != 0) {
        t.empty(5);
        t.raw(kPageEnd);
        t.empty(feedLines());
    } else {
        t.empty(10);
    }
    return t.bytes();
}

QByteArray listReceipt(const sheet::Sheet& list, const ReceiptPatient& p) {
    const int n = list.maxRows();
    // A sheet of one row or none gives no bytes, and printReceipt then sends nothing.
    if (n <= 1) return {};
    RawText t;
    t.line(kDc3 + kWide + QStringLiteral("챠트번호: ") + p.chartNo + kNarrow);
    t.line(kDc3 + kWide + QStringLiteral("수 진 자: ") + p.name + kNarrow);
    t.rule(u'-');
    t.line(QStringLiteral(" 진료일자  수납금액 미수금 환불액 미수입"));
    t.rule(u'-');
    for (int r = 1; r <= n; ++r) {
        // Sets the last two rows apart from the days: with 8 rows the rule stands before row 7.
        if (r == n - 1) t.rule(u'-');
        QString line = r == n ? QString(kDc3) : QString();
        line += list.text(1, r) + listAmount(list.text(2, r), 9);
        // Column 2 takes 9 characters and columns 3 to 5 take 7 each, 30 in all; after a date of
        // 10 characters the line is as wide as the rule of 40.
        for (int c = 3; c <= 5; ++c) line += listAmount(list.text(c, r), 7);
        t.line(line);
    }
    return t.bytes();
}

// Header and footer texts take codes after '/': a slash of the data is doubled.
QString printable(const QString& s) { return QString(s).replace(u'/', QStringLiteral("//")); }

}  // namespace

// Layout 0 is made from the rows, layouts 1 and 2 from the sheets as they stand. Another number
// gives empty bytes.
QByteArray rawReceipt(int layout, const ReceiptSheets& sheets, const std::vector<ReceiptRow>& rows, const ReceiptPatient& patient,
                      const QDate& today) {
    switch (layout) {
        case 0: return dayReceipt(rows, patient, today);
        case 1: return totalReceipt(sheets, patient, today);
        case 2: return listReceipt(sheets[2], patient);
        default: return {};
    }
}

// The pages are copies, so the print settings made here do not reach the caller's sheets. The
// sheets are still passed for writing, because layout 0 fills sheet 0.
std::vector<sheet::Sheet> receiptPages(int layout, ReceiptSheets& sheets, const std::vector<ReceiptRow>& rows,
                                       const ReceiptPatient& patient, const QDate& today) {
    std::vector<sheet::Sheet> pages;
    if (layout == 1) {
        pages.push_back(sheets[1]);
    } else if (layout == 2) {
        sheet::Sheet list = sheets[2];
        sheet::PrintSettings& p = list.print();
        p.colHeaders = p.rowHeaders = true;
        p.footer = QStringLiteral(" /fz\"14\"/p");
        // The whole header is data, so a name "A/B" is passed as "A//B". The footer holds real
        // codes and must not go through printable.
        p.header = printable(QStringLiteral("챠트번호: ") + patient.chartNo + QStringLiteral("   수 진 자: ") + patient.name +
                             QStringLiteral(" 작성일자 :") + today.toString(QStringLiteral("yyyy-MM-dd")));
        pages.push_back(list);
    } else if (layout == 0) {
        // sheet 0 itself is filled page by page: after the print it shows the last page
        const int count = static_cast<int>(rows.size());
        const int total = count > 0 ? (count - 1) / kLinesPerPage + 1 : 1;
        sheet::Sheet& s = sheets[0];
        Receipt_Head(sheets, 0, patient, today);
        qint64 amount = 0;
        int onPage = 0, page = 1;
        for (const ReceiptRow& r : rows) {
            const int line = 12 + onPage;
            s.setText(2, line, r.date + QStringLiteral(" 진료비"));
            s.setText(7, line, r.receivedText);
            amount += r.received;
            // Both totals are rewritten after each row, so they are right wherever the page ends.
            // The amount restarts with each page: a sheet shows its own sum.
            s.setText(5, 9, pictureAmount(amount));
            s.setText(7, 25, pictureAmount(amount));
            if (++onPage == kLinesPerPage) {
                // The number of pages stands first: "3-1" is the first of three.
                s.setText(6, 9, QStringLiteral("%1-%2").arg(total).arg(page++));
                // The copy must be taken before Receipt_Head prepares the sheet for the next page.
                pages.push_back(s);
                Receipt_Head(sheets, 0, patient, today);
                amount = 0;
                onPage = 0;
            }
        }
        s.setText(6, 9, QStringLiteral("%1-%2").arg(total).arg(page));
        // Without rows nothing is added, and printSheets takes an empty list as nothing to print.
        if (onPage > 0) pages.push_back(s);
    }
    for (sheet::Sheet& s : pages) {
        sheet::PrintSettings& p = s.print();
        p.border = p.gridLines = p.shadows = false;
        // Layout 2 keeps the column headings that were switched on for it above.
        if (layout != 2) p.colHeaders = false;
    }
    return pages;
}

}  // namespace qel::pickers
