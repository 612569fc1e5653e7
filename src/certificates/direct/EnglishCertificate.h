#pragma once
// What the two English certificates share: the chart-number and number boxes under the heading "MEDICAL
// CERTIFICATION", no footer and no clinic block, the certificate kept by field name and opened by the reload, the
// patient block in English, and dates printed the day first.
#include "KindSpec.h"

namespace qel::cert {

KindSpec englishCertificate();

// The doctor's three lines from `y` down (the name, then the address in two lines), typed in Latin letters, with their
// captions as labels 16 and 17.
std::vector<ControlSpec> doctorBlock(int grid, int y, const QString& nameCaption);

// The register's name and home address, the sex as the two ticks and the birth date into a date box; without a
// seventh digit of the registration number neither tick nor a birth date.
std::vector<PersonEntry> englishPatient(const Ref& name, const Ref& address, const Ref& birth, int male, int female);

// The text boxes and the doctor's lines of a field map load a field stored empty as one blank, as a stored
// English certificate shows them.
void blanksLoadAsBlank(FieldMap& fields);

// A date box's date as the English forms print it, "DD-MM-YYYY"; empty for none.
QString dayFirstDate(const SheetValues& v, const Ref& date);

}  // namespace qel::cert
