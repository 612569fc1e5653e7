/*
 * Fills the ScreenRegistry with one factory for each button index that has a screen. Nothing is
 * built here: a lambda runs when its button is first pressed or the list asks for its screen. The
 * entries may stand in any order, since the registry is keyed by index, but it must be filled
 * before the first click.
 */
#include "Screens.h"

#include "ClaimForm.h"
#include "FrmDIagnose17.h"
#include "FrmDIagnose19.h"
#include "FrmDiagList.h"
#include "FrmDiagnose0.h"
#include "FrmDiagnose1.h"
#include "FrmDiagnose12.h"
#include "FrmDiagnose13.h"
#include "FrmDiagnose14.h"
#include "FrmDiagnose10.h"
#include "FrmDiagnose11.h"
#include "FrmDiagnose15.h"
#include "FrmDiagnose16.h"
#include "FrmDIagnose18.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose25.h"
#include "FrmDiagnose26.h"
#include "FrmDiagnose4.h"
#include "FrmDiagnose5.h"
#include "FrmDiagnose7.h"
#include "FrmDiagnose3.h"
#include "FrmDiagnose6.h"
#include "FrmDiagnose80.h"
#include "FrmDiagnose9.h"
#include "ListedCertificates.h"
#include "ScreenRegistry.h"

namespace qel::app {

void registerScreens() {
    ScreenRegistry& r = ScreenRegistry::instance();
    r.add(0, [] { return new cert::FrmDiagnose0; });
    r.add(1, [] { return new cert::FrmDiagnose1; });
    r.add(2, [] { return new cert::FrmDiagnose2; });
    r.add(4, [] { return new cert::FrmDiagnose4; });
    r.add(5, [] { return new cert::FrmDiagnose5; });
    r.add(7, [] { return new cert::FrmDiagnose7; });
    r.add(3, [] { return new cert::FrmDiagnose3; });
    r.add(6, [] { return new cert::FrmDiagnose6; });
    // The class number need not match the index: the button index is what counts.
    r.add(8, [] { return new cert::FrmDiagnose80; });
    r.add(9, [] { return new cert::FrmDiagnose9; });
    r.add(10, [] { return new cert::FrmDiagnose10; });
    // The list's table of kinds has no entry for 23 to 26, so these screens open from their
    // buttons alone.
    r.add(23, [] { return new cert::FrmSin; });
    r.add(24, [] { return new cert::FrmJae; });
    r.add(26, [] { return new cert::FrmDiagnose26; });
    // The issued list reaches this screen as kind "98" and the one of button 16 as "99", not by
    // their button numbers.
    r.add(15, [] { return new cert::FrmDiagnose15; });
    r.add(16, [] { return new cert::FrmDiagnose16; });
    r.add(18, [] { return new cert::FrmDIagnose18; });
    r.add(17, [] { return new cert::FrmDIagnose17; });
    r.add(19, [] { return new cert::FrmDIagnose19; });
    r.add(12, [] { return new cert::FrmDiagnose12; });
    r.add(13, [] { return new cert::FrmDiagnose13; });
    r.add(14, [] { return new cert::FrmDiagnose14; });
    r.add(11, [] { return new cert::FrmDiagnose11; });
    r.add(25, [] { return new cert::FrmDiagnose25; });
    // The opener is handed in as a function, and it looks up the registry only when called.
    // Buttons 20 and 21 have no entry because the main window starts the outside program for them.
    r.add(22, [] { return new cert::FrmDiagList(openListedCertificate); });
}

}  // namespace qel::app
