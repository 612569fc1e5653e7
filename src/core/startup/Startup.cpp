/*
 * Keeps the pick exchange in plain globals, so one pick can be under way at a time, and takes the
 * chart number out of a clipboard text.
 */
#include "core/startup/Startup.h"

namespace qel {

QString Start_Chart_No;
QString Pick_Code;
QString Pick_Name;
QString Pick_Value2;
int Pick_Kind = 0;
int Pick_Tab = 0;
QString Pick_Date;

// Pick_Tab and Pick_Date keep their values.
void Clear_Pick() {
    Pick_Code.clear();
    Pick_Name.clear();
    Pick_Value2.clear();
    Pick_Kind = 0;
}

std::optional<QString> handoverChartNo(const QString& text) {
    // "DIAG" alone gives nothing; "DIAG123" gives "123".
    if (text.size() <= 4 || !text.startsWith(QStringLiteral("DIAG"))) return std::nullopt;
    return text.mid(4);
}

}  // namespace qel
