/*
 * Makes kind "01" out of FrmDiagnose0's description by changing a copy of it: new titles, a switch
 * between two documents and a print part of its own. The switch is followed on two separate paths.
 * On screen showDocument sets the captions, after construction, a click or a successful load; in
 * print the lambdas ask surgery() about the values they are given. A further text that depends on
 * the document needs both.
 */
#include "FrmDiagnose1.h"

#include "KindMakers.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

constexpr int kDocument = FrmDiagnose1::kDocument;
constexpr int kSurgery = 1;  // the position of "수술기록부"

using V = const SheetValues&;
using C = const PrintContext&;

// No choice counts as the referral letter, and showDocument decides the same way.
bool surgery(V v) { return v.chosen(kDocument) == kSurgery; }

}  // namespace

KindSpec FrmDiagnose1::kindSpec() {
    KindSpec s = FrmDiagnose0::kindSpec();
    s.sw = QStringLiteral("01");
    s.caption = QStringLiteral("진 료 의 뢰 서");
    s.formTitle = QStringLiteral("진 료 의 뢰 서");
    s.clinic[2].caption = QStringLiteral("명    칭 : {6}   전화 및 FAX : {10}, {355}");
    for (ControlSpec& c : s.controls)
        if (c.ref == Ref::grid(0)) c.grid.latinCols.clear();  // the input mode stays as the user sets it

    // the switch, in its panel at the header's right
    s.controls.push_back(placed(fixedLabel(kSwitchPanel, {5985, 780, 3345, 390}, {}, Bevel::Sunken), Place::Header));
    // Numbers 20 and 21 are what Option1(0) and Option1(1) look up.
    s.controls.push_back(placed(optionButton(20, kDocument, {6090, 810, 1500, 330}, QStringLiteral("진료의뢰서")), Place::Header));
    s.controls.push_back(placed(optionButton(21, kDocument, {7710, 810, 1500, 330}, QStringLiteral("수술기록부")), Place::Header));
    s.optionGroups.push_back({kDocument, NewSheet::keep(), 0});
    s.fields.push_back({"tn10", Ref::options(kDocument), Conv::SecondTruth, u"진료의뢰서/수술기록부"});

    s.print.questionFor = [](V v) {
        return surgery(v) ? PrintQuestion{QStringLiteral("수술기록부를 출력 합니다."), QStringLiteral("수술기록부 출력")}
                          : PrintQuestion{QStringLiteral("진료의뢰서를 출력 합니다."), QStringLiteral("진료의뢰서 출력")};
    };
    // the title and the findings' labels first, then the opinion's cells with the issue date bare in (5, 32)
    std::vector<PrintCell> cells = {
        {3, 2, [](V v, C) { return QString(6, u' ') + (surgery(v) ? QStringLiteral("수 술 기 록 부") : QStringLiteral("진 료 의 뢰 서")); }},
        {2, 19, [](V v, C) { return surgery(v) ? QString() : QStringLiteral("환자상태 및"); }},
        {2, 21, [](V v, C) { return surgery(v) ? QStringLiteral("수술기록") : QString(); }},
        {2, 23, [](V v, C) { return surgery(v) ? QString() : QStringLiteral("진료소견"); }},
    };
    // The returned vector lives until the loop ends and has no other user, so its cells can be
    // moved out.
    for (PrintCell& c : FrmDiagnose0::commonCells()) cells.push_back(std::move(c));
    cells.push_back(textCell(5, 32, Ref::date(2)));
    PrintPart sheet = layoutSheet(std::move(cells));  // the layout's own footer
    sheet.preparePrint = FrmDiagnose0::addressRow;
    // Replaces the part copied from the opinion; appending would keep the opinion's sheet beside
    // this one.
    s.print.parts = {sheet};
    return s;
}

// The switch can be read only once the base class has built the controls from the description, so
// the captions are set in the body.
FrmDiagnose1::FrmDiagnose1(QWidget* parent) : Diag_Form(kindSpec(), parent) { showDocument(optionGroup(kDocument)->chosen()); }

// A negative position, no choice, leaves the captions as they are.
void FrmDiagnose1::optionClicked(int group, int position) {
    if (group == kDocument && position >= 0) showDocument(position);
}

void FrmDiagnose1::afterLoad(bool found) {
    if (!found) return;
    showDocument(optionGroup(kDocument)->chosen());  // the captions follow the stored switch, changed or not
}

void FrmDiagnose1::showDocument(int position) {
    const bool isSurgery = position == kSurgery;
    setFormTitle(isSurgery ? QStringLiteral("수 술 기 록 부") : QStringLiteral("진 료 의 뢰 서"));
    DiagPanel(FrmDiagnose0::kFindingsLabel)->setCaption(isSurgery ? QStringLiteral("수 술 기 록") : QStringLiteral("환자상태 및 진 료 소 견"));
}

}  // namespace qel::cert
