#include "Screens.h"

#include "ClaimForm.h"
#include "FrmDiagList.h"
#include "FrmDiagnose10.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose26.h"
#include "ListedCertificates.h"
#include "ScreenRegistry.h"

namespace qel::app {

void registerScreens() {
    ScreenRegistry& r = ScreenRegistry::instance();
    r.add(2, [] { return new cert::FrmDiagnose2; });
    r.add(10, [] { return new cert::FrmDiagnose10; });
    r.add(23, [] { return new cert::FrmSin; });
    r.add(24, [] { return new cert::FrmJae; });
    r.add(26, [] { return new cert::FrmDiagnose26; });
    r.add(22, [] { return new cert::FrmDiagList(openListedCertificate); });
}

}  // namespace qel::app
