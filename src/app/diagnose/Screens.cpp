#include "Screens.h"

#include "FrmDiagnose2.h"
#include "ScreenRegistry.h"

namespace qel::app {

void registerScreens() {
    ScreenRegistry& r = ScreenRegistry::instance();
    r.add(2, [] { return new cert::FrmDiagnose2; });
}

}  // namespace qel::app
