#include "Screens.h"

#include "ScreenRegistry.h"

namespace qel::app {

void registerScreens() {
    // The certificate screens register here as they are built.
    (void)ScreenRegistry::instance();
}

}  // namespace qel::app
