#pragma once
// Typed disease codes: the code a certificate shows and stores, and the Korean name with the side of the body.
#include <QString>

#include "platform/db/DbError.h"

namespace qel {

// The caption of a side marker ("+" right, "-" left, "*" both); empty for any other character.
QString sideCaption(QChar marker);

// The code to show and store for a typed code, by the code mode (setup code 132) and setup code 286.
// `error` receives a failure to read the dictionary (the typed code is then returned trimmed, upper case).
QString Dis_Code_T(const QString& code, db::DbError* error = nullptr);

// The Korean name of a typed code, after the side caption when the code ends in a side marker; empty when the
// code is not in the dictionary. `code` is trimmed in place.
QString Dis_Name_T(QString& code, db::DbError* error = nullptr);

}  // namespace qel
