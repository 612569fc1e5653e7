#pragma once
// Qt's own texts (the printer dialog, the standard buttons, a text box's menu) in Korean whatever the machine's
// locale, as the program's own texts are: Qt's Korean translation "qtbase_ko" from Qt's translations folder
// (Debian's qt6-translations-l10n).

namespace qel::sys {

// Installs the translation into the running application, once; false (and a note on the standard error) when
// Qt's translations folder lacks it: Qt's texts then stay English.
bool installQtKorean();

}  // namespace qel::sys
