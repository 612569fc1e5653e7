// The disability certificate's field map onto the certificate table and its print cells on diagprint9.ss2.
#include "FrmDiagnose9.h"
#include "KindMakers.h"

namespace qel::cert {

namespace {

constexpr int kSite = 1;  // the grid of the site lines and the audiometry table
Ref site(int row, int col) { return Ref::cell(kSite, row, col); }

const char16_t* const kDisorders[] = {u"청    각", u"음    성", u"언    어", u"평형기능장애"};
const char16_t* const kGraded[] = {u"청각", u"음성", u"언어", u"평형"};
const char16_t* const kCauses[] = {u"교통사고,", u"산재,", u"기타사고,", u"질병,", u"선천성,", u"기타"};

}  // namespace

FieldMap FrmDiagnose9::fieldMap() {
    FieldMap m = {
        {"tt1", Ref::text(1), Conv::Text, u"성별"},
        {"tt2", Ref::text(0), Conv::Text, u"성명"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", Ref::text(2), Conv::Text, u"주소 (첫째 줄)"},
        {"tt12", Ref::text(3), Conv::Text, u"주소 (둘째 줄)"},
        {"tt16", Ref::text(4), Conv::Text, u"중복장애여부"},
        {"tt17", Ref::text(5), Conv::Text, u"기타 장애원인"},
        {"tt18", Ref::text(6), Conv::Text, u"목적 (장애상태개선)"},
        {"tt19", Ref::text(7), Conv::Text, u"목적 (보장구지급)"},
        {"tt20", Ref::text(8), Conv::Text, u"목적 (불필요)"},
        {"tt21", Ref::text(9), Conv::Text, u"예상진료기간"},
        {"tt22", Ref::text(10), Conv::Text, u"진료비계산액"},
        {"tt23", Ref::text(11), Conv::Text, u"치료효과"},
        {"tt24", Ref::text(12), Conv::Text, u"필요한 보장구"},
        {"tt25", Ref::text(13), Conv::Text, u"장래 재확인 (년후 필요)"},
        {"tt26", Ref::text(14), Conv::Text, u"장래 재확인 (불필요)"},
        {"tt27", Ref::text(15), Conv::Text, u"종합의견 1줄"},
        {"tt28", Ref::text(16), Conv::Text, u"종합의견 2줄"},
        {"tt29", Ref::text(17), Conv::Text, u"종합의견 3줄"},
        {"tt30", Ref::text(18), Conv::Text, u"종합의견 4줄"},
        {"tt31", Ref::text(19), Conv::Text, u"종합의견 5줄"},
        {"tt36", Ref::text(20), Conv::Text, u"등급 (급)"},
        {"tt37", Ref::text(21), Conv::Text, u"등급 (호)"},
        {"tt39", Ref::mask(2), Conv::Text, u"주민등록번호"},
        {"tt41", Ref::date(1), Conv::Text, u"장애원인 발생시기"},
        {"tt42", Ref::date(2), Conv::Text, u"장애고정(확정)일"},
        {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tn9", Ref::mask(3), Conv::Number, u"장애원인 발생시 나이"},
        {"tn10", Ref::mask(4), Conv::Number, u"장애고정시 나이"},
        {"tn11", Ref::options(kCause), Conv::OptionIndex, u"장애원인", Ref::none(), 0, 5},
    };
    for (const FieldMapEntry& f : diseaseFields(0, 3)) m.push_back(f);
    static const char* const lines[] = {"tt32", "tt33", "tt34", "tt35"};
    static const char16_t* const lineLabels[] = {u"장애부위, 상태 1줄", u"장애부위, 상태 2줄", u"장애부위, 상태 3줄", u"장애부위, 상태 4줄"};
    for (int r = 0; r < 4; ++r) m.push_back({lines[r], site(r + 2, 1), Conv::Text, lineLabels[r]});
    static const char* const left[] = {"tt6", "tt7", "tt8", "tt9"};
    static const char* const right[] = {"tt44", "tt45", "tt46", "tt47"};
    static const char16_t* const leftLabels[] = {u"좌측 청력 500HZ", u"좌측 청력 1000HZ", u"좌측 청력 2000HZ", u"좌측 청력 평균"};
    static const char16_t* const rightLabels[] = {u"우측 청력 500HZ", u"우측 청력 1000HZ", u"우측 청력 2000HZ", u"우측 청력 평균"};
    for (int c = 0; c < 4; ++c) {
        m.push_back({left[c], site(3, c + 4), Conv::Text, leftLabels[c]});
        m.push_back({right[c], site(4, c + 4), Conv::Text, rightLabels[c]});
    }
    static const char* const ticks[] = {"tn1", "tn2", "tn3", "tn4", "tn5", "tn6", "tn7", "tn8"};
    for (int i = 0; i < 8; ++i) m.push_back({ticks[i], Ref::check(i), Conv::Check01, i < 4 ? kDisorders[i] : kGraded[i - 4]});
    return m;
}

PrintSpec FrmDiagnose9::printSpec() {
    using V = const SheetValues&;
    using C = const PrintContext&;
    const auto text = [](V v, int box) { return trimmedText(v, Ref::text(box)); };
    // causes from `first` on as the form lists them: "●" before the chosen one, "○" before the others
    const auto causes = [](int first, int n) {
        return [first, n](V v, C) {
            QStringList captions;
            for (int i = first; i < first + n; ++i) captions << QString::fromUtf16(kCauses[i]);
            return optionLine(v.chosen(kCause), captions, first, QString(), QStringLiteral("  ●"), QStringLiteral("  ○")).trimmed();
        };
    };
    const auto dated = [](int date, int age) {
        return [date, age](V v, C) { return trimmedText(v, Ref::date(date)) + u'(' + trimmedText(v, Ref::mask(age)) + QStringLiteral("세)"); };
    };
    std::vector<PrintCell> cells = {
        textCell(3, 4, Ref::mask(0)),
        shapedCell(3, 5, Ref::mask(1), QStringLiteral("####-####")),
        textCell(3, 7, Ref::text(0)),
        shapedCell(6, 7, Ref::mask(2), QStringLiteral("&&&&&&-&&&&&&&")),
        textCell(10, 7, Ref::text(1)),
        {3, 8, [=](V v, C) { return text(v, 2) + u' ' + text(v, 3); }},
        textCell(3, 14, Ref::text(4)),
        {6, 15, causes(0, 2)},
        {6, 16, causes(2, 2)},
        {6, 17, causes(4, 1)},
        {6, 18, [=](V v, C c) { return causes(5, 1)(v, c) + u'(' + text(v, 5) + u')'; }},
        {2, 20, dated(1, 3)},
        {6, 20, dated(2, 4)},
        {4, 21, [=](V v, C) {
             return QStringLiteral("장애상태개선(") + text(v, 6) + QStringLiteral("). 보장구지급(") + text(v, 7) + QStringLiteral("). 불필요(") +
                    text(v, 8) + QStringLiteral(").");
         }},
        {4, 22, [=](V v, C) { return text(v, 9) + QStringLiteral("년                진료비계산액 : ") + text(v, 10) + u'원'; }},
        textCell(4, 23, Ref::text(11)),
        textCell(4, 24, Ref::text(12)),
        {4, 25, [=](V v, C) { return text(v, 13) + QStringLiteral("년후 필요.                불필요 ( ") + text(v, 14) + u')'; }},
        textCell(4, 26, Ref::text(15)),
        {3, 31, [=](V v, C) {
             QString s = QStringLiteral("심신장애자복지법시행규칙에의해(");
             for (int i = 0; i < 4; ++i) s += mark(v.checked(4 + i)) + QString::fromUtf16(kGraded[i]);
             return s + QStringLiteral(" ) 장애(") + text(v, 20) + QStringLiteral(")급 (") + text(v, 21) + QStringLiteral(")호해당");
         }},
        textCell(4, 35, Ref::date(3)),
    };
    for (int i = 0; i < 4; ++i) {
        cells.push_back({5, 2 + i, [i](V v, C) { return mark(v.checked(i)) + QString::fromUtf16(kDisorders[i]); }});
        cells.push_back(textCell(2, 10 + i, site(2 + i, 1)));
        cells.push_back(textCell(7 + i, 11, site(3, 4 + i)));
        cells.push_back(textCell(7 + i, 12, site(4, 4 + i)));
        cells.push_back(textCell(3, 27 + i, Ref::text(16 + i)));
        cells.push_back(clinicCell(3, 37 + 2 * i, i));
    }
    for (int r = 1; r <= 3; ++r)
        cells.push_back({2, 15 + r, [r](V v, C) { return trimmedText(v, Ref::cell(0, r, 1)) + QStringLiteral("  ") + trimmedText(v, Ref::cell(0, r, 2)); }});
    PrintSpec p;
    p.question = {QStringLiteral("장애자진단서를 출력 합니다."), QStringLiteral("장애자진단서 출력")};
    p.parts = {layoutSheet(std::move(cells))};
    return p;
}

}  // namespace qel::cert
