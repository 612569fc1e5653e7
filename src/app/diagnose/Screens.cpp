#include "Screens.h"

#include "FrmDiagList.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose80.h"
#include "FrmDiagnose9.h"
#include "ListedCertificates.h"
#include "ScreenRegistry.h"

namespace qel::app {

void registerScreens() {
    ScreenRegistry& r = ScreenRegistry::instance();
    r.add(2, [] { return new cert::FrmDiagnose2; });
    r.add(8, [] { return new cert::FrmDiagnose80; });
    r.add(9, [] { return new cert::FrmDiagnose9; });
    r.add(22, [] { return new cert::FrmDiagList(openListedCertificate); });
}

}  // namespace qel::app
