#pragma once
// The postal-code boxes: digits with a dash after the third ("135-080") or without one, so that a six-digit code and
// a five-digit code (in use since 2015) are both typed, shown and read as they are. The input method stays Latin.
#include <QLineEdit>

namespace qel::pickers {

class PostalCodeBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PostalCodeBox(QWidget* parent = nullptr);
    // The code as stored: the typed digits, without the dash.
    QString value() const;
    // Shows a stored code as the result grid shows it.
    void setValue(const QString& code);
};

}  // namespace qel::pickers
