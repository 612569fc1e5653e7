// The admission/discharge confirmation's table: its screen, focus order, patient block, field map, list and the
// cells of its designed print sheet.
#include "AddressRow.h"
#include "FrmDiagnose12.h"
#include "KindMakers.h"
#include "KindStores.h"
#include "PrintSheet.h"

namespace qel::cert {

namespace {

// The admission and discharge numbers equal those of their "미확정" ticks. The form's constructor
// relies on that when it switches date box i by tick i.
constexpr int kAdmission = 0, kDischarge = 1, kIssue = 2;  // date boxes
// The sex has a box but no stored field; after a load it is worked out again from the registration
// number.
const Ref kName = Ref::text(0), kAddress1 = Ref::text(1), kAddress2 = Ref::text(2), kPurpose = Ref::text(3), kSex = Ref::text(4);
const Ref kNumber = Ref::mask(2);  // the registration number
constexpr char16_t kSeparator[] = u"\x1f";  // between a diagnosis's code and its name in one field

// The order and the "NN." prefix both carry meaning. Setup number 5 selects index 4, "05.정형외과",
// the index is what gets stored, and the print drops the first three characters to leave "정형외과". A
// department moved or inserted would change what stored certificates show, so new ones belong at
// the end.
const QStringList& departments() {
    static const QStringList list = {
        QStringLiteral("01.내과"),       QStringLiteral("02.신경과"),         QStringLiteral("03.정신과"),     QStringLiteral("04.일반외과"),
        QStringLiteral("05.정형외과"),   QStringLiteral("06.신경외과"),       QStringLiteral("07.흉부외과"),   QStringLiteral("08.성형외과"),
        QStringLiteral("09.마취통증의학과"), QStringLiteral("10.산부인과"),   QStringLiteral("11.소아과"),     QStringLiteral("12.안과"),
        QStringLiteral("13.이비인후과"), QStringLiteral("14.피부과"),         QStringLiteral("15.비뇨기과"),   QStringLiteral("16.진단방사선과"),
        QStringLiteral("17.치료방사선과"), QStringLiteral("18.해부병리과"),   QStringLiteral("19.임상병리과"), QStringLiteral("20.결핵과"),
        QStringLiteral("21.재활의학과"), QStringLiteral("22.핵의학과"),       QStringLiteral("23.가정의학과"), QStringLiteral("24.응급의학과"),
        QStringLiteral("25.산업의학과"),
    };
    return list;
}

std::vector<ControlSpec> controls() {
    // The second rectangle is the caption's, left of the box: it ends at 4500 + 1200 = 5700, 15
    // before the list begins.
    ControlSpec department = box(Ref::combo(FrmDiagnose12::kDepartment), {5715, 3120, 3630, 375}, QStringLiteral("진 료 과"), {4500, 3120, 1200, 375});
    department.items = departments();
    department.atNewSheet = NewSheet::keep();  // the clinic's own department (afterNewSheet)
    // The column widths 12 and 62 add up to the 74 of the contents grid below, which has the same
    // outer width.
    ControlSpec diseases = gridControl(FrmDiagnose12::kDiseases, GridRole::Disease, {1410, 3900, 7935, 2880}, 2, 12, {12, 62},
                                       QStringLiteral("상 병 명"), {0, 3900, 1395, 2880});
    diseases.grid.rowsAtNewSheet = 12;
    diseases.grid.latinCols = {1};  // codes are typed in Latin letters
    // its lines are typed as they stand
    ControlSpec contents = gridControl(FrmDiagnose12::kContents, GridRole::Lines, {1410, 6795, 7935, 1920}, 1, 8, {74},
                                       QStringLiteral("내  용"), {0, 6795, 1395, 1920});
    // kept for the patient; emptied after a save, a print, a patient picked by F1 and another patient's number
    contents.atNewSheet = NewSheet::keepForPatient();
    // Boxes are 375 high in steps of 390. The first address box carries the caption for both
    // lines, hence its height of 765: two boxes of 375 and the gap of 15.
    return {
        box(kName, {1410, 1950, 1800, 375}, QStringLiteral("수진자 성명"), {0, 1950, 1395, 375}),
        box(kSex, {4140, 1950, 780, 375}, QStringLiteral("성   별"), {3225, 1950, 900, 375}),
        box(kNumber, {6300, 1950, 3045, 375}, QStringLiteral("주민등록번호"), {4935, 1950, 1350, 375}, QStringLiteral("&&&&&&-&&&&&&&")),
        box(kAddress1, {1410, 2340, 7935, 375}, QStringLiteral("수진자 주소"), {0, 2340, 1395, 765}),
        box(kAddress2, {1410, 2730, 7935, 375}),
        box(Ref::date(kAdmission), {1410, 3120, 1845, 375}, QStringLiteral("입원일자"), {0, 3120, 1395, 375}),
        tick(FrmDiagnose12::kAdmissionOpen, {3330, 3120, 1050, 375}, QStringLiteral("미확정")),
        department,
        box(Ref::date(kDischarge), {1410, 3510, 1845, 375}, QStringLiteral("퇴원일자"), {0, 3510, 1395, 375}),
        tick(FrmDiagnose12::kDischargeOpen, {3330, 3510, 1050, 375}, QStringLiteral("미확정")),
        diseases,
        contents,
        box(kPurpose, {1410, 8730, 7935, 375}, QStringLiteral("용    도"), {0, 8730, 1395, 375}),
    };
}

// Maps each stored field to its control, for loading as well as saving. The department's bounds 0
// and 24 are the first and last index of departments() and must follow its length.
FieldMap fieldMap() {
    FieldMap f = {
        {"tt1", kName, Conv::Text, u"수진자 성명"},
        {"tt2", Ref::date(kAdmission), Conv::Text, u"입원일자"},
        {"tt3", Ref::date(kDischarge), Conv::Text, u"퇴원일자"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt31", kAddress1, Conv::Text, u"수진자 주소 (첫째 줄)"},
        {"tt32", kAddress2, Conv::Text, u"수진자 주소 (둘째 줄)"},
        {"tt35", kPurpose, Conv::Text, u"용도"},
        {"tt36", kNumber, Conv::Text, u"주민등록번호"},
        {"tt41", Ref::date(kIssue), Conv::Text, u"발행일자"},
        {"tn1", Ref::check(FrmDiagnose12::kAdmissionOpen), Conv::Check01, u"입원일자 미확정"},
        {"tn2", Ref::check(FrmDiagnose12::kDischargeOpen), Conv::Check01, u"퇴원일자 미확정"},
        {"tn3", Ref::combo(FrmDiagnose12::kDepartment), Conv::ComboIndex, u"진료과", Ref::none(), 0, 24},
    };
    // each diagnosis as its code padded to six characters, then its name; a longer code (a side marker after six
    // characters) whole, the separator, the name, so that nothing of it is lost
    static const char* const diseases[] = {"tt11", "tt12", "tt13", "tt14", "tt15", "tt16", "tt17", "tt18", "tt19", "tt20", "tt21", "tt22"};
    // The field names, these labels and the grid's rows are all taken by the same index, so each
    // must stay twelve long to match the loop below.
    static const char16_t* const diseaseLabels[] = {u"상병 1", u"상병 2", u"상병 3", u"상병 4",  u"상병 5",  u"상병 6",
                                                    u"상병 7", u"상병 8", u"상병 9", u"상병 10", u"상병 11", u"상병 12"};
    // Field tt11 holds row 1 and tt22 row 12, with the code from column 1 and the name from column
    // 2. The code "S8200" is stored with one blank and then its name. A seven-character code goes
    // in whole, with the separator before the name; lo carries the width of six.
    for (int i = 0; i < 12; ++i) {
        FieldMapEntry e{diseases[i], Ref::cell(FrmDiagnose12::kDiseases, i + 1, 1), Conv::DiseaseLine, diseaseLabels[i]};
        e.ref2 = Ref::cell(FrmDiagnose12::kDiseases, i + 1, 2);
        e.word = kSeparator;
        e.lo = 6;
        f.push_back(e);
    }
    // The eight lines take tt23 to tt30, between the diagnoses and the address. Each entry is
    // taken by value because its conversion is replaced before it joins the map.
    for (FieldMapEntry e : lineFields(FrmDiagnose12::kContents, 1, 1, 8, 23, u"내용")) {
        e.conv = Conv::TextKeepEmpty;
        f.push_back(e);
    }
    return f;
}

// A date "YYYY-MM-DD" in words, or the blank date of a date not fixed yet.
QString dateOrBlank(const QString& date, bool open) {
    // The tick is asked first, so that a date still standing in the switched-off box is not
    // printed as if it were fixed.
    if (open) return QStringLiteral("        년    월    일");
    return datePicture(date, QStringLiteral("YYYY년 MM월 DD일"));
}

PrintSpec printSpec() {
    using V = const SheetValues&;
    using C = const PrintContext&;
    PrintSpec p;
    p.question = {QStringLiteral("입.퇴원확인서를 출력 합니다."), QStringLiteral("입.퇴원확인서 출력")};
    // Each cell is a column, a row and how its text is made. The functions run at print time on
    // the values passed to them, so building the spec reads nothing from the form.
    std::vector<PrintCell> cells = {
        dashedCell(3, 4, Ref::mask(0), 6),
        dashedCell(3, 5, Ref::mask(1), 4),
        {3, 7, [](V v, C) { return trimmedText(v, kAddress1) + u' ' + trimmedText(v, kAddress2); }},
        textCell(3, 8, kName),
        {5, 8, [](V v, C) { return sexOnPrint(trimmedText(v, kNumber)); }},  // "남.여" for the clerk where it has no digit
        dashedCell(7, 8, kNumber, 6),
        {3, 10, [](V v, C) { return dateOrBlank(trimmedText(v, Ref::date(kAdmission)), v.checked(FrmDiagnose12::kAdmissionOpen)); }},
        {7, 10, [](V v, C) {
             // The position is -1 when no department is selected, as happens when the setup number
             // fits none of the list; the cell then prints empty.
             const int at = v.position(FrmDiagnose12::kDepartment);
             return at >= 0 && at < departments().size() ? departments()[at].mid(3) : QString();
         }},
        {3, 11, [](V v, C) { return dateOrBlank(trimmedText(v, Ref::date(kDischarge)), v.checked(FrmDiagnose12::kDischargeOpen)); }},
        textCell(3, 30, kPurpose),
        {5, 32, [](V, C c) { return dateOrBlank(c.issueDate, false); }},
        setupCell(5, 33, 2),
        setupCell(5, 34, 3),
        {5, 35, [](V, C c) { return c.setup(11) + QStringLiteral("   (인)"); }},
        {5, 36, [](V, C c) { return c.phoneAndFax(); }},
        {3, 37, [](V, C c) { return rightAlignedWhole(c.setup(6), 13); }},  // led by blanks to thirteen places
    };
    // Diagnosis 1 goes to row 12 and diagnosis 10 to row 21. The contents start at row 22, so an
    // eleventh would fall on their first line. The index is captured by value because the function
    // runs after the loop has ended.
    for (int i = 1; i <= 10; ++i)  // rows 11 and 12 are stored, never printed
        cells.push_back({3, 11 + i, [i](V v, C) {
                             const QString code = trimmedText(v, Ref::cell(FrmDiagnose12::kDiseases, i, 1));
                             // The name starts in the ninth place even when the code is empty; a
                             // row with neither gives eight blanks.
                             return code.leftJustified(8, u' ') + trimmedText(v, Ref::cell(FrmDiagnose12::kDiseases, i, 2));
                         }});
    // The contents fill rows 22 to 29, right up to the purpose in row 30.
    for (int i = 1; i <= 8; ++i) cells.push_back(textCell(3, 21 + i, Ref::cell(FrmDiagnose12::kContents, i, 1)));
    // The cells are moved into the sheet here, so every cell has to be added before this line.
    PrintPart sheet = designedSheet(QStringLiteral("frmdiagnose12_print.ss2"), std::move(cells));
    // the clinic's address as one more line of the clinic block, above the clinic's name
    sheet.preparePrint = [](sheet::Sheet& s, V, C c) {
        // Without a new row, row 37 is still the clinic's name and must keep its own look, so the
        // styling below is skipped.
        if (!addAddressRow(s, {.row = 37, .labelCol = 3, .valueCol = 5, .label = QStringLiteral("    주        소 : "), .insertBefore = 37,
                               .inserts = 1, .frameLeft = 2, .frameRight = 7},
                           c))
            return;
        // The caption takes columns 3 to 4 and the address columns 5 to 7, inside the frame from 2
        // to 7.
        lookAcross(s, 3, 37, {.size = 12, .bold = 1}, 4);
        lookAcross(s, 5, 37, {.size = 11, .bold = 0}, 7);
    };
    p.parts = {sheet};
    return p;
}

}  // namespace

KindSpec FrmDiagnose12::kindSpec() {
    KindSpec s;
    // Has to come first: it fills the header boxes from which the last is removed below, and the
    // later assignments replace its general settings.
    directStorage(s);
    s.sw = QStringLiteral("12");
    s.caption = QStringLiteral("입.퇴원 확인서");
    s.formTitle = QStringLiteral("입.퇴원 확인서");
    // Relies on the registration number being the last box in the list; pop_back on an empty list
    // would be undefined.
    s.header.boxes.pop_back();  // the registration number stands in the body
    // The footer starts 60 below the purpose box, which ends at 8730 + 375 = 9105. The issue date
    // and clinic lines are placed from the footer's own corner: the last ends at 1320 + 375 = 1695
    // of its 1950.
    s.footerRect = {0, 9165, 9345, 1950};
    s.issueDate = Ref::date(kIssue);
    s.issueDateRect = {1470, 90, 1845, 375};
    s.issueLabel = QStringLiteral("발행일자:");
    s.clinic = {
        {0, QStringLiteral("담당의사 : {11}  (서명 또는 날인)        면허번호 제 {3}호"), {300, 540, 8745, 375}},
        {1, QStringLiteral("요양기관 지정번호 : {2}"), {300, 930, 8745, 375}},
        {2, QStringLiteral("명    칭 : {6}    전화 및 FAX : {10}, {355}"), {300, 1320, 8745, 375}},
    };
    s.controls = controls();
    s.textsSelectOnFocus = true;

    const Ref number = Ref::mask(1), admissionOpen = Ref::check(kAdmissionOpen), dischargeOpen = Ref::check(kDischargeOpen);
    const Ref department = Ref::combo(kDepartment), diseases = Ref::grid(kDiseases);
    // From the name the chain passes the number, both address lines, admission date and tick,
    // department, discharge date and tick, then the purpose and last the diagnoses, although the
    // purpose box stands below them. No entry leads to the sex box, which is filled from the
    // patient.
    s.focus = {
        {number, Ref::mask(0), Up},
        {kName, kNumber},
        {kNumber, kAddress1},
        {kAddress1, kAddress2},
        {kAddress2, Ref::date(kAdmission)},
        {kPurpose, diseases},
        {kSex, diseases},
        {Ref::date(kAdmission), admissionOpen, Enter},
        {admissionOpen, department, Enter},
        {department, Ref::date(kDischarge), Enter},
        {Ref::date(kDischarge), dischargeOpen, Enter},
        {dischargeOpen, kPurpose, Enter},
    };
    s.afterChartEnter = number;
    s.chartDown = number;
    s.afterNumberEnter = kName;
    s.firstField = Ref::cell(kDiseases, 1, 1);
    // The sex names no patient field, unlike the other four entries.
    s.person = {
        {kName, PersonEntry::What::Field, QStringLiteral("Nm")},
        {kNumber, PersonEntry::What::Field, QStringLiteral("Id")},
        {kAddress1, PersonEntry::What::Field, QStringLiteral("Addr1")},
        {kAddress2, PersonEntry::What::Field, QStringLiteral("Addr2")},
        {kSex, PersonEntry::What::Sex},
    };
    s.chartDiseases.suffix = QStringLiteral("^02");  // the inpatient record
    // The fallback is Fill_Dis_Chart's own: with no record in the issue month it looks up the
    // latest inpatient visit of the year.
    s.chartDiseases.latestDay = false;
    s.phrases.target = Ref::cell(kContents, 0, 1);  // after the last line written
    s.phrases.groups = false;
    s.phrases.trim = false;

    s.fields = fieldMap();
    // The limit counts bytes, not characters, so a purpose in Hangul reaches it well before 80
    // characters.
    s.typingLimits = {{kPurpose, 80, 0}};  // the purpose: the 80 bytes of its field
    s.print = printSpec();
    return s;
}

}  // namespace qel::cert
