#include "PostalCodeBox.h"

#include <QRegularExpressionValidator>

#include "PostalCodes.h"

namespace qel::pickers {

PostalCodeBox::PostalCodeBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}-?\\d{0,3}")), this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QString PostalCodeBox::value() const { return text().remove(u'-').trimmed(); }

void PostalCodeBox::setValue(const QString& code) { setText(shownPostalCode(code)); }

}  // namespace qel::pickers
