// The defaults of a kind's table: the header boxes, the clinic block and the patient block most kinds have; the
// setup codes of a caption; a focus chain.
#include <QRegularExpression>

#include "KindMakers.h"
#include "KindSpec.h"
#include "core/setup/SetupValues.h"

namespace qel::cert {

// In each entry the box's rectangle comes before its label's, although the label stands on the
// left. The first label ends at 60 + 975 = 1035 and its box starts at 1050, a gap of 15 twips or
// one pixel.
std::vector<HeaderBox> HeaderSpec::standardBoxes() {
    return {
        {0, QStringLiteral("병록번호"), QStringLiteral("&&&&&&-&&&&&&&"), {1050, 480, 2025, 315}, {60, 480, 975, 315}, {}},
        {1, QStringLiteral("년 번호"), QStringLiteral("####-####"), {1050, 780, 2025, 315}, {60, 780, 975, 315}, {}},
        {2, QStringLiteral("주민등록번호"), QStringLiteral("&&&&&&-&&&&&&&"), {7290, 810, 2025, 315}, {5985, 810, 1290, 315}, {}},
    };
}

// The setup codes stay in the captions as written; withSetupValues() is what turns such codes into
// values.
std::vector<ClinicLine> standardClinic() {
    return {
        clinicLine(0, u"의 료  기 관 : {2}  {6}", {300, 1080, 8985, 375}),
        clinicLine(1, u"주소 및 명칭 : {8} {9}", {300, 1500, 8985, 375}),
        clinicLine(2, u"전화 및 Fax  : {10}, {355}", {300, 1920, 8985, 375}),
        clinicLine(3, u"면 허 번 호  : 제 {3}호     의사성명 : {11}  (인)", {330, 2340, 8985, 375}),
    };
}

// Copies the text between codes and puts a value in place of each code. An inserted value is not
// scanned again, so braces inside it stay as they are.
QString withSetupValues(const QString& text) {
    static const QRegularExpression code(QStringLiteral("\\{(\\d+)\\}"));
    QString out;
    qsizetype at = 0;
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        const int n = m.captured(1).toInt();
        // A code past the end of the table adds nothing, and its braces disappear from the result
        // too.
        if (n >= 0 && static_cast<size_t>(n) < Setup_Value.size()) out += Setup_Value[static_cast<size_t>(n)];
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

// The registration box mask(2) is filled ahead of the three entries that read their number from
// it; keep it before them.
std::vector<PersonEntry> standardPersonMap() {
    using W = PersonEntry::What;
    return {
        {Ref::text(0), W::Field, QStringLiteral("Nm")},    {Ref::text(2), W::Field, QStringLiteral("Addr1")},
        {Ref::text(3), W::Field, QStringLiteral("Addr2")}, {Ref::text(4), W::Field, QStringLiteral("Tel")},
        {Ref::mask(2), W::Field, QStringLiteral("Id")},
        // sex, birth date and age from the number the registration box shows
        {Ref::mask(3), W::Age, {}, QStringLiteral(" "), false, Ref::mask(2)},
        {Ref::text(1), W::Sex, {}, QStringLiteral(" "), false, Ref::mask(2)},
        {Ref::mask(4), W::Birth, {}, QStringLiteral(" "), false, Ref::mask(2)},
    };
}

std::vector<FocusStep> focusChain(const std::vector<Ref>& controls) {
    std::vector<FocusStep> steps;
    // Three controls A, B, C give A to B, B to A, B to C, C to B. Up on the first and Enter on the
    // last get no step. Writing i + 1 < size() keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < controls.size(); ++i) {
        steps.push_back({controls[i], controls[i + 1], Enter | Down});
        steps.push_back({controls[i + 1], controls[i], Up});
    }
    return steps;
}

}  // namespace qel::cert
