#include "Screens.h"

#include "FrmDiagList.h"
#include "FrmDiagnose15.h"
#include "FrmDiagnose16.h"
#include "FrmDIagnose18.h"
#include "FrmDiagnose2.h"
#include "ListedCertificates.h"
#include "ScreenRegistry.h"

namespace qel::app {

void registerScreens() {
    ScreenRegistry& r = ScreenRegistry::instance();
    r.add(2, [] { return new cert::FrmDiagnose2; });
    r.add(15, [] { return new cert::FrmDiagnose15; });
    r.add(16, [] { return new cert::FrmDiagnose16; });
    r.add(18, [] { return new cert::FrmDIagnose18; });
    r.add(22, [] { return new cert::FrmDiagList(openListedCertificate); });
}

}  // namespace qel::app
