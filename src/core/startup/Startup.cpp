#include "core/startup/Startup.h"

#include <algorithm>

namespace qel {

QString Start_Chart_No;
QString Pick_Code;
QString Pick_Name;
QString Pick_Value2;
int Pick_Kind = 0;
int Pick_Tab = 0;
QString Pick_Date;

void Clear_Pick() {
    Pick_Code.clear();
    Pick_Name.clear();
    Pick_Value2.clear();
    Pick_Kind = 0;
}

namespace {

bool isControl(QChar c) {
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// The text with each control character written as its code ("[0A]"), for a message.
QString visible(const QString& text) {
    QString out;
    for (QChar c : text)
        out += isControl(c) ? QStringLiteral("[%1]").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper() : QString(c);
    return out;
}

}  // namespace

std::optional<QString> handoverChartNo(const QString& text, QString* refusal) {
    if (refusal) refusal->clear();
    if (text.size() <= 4 || !text.startsWith(QStringLiteral("DIAG"))) return std::nullopt;
    qsizetype from = 4;
    qsizetype to = text.size();
    while (from < to && isControl(text[from])) ++from;
    while (to > from && isControl(text[to - 1])) --to;
    const QString chart = text.mid(from, to - from);
    QString why;
    if (chart.isEmpty())
        why = QStringLiteral("클립보드로 넘어온 환자 정보에 차트번호가 없습니다.");
    else if (std::any_of(chart.begin(), chart.end(), isControl))
        why = QStringLiteral("클립보드로 넘어온 차트번호 '%1'에 줄바꿈이나 탭 같은 제어 문자가 들어 있어 받지 않았습니다.")
                  .arg(visible(chart));
    if (why.isEmpty()) return chart;
    if (refusal) *refusal = why;
    return std::nullopt;
}

}  // namespace qel
