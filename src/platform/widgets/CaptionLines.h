#pragma once
// The lines of a button's caption. The original's captions space their letters ("후 유 장 해  진 단 서",
// "예  방  접  종 확 인 서") and group them by the spacing, so a caption too wide for its button breaks where the
// spacing says: at a gap that stands out from the others, before an opening parenthesis, before the closing
// three-syllable name of a document (진단서, 청구서, 확인서), else at the last gap that lets the line fit; never
// so that a syllable stands alone on a line. A run without blanks breaks between letters only when it is wider
// than the button, into lines of even length.
#include <QString>
#include <QStringList>

#include <functional>

namespace qel::ui {

// `width` gives a text's width as it is drawn; `room` the button's.
QStringList captionLines(const QString& caption, const std::function<double(const QString&)>& width, double room);

}  // namespace qel::ui
