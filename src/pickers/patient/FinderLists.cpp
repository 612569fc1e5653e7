/*
 * Supplies the finder's choice lists, turns stored positions and dates into shown text, and
 * prepares list sheets for writing. The fixed lists are built once and shared by reference, while
 * the doctor and memo lists are built from the setup values on each call. A listing begins with
 * startList and then calls appendRow before writing each row.
 */
#include "FinderLists.h"

#include <QDate>

#include "core/setup/SetupValues.h"
#include "data/DiseaseDictionary.h"
#include "data/PageSearch.h"
#include "data/PositionList.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

const QStringList& waitingStatuses() {
    static const QStringList l = listOf({u"00.All", u"01.대기", u"02.보류", u"03.검지", u"04.검완", u"05.완료"});
    return l;
}

const QStringList& patientClasses() {
    static const QStringList l =
        listOf({u"00.일반외래", u"01.보험외래", u"02.보호1외래", u"03.보호2외래", u"04.보호2종장애", u"05.보호2종장애1차",
                   u"06.일반입원", u"07.보험입원", u"08.보호1입원", u"09.보호2입원", u"10.보호2종장애입원",
                   u"11.보호2종장애입원1차", u"12.자보통원", u"13.자보입원", u"14.산재통원", u"15.산재입원", u"16.공상외래",
                   u"17.공상입원", u"18.All"});
    return l;
}

const QStringList& extendedClasses() {
    static const QStringList l = listOf({u"0.구분없음.", u"1.Block", u"2.불임수술", u"3.행려", u"4.성병", u"5.투석", u"6.All"});
    return l;
}

// Shares the editor's list, so a stored department position means the same entry in both places.
const QStringList& finderDepartments() { return editorDepartments(); }

const QStringList& consultingRooms() {
    static const QStringList l = listOf({u"00.All", u"01.제1진료실", u"02.제2진료실", u"03.제3진료실", u"04.제4진료실", u"05.제5진료실"});
    return l;
}

const QStringList& examinationRooms() {
    static const QStringList l = listOf({u"00.All", u"01.검사실", u"02.방사선실", u"03.특수방사선실"});
    return l;
}

const QStringList& receiptPrinters() {
    static const QStringList l =
        listOf({u"0.LPT1:Pos Printer", u"1.LPT1:일반 Printer", u"2.LPT2:Pos Printer", u"3.LPT2:일반 Printer",
                   u"4.LPT1:Pos LPT2:일반", u"5.LPT1:일반 LPT2:Pos", u"6.LPT1:Pos LPT2:Pos", u"7.LPT1:일반 LPT2:일반",
                   u"8.LPT1:일반다이렉트"});
    return l;
}

QStringList doctorEntries() {
    QStringList l{QStringLiteral("00.All")};
    for (int code = 80; code <= 89; ++code) {
        const QString name = text::trimBlanks(Setup_Value[static_cast<size_t>(code)]);
        // The printed number comes from the setup code and blank codes are skipped, so number and
        // position can differ: with only 80 and 82 filled, "01." is at position 1 and "03." at
        // position 2.
        if (!name.isEmpty()) l << QStringLiteral("%1.").arg(code - 79, 2, 10, QChar(u'0')) + name;
    }
    return l;
}

QStringList reserveMemoItems() {
    QStringList l{QString()};
    for (int code = 90; code <= 99; ++code) {
        const QString memo = text::trimBlanks(Setup_Value[static_cast<size_t>(code)]);
        // Stops at the first blank, so a text in a later code does not appear.
        if (memo.isEmpty()) break;
        l << memo;
    }
    return l;
}

int receiptPrinterPosition() {
    const int code = setupNumber(139, 2) >= 9 ? 352 : 139;
    const int position = setupNumber(code, 2);
    // Positions outside the list become -1, which a combo box takes as no selection.
    return position >= 0 && position < receiptPrinters().size() ? position : -1;
}

QString statusText(const QVariant& sw1) {
    if (sw1.isNull()) return {};
    switch (sw1.toInt()) {
        case 1: return QStringLiteral("1대기");
        case 2: return QStringLiteral("2보류");
        case 3: return QStringLiteral("3검지");
        case 4: return QStringLiteral("4검완");
        // Completed is stored as 9, although its entry in waitingStatuses is at position 5, so the
        // stored value cannot serve as an index into that list.
        case 9: return QStringLiteral("9완료");
        default: return {};
    }
}

QString entryIn(const QStringList& list, const QVariant& position, int first, int last) {
    // Null is tested first because toInt would turn it into 0 and show the entry at position 0.
    if (position.isNull()) return {};
    const int p = position.toInt();
    return p >= first && p <= last ? entryAt(list, p) : QString();
}

void startList(sheet::Sheet& list) {
    // Clearing comes before the row count is reset, so it covers the full length of the previous
    // listing.
    list.blockAction(1, 1, list.maxCols(), list.maxRows(), sheet::Sheet::ActionClearText);
    list.setMaxRows(20);
    list.setActiveCell(1, 1);
}

int appendRow(sheet::Sheet& list, int& last) {
    // The sheet grows with each row written: from 20 rows and `last` 0, the first call gives 21
    // rows and returns 1, so 20 spare rows stay below the data.
    list.setMaxRows(list.maxRows() + 1);
    return ++last;
}

QString periodDate(const QString& boxText) {
    const QString t = text::trimBlanks(boxText);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    // An impossible date such as "2024-02-30" fails isValid and gives an empty text.
    return t.size() == 10 && d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString dashedDate(const QString& ymd) {
    const QString t = text::trimBlanks(ymd);
    return t.size() == 8 ? t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) : t;
}

}  // namespace qel::pickers
